#pragma once
// The drawing surface of the scheme and of the structure window: a canvas
// with a pen, a brush and a font that either paints at once on a raster
// image or records what it draws into a picture (a display list) that can
// render any rectangle later with the pixels a full raster would have.
//
// Pixel conventions: a rectangle or an ellipse from (l, t) to (r, b) covers
// l … r − 1 and t … b − 1; a line does not set its end point; a text's origin
// is its top left corner. Nothing is antialiased on screen. Every canvas
// writes with one fixed font (SchemeFont), so text widths are the same on
// every canvas and every machine; a text may be condensed across (its
// stretch, in percent of its width), never cut. A recorded picture can also be painted as
// outlines (TPaintMode::pmVector) for a printer, a PDF file or a scaled,
// smoothed preview: lines, curves and text stay lines, curves and text.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;

struct TPen {
    QColor Color = Qt::black;
    int Width = 1;
};

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
    QColor Color = Qt::white;
    TBrushStyle Style = TBrushStyle::bsSolid;
    // Giving the brush a colour makes it solid again after a clear style.
    void SetColor(const QColor& color)
    {
        Color = color;
        Style = TBrushStyle::bsSolid;
    }
};

// The family and size are fixed (SchemeFont); only the colour changes.
struct TFont {
    QColor Color = Qt::black;
};

enum class TDrawKind { dkLine, dkRectangle, dkEllipse, dkPolyline, dkPolyBezier, dkText, dkTextRect, dkFillRect };

// One primitive as drawn: its points (line: two; polyline and Bézier: all
// given), its rectangle (rectangle, ellipse, text-in-rectangle and fill:
// left, top, right, bottom with the right and bottom edges outside), its
// text and origin (points[0]), its stretch (a text's width in percent of
// its width in the font, 100 for every other item), and the canvas state it
// was drawn with.
struct TDrawItem {
    TDrawKind Kind = TDrawKind::dkLine;
    QVector<QPoint> Points;
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    QString Text;
    int Stretch = 100;
    TPen Pen;
    TBrush Brush;
    TFont Font;
    bool Clipped = false;
    QRect Clip;   // the clip rectangle in force (only when Clipped)
    QRect Bounds; // every pixel the item may touch
    int Owner = 0; // the element the item belongs to (0: none), see TCanvas::Owner
};
// Every member moves by its bytes: a growing picture moves its items as a
// block rather than one by one.
Q_DECLARE_TYPEINFO(TDrawItem, Q_RELOCATABLE_TYPE);

// How recorded items become paint: the very pixels of a raster canvas, or
// outlines at whatever scale the painter is set to (printing, previews).
enum class TPaintMode { pmPixels, pmVector };

// Items appended one by one into blocks of 2^Bits that never move: a
// growing list neither copies what it holds nor keeps twice its size.
template <typename T, int Bits>
class TBlockList {
public:
    static constexpr size_t kBlock = size_t(1) << Bits;
    void push_back(const T& value)
    {
        if (size_ % kBlock == 0) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlock);
        }
        blocks_.back().push_back(value);
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](size_t i) const { return blocks_[i >> Bits][i & (kBlock - 1)]; }
    T& operator[](size_t i) { return blocks_[i >> Bits][i & (kBlock - 1)]; }
    T& back() { return blocks_.back().back(); }
    size_t CapacityBytes() const { return blocks_.size() * kBlock * sizeof(T); }

private:
    std::vector<std::vector<T>> blocks_;
    size_t size_ = 0;
};

// Runs of values kept back to back in chunks that never move: a run costs
// its values, not a heap block of its own, and a growing pool neither copies
// what it holds nor keeps twice its size. A run is named by its place (the
// chunk and the offset in it) and stays put until the pool goes.
template <typename T>
class TChunkPool {
public:
    static constexpr quint32 kNone = 0xffffffffu;
    // Room for n values side by side: its place, and where to write them.
    // The caller writes every value of the room it is given.
    std::pair<quint32, T*> Allocate(size_t n)
    {
        if (chunks_.empty() || chunks_.back().Size >= kChunk || chunks_.back().Size + n > chunks_.back().Capacity) {
            if (chunks_.size() >= (size_t(1) << (32 - kOffsetBits)) - 1)
                throw std::length_error("a picture outgrows its places");
            const size_t capacity = std::max(kChunk, n);  // a run longer than a chunk has one of its own
            chunks_.emplace_back(std::make_unique_for_overwrite<T[]>(capacity), 0, capacity);
        }
        Chunk& chunk = chunks_.back();
        const size_t offset = chunk.Size;
        chunk.Size += n;
        return {quint32((chunks_.size() - 1) << kOffsetBits | offset), chunk.Values.get() + offset};
    }
    const T* At(quint32 place) const { return chunks_[place >> kOffsetBits].Values.get() + (place & (kChunk - 1)); }
    size_t CapacityBytes() const
    {
        size_t bytes = chunks_.capacity() * sizeof(chunks_[0]);
        for (const auto& chunk : chunks_)
            bytes += chunk.Capacity * sizeof(T);
        return bytes;
    }

private:
    // Offsets stay below kChunk: a chunk takes no run from there on.
    static constexpr int kOffsetBits = 16;
    static constexpr size_t kChunk = size_t(1) << kOffsetBits;
    // A chunk is made whole at once and handed out run by run: a run costs
    // no growing of it (a vector resized by each run set each value twice).
    // A copy holds the values handed out, and room for no more (as a
    // vector's copy).
    struct Chunk {
        std::unique_ptr<T[]> Values;
        size_t Size = 0, Capacity = 0;
        Chunk(std::unique_ptr<T[]> values, size_t size, size_t capacity)
            : Values(std::move(values)), Size(size), Capacity(capacity)
        {
        }
        Chunk(const Chunk& other)
            : Values(std::make_unique_for_overwrite<T[]>(other.Size)), Size(other.Size), Capacity(other.Size)
        {
            std::copy(other.Values.get(), other.Values.get() + other.Size, Values.get());
        }
        Chunk& operator=(const Chunk& other) { return *this = Chunk(other); }
        Chunk(Chunk&&) noexcept = default;
        Chunk& operator=(Chunk&&) noexcept = default;
    };
    std::vector<Chunk> chunks_;
};

// Texts in a pool: each its length (two characters) and its characters.
class TTextPool {
public:
    static constexpr quint32 kNone = TChunkPool<char16_t>::kNone;
    quint32 Append(QStringView text);
    // The text as a string over the pool's own characters (no copy: valid
    // while the pool lives).
    QString At(quint32 place) const;
    size_t CapacityBytes() const { return chars_.CapacityBytes(); }

private:
    TChunkPool<char16_t> chars_;
};

// Where a picture's drawing lies and what a cut through it costs at each
// place across it and down it (the items it would split, weighted as
// TPicture::Breaks says), made in one pass over the items: a sheet layout,
// which tries several sheet sizes, reads a scheme of half a million items once,
// not once for its bounds and once for each size and direction.
class TCutCosts {
public:
    // Every pixel the items may touch, from the origin on, past the
    // canvas's edges too (a label may run beyond them): where the drawing
    // lies, whatever the size of the canvas it is recorded on (empty when
    // nothing is drawn).
    QRect Drawn() const { return drawn_; }
    // As TPicture::Breaks over the stretch [from, to); when `lastPart` is
    // smaller than `part`, the last part is at most that long (a cut is
    // added, where it splits least, that leaves no more for it).
    QVector<int> Breaks(Qt::Orientation across, int part, int from, int to, int lastPart = -1) const;

private:
    friend class TPicture;
    QRect drawn_;
    std::vector<qint64> across_, down_;  // [p]: a cut between pixels p − 1 and p
};

// What was drawn on a picture, in order, at the picture's size.
//
// The items are kept packed: one small record each, their points, texts,
// colours and clip rectangles in shared pools, so recording an item costs
// no allocation of its own and a large scheme holds a fraction of the
// memory whole items would. The items are indexed by cells of the picture
// (kBand rows by kColumn columns), so a region paints, and is searched,
// visiting only the items of the cells it meets; the record itself stays
// complete (printing, checks and label rewrites read all of it).
class TPicture {
public:
    TPicture() = default;
    TPicture(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    QSize Size() const { return QSize(width_, height_); }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    void Append(const TDrawItem& item);
    // Every item as a whole TDrawItem, made from the packed record when
    // asked (kept until the picture changes).
    const QVector<TDrawItem>& Items() const;
    int ItemCount() const { return int(packed_.size()) - erased_; }
    // The same drawing on a picture of another size (what falls outside is
    // cut). A picture that only grows keeps its record as it is: only the
    // items recorded past its old edges are indexed again.
    void Resize(int width, int height);

    // The pixels of the rectangle (clipped to nothing outside the picture's
    // white background), exactly as a raster of the whole picture holds them.
    QImage Render(const QRect& area) const;
    QColor PixelColor(int x, int y) const;
    // Paints, in picture coordinates, the items that meet the area (the
    // painter's transform and clip are the caller's).
    void Paint(QPainter& painter, const QRect& area, TPaintMode mode) const;
    // Takes out every item the element drew; returns where they lay.
    QRect RemoveOwned(int owner);
    // Takes out, for good, what an opaque fill of the rectangle recorded
    // next hides (an item every pixel of which it overwrites, a hint wholly
    // inside it, a text written from its top left corner that fits across
    // it) and what no later removal could show again: the element's
    // own drawing, or anything when the fill belongs to no element (such a
    // fill never leaves the picture). A label written again over its box so
    // holds its new text alone, not the new over the old (a printed page's
    // text, a search of it, had both). Returns how many items went.
    int EraseHidden(const QRect& rect, int owner);
    // The whole text of a label shown shortened or condensed at that place
    // (a tooltip gives it back); an element's hints go with its drawing.
    void AddHint(const QRect& where, const QString& text, int owner);
    // The whole text hinted at the point (the latest hint there), or empty.
    QString HintAt(QPoint point) const;
    // Where to cut the picture into parts at most `part` pixels long, across
    // its width (Qt::Horizontal: the cuts are vertical lines) or its height:
    // the first part's start (0) and every later one's. Each cut lies in the
    // later half of its part, where it splits the fewest texts, then the
    // fewest figures, then the fewest lines, as far on as it can: sheets
    // break between the elements of a scheme, not through their labels.
    QVector<int> Breaks(Qt::Orientation across, int part) const;
    // The same over the stretch [from, to) of that length alone: the first
    // part starts at `from`, and the last holds `to` − 1.
    QVector<int> Breaks(Qt::Orientation across, int part, int from, int to) const;
    TCutCosts CutCosts() const;
    // The right edge (overhanging glyphs included) of the widest text
    // written from that origin (its top left corner), or the origin's x
    // when none was.
    int TextRightFrom(QPoint origin) const;
    // How many indexed items the last search of a region (a paint, a
    // render, a text's right edge) looked at, and the bytes the record holds.
    int LastVisits() const { return lastVisits_; }
    // How many items the last paint painted: an opaque item painted again
    // later, the same in every respect, is painted only that last time, and
    // an item whose every pixel a later opaque box or text background
    // overwrites is not painted at all.
    int LastPaints() const { return lastPaints_; }
    // How many items meet the area (found through the cells the area meets).
    int ItemsMeetingCount(const QRect& area) const;
    // Whether any item meets the area: the search stops at the first.
    bool AnyItemMeets(const QRect& area) const;
    qint64 MemoryBytes() const;

    // What a canvas records: the shape by reference, the state as drawn.
    struct Shape {
        TDrawKind Kind = TDrawKind::dkLine;
        const QPoint* Points = nullptr;
        int PointCount = 0;
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        const QString* Text = nullptr;
        int Stretch = 100;
        QRect Bounds;
    };
    struct State {
        const TPen* Pen;
        const TBrush* Brush;
        const TFont* Font;
        int Owner;
        bool Clipped;
        QRect Clip;
    };

private:
    friend class TCanvas;
    // How an item is drawn besides its shape: its kind, pen, brush, font
    // colour, text stretch and clip. A scheme's items share a handful of these, so each
    // is kept once and an item names its own by place.
    struct Style {
        quint32 PenColor, BrushColor, FontColor;  // places in colors_
        quint32 Clip;                             // 0: none, else clips_[Clip - 1]
        qint32 PenWidth;
        quint8 Kind, BrushStyle;                  // TDrawKind, TBrushStyle
        quint16 Stretch;                          // percent; set always: styles compare and hash by their bytes
        bool operator==(const Style& other) const;
    };
    struct StyleHash {
        size_t operator()(const Style& style) const;
    };
    // One recorded item; points, text and style by their place in the pools.
    // An item with edges (a box, an ellipse, a text in a rectangle) keeps
    // them as two points ahead of its own, marked in PointCount.
    struct Packed {
        QRect Bounds;
        quint32 PointsAt, PointCount;
        quint32 Text;  // a place in texts_, TTextPool::kNone for none
        qint32 Owner;
        quint32 Style;  // styles_[Style]
    };
    void Record(const Shape& shape, const State& state);
    // An erased item keeps its place in the record (its cells still name
    // it) but meets no rectangle and belongs to no element; a rebuild drops it.
    static constexpr qint32 kErasedOwner = std::numeric_limits<qint32>::min();
    static bool Erased(const Packed& item) { return item.Owner == kErasedOwner; }
    void Index(quint32 item);
    quint32 ColorIndex(const QColor& color);
    quint32 StyleIndex(const Style& style);
    TDrawKind KindOf(const Packed& item) const { return TDrawKind(styles_[item.Style].Kind); }
    static constexpr quint32 kEdgesAhead = 0x80000000u;
    static quint32 StoredCount(const Packed& item)
    {
        return (item.PointCount & ~kEdgesAhead) + ((item.PointCount & kEdgesAhead) ? 2 : 0);
    }
    // The item's own points, and its edges (left, top, right, bottom; all 0 without).
    std::span<const QPoint> ShapePoints(const Packed& item) const;
    QRect EdgesOf(const Packed& item) const;
    TDrawItem Unpacked(const Packed& item) const;
    void PaintPacked(QPainter& painter, const Packed& item, TPaintMode mode) const;
    QVector<quint32> ItemsMeeting(const QRect& area) const;
    // The cells (columns across, bands down) a rectangle within the picture meets.
    static QRect CellSpan(const QRect& visible);
    // Calls at(cell, band, column) for each of those cells, cell the place
    // in cells_, until it answers false; answers whether it never did.
    template <class At>
    bool ForEachCell(const QRect& visible, At at) const;
    // Calls visit(item, band, column) for each item of each cell the area
    // (within the picture) meets, an item once for every such cell it is
    // in, until visit answers false; answers whether none did.
    template <class Visit>
    bool VisitCells(const QRect& visible, Visit visit) const;
    // Paints the same pixels as the item (its style, shape and text alike).
    bool SamePaint(const Packed& a, const Packed& b) const;
    size_t PaintHash(const Packed& item) const;
    void DropOverpaintedRepeats(QVector<quint32>& order) const;
    // Every pixel the item may set (within its clip; a text by its glyphs'
    // boxes, anywhere when its letters cannot be bounded), and every pixel
    // it surely sets to a value of its own whatever lay there (none unless
    // its brush is solid and opaque).
    QRect TouchedBy(const Packed& item) const;
    QRect OverwrittenBy(const Packed& item) const;
    void DropHiddenUnderOpaque(QVector<quint32>& order, const QRect& area) const;
    // This picture made anew at the size with the items of `from` that keep (all by default).
    void Rebuild(int width, int height, const TPicture& from, int droppedOwner);
    QRect DrawnBounds() const;
    void ResetIndex();
    void Grow(int width, int height);

    static const int kBand = 256;
    static const int kColumn = 512;
    int width_ = 0;
    int height_ = 0;
    int columns_ = 1;
    TBlockList<Packed, 12> packed_;
    TChunkPool<QPoint> points_;
    TTextPool texts_;
    std::vector<QColor> colors_;
    std::vector<QRect> clips_;
    std::vector<Style> styles_;
    std::unordered_map<Style, quint32, StyleHash> styleIndex_;
    quint32 lastStyle_ = 0;  // the style recorded last, the one most items take again
    std::vector<std::vector<quint32>> cells_;
    // Every item's bounds as recorded, past the picture's edges too: a
    // picture grown within them indexes nothing again.
    QRect reach_;
    struct Hint {
        QRect Where;
        QString Text;
        int Owner = 0;
    };
    std::vector<Hint> hints_;
    // Where each element's items lie: runs of places (first, count) in
    // packed_, an element drawing its items one after another making one
    // run; a place may since have been erased. RemoveOwned looks only there.
    std::unordered_map<qint32, std::vector<std::pair<quint32, quint32>>> owned_;
    qint32 lastOwner_ = 0;  // the owner of the item recorded last
    void NoteOwner(quint32 item, qint32 owner);
    int erased_ = 0;
    mutable QVector<TDrawItem> items_;  // Items(): made when asked
    mutable bool itemsMade_ = false;
    mutable int lastVisits_ = 0;
    mutable int lastPaints_ = 0;
};

class TCanvas {
public:
    // Paints on the image at once.
    explicit TCanvas(QImage* image);
    // Records into the picture.
    explicit TCanvas(TPicture* picture);

    TPen Pen;
    TBrush Brush;
    TFont Font;
    // The element (a project row id) whose drawing is being recorded; each
    // item keeps it, so that a deleted element's drawing can be taken out.
    int Owner = 0;

    // The one font of every canvas: DejaVu Sans at kFontPixelSize pixels,
    // not antialiased, not hinted.
    static const int kFontPixelSize = 11;
    static const QFont& SchemeFont();
    // The same font as outlines that may be smoothed (vector painting).
    static const QFont& OutlineFont();
    // A text's measure in the one font: its width, and the rectangle (from
    // its top left corner) its glyphs may reach, none where its letters are
    // not bounded (a mark, another script). Measured once and kept.
    struct TTextMeasure {
        int Width = 0;
        std::optional<QRect> Ink;
    };
    static TTextMeasure MeasureOf(const QString& text);
    // Width and height of a text in the one font.
    static int TextWidthOf(const QString& text);
    static int TextHeightOf();
    // The width of the text condensed to the stretch (percent): whole
    // pixels, rounded up.
    static int TextWidthOf(const QString& text, int stretch);
    // The stretch at which the text takes no more than the width: 100 when
    // it fits, else the largest whole percent that fits (at least 1). There
    // is no floor: a text that ran on past its room would write over its
    // neighbour's and spoil two labels; a very narrow one still reads in a
    // zoomed print and in the hint its writer keeps (TextOutWithin).
    static int StretchToFit(const QString& text, int width);

    QPoint PenPos() const { return penPos_; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    void Polyline(const QVector<QPoint>& points);
    // The same of points written in place (an arrow, a contact's arc),
    // without a list made for them.
    void Polyline(std::initializer_list<QPoint> points);
    // Cubic Bézier curves: a start point and three points per curve.
    void PolyBezier(const QVector<QPoint>& points);
    void PolyBezier(std::initializer_list<QPoint> points);
    // The text with its top left corner at (x, y), condensed across to the
    // stretch (percent, 1 … 100), on the brush unless the brush is clear.
    void TextOut(int x, int y, const QString& text, int stretch = 100);
    // The whole text, condensed to the width when it is wider
    // (StretchToFit); on a picture `whole` (else the text) is kept as a hint
    // where it shows whenever the text is not it or is condensed.
    void TextOutWithin(int x, int y, const QString& text, int width, const QString& whole = QString());
    // The same for a writer that has measured the text (MeasureOf) already.
    void TextOutWithin(int x, int y, const QString& text, const TTextMeasure& measure, int width,
                       const QString& whole);
    // The text from (x, y), condensed to the stretch, clipped to the
    // rectangle, which the brush fills first unless it is clear.
    void TextRect(const QRect& rect, int x, int y, const QString& text, int stretch = 100);
    int TextWidth(const QString& text) const { return TextWidthOf(text); }
    int TextHeight(const QString&) const { return TextHeightOf(); }

    // The clip rectangle (left, top, right, bottom; right and bottom outside)
    // that later drawing keeps to; ClipRect is the whole surface without one.
    void SetClipRect(int left, int top, int right, int bottom);
    void ResetClip();
    QRect ClipRect() const;
    // Fills the rectangle with the brush colour (clear brush: nothing).
    void FillRect(const QRect& rect);
    // The same, and on a picture with an opaque brush what the fill hides
    // for good goes out of the picture first (TPicture::EraseHidden, with
    // the canvas's owner): what was written there is replaced, not covered.
    void EraseRect(const QRect& rect);

    // Paints one recorded item (the one road from items to paint).
    static void PaintItem(QPainter& painter, const TDrawItem& item, TPaintMode mode = TPaintMode::pmPixels);

    // The size of the raster or picture drawn on.
    QSize SurfaceSize() const;

private:
    void Draw(const TPicture::Shape& shape);
    // TextOut of a text whose measure at that stretch is known.
    void TextOutMeasured(int x, int y, const QString& text, int stretch, const TTextMeasure& measure);

    QImage* image_ = nullptr;
    TPicture* picture_ = nullptr;
    QPoint penPos_;
    bool clipped_ = false;
    QRect clip_;
};

// Marks what a canvas records in a scope as the element's drawing.
class TOwnerScope {
public:
    TOwnerScope(TCanvas* canvas, int owner) : canvas_(canvas), previous_(canvas ? canvas->Owner : 0)
    {
        if (canvas_)
            canvas_->Owner = owner;
    }
    ~TOwnerScope()
    {
        if (canvas_)
            canvas_->Owner = previous_;
    }
    TOwnerScope(const TOwnerScope&) = delete;
    TOwnerScope& operator=(const TOwnerScope&) = delete;

private:
    TCanvas* canvas_;
    int previous_;
};
