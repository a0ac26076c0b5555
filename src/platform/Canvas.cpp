#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <span>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// Margin around a text's advance box for glyphs that overhang it.
const int kTextOverhang = 3;

// Texts whose widths are kept (a few megabytes at most).
const int kKeptTextWidths = 65536;

// One character of the scheme font as a text's ink bound needs it: its
// advance, and a box round its glyph's pixels relative to the pen position
// on the baseline (empty for a space). Only a character that shapes to its
// own glyph, left to right, in the scheme font itself is bounded so; any
// other (a combining mark, a right-to-left letter, a script that reorders
// or joins, a character drawn from a fallback font) leaves its text unbounded.
struct GlyphBox {
    qint64 Advance64 = 0;  // in 64ths of a pixel, as shaping adds advances
    int Left = 0, Top = 0, Right = -1, Bottom = -1;
    bool Bounded = false;
};

bool shapesAlone(QChar c)
{
    if (c.isSurrogate() || c.isNonCharacter())
        return false;
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        break;
    }
    switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirWS:
    case QChar::DirON:
        break;
    default:
        return false;
    }
    switch (c.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Cyrillic:
    case QChar::Script_Greek:
        break;
    default:
        return false;
    }
    return QFontMetrics(TCanvas::SchemeFont()).inFont(c);
}

GlyphBox measuredGlyphBox(QChar c)
{
    GlyphBox box;
    box.Bounded = shapesAlone(c);
    if (!box.Bounded)
        return box;
    const QFontMetrics metrics(TCanvas::SchemeFont());
    box.Advance64 = qRound64(QFontMetricsF(TCanvas::SchemeFont()).horizontalAdvance(c) * 64);
    const QRect glyph = metrics.boundingRect(c);
    if (!glyph.isEmpty()) {
        box.Left = glyph.left();
        box.Top = glyph.top();
        box.Right = glyph.right();
        box.Bottom = glyph.bottom();
    }
    return box;
}

// Latin and Cyrillic, what schemes are written in, from a table; the rest
// as met.
const GlyphBox& glyphBox(QChar c)
{
    static std::array<std::optional<GlyphBox>, 0x0500> table;
    static std::unordered_map<char16_t, GlyphBox> others;
    const char16_t code = c.unicode();
    if (code < table.size()) {
        if (!table[code])
            table[code] = measuredGlyphBox(c);
        return *table[code];
    }
    const auto known = others.find(code);
    if (known != others.end())
        return known->second;
    return others.emplace(code, measuredGlyphBox(c)).first->second;
}

// A rectangle, relative to a text's top left corner, that holds every pixel
// its glyphs may set: each glyph's box (whole pixels round its outline) at
// its pen position, which drawing may round either way; letters the font
// joins into one glyph keep within their own boxes (the tests draw such
// joins). Nothing when a character leaves the text unbounded; an empty
// rectangle when nothing is inked. `advance`, when given, receives the sum
// of the letters' advances in 64ths of a pixel (the pen positions are
// those sums: an advance is a whole number of 64ths).
std::optional<QRect> textInkBounds(QStringView text, qint64* advance = nullptr)
{
    static const int ascent = QFontMetrics(TCanvas::SchemeFont()).ascent();
    qint64 pen = 0;
    const int none = std::numeric_limits<int>::max();
    int left = none, top = none, right = -none, bottom = -none;
    for (QChar c : text) {
        const GlyphBox& box = glyphBox(c);
        if (!box.Bounded)
            return std::nullopt;
        if (box.Right >= box.Left) {
            left = std::min(left, int(pen >> 6) + box.Left);
            right = std::max(right, int((pen + 63) >> 6) + box.Right);
            top = std::min(top, box.Top);
            bottom = std::max(bottom, box.Bottom);
        }
        pen += box.Advance64;
    }
    if (advance != nullptr)
        *advance = pen;
    if (left > right)
        return QRect();
    return QRect(QPoint(left, ascent + top), QPoint(right, ascent + bottom));
}

// What the canvas needs to know of a text in the one font: its width, and
// where its glyphs may reach (see textInkBounds).
using TextMeasure = TCanvas::TTextMeasure;

// Characters that the scheme font sets one glyph each at its own advance,
// whatever stands beside them: kerning is off, and of the font's
// ligatures (ff, fi, fl, ffi, ffl) each begins with a Latin f, which is
// not among them.
bool keepsItsAdvance(char16_t c)
{
    if (c >= 0x20 && c < 0x7f)
        return c != u'f';
    if (c >= 0x400 && c < 0x460)  // Cyrillic
        return true;
    switch (c) {
    case u'\u00ab': case u'\u00b0': case u'\u00b1': case u'\u00b2': case u'\u00b3': case u'\u00b5':
    case u'\u00b7': case u'\u00bb': case u'\u00d7': case u'\u03a9': case u'\u2013': case u'\u2014':
    case u'\u2026': case u'\u2116':
        return true;
    default:
        return false;
    }
}

// A text of such characters alone (nearly every label of a scheme: the
// group names and numbers, each board's caption, currents and cables) is
// as wide as its letters' advances added up, rounded as shaping rounds
// its sum of 64ths; shaping it instead cost some 24 000 instructions a
// text, and most of a scheme's texts are met once (each group's alias).
std::optional<TextMeasure> addedUpMeasure(QStringView text)
{
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return keepsItsAdvance(c.unicode()); }))
        return std::nullopt;
    qint64 advance = 0;
    std::optional<QRect> ink = textInkBounds(text, &advance);
    if (!ink)  // a letter drawn from another font
        return std::nullopt;
    return TextMeasure{int((advance + 32) >> 6), ink};
}

TextMeasure measureOf(const QString& text)
{
    if (const std::optional<TextMeasure> added = addedUpMeasure(text))
        return *added;
    // Any other text is shaped. The font never changes, so neither does a
    // text's measure, and shaping a text costs far more than finding it.
    // Bounded: a cache that fills up starts again.
    static QHash<QString, TextMeasure> measures;
    const auto known = measures.constFind(text);
    if (known != measures.constEnd())
        return known.value();
    if (measures.size() >= kKeptTextWidths)
        measures.clear();
    const TextMeasure measure{QFontMetrics(TCanvas::SchemeFont()).horizontalAdvance(text), textInkBounds(text)};
    // A copy of its own: the text may be a picture's, over characters that go with it.
    measures.insert(QString(text.constData(), text.size()), measure);
    return measure;
}

int clampedStretch(int stretch) { return std::clamp(stretch, 1, 100); }

// The measure of a text condensed across to the stretch: its width
// rounded up, and its glyphs' reach scaled about its origin, a pixel more
// either side for where the condensed glyphs' pen positions round to.
TextMeasure condensed(TextMeasure measure, int stretch)
{
    if (stretch >= 100)
        return measure;
    measure.Width = (measure.Width * stretch + 99) / 100;
    if (measure.Ink && !measure.Ink->isEmpty()) {
        const double scale = stretch / 100.0;
        const QRect ink = *measure.Ink;
        measure.Ink = QRect(QPoint(int(std::floor(ink.left() * scale)) - 1, ink.top()),
                            QPoint(int(std::ceil((ink.right() + 1) * scale)), ink.bottom()));
    }
    return measure;
}

TextMeasure measureOf(const QString& text, int stretch) { return condensed(measureOf(text), stretch); }

// The largest stretch p (percent) with ⌈whole·p / 100⌉ ≤ width, 100 when the
// whole width fits, at least 1. A text of no width fits any room, a room of
// none or less too (nothing to condense, no width to divide by).
int stretchToFit(int whole, int width)
{
    if (whole <= 0 || whole <= width)
        return 100;
    const qint64 fitting = qint64(std::max(width, 0)) * 100 / whole;
    return int(std::max<qint64>(fitting, 1));
}

QRect edgesRect(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The rectangle whose corners are the two pixels, in either order.
QRect spanRect(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

QRect pointsBounds(std::span<const QPoint> points, int margin)
{
    if (points.empty())
        return QRect();
    int l = points[0].x(), r = l, t = points[0].y(), b = t;
    for (const QPoint& p : points) {
        l = std::min(l, p.x());
        r = std::max(r, p.x());
        t = std::min(t, p.y());
        b = std::max(b, p.y());
    }
    return QRect(QPoint(l, t), QPoint(r, b)).adjusted(-margin, -margin, margin, margin);
}

// The pixels of a one-pixel line from a to b, b itself not set; runs along a
// row are filled as one rectangle.
void paintThinSegment(QPainter& painter, QPoint a, QPoint b, const QColor& color)
{
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    if (dy == 0 || dx == 0) {
        if (a == b)
            return;
        // Straight runs: every pixel from a up to the one before b.
        const QPoint last = dy == 0 ? QPoint(b.x() - sx, y) : QPoint(x, b.y() - sy);
        painter.fillRect(spanRect(a, last), color);
        return;
    }
    // Bresenham's walk; pixels of one row are filled as one run.
    QVector<QPoint> pixels;
    int err = dx + dy;
    while (!(x == b.x() && y == b.y())) {
        pixels.append(QPoint(x, y));
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    for (int i = 0; i < pixels.size();) {
        int j = i + 1;
        while (j < pixels.size() && pixels[j].y() == pixels[i].y())
            ++j;
        painter.fillRect(spanRect(pixels[i], pixels[j - 1]), color);
        i = j;
    }
}

void paintSegment(QPainter& painter, QPoint a, QPoint b, const TPen& pen)
{
    if (pen.Width <= 1) {
        paintThinSegment(painter, a, b, pen.Color);
        return;
    }
    painter.setPen(QPen(pen.Color, pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(a, b);
}

using Points = std::span<const QPoint>;

Points spanOf(const QVector<QPoint>& points) { return Points(points.constData(), size_t(points.size())); }

void paintPolyline(QPainter& painter, Points points, const TPen& pen)
{
    for (size_t i = 1; i < points.size(); ++i)
        paintSegment(painter, points[i - 1], points[i], pen);
}

// A pixel's centre: where an outline of a one-pixel line runs.
QPointF pixelCentre(QPoint p) { return QPointF(p) + QPointF(0.5, 0.5); }

// A one-pixel polyline as outlines, through the pixel centres.
void outlinePolyline(QPainter& painter, Points points, const TPen& pen)
{
    if (pen.Width > 1) {
        paintPolyline(painter, points, pen);
        return;
    }
    QPolygonF line;
    for (const QPoint& p : points)
        line << pixelCentre(p);
    painter.setPen(QPen(pen.Color, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

void outlineBeziers(QPainter& painter, Points points, const TPen& pen)
{
    if (points.empty())
        return;
    const QPointF shift = pen.Width > 1 ? QPointF() : QPointF(0.5, 0.5);
    QPainterPath path(QPointF(points[0]) + shift);
    for (size_t i = 0; i + 3 < points.size(); i += 3)
        path.cubicTo(QPointF(points[i + 1]) + shift, QPointF(points[i + 2]) + shift, QPointF(points[i + 3]) + shift);
    painter.setPen(QPen(pen.Color, std::max(1, pen.Width), Qt::SolidLine, pen.Width > 1 ? Qt::RoundCap : Qt::FlatCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QVector<QPoint> flattenBeziers(Points points)
{
    QVector<QPoint> out;
    if (points.empty())
        return out;
    out.append(points[0]);
    for (size_t i = 0; i + 3 < points.size(); i += 3) {
        const QPointF p0 = points[i], p1 = points[i + 1], p2 = points[i + 2], p3 = points[i + 3];
        const double length = QLineF(p0, p1).length() + QLineF(p1, p2).length() + QLineF(p2, p3).length();
        const int steps = std::max(4, static_cast<int>(length / 2));
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps, u = 1 - t;
            const QPointF p = u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
            const QPoint q(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
            if (q != out.last())
                out.append(q);
        }
    }
    return out;
}

// The outline of a rectangle, pen width pixels thick, inside its edges.
void paintFrame(QPainter& painter, const QRect& r, const TPen& pen)
{
    const int w = std::max(1, pen.Width);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), std::min(w, r.height())), pen.Color);
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), std::min(w, r.height())), pen.Color);
    painter.fillRect(QRect(r.left(), r.top(), std::min(w, r.width()), r.height()), pen.Color);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), std::min(w, r.width()), r.height()), pen.Color);
}

void paintText(QPainter& painter, int x, int y, const QString& text, int stretch, const TFont& font, TPaintMode mode)
{
    painter.setFont(mode == TPaintMode::pmVector ? TCanvas::OutlineFont() : TCanvas::SchemeFont());
    painter.setPen(font.Color);
    static const int ascent = QFontMetrics(TCanvas::SchemeFont()).ascent();
    if (stretch >= 100) {
        painter.drawText(QPoint(x, y + ascent), text);
        return;
    }
    // Condensed by the painter's own transform, so that a printer, a PDF
    // file and a picture carry the same glyphs, narrowed, as the screen.
    painter.save();
    painter.translate(x, y + ascent);
    painter.scale(stretch / 100.0, 1.0);
    painter.drawText(QPoint(0, 0), text);
    painter.restore();
}

// A shape given by its edges; its bounds reach `margin` pixels further.
TPicture::Shape boxShape(TDrawKind kind, int left, int top, int right, int bottom, int margin)
{
    TPicture::Shape shape;
    shape.Kind = kind;
    shape.Left = left;
    shape.Top = top;
    shape.Right = right;
    shape.Bottom = bottom;
    shape.Bounds = edgesRect(left, top, right, bottom).adjusted(-margin, -margin, margin, margin);
    return shape;
}

TPicture::Shape pointsShape(TDrawKind kind, Points points, int penWidth)
{
    TPicture::Shape shape;
    shape.Kind = kind;
    shape.Points = points.data();
    shape.PointCount = int(points.size());
    shape.Bounds = pointsBounds(points, penWidth);
    return shape;
}

bool solid(const TBrush& brush) { return brush.Style == TBrushStyle::bsSolid; }

}  // namespace

// --- Painting one item ---

namespace {

// An item as painting needs it, from a whole TDrawItem or a packed record.
struct ItemView {
    TDrawKind Kind;
    Points Shape;
    int Left, Top, Right, Bottom;
    const QString* Text;
    int Stretch;
    const TPen& Pen;
    const TBrush& Brush;
    const TFont& Font;
    bool Clipped;
    QRect Clip;
};

const QString kNoText;

void paintView(QPainter& painter, const ItemView& item, TPaintMode mode)
{
    const bool outline = mode == TPaintMode::pmVector;
    if (item.Clipped) {
        painter.save();
        painter.setClipRect(item.Clip, Qt::IntersectClip);
    }
    const QRect box = edgesRect(item.Left, item.Top, item.Right, item.Bottom);
    const QPoint at = item.Shape.empty() ? QPoint() : item.Shape[0];
    const QString& text = item.Text != nullptr ? *item.Text : kNoText;
    switch (item.Kind) {
    case TDrawKind::dkLine:
    case TDrawKind::dkPolyline:
        if (outline)
            outlinePolyline(painter, item.Shape, item.Pen);
        else
            paintPolyline(painter, item.Shape, item.Pen);
        break;
    case TDrawKind::dkPolyBezier:
        if (outline) {
            outlineBeziers(painter, item.Shape, item.Pen);
        } else {
            const QVector<QPoint> flat = flattenBeziers(item.Shape);
            paintPolyline(painter, spanOf(flat), item.Pen);
        }
        break;
    case TDrawKind::dkRectangle:
        if (box.isValid()) {
            if (solid(item.Brush))
                painter.fillRect(box, item.Brush.Color);
            paintFrame(painter, box, item.Pen);
        }
        break;
    case TDrawKind::dkEllipse:
        if (box.isValid()) {
            painter.setPen(QPen(item.Pen.Color, item.Pen.Width));
            painter.setBrush(solid(item.Brush) ? QBrush(item.Brush.Color) : QBrush(Qt::NoBrush));
            painter.drawEllipse(QRect(box.topLeft(), QSize(box.width() - 1, box.height() - 1)));
        }
        break;
    case TDrawKind::dkText:
        if (solid(item.Brush))
            painter.fillRect(QRect(at.x(), at.y(), TCanvas::TextWidthOf(text, item.Stretch), TCanvas::TextHeightOf()),
                             item.Brush.Color);
        paintText(painter, at.x(), at.y(), text, item.Stretch, item.Font, mode);
        break;
    case TDrawKind::dkTextRect:
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        if (solid(item.Brush))
            painter.fillRect(box, item.Brush.Color);
        paintText(painter, at.x(), at.y(), text, item.Stretch, item.Font, mode);
        painter.restore();
        break;
    case TDrawKind::dkFillRect:
        if (solid(item.Brush))
            painter.fillRect(box, item.Brush.Color);
        break;
    }
    if (item.Clipped)
        painter.restore();
}

}  // namespace

// --- TTextPool ---

quint32 TTextPool::Append(QStringView text)
{
    const quint32 length = quint32(text.size());
    auto [place, at] = chars_.Allocate(size_t(length) + 2);
    at[0] = char16_t(length & 0xffffu);
    at[1] = char16_t(length >> 16);
    std::copy(text.utf16(), text.utf16() + length, at + 2);
    return place;
}

QString TTextPool::At(quint32 place) const
{
    const char16_t* at = chars_.At(place);
    const qsizetype length = qsizetype(at[0]) | qsizetype(at[1]) << 16;
    return QString::fromRawData(reinterpret_cast<const QChar*>(at + 2), length);
}

// --- TPicture ---

TPicture::TPicture(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0))
{
    ResetIndex();
}

void TPicture::ResetIndex()
{
    columns_ = std::max(1, (width_ + kColumn - 1) / kColumn);
    const int bands = std::max(1, (height_ + kBand - 1) / kBand);
    cells_.assign(size_t(columns_) * size_t(bands), {});
}

quint32 TPicture::ColorIndex(const QColor& color)
{
    // A scheme is drawn in a handful of colours, mostly the last ones used.
    // The colours kept are unlike each other, so one of the very same bytes
    // is the one: found without a call for each (three per item).
    for (size_t i = colors_.size(); i-- > 0;)
        if (std::memcmp(static_cast<const void*>(&colors_[i]), static_cast<const void*>(&color), sizeof(QColor)) == 0)
            return quint32(i);
    for (size_t i = colors_.size(); i-- > 0;)
        if (colors_[i] == color)
            return quint32(i);
    colors_.push_back(color);
    return quint32(colors_.size() - 1);
}

bool TPicture::Style::operator==(const Style& other) const { return std::memcmp(this, &other, sizeof(Style)) == 0; }

size_t TPicture::StyleHash::operator()(const Style& style) const { return qHashBits(&style, sizeof(Style)); }

quint32 TPicture::StyleIndex(const Style& style)
{
    if (lastStyle_ < styles_.size() && styles_[lastStyle_] == style)
        return lastStyle_;
    // A scheme takes a few styles (eight for 1 000 switchboards), each kept
    // once: looking through so few costs less than hashing the style.
    const size_t kFewStyles = 16;
    if (styles_.size() <= kFewStyles) {
        const auto same = std::find(styles_.begin(), styles_.end(), style);
        if (same != styles_.end()) {
            lastStyle_ = quint32(same - styles_.begin());
            return lastStyle_;
        }
    }
    const auto [it, added] = styleIndex_.try_emplace(style, quint32(styles_.size()));
    if (added)
        styles_.push_back(style);
    lastStyle_ = it->second;
    return lastStyle_;
}

void TPicture::Record(const Shape& shape, const State& state)
{
    static_assert(sizeof(Style) == 24, "a style is compared and hashed by its bytes: no padding");
    static_assert(sizeof(Packed) == 36, "an item's record is the bulk of a large scheme");
    itemsMade_ = false;
    Packed item;
    item.Bounds = shape.Bounds;
    const bool edges = shape.Left != 0 || shape.Top != 0 || shape.Right != 0 || shape.Bottom != 0;
    item.PointCount = quint32(shape.PointCount) | (edges ? kEdgesAhead : 0);
    auto [place, at] = points_.Allocate(StoredCount(item));
    item.PointsAt = place;
    if (edges) {
        *at++ = QPoint(shape.Left, shape.Top);
        *at++ = QPoint(shape.Right, shape.Bottom);
    }
    std::copy(shape.Points, shape.Points + shape.PointCount, at);
    item.Text = shape.Text != nullptr ? texts_.Append(*shape.Text) : TTextPool::kNone;
    item.Owner = state.Owner;
    Style style{};
    style.Kind = quint8(shape.Kind);
    style.PenWidth = state.Pen->Width;
    // Most items take the colours of the item before them: those of the
    // style recorded last are looked at first, by their bytes, then (a
    // colour made anew may leave its padding otherwise) by value. No two
    // colours kept are equal, so an equal one is the one the search finds.
    const Style* last = lastStyle_ < styles_.size() ? &styles_[lastStyle_] : nullptr;
    const auto colorIndex = [&](const QColor& color, quint32 Style::*use) {
        if (last != nullptr) {
            const QColor& kept = colors_[last->*use];
            if (std::memcmp(static_cast<const void*>(&kept), static_cast<const void*>(&color), sizeof(QColor)) == 0 ||
                kept == color)
                return last->*use;
        }
        return ColorIndex(color);
    };
    style.PenColor = colorIndex(state.Pen->Color, &Style::PenColor);
    style.BrushColor = colorIndex(state.Brush->Color, &Style::BrushColor);
    style.BrushStyle = quint8(state.Brush->Style);
    style.FontColor = colorIndex(state.Font->Color, &Style::FontColor);
    style.Stretch = quint16(clampedStretch(shape.Stretch));
    style.Clip = 0;
    if (state.Clipped) {
        if (clips_.empty() || clips_.back() != state.Clip)
            clips_.push_back(state.Clip);
        style.Clip = quint32(clips_.size());
    }
    item.Style = StyleIndex(style);
    packed_.push_back(item);
    Index(quint32(packed_.size() - 1));
    NoteOwner(quint32(packed_.size() - 1), item.Owner);
}

QRect TPicture::CellSpan(const QRect& visible)
{
    return QRect(QPoint(visible.left() / kColumn, visible.top() / kBand),
                 QPoint(visible.right() / kColumn, visible.bottom() / kBand));
}

template <class At>
bool TPicture::ForEachCell(const QRect& visible, At at) const
{
    const QRect span = CellSpan(visible);
    for (int band = span.top(); band <= span.bottom(); ++band)
        for (int column = span.left(); column <= span.right(); ++column)
            if (!at(size_t(band) * size_t(columns_) + size_t(column), band, column))
                return false;
    return true;
}

void TPicture::Index(quint32 index)
{
    reach_ |= packed_[index].Bounds;
    const QRect visible = packed_[index].Bounds & QRect(0, 0, width_, height_);
    if (visible.isEmpty())
        return;
    ForEachCell(visible, [&](size_t cell, int, int) {
        cells_[cell].push_back(index);
        return true;
    });
}

void TPicture::Append(const TDrawItem& item)
{
    Shape shape;
    shape.Kind = item.Kind;
    shape.Points = item.Points.constData();
    shape.PointCount = int(item.Points.size());
    shape.Left = item.Left;
    shape.Top = item.Top;
    shape.Right = item.Right;
    shape.Bottom = item.Bottom;
    const bool text = item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect || !item.Text.isEmpty();
    shape.Text = text ? &item.Text : nullptr;
    shape.Stretch = item.Stretch;
    shape.Bounds = item.Bounds;
    Record(shape, {&item.Pen, &item.Brush, &item.Font, item.Owner, item.Clipped, item.Clip});
}

TDrawItem TPicture::Unpacked(const Packed& p) const
{
    const Style& style = styles_[p.Style];
    TDrawItem item;
    item.Kind = TDrawKind(style.Kind);
    const std::span<const QPoint> points = ShapePoints(p);
    item.Points = QVector<QPoint>(points.begin(), points.end());
    const QRect edges = EdgesOf(p);
    item.Left = edges.left();
    item.Top = edges.top();
    item.Right = edges.right();
    item.Bottom = edges.bottom();
    if (p.Text != TTextPool::kNone) {
        const QString text = texts_.At(p.Text);
        item.Text = QString(text.constData(), text.size());  // its own copy: the pool's characters go with it
    }
    item.Stretch = style.Stretch;
    item.Pen = {colors_[style.PenColor], style.PenWidth};
    item.Brush = {colors_[style.BrushColor], TBrushStyle(style.BrushStyle)};
    item.Font = {colors_[style.FontColor]};
    item.Clipped = style.Clip != 0;
    if (item.Clipped)
        item.Clip = clips_[style.Clip - 1];
    item.Bounds = p.Bounds;
    item.Owner = p.Owner;
    return item;
}

const QVector<TDrawItem>& TPicture::Items() const
{
    if (!itemsMade_) {
        items_.clear();
        items_.reserve(qsizetype(packed_.size()) - erased_);
        for (size_t i = 0; i < packed_.size(); ++i)
            if (!Erased(packed_[i]))
                items_.append(Unpacked(packed_[i]));
        itemsMade_ = true;
    }
    return items_;
}

qint64 TPicture::MemoryBytes() const
{
    qint64 bytes = qint64(packed_.CapacityBytes() + points_.CapacityBytes()
                          + texts_.CapacityBytes() + colors_.capacity() * sizeof(QColor)
                          + clips_.capacity() * sizeof(QRect) + styles_.capacity() * sizeof(Style)
                          + cells_.capacity() * sizeof(cells_[0]));
    for (const auto& cell : cells_)
        bytes += qint64(cell.capacity() * sizeof(quint32));
    return bytes;
}

void TPicture::Rebuild(int width, int height, const TPicture& from, int droppedOwner)
{
    TPicture made(width, height);
    for (size_t i = 0; i < from.packed_.size(); ++i) {
        const Packed& p = from.packed_[i];
        if ((droppedOwner != 0 && p.Owner == droppedOwner) || Erased(p))
            continue;
        Packed item = p;
        auto [place, at] = made.points_.Allocate(StoredCount(p));
        std::copy(from.points_.At(p.PointsAt), from.points_.At(p.PointsAt) + StoredCount(p), at);
        item.PointsAt = place;
        if (p.Text != TTextPool::kNone)
            item.Text = made.texts_.Append(from.texts_.At(p.Text));
        made.packed_.push_back(item);
        made.Index(quint32(made.packed_.size() - 1));
        made.NoteOwner(quint32(made.packed_.size() - 1), item.Owner);
    }
    for (const Hint& hint : from.hints_)
        if (droppedOwner == 0 || hint.Owner != droppedOwner)
            made.hints_.push_back(hint);
    made.colors_ = from.colors_;
    made.clips_ = from.clips_;
    made.styles_ = from.styles_;
    made.styleIndex_ = from.styleIndex_;
    *this = std::move(made);
}

void TPicture::Resize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    if (width >= width_ && height >= height_) {
        Grow(width, height);
        return;
    }
    const TPicture old = std::move(*this);
    Rebuild(width, height, old, 0);
}

// The print grows a scheme of half a million items to hold its last
// sheets whole: copying the record for that cost as much as the whole layout. The
// cells are laid out again for the new size, each old one keeping its
// items; an item reaching past the old edges is added to the cells its
// newly shown part meets.
void TPicture::Grow(int width, int height)
{
    const QRect before(0, 0, width_, height_);
    const size_t oldColumns = size_t(columns_);
    std::vector<std::vector<quint32>> oldCells = std::move(cells_);
    width_ = width;
    height_ = height;
    ResetIndex();
    for (size_t cell = 0; cell < oldCells.size(); ++cell)
        cells_[cell / oldColumns * size_t(columns_) + cell % oldColumns] = std::move(oldCells[cell]);
    if (reach_.isEmpty() || before.contains(reach_))
        return;
    const QRect after(0, 0, width_, height_);
    for (size_t i = 0; i < packed_.size(); ++i) {
        const QRect was = packed_[i].Bounds & before;
        const QRect now = packed_[i].Bounds & after;
        if (now == was)
            continue;
        // The cells of its part inside the old edges hold it already.
        const QRect indexed = was.isEmpty() ? QRect() : CellSpan(was);
        ForEachCell(now, [&](size_t cell, int band, int column) {
            if (!indexed.contains(column, band))
                cells_[cell].push_back(quint32(i));
            return true;
        });
    }
}

template <class Visit>
bool TPicture::VisitCells(const QRect& visible, Visit visit) const
{
    return ForEachCell(visible, [&](size_t cell, int band, int column) {
        for (quint32 index : cells_[cell])
            if (!visit(index, band, column))
                return false;
        return true;
    });
}

QVector<quint32> TPicture::ItemsMeeting(const QRect& area) const
{
    QVector<quint32> order;
    lastVisits_ = 0;
    const QRect visible = area & QRect(0, 0, width_, height_);
    if (visible.isEmpty())
        return order;
    VisitCells(visible, [&](quint32 index, int, int) {
        ++lastVisits_;
        if (packed_[index].Bounds.intersects(visible))
            order.append(index);
        return true;
    });
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    return order;
}

bool TPicture::AnyItemMeets(const QRect& area) const
{
    const QRect visible = area & QRect(0, 0, width_, height_);
    return !visible.isEmpty()
           && !VisitCells(visible, [&](quint32 index, int, int) { return !packed_[index].Bounds.intersects(visible); });
}

int TPicture::ItemsMeetingCount(const QRect& area) const
{
    const QRect visible = area & QRect(0, 0, width_, height_);
    if (visible.isEmpty())
        return 0;
    // An item is in every cell its bounds meet: it is counted in the cell
    // that holds the top left corner of its part of the area, so once.
    int count = 0;
    VisitCells(visible, [&](quint32 index, int band, int column) {
        const QRect meets = packed_[index].Bounds & visible;
        count += !meets.isEmpty() && CellSpan(meets).topLeft() == QPoint(column, band) ? 1 : 0;
        return true;
    });
    return count;
}

void TPicture::PaintPacked(QPainter& painter, const Packed& p, TPaintMode mode) const
{
    const Style& style = styles_[p.Style];
    const TPen pen{colors_[style.PenColor], style.PenWidth};
    const TBrush brush{colors_[style.BrushColor], TBrushStyle(style.BrushStyle)};
    const TFont font{colors_[style.FontColor]};
    const QString text = p.Text != TTextPool::kNone ? texts_.At(p.Text) : QString();
    const QRect edges = EdgesOf(p);
    const ItemView view{TDrawKind(style.Kind),
                        ShapePoints(p),
                        edges.left(),
                        edges.top(),
                        edges.right(),
                        edges.bottom(),
                        p.Text != TTextPool::kNone ? &text : nullptr,
                        style.Stretch,
                        pen,
                        brush,
                        font,
                        style.Clip != 0,
                        style.Clip != 0 ? clips_[style.Clip - 1] : QRect()};
    paintView(painter, view, mode);
}

std::span<const QPoint> TPicture::ShapePoints(const Packed& item) const
{
    const QPoint* stored = points_.At(item.PointsAt);
    const size_t ahead = (item.PointCount & kEdgesAhead) ? 2 : 0;
    return {stored + ahead, item.PointCount & ~kEdgesAhead};
}

QRect TPicture::EdgesOf(const Packed& item) const
{
    if (!(item.PointCount & kEdgesAhead))
        return QRect(QPoint(0, 0), QPoint(0, 0));
    const QPoint* stored = points_.At(item.PointsAt);
    return QRect(stored[0], stored[1]);
}

bool TPicture::SamePaint(const Packed& a, const Packed& b) const
{
    if (a.Style != b.Style || a.PointCount != b.PointCount
        || (a.Text == TTextPool::kNone) != (b.Text == TTextPool::kNone))
        return false;
    const QPoint* pointsA = points_.At(a.PointsAt);
    if (!std::equal(pointsA, pointsA + StoredCount(a), points_.At(b.PointsAt)))
        return false;
    return a.Text == TTextPool::kNone || texts_.At(a.Text) == texts_.At(b.Text);
}

size_t TPicture::PaintHash(const Packed& item) const
{
    const quint32 head[2] = {item.Style, item.PointCount};
    size_t seed = qHashBits(head, sizeof(head));
    if (StoredCount(item) > 0)
        seed = qHashBits(points_.At(item.PointsAt), StoredCount(item) * sizeof(QPoint), seed);
    if (item.Text != TTextPool::kNone)
        seed = qHash(texts_.At(item.Text), seed);
    return seed;
}

// An opaque item painted without smoothing sets each pixel it touches to a
// value of its own, whatever lay there; so where the very same item is
// painted again later, the earlier one leaves no trace and need not be
// painted. A scheme whose elements lie on one another (switchboards not yet
// placed, all at the origin) repeats most of its items many times over.
void TPicture::DropOverpaintedRepeats(QVector<quint32>& order) const
{
    std::vector<bool> opaque(styles_.size());
    for (size_t s = 0; s < styles_.size(); ++s) {
        const Style& style = styles_[s];
        opaque[s] = colors_[style.PenColor].alpha() == 255 && colors_[style.BrushColor].alpha() == 255
                    && colors_[style.FontColor].alpha() == 255;
    }
    // Open addressing over the items kept so far, walking from the last painted.
    size_t tableSize = 16;
    while (tableSize < size_t(order.size()) * 2)
        tableSize *= 2;
    std::vector<quint32> table(tableSize, std::numeric_limits<quint32>::max());
    qsizetype kept = order.size();
    for (qsizetype i = order.size(); i-- > 0;) {
        const Packed& item = packed_[order[i]];
        bool repeated = false;
        if (opaque[item.Style]) {
            for (size_t slot = PaintHash(item) & (tableSize - 1);; slot = (slot + 1) & (tableSize - 1)) {
                if (table[slot] == std::numeric_limits<quint32>::max()) {
                    table[slot] = order[i];
                    break;
                }
                if (SamePaint(packed_[table[slot]], item)) {
                    repeated = true;
                    break;
                }
            }
        }
        if (!repeated)
            order[--kept] = order[i];
    }
    order.erase(order.begin(), order.begin() + kept);
}

QRect TPicture::TouchedBy(const Packed& item) const
{
    const Style& style = styles_[item.Style];
    QRect touched = item.Bounds;
    if (TDrawKind(style.Kind) == TDrawKind::dkText && item.Text != TTextPool::kNone) {
        const QString text = texts_.At(item.Text);
        const std::span<const QPoint> at = ShapePoints(item);
        const QPoint origin = at.empty() ? QPoint() : at.front();
        const TextMeasure measure = measureOf(text, style.Stretch);
        if (measure.Ink) {
            touched = measure.Ink->translated(origin);
            if (TBrushStyle(style.BrushStyle) == TBrushStyle::bsSolid)
                touched |= QRect(origin, QSize(measure.Width, TCanvas::TextHeightOf()));
        } else {
            // A mark stacked on a letter may be drawn far off (a dotless j's
            // acute lands twice the font's height up), so such a text may
            // touch anything.
            const int far = std::numeric_limits<int>::max() / 4;
            touched = QRect(QPoint(-far, -far), QPoint(far, far));
        }
    } else if (TDrawKind(style.Kind) == TDrawKind::dkTextRect) {
        const QRect edges = EdgesOf(item);
        touched &= edgesRect(edges.left(), edges.top(), edges.right(), edges.bottom());
    }
    if (style.Clip != 0)
        touched &= clips_[style.Clip - 1];
    return touched;
}

QRect TPicture::OverwrittenBy(const Packed& item) const
{
    const Style& style = styles_[item.Style];
    if (TBrushStyle(style.BrushStyle) != TBrushStyle::bsSolid || colors_[style.BrushColor].alpha() != 255)
        return QRect();
    const QRect edges = EdgesOf(item);
    const QRect box = edgesRect(edges.left(), edges.top(), edges.right(), edges.bottom());
    QRect overwritten;
    switch (TDrawKind(style.Kind)) {
    case TDrawKind::dkRectangle:  // the fill, then the frame inside it
    case TDrawKind::dkTextRect:   // the fill, then the text clipped to it
    case TDrawKind::dkFillRect:
        overwritten = box.isValid() ? box : QRect();
        break;
    case TDrawKind::dkText: {  // the text's own rectangle, then its glyphs
        const std::span<const QPoint> at = ShapePoints(item);
        if (!at.empty() && item.Text != TTextPool::kNone)
            overwritten = QRect(at.front(), QSize(TCanvas::TextWidthOf(texts_.At(item.Text), style.Stretch),
                                                  TCanvas::TextHeightOf()));
        break;
    }
    default:
        break;
    }
    if (style.Clip != 0)
        overwritten &= clips_[style.Clip - 1];
    return overwritten;
}

// An opaque box, or a text on an opaque background, sets every pixel of its
// rectangle to a value of its own whatever lay there; so an earlier item
// that lies wholly inside such a rectangle painted later leaves no trace.
// Switchboards not yet placed write the labels of all their groups on one
// another, each on its own background. The rectangles kept are few: a
// later one that holds an earlier one replaces it.
void TPicture::DropHiddenUnderOpaque(QVector<quint32>& order, const QRect& area) const
{
    const size_t kKeptRectangles = 16;
    std::vector<QRect> overwritten;
    qsizetype kept = order.size();
    for (qsizetype i = order.size(); i-- > 0;) {
        const Packed& item = packed_[order[i]];
        const QRect touched = TouchedBy(item) & area;
        const bool hidden = touched.isEmpty()
                            || std::any_of(overwritten.begin(), overwritten.end(),
                                           [&](const QRect& r) { return r.contains(touched); });
        if (hidden)
            continue;
        order[--kept] = order[i];
        const QRect mine = OverwrittenBy(item) & area;
        if (mine.isEmpty()
            || std::any_of(overwritten.begin(), overwritten.end(), [&](const QRect& r) { return r.contains(mine); }))
            continue;
        std::erase_if(overwritten, [&](const QRect& r) { return mine.contains(r); });
        if (overwritten.size() >= kKeptRectangles)
            overwritten.erase(std::min_element(overwritten.begin(), overwritten.end(), [](const QRect& a, const QRect& b) {
                return qint64(a.width()) * a.height() < qint64(b.width()) * b.height();
            }));
        overwritten.push_back(mine);
    }
    order.erase(order.begin(), order.begin() + kept);
}

void TPicture::Paint(QPainter& painter, const QRect& area, TPaintMode mode) const
{
    QVector<quint32> order = ItemsMeeting(area);
    const bool overwrites = mode == TPaintMode::pmPixels && !painter.testRenderHint(QPainter::Antialiasing)
                            && painter.opacity() == 1.0
                            && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (overwrites) {
        DropOverpaintedRepeats(order);
        DropHiddenUnderOpaque(order, area);
    }
    lastPaints_ = int(order.size());
    for (quint32 index : order)
        PaintPacked(painter, packed_[index], mode);
}

QImage TPicture::Render(const QRect& area) const
{
    QImage image(std::max(area.width(), 1), std::max(area.height(), 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect visible = area & QRect(0, 0, width_, height_);
    if (visible.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.translate(-area.topLeft());
    painter.setClipRect(visible);
    Paint(painter, visible, TPaintMode::pmPixels);
    return image;
}

QRect TPicture::RemoveOwned(int owner)
{
    // The element's items are erased where they lie, found through its runs,
    // as a label box erases what it hides: the rest of the picture is not
    // looked at, so taking a group out costs the group, not the scheme.
    QRect where;
    if (owner == 0)
        return where;
    const auto runs = owned_.find(owner);
    if (runs == owned_.end())
        return where;
    int count = 0;
    for (const auto& [first, length] : runs->second)
        for (quint32 i = first; i < first + length; ++i) {
            Packed& item = packed_[i];
            if (item.Owner != owner)
                continue;
            where |= item.Bounds;
            item.Owner = kErasedOwner;
            item.Bounds = QRect();
            ++count;
        }
    owned_.erase(runs);
    if (lastOwner_ == owner)
        lastOwner_ = 0;
    std::erase_if(hints_, [&](const Hint& hint) { return hint.Owner == owner; });
    if (count > 0) {
        erased_ += count;
        itemsMade_ = false;
    }
    return where;
}

void TPicture::NoteOwner(quint32 item, qint32 owner)
{
    if (owner == 0 || owner == kErasedOwner)
        return;
    std::vector<std::pair<quint32, quint32>>& runs = owned_[owner];
    if (owner == lastOwner_ && !runs.empty() && runs.back().first + runs.back().second == item)
        ++runs.back().second;
    else
        runs.emplace_back(item, 1);
    lastOwner_ = owner;
}

QVector<int> TPicture::Breaks(Qt::Orientation across, int part) const
{
    return Breaks(across, part, 0, across == Qt::Horizontal ? width_ : height_);
}

QVector<int> TPicture::Breaks(Qt::Orientation across, int part, int from, int to) const
{
    return CutCosts().Breaks(across, part, from, to);
}

namespace {

// What splitting an item costs: a text as much as a thousand lines, a
// figure as ten.
qint64 CutWeight(TDrawKind kind)
{
    switch (kind) {
    case TDrawKind::dkText:
    case TDrawKind::dkTextRect: return 1000;
    case TDrawKind::dkRectangle:
    case TDrawKind::dkEllipse:
    case TDrawKind::dkPolyBezier: return 10;
    default: return 1;
    }
}

// The running sums of the changes: what a cut at each place splits.
std::vector<qint64> Summed(const std::vector<qint64>& change)
{
    std::vector<qint64> cost(change.size() - 1, 0);
    qint64 running = 0;
    for (size_t p = 0; p < cost.size(); ++p) {
        running += change[p];
        cost[p] = running;
    }
    return cost;
}

}  // namespace

// Where the items lie: their own bounds, wherever the canvas ends (a
// label may run past it), from the origin on (nothing left of or above it
// can be shown).
QRect TPicture::DrawnBounds() const
{
    QRect drawn;
    for (size_t i = 0; i < packed_.size(); ++i)
        if (!Erased(packed_[i]))
            drawn |= packed_[i].Bounds;
    return drawn & QRect(0, 0, std::max(width_, drawn.right() + 1), std::max(height_, drawn.bottom() + 1));
}

TCutCosts TPicture::CutCosts() const
{
    // A cut at p (between pixels p − 1 and p) splits every item whose first
    // pixel lies before p and whose last at or after it. The costs cover
    // the drawing as it lies, not the canvas it is recorded on: a print
    // grows the canvas to hold its last sheets whole, and the next layout
    // must measure what the first did.
    TCutCosts costs;
    costs.drawn_ = DrawnBounds();
    const QRect whole(0, 0, std::max(width_, costs.drawn_.right() + 1), std::max(height_, costs.drawn_.bottom() + 1));
    std::vector<qint64> across(size_t(whole.width()) + 2, 0), down(size_t(whole.height()) + 2, 0);
    for (size_t i = 0; i < packed_.size(); ++i) {
        const Packed& item = packed_[i];
        if (Erased(item))
            continue;
        const QRect bounds = item.Bounds & whole;
        if (bounds.isEmpty())
            continue;
        const qint64 weight = CutWeight(KindOf(item));
        if (bounds.right() > bounds.left()) {
            across[size_t(bounds.left()) + 1] += weight;
            across[size_t(bounds.right()) + 1] -= weight;
        }
        if (bounds.bottom() > bounds.top()) {
            down[size_t(bounds.top()) + 1] += weight;
            down[size_t(bounds.bottom()) + 1] -= weight;
        }
    }
    costs.across_ = Summed(across);
    costs.down_ = Summed(down);
    return costs;
}

namespace {

// The place in [low, high] where a cut splits least, the farthest of equals.
int CheapestCut(const std::vector<qint64>& cost, int low, int high)
{
    int best = high;
    for (int p = high - 1; p >= low; --p)
        if (cost[size_t(p)] < cost[size_t(best)])
            best = p;
    return best;
}

}  // namespace

QVector<int> TCutCosts::Breaks(Qt::Orientation across, int part, int from, int to, int lastPart) const
{
    const std::vector<qint64>& cost = across == Qt::Horizontal ? across_ : down_;
    const int length = std::min(to, int(cost.size()) - 1);
    from = std::clamp(from, 0, std::max(length, 0));
    QVector<int> starts{from};
    if (part <= 0)
        return starts;
    int start = from;
    while (length - start > part) {
        starts.append(CheapestCut(cost, std::max(start + part / 2, start + 1), start + part));
        start = starts.last();
    }
    // What is left fits a part; a last part held shorter takes no more than
    // it may, the part before it the rest.
    if (lastPart > 0 && lastPart < part && length - start > lastPart)
        starts.append(CheapestCut(cost, std::max(length - lastPart, std::min(start + part / 2, length - 1)), length - 1));
    return starts;
}

int TPicture::EraseHidden(const QRect& rect, int owner)
{
    const QRect fill = rect & QRect(0, 0, width_, height_);
    if (fill.isEmpty())
        return 0;
    const auto gone = [&](int itemOwner) { return owner == 0 || itemOwner == owner; };
    // A text written from the box's corner is the label the box replaces,
    // though its cell may reach a row below the box (a label block's lines
    // stand closer than the font is high) or its first letter's ink a pixel
    // left of the corner («Т»): it goes when it fits across.
    const auto labelReplaced = [&](const Packed& item, const QRect& touched) {
        const TDrawKind kind = KindOf(item);
        if (kind != TDrawKind::dkText && kind != TDrawKind::dkTextRect)
            return false;
        const std::span<const QPoint> at = ShapePoints(item);
        return !at.empty() && at.front() == fill.topLeft() && touched.left() >= fill.left() - kTextOverhang
               && touched.right() <= fill.right();
    };
    int count = 0;
    for (quint32 index : ItemsMeeting(fill)) {
        Packed& item = packed_[index];
        if (!gone(item.Owner))
            continue;
        const QRect touched = TouchedBy(item);
        if (touched.isEmpty() || !(fill.contains(touched) || labelReplaced(item, touched)))
            continue;
        item.Owner = kErasedOwner;
        item.Bounds = QRect();
        ++count;
    }
    std::erase_if(hints_, [&](const Hint& hint) { return gone(hint.Owner) && fill.contains(hint.Where); });
    if (count > 0) {
        erased_ += count;
        itemsMade_ = false;
    }
    return count;
}

void TPicture::AddHint(const QRect& where, const QString& text, int owner)
{
    hints_.push_back({where, text, owner});
}

QString TPicture::HintAt(QPoint point) const
{
    for (auto hint = hints_.rbegin(); hint != hints_.rend(); ++hint)
        if (hint->Where.contains(point))
            return hint->Text;
    return QString();
}

int TPicture::TextRightFrom(QPoint origin) const
{
    int right = origin.x();
    for (quint32 index : ItemsMeeting(QRect(origin, QSize(1, 1)))) {
        const Packed& p = packed_[index];
        const TDrawKind kind = KindOf(p);
        if ((kind == TDrawKind::dkText || kind == TDrawKind::dkTextRect) && !ShapePoints(p).empty()
            && ShapePoints(p).front() == origin)
            right = std::max(right, origin.x() + TCanvas::TextWidthOf(texts_.At(p.Text), styles_[p.Style].Stretch)
                                        + kTextOverhang);
    }
    return right;
}

QColor TPicture::PixelColor(int x, int y) const { return Render(QRect(x, y, 1, 1)).pixelColor(0, 0); }

// --- TCanvas ---

TCanvas::TCanvas(QImage* image) : image_(image) {}

TCanvas::TCanvas(TPicture* picture) : picture_(picture) {}

const QFont& TCanvas::OutlineFont()
{
    static const QFont font = [] {
        QFont f = SchemeFont();
        f.setStyleStrategy(QFont::PreferDefault);
        return f;
    }();
    return font;
}

const QFont& TCanvas::SchemeFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(kFontPixelSize);
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        return f;
    }();
    return font;
}

TCanvas::TTextMeasure TCanvas::MeasureOf(const QString& text) { return measureOf(text); }

int TCanvas::TextWidthOf(const QString& text) { return measureOf(text).Width; }

int TCanvas::TextWidthOf(const QString& text, int stretch) { return measureOf(text, clampedStretch(stretch)).Width; }

int TCanvas::StretchToFit(const QString& text, int width) { return stretchToFit(TextWidthOf(text), width); }

int TCanvas::TextHeightOf()
{
    static const int height = QFontMetrics(SchemeFont()).height();
    return height;
}

QSize TCanvas::SurfaceSize() const { return image_ ? image_->size() : picture_->Size(); }

void TCanvas::Draw(const TPicture::Shape& drawn)
{
    TPicture::Shape shape = drawn;
    if (clipped_)
        shape.Bounds &= clip_;
    if (picture_) {
        picture_->Record(shape, {&Pen, &Brush, &Font, Owner, clipped_, clip_});
        return;
    }
    QPainter painter(image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const ItemView view{shape.Kind, Points(shape.Points, size_t(shape.PointCount)), shape.Left, shape.Top, shape.Right,
                        shape.Bottom, shape.Text, clampedStretch(shape.Stretch), Pen, Brush, Font, clipped_, clip_};
    paintView(painter, view, TPaintMode::pmPixels);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y)
{
    const QPoint line[2] = {penPos_, QPoint(x, y)};
    penPos_ = line[1];
    Draw(pointsShape(TDrawKind::dkLine, line, Pen.Width));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Draw(boxShape(TDrawKind::dkRectangle, left, top, right, bottom, Pen.Width));
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Draw(boxShape(TDrawKind::dkEllipse, left, top, right, bottom, Pen.Width));
}

void TCanvas::Polyline(const QVector<QPoint>& points)
{
    Draw(pointsShape(TDrawKind::dkPolyline, spanOf(points), Pen.Width));
}

void TCanvas::PolyBezier(const QVector<QPoint>& points)
{
    Draw(pointsShape(TDrawKind::dkPolyBezier, spanOf(points), Pen.Width));
}

void TCanvas::Polyline(std::initializer_list<QPoint> points)
{
    Draw(pointsShape(TDrawKind::dkPolyline, Points(points.begin(), points.size()), Pen.Width));
}

void TCanvas::PolyBezier(std::initializer_list<QPoint> points)
{
    Draw(pointsShape(TDrawKind::dkPolyBezier, Points(points.begin(), points.size()), Pen.Width));
}

void TCanvas::TextOutWithin(int x, int y, const QString& text, int width, const QString& whole)
{
    TextOutWithin(x, y, text, measureOf(text), width, whole);
}

void TCanvas::TextOutWithin(int x, int y, const QString& text, const TTextMeasure& measure, int width,
                            const QString& whole)
{
    // One measure of the text serves its stretch, its drawing and its hint.
    const int stretch = stretchToFit(measure.Width, width);
    const TextMeasure shown = condensed(measure, stretch);
    TextOutMeasured(x, y, text, stretch, shown);
    const QString& hint = whole.isEmpty() ? text : whole;
    if (picture_ && (stretch < 100 || text != hint))
        picture_->AddHint(QRect(x, y, shown.Width, TextHeightOf()), hint, Owner);
}

void TCanvas::TextOut(int x, int y, const QString& text, int stretch)
{
    const int clamped = clampedStretch(stretch);
    TextOutMeasured(x, y, text, clamped, measureOf(text, clamped));
}

void TCanvas::TextOutMeasured(int x, int y, const QString& text, int stretch, const TTextMeasure& measure)
{
    const QPoint origin(x, y);
    TPicture::Shape shape;
    shape.Kind = TDrawKind::dkText;
    shape.Points = &origin;
    shape.PointCount = 1;
    shape.Text = &text;
    shape.Stretch = stretch;
    const int width = measure.Width;
    shape.Bounds = QRect(x, y, width, TextHeightOf())
                       .adjusted(-kTextOverhang, -kTextOverhang, kTextOverhang, kTextOverhang);
    // A tall letter (a ring over a capital) may reach further.
    if (measure.Ink)
        shape.Bounds |= measure.Ink->translated(origin);
    penPos_ = QPoint(x + width, y);
    Draw(shape);
}

void TCanvas::TextRect(const QRect& rect, int x, int y, const QString& text, int stretch)
{
    const QPoint origin(x, y);
    TPicture::Shape shape =
        boxShape(TDrawKind::dkTextRect, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, 0);
    shape.Points = &origin;
    shape.PointCount = 1;
    shape.Text = &text;
    shape.Stretch = clampedStretch(stretch);
    Draw(shape);
}

void TCanvas::SetClipRect(int left, int top, int right, int bottom)
{
    clipped_ = true;
    clip_ = edgesRect(left, top, right, bottom);
}

void TCanvas::ResetClip()
{
    clipped_ = false;
    clip_ = QRect();
}

QRect TCanvas::ClipRect() const { return clipped_ ? clip_ : QRect(QPoint(0, 0), SurfaceSize()); }

void TCanvas::FillRect(const QRect& rect)
{
    Draw(boxShape(TDrawKind::dkFillRect, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, 0));
}

void TCanvas::EraseRect(const QRect& rect)
{
    if (picture_ && Brush.Style == TBrushStyle::bsSolid && Brush.Color.alpha() == 255)
        picture_->EraseHidden(clipped_ ? rect & clip_ : rect, Owner);
    FillRect(rect);
}

void TCanvas::PaintItem(QPainter& painter, const TDrawItem& item, TPaintMode mode)
{
    const ItemView view{item.Kind,  spanOf(item.Points), item.Left,  item.Top,  item.Right,   item.Bottom, &item.Text,
                        clampedStretch(item.Stretch), item.Pen, item.Brush, item.Font, item.Clipped, item.Clip};
    paintView(painter, view, mode);
}
