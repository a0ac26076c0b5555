#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Margin around a text's advance box for glyphs that overhang it.
const int kTextOverhang = 3;

// Texts whose widths are kept (a few megabytes at most).
const int kKeptTextWidths = 65536;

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

QRect pointsBounds(const QVector<QPoint>& points, int margin)
{
    if (points.isEmpty())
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

void paintPolyline(QPainter& painter, const QVector<QPoint>& points, const TPen& pen)
{
    for (int i = 1; i < points.size(); ++i)
        paintSegment(painter, points[i - 1], points[i], pen);
}

// A pixel's centre: where an outline of a one-pixel line runs.
QPointF pixelCentre(QPoint p) { return QPointF(p) + QPointF(0.5, 0.5); }

// A one-pixel polyline as outlines, through the pixel centres.
void outlinePolyline(QPainter& painter, const QVector<QPoint>& points, const TPen& pen)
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

void outlineBeziers(QPainter& painter, const QVector<QPoint>& points, const TPen& pen)
{
    if (points.isEmpty())
        return;
    const QPointF shift = pen.Width > 1 ? QPointF() : QPointF(0.5, 0.5);
    QPainterPath path(QPointF(points[0]) + shift);
    for (int i = 0; i + 3 < points.size(); i += 3)
        path.cubicTo(QPointF(points[i + 1]) + shift, QPointF(points[i + 2]) + shift, QPointF(points[i + 3]) + shift);
    painter.setPen(QPen(pen.Color, std::max(1, pen.Width), Qt::SolidLine, pen.Width > 1 ? Qt::RoundCap : Qt::FlatCap,
                        Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

QVector<QPoint> flattenBeziers(const QVector<QPoint>& points)
{
    QVector<QPoint> out;
    if (points.isEmpty())
        return out;
    out.append(points[0]);
    for (int i = 0; i + 3 < points.size(); i += 3) {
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

void paintText(QPainter& painter, int x, int y, const QString& text, const TFont& font, TPaintMode mode)
{
    painter.setFont(mode == TPaintMode::pmVector ? TCanvas::OutlineFont() : TCanvas::SchemeFont());
    painter.setPen(font.Color);
    static const int ascent = QFontMetrics(TCanvas::SchemeFont()).ascent();
    painter.drawText(QPoint(x, y + ascent), text);
}

// An item given by its edges; its bounds reach `margin` pixels further.
TDrawItem boxItem(TDrawKind kind, int left, int top, int right, int bottom, int margin)
{
    TDrawItem item;
    item.Kind = kind;
    item.Left = left;
    item.Top = top;
    item.Right = right;
    item.Bottom = bottom;
    item.Bounds = edgesRect(left, top, right, bottom).adjusted(-margin, -margin, margin, margin);
    return item;
}

TDrawItem pointsItem(TDrawKind kind, const QVector<QPoint>& points, int penWidth)
{
    TDrawItem item;
    item.Kind = kind;
    item.Points = points;
    item.Bounds = pointsBounds(points, penWidth);
    return item;
}

bool solid(const TBrush& brush) { return brush.Style == TBrushStyle::bsSolid; }

}  // namespace

// --- TPicture ---

TPicture::TPicture(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0))
{
    bands_.resize(std::max(1, (height_ + kBand - 1) / kBand));
}

void TPicture::Append(TDrawItem item)
{
    const QRect visible = item.Bounds & QRect(0, 0, width_, height_);
    items_.append(std::move(item));
    if (visible.isEmpty())
        return;
    const int index = items_.size() - 1;
    for (int band = visible.top() / kBand; band <= visible.bottom() / kBand; ++band)
        bands_[band].append(index);
}

void TPicture::Rebuild(int width, int height, QVector<TDrawItem> items)
{
    *this = TPicture(width, height);
    for (TDrawItem& item : items)
        Append(std::move(item));
}

void TPicture::Resize(int width, int height) { Rebuild(width, height, std::move(items_)); }

QVector<int> TPicture::ItemsMeeting(const QRect& area) const
{
    QVector<int> order;
    const QRect visible = area & QRect(0, 0, width_, height_);
    if (visible.isEmpty())
        return order;
    for (int band = visible.top() / kBand; band <= visible.bottom() / kBand; ++band)
        for (int index : bands_[band])
            if (items_[index].Bounds.intersects(visible))
                order.append(index);
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    return order;
}

void TPicture::Paint(QPainter& painter, const QRect& area, TPaintMode mode) const
{
    for (int index : ItemsMeeting(area))
        TCanvas::PaintItem(painter, items_[index], mode);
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
    QRect where;
    if (owner == 0)
        return where;
    QVector<TDrawItem> kept;
    kept.reserve(items_.size());
    for (TDrawItem& item : items_) {
        if (item.Owner == owner)
            where |= item.Bounds;
        else
            kept.append(std::move(item));
    }
    Rebuild(width_, height_, std::move(kept));
    return where;
}

int TPicture::TextRightFrom(QPoint origin) const
{
    int right = origin.x();
    for (int index : ItemsMeeting(QRect(origin, QSize(1, 1)))) {
        const TDrawItem& item = items_[index];
        if ((item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect) && item.Points.value(0) == origin)
            right = std::max(right, origin.x() + TCanvas::TextWidthOf(item.Text) + kTextOverhang);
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

int TCanvas::TextWidthOf(const QString& text)
{
    // The font never changes, so neither does a text's width; a scheme
    // writes the same texts many times (units, prefixes, fitted labels), and
    // shaping a text costs far more than finding it. Bounded: a cache that
    // fills up starts again.
    static QHash<QString, int> widths;
    const auto known = widths.constFind(text);
    if (known != widths.constEnd())
        return known.value();
    if (widths.size() >= kKeptTextWidths)
        widths.clear();
    const int width = QFontMetrics(SchemeFont()).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

int TCanvas::TextHeightOf()
{
    static const int height = QFontMetrics(SchemeFont()).height();
    return height;
}

QSize TCanvas::SurfaceSize() const { return image_ ? image_->size() : picture_->Size(); }

void TCanvas::Draw(TDrawItem item)
{
    item.Pen = Pen;
    item.Brush = Brush;
    item.Font = Font;
    item.Owner = Owner;
    item.Clipped = clipped_;
    item.Clip = clip_;
    if (clipped_)
        item.Bounds &= clip_;
    if (picture_) {
        picture_->Append(std::move(item));
        return;
    }
    QPainter painter(image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    PaintItem(painter, item);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y)
{
    const QPoint from = penPos_;
    penPos_ = QPoint(x, y);
    Draw(pointsItem(TDrawKind::dkLine, {from, penPos_}, Pen.Width));
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Draw(boxItem(TDrawKind::dkRectangle, left, top, right, bottom, Pen.Width));
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Draw(boxItem(TDrawKind::dkEllipse, left, top, right, bottom, Pen.Width));
}

void TCanvas::Polyline(const QVector<QPoint>& points) { Draw(pointsItem(TDrawKind::dkPolyline, points, Pen.Width)); }

void TCanvas::PolyBezier(const QVector<QPoint>& points)
{
    Draw(pointsItem(TDrawKind::dkPolyBezier, points, Pen.Width));
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    TDrawItem item;
    item.Kind = TDrawKind::dkText;
    item.Points = {QPoint(x, y)};
    item.Text = text;
    const int width = TextWidthOf(text);
    item.Bounds = QRect(x, y, width, TextHeightOf())
                      .adjusted(-kTextOverhang, -kTextOverhang, kTextOverhang, kTextOverhang);
    penPos_ = QPoint(x + width, y);
    Draw(std::move(item));
}

void TCanvas::TextRect(const QRect& rect, int x, int y, const QString& text)
{
    TDrawItem item = boxItem(TDrawKind::dkTextRect, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, 0);
    item.Points = {QPoint(x, y)};
    item.Text = text;
    Draw(std::move(item));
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
    Draw(boxItem(TDrawKind::dkFillRect, rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, 0));
}

void TCanvas::PaintItem(QPainter& painter, const TDrawItem& item, TPaintMode mode)
{
    const bool outline = mode == TPaintMode::pmVector;
    if (item.Clipped) {
        painter.save();
        painter.setClipRect(item.Clip, Qt::IntersectClip);
    }
    const QRect box = edgesRect(item.Left, item.Top, item.Right, item.Bottom);
    switch (item.Kind) {
    case TDrawKind::dkLine:
    case TDrawKind::dkPolyline:
        if (outline)
            outlinePolyline(painter, item.Points, item.Pen);
        else
            paintPolyline(painter, item.Points, item.Pen);
        break;
    case TDrawKind::dkPolyBezier:
        if (outline)
            outlineBeziers(painter, item.Points, item.Pen);
        else
            paintPolyline(painter, flattenBeziers(item.Points), item.Pen);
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
    case TDrawKind::dkText: {
        const QPoint at = item.Points.value(0);
        if (solid(item.Brush))
            painter.fillRect(QRect(at.x(), at.y(), TCanvas::TextWidthOf(item.Text), TCanvas::TextHeightOf()),
                             item.Brush.Color);
        paintText(painter, at.x(), at.y(), item.Text, item.Font, mode);
        break;
    }
    case TDrawKind::dkTextRect: {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        if (solid(item.Brush))
            painter.fillRect(box, item.Brush.Color);
        const QPoint at = item.Points.value(0);
        paintText(painter, at.x(), at.y(), item.Text, item.Font, mode);
        painter.restore();
        break;
    }
    case TDrawKind::dkFillRect:
        if (solid(item.Brush))
            painter.fillRect(box, item.Brush.Color);
        break;
    }
    if (item.Clipped)
        painter.restore();
}
