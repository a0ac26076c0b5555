// The vertical property grid: rows, their tree, painting and the keys and
// clicks of a grid without an open edit. The edit itself is in
// VerticalGrid_Editing.cpp.
#include "widgets/VerticalGrid.h"
#include "widgets/VerticalGrid_Editor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QScrollBar>

#include <algorithm>

namespace {
// Pixels per tree level and the side of the expand box. Text starts at level * 14 + 9 + 6, so at
// 15 for a root row and at 43 for level 2; CaptionWidth, CaptionRoom and paintEvent repeat this
// sum and must change together.
const int kIndent = 14;
const int kBox = 9;
}  // namespace

// The layout makes window the parent of both widgets. Stretch 2 to 3 shares the width, so 500 free
// pixels go about 200 to the tree and 300 to the grid. window must not have a layout yet.
void LayOutTreeAndGrid(QWidget* window, QWidget* tree, QWidget* grid)
{
    auto* layout = new QHBoxLayout(window);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tree, 2);
    layout->addWidget(grid, 3);
}

// --- Rows ---

TcxCustomRow::~TcxCustomRow() = default;

void TcxCustomRow::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (attached_) {
        grid_->captionNeed_ = -1;
        // A caption of another length may take another number of lines.
        grid_->Changed();
    }
}

int TcxCustomRow::Level() const
{
    int level = 0;
    for (const TcxCustomRow* p = parent_; p; p = p->parent_)
        ++level;
    return level;
}

// With recurse, each attached row in the subtree ends in its own Changed, so wrap large trees in
// BeginUpdate and EndUpdate to lay out once.
void TcxCustomRow::Expand(bool recurse)
{
    expanded_ = true;
    if (recurse)
        for (auto& child : children_)
            child->Expand(true);
    if (attached_)
        grid_->Changed();
}

// Without recurse the children keep their own state, so a child that was open is open again when
// this row is next expanded. An edit inside the hidden part is ended through Relayout.
void TcxCustomRow::Collapse(bool recurse)
{
    expanded_ = false;
    if (recurse)
        for (auto& child : children_)
            child->Collapse(true);
    if (attached_)
        grid_->Changed();
}

// A row's own expanded state does not count, only that of its ancestors. A removed row is never
// shown.
bool TcxCustomRow::IsShown() const
{
    for (const TcxCustomRow* p = parent_; p; p = p->parent_)
        if (!p->expanded_)
            return false;
    return attached_;
}

TcxEditorRow::TcxEditorRow(TcxVerticalGrid* grid)
    : TcxCustomRow(grid), properties_(std::make_unique<TcxEditProperties>(TcxEditorKind::Text))
{
}

void TcxEditorRow::SetValue(const QString& value)
{
    value_ = value;
    if (Attached())
        Grid()->RowValueSet(this);
}

void TcxEditorRow::ClearValue()
{
    value_ = QVariant();
    if (Attached())
        Grid()->RowValueSet(this);
}

// The new properties start from the kind alone, so nothing set on the old ones carries over.
// Pointers to the old ones must not be kept past the current event; outside an event they are
// freed at once.
TcxEditProperties* TcxEditorRow::SetEditorKind(TcxEditorKind kind)
{
    // A handler may still hold the replaced editor; it lives until the
    // event it runs in has returned.
    Grid()->Discard(std::move(properties_));
    properties_ = std::make_unique<TcxEditProperties>(kind);
    if (Attached()) {
        Grid()->SyncEditor();
        // A button or a check takes the value's room otherwise.
        Grid()->RowLinesMayChange(this);
        Grid()->Repaint();
    }
    return properties_.get();
}

// --- Grid ---

TcxVerticalGrid::TcxVerticalGrid(QWidget* parent, const QString& name)
    : QAbstractScrollArea(parent), editor_(std::make_unique<Editor>(this))
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TcxVerticalGrid::~TcxVerticalGrid()
{
    // Rows go without events.
    editing_ = nullptr;
    focused_ = nullptr;
}

TcxCategoryRow* TcxVerticalGrid::AddCategory()
{
    auto row = std::unique_ptr<TcxCategoryRow>(new TcxCategoryRow(this));
    TcxCategoryRow* result = row.get();
    top_.push_back(std::move(row));
    Changed();
    return result;
}

// A parent that is null, removed or of another grid is not an error: the row then goes to the root
// level. The grid owns the row, and the returned pointer is good until the row is removed.
TcxEditorRow* TcxVerticalGrid::AddEditor(TcxCustomRow* parent)
{
    auto row = std::unique_ptr<TcxEditorRow>(new TcxEditorRow(this));
    TcxEditorRow* result = row.get();
    if (parent && parent->attached_ && parent->grid_ == this) {
        row->parent_ = parent;
        parent->children_.push_back(std::move(row));
    } else {
        top_.push_back(std::move(row));
    }
    Changed();
    return result;
}

// Depth-first list of the rows, collapsed ones included: A with children a1 and a2, then B, gives
// A, a1, a2, B. It is rebuilt on the first call after Changed, so a reference held across a change
// to the tree sees other contents.
const std::vector<TcxCustomRow*>& TcxVerticalGrid::Flat() const
{
    if (!flatValid_) {
        flat_.clear();
        std::function<void(const std::vector<std::unique_ptr<TcxCustomRow>>&)> walk =
            [&](const std::vector<std::unique_ptr<TcxCustomRow>>& rows) {
                for (const auto& row : rows) {
                    flat_.push_back(row.get());
                    walk(row->children_);
                }
            };
        walk(top_);
        flatValid_ = true;
    }
    return flat_;
}

int TcxVerticalGrid::RowCount() const
{
    return int(Flat().size());
}

TcxCustomRow* TcxVerticalGrid::RowAt(int index) const
{
    const auto& flat = Flat();
    return index >= 0 && index < int(flat.size()) ? flat[size_t(index)] : nullptr;
}

int TcxVerticalGrid::IndexOf(const TcxCustomRow* row) const
{
    const auto& flat = Flat();
    const auto it = std::find(flat.begin(), flat.end(), row);
    return it == flat.end() ? -1 : int(it - flat.begin());
}

// Captions need not be unique; the first match in depth-first order wins, even inside a collapsed
// parent.
TcxCustomRow* TcxVerticalGrid::RowByCaption(const QString& caption) const
{
    for (TcxCustomRow* row : Flat())
        if (row->caption_.compare(caption, CaptionCase) == 0)
            return row;
    return nullptr;
}

TcxCustomRow* TcxVerticalGrid::RowByName(const QString& name) const
{
    for (TcxCustomRow* row : Flat())
        if (row->Name == name)
            return row;
    return nullptr;
}

// Marks the whole subtree as removed. The rows may live on until the running event ends, and code
// that holds a pointer tells them from live ones by attached_.
void TcxVerticalGrid::Detach(TcxCustomRow* row)
{
    row->attached_ = false;
    for (auto& child : row->children_)
        Detach(child.get());
}

// Takes the row out with its children, moves the focus to a neighbour and hands the memory to
// Discard. A null row, one already removed or one of another grid is ignored.
void TcxVerticalGrid::RemoveRow(TcxCustomRow* row)
{
    if (!row || !row->attached_ || row->grid_ != this)
        return;
    // True for the removed row and its descendants, found by walking up the parents.
    auto inRow = [row](const TcxCustomRow* r) {
        for (; r; r = r->parent_)
            if (r == row)
                return true;
        return false;
    };
    if (editing_ && inRow(editing_)) {
        // The edit of a removed row ends without further events.
        editing_ = nullptr;
        endRequested_ = false;
        editor_->Hide();
    }
    TcxCustomRow* nextFocus = focused_;
    if (focused_ && inRow(focused_)) {
        // A subtree is contiguous in Flat, so the first row past it is the next neighbour. With A,
        // a1, a2, B and the focus on a1, removing A gives first = 0 and after = 3, so B gets the
        // focus. With nothing behind, it is the row before, or none. This must run while the row
        // is still in the tree.
        const auto& flat = Flat();
        const int first = IndexOf(row);
        int after = first + 1;
        while (after < int(flat.size()) && inRow(flat[size_t(after)]))
            ++after;
        nextFocus = after < int(flat.size()) ? flat[size_t(after)] : (first > 0 ? flat[size_t(first - 1)] : nullptr);
    }
    auto& siblings = row->parent_ ? row->parent_->children_ : top_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [row](const auto& p) { return p.get() == row; });
    // Ownership leaves the vector before erase, which would otherwise destroy the row on the spot.
    std::unique_ptr<TcxCustomRow> owned = std::move(*it);
    siblings.erase(it);
    Detach(owned.get());
    focused_ = nextFocus;
    // Outside an event this frees the rows while flat_ still lists them, so nothing may call Flat
    // before the Changed that follows.
    Discard(std::move(owned));
    Changed();
}

// Goes from the back through RemoveRow, so an open edit and the focus are dealt with as for a
// single removal; focused_ is null at the end.
void TcxVerticalGrid::ClearRows()
{
    while (!top_.empty())
        RemoveRow(top_.back().get());
}

void TcxVerticalGrid::FullExpand()
{
    for (auto& row : top_)
        row->Expand(true);
}

void TcxVerticalGrid::FullCollapse()
{
    for (auto& row : top_)
        row->Collapse(true);
}

// Calls nest. Until the outermost EndUpdate, changes still mark the cached lists as stale, so
// queries stay correct, but scroll range, editor position and painting wait.
void TcxVerticalGrid::BeginUpdate()
{
    ++updateCount_;
}

void TcxVerticalGrid::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the count can't go below zero.
    if (updateCount_ > 0 && --updateCount_ == 0)
        Changed();
}

// Sets a minimum of at least 20 pixels, not the final width: CaptionWidth may go beyond it to fit
// long captions.
void TcxVerticalGrid::SetHeaderWidth(int width)
{
    headerWidth_ = std::max(20, width);
    Changed();
}

// Frees the row at once when no event is running. While depth_ is above 0 the row is only parked,
// so a handler that removes the row it was called for can still return through code that reads it.
void TcxVerticalGrid::Discard(std::unique_ptr<TcxCustomRow> row)
{
    discardedRows_.push_back(std::move(row));
    if (depth_ == 0)
        FlushDiscarded();
}

void TcxVerticalGrid::Discard(std::unique_ptr<TcxEditProperties> properties)
{
    if (!properties)
        return;
    discardedProperties_.push_back(std::move(properties));
    if (depth_ == 0)
        FlushDiscarded();
}

void TcxVerticalGrid::FlushDiscarded()
{
    discardedRows_.clear();
    discardedProperties_.clear();
}

// Width of the caption column: what the widest editor row caption needs, limited to leave the
// values a third of the viewport or kMinValueWidth, but never below headerWidth_. At 600 pixels,
// with kMinValueWidth no more than 200, a need of 450 is cut to 400. Categories don't count, as
// they span the full width.
int TcxVerticalGrid::CaptionWidth() const
{
    // -1 means not measured. Only the text need is cached; the limit below follows the viewport's
    // current width.
    if (captionNeed_ < 0) {
        captionNeed_ = 0;
        const QFontMetrics metrics = fontMetrics();
        for (int i = 0; i < RowCount(); ++i) {
            const TcxCustomRow* row = RowAt(i);
            if (!row->IsCategory())
                captionNeed_ = std::max(captionNeed_, row->Level() * kIndent + kBox + 6
                                                          + metrics.horizontalAdvance(row->Caption()) + 4);
        }
    }
    const int room = viewport()->width() - std::max(kMinValueWidth, viewport()->width() / 3);
    return std::max(headerWidth_, std::min(captionNeed_, room));
}

// The room left for the text right of the indent and box. CaptionWidth adds 4 pixels to the text
// and 2 are taken off here, so the widest caption keeps 2 to spare when the column isn't limited.
int TcxVerticalGrid::CaptionRoom(const TcxCustomRow* row) const
{
    return std::max(0, CaptionWidth() - (row->Level() * kIndent + kBox + 6) - 2);
}

int TcxVerticalGrid::TextLines(const QString& text, int room) const
{
    const QFontMetrics metrics = fontMetrics();
    // One line when the cut would leave it whole (the cut counts the last
    // glyph's overhang, which the advance does not).
    if (metrics.elidedText(text, Qt::ElideMiddle, room) == text)
        return 1;
    // The rectangle is so high that only its width limits the text.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(1, room), 1 << 20), Qt::TextWordWrap, text);
    // Each wrapped line no wider than the room; too many lines: one, cut.
    const int lines = std::max(1, (wrapped.height() + metrics.height() - 1) / metrics.height());
    // A single word wider than the room can't be wrapped and comes back too wide; such text falls
    // back to one line, which the callers cut.
    return wrapped.width() <= room && lines <= kMaxLines ? lines : 1;
}

int TcxVerticalGrid::CaptionLines(const TcxCustomRow* row) const
{
    return row->IsCategory() ? 1 : TextLines(row->Caption(), CaptionRoom(row));
}

// Wrapped captions are returned whole, as the painter breaks them; others are cut in the middle,
// which keeps start and end readable. The result differs from the caption only when something was
// cut, which the tooltip relies on.
QString TcxVerticalGrid::ShownCaption(const TcxCustomRow* row) const
{
    if (CaptionLines(row) > 1)
        return row->Caption();
    return fontMetrics().elidedText(row->Caption(), Qt::ElideMiddle, CaptionRoom(row));
}

// Only the first line of a value is shown in the grid: "a\nb" appears as "a".
QString TcxVerticalGrid::ValueText(const TcxEditorRow* row)
{
    return row->Value().section(u'\n', 0, 0);
}

// Measures in a made-up one-line rectangle. Asking RowRect for the real one would go to RowTops,
// which needs this very room to work out the heights. The height has no effect on the result, as
// the button's width comes from RowHeight.
int TcxVerticalGrid::ValueRoom(const TcxEditorRow* row) const
{
    const QRect line(0, 0, viewport()->width(), RowHeight());
    return std::max(0, ValueTextRect(row, ValueIn(line)).width());
}

int TcxVerticalGrid::ValueLines(const TcxEditorRow* row) const
{
    if (row->EditProperties()->Kind == TcxEditorKind::Check)
        return 1;
    return TextLines(ValueText(row), ValueRoom(row));
}

QString TcxVerticalGrid::ShownValue(const TcxEditorRow* row) const
{
    if (row->EditProperties()->Kind == TcxEditorKind::Check || ValueLines(row) > 1)
        return ValueText(row);
    return fontMetrics().elidedText(ValueText(row), Qt::ElideRight, ValueRoom(row));
}

// The taller of the two cells decides. A row that is not a category is taken to be a TcxEditorRow,
// here and in the other casts, so a new row kind must keep to that.
int TcxVerticalGrid::RowLines(const TcxCustomRow* row) const
{
    if (row->IsCategory())
        return 1;
    return std::max(CaptionLines(row), ValueLines(static_cast<const TcxEditorRow*>(row)));
}

// Six pixels of padding per row, not per line: with a font height of 15, one line takes 21 pixels
// and three take 51.
int TcxVerticalGrid::HeightOfLines(int lines) const
{
    return lines * fontMetrics().height() + 6;
}

// Tops of the shown rows without scrolling, plus one last entry for the total height. Heights of
// 21, 36 and 21 give 0, 21, 57, 78. So entry i + 1 exists for each row i, and the list is never
// empty, even without rows. The viewport width is part of the cache's validity because wrapping
// depends on it.
const std::vector<int>& TcxVerticalGrid::RowTops() const
{
    const int width = viewport()->width();
    if (!topsValid_ || topsWidth_ != width) {
        tops_.clear();
        int top = 0;
        for (const TcxCustomRow* row : ShownRows()) {
            tops_.push_back(top);
            top += HeightOfLines(RowLines(row));
        }
        tops_.push_back(top);
        topsValid_ = true;
        topsWidth_ = width;
    }
    return tops_;
}

bool TcxVerticalGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const TcxCustomRow* row = RowAtPoint(help->pos());
        // The full caption pops up only over an editor row's caption that is drawn cut.
        if (row && !row->IsCategory() && help->pos().x() < CaptionWidth() && ShownCaption(row) != row->Caption())
            QToolTip::showText(help->globalPos(), row->Caption(), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// For changes to the tree, the captions or the width. The caches are marked stale before Relayout
// looks at updateCount_, so this holds inside BeginUpdate too.
void TcxVerticalGrid::Changed()
{
    flatValid_ = false;
    captionNeed_ = -1;
    Relayout();
}

// For changes of height only: the row list and the caption width stay as they are. A total of 500
// in a viewport of 300 gives a scroll range of 0 to 200.
void TcxVerticalGrid::Relayout()
{
    topsValid_ = false;
    if (updateCount_ > 0)
        return;
    const int total = RowTops().back();
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(RowHeight());
    // Collapsing a parent can hide the edited row, and an edit can't stay open on a row without a
    // rectangle.
    if (editing_ && !editing_->IsShown())
        RequestEndEdit();
    PlaceEditor();
    viewport()->update();
}

void TcxVerticalGrid::Repaint()
{
    if (updateCount_ == 0)
        viewport()->update();
}

// The open editor has its own text, so a value set from code while the row is edited must be
// passed on to it.
void TcxVerticalGrid::RowValueSet(TcxEditorRow* row)
{
    if (row == editing_)
        editor_->SetText(row->Value());
    RowLinesMayChange(row);
    Repaint();
}

void TcxVerticalGrid::RowLinesMayChange(const TcxCustomRow* row)
{
    // Heights not laid out yet are worked out whole when they are; else only
    // this row is measured again, and the rows move only when its height did.
    if (!topsValid_ || updateCount_ > 0 || topsWidth_ != viewport()->width()) {
        topsValid_ = false;
        return;
    }
    const auto shown = ShownRows();
    const auto it = std::find(shown.begin(), shown.end(), row);
    if (it == shown.end())
        return;
    const size_t index = size_t(it - shown.begin());
    // The extra last entry makes index + 1 valid for the last row too. With a font height of 15, a
    // value that grows from one line to two needs 36 instead of 21, and the rows below move.
    if (tops_[index + 1] - tops_[index] != HeightOfLines(RowLines(row)))
        Relayout();
}

// --- Layout ---

int TcxVerticalGrid::RowHeight() const
{
    return HeightOfLines(1);
}

// Built anew on each call, in the same order as RowTops, so an index into one fits the other as
// long as the tree doesn't change in between.
std::vector<TcxCustomRow*> TcxVerticalGrid::ShownRows() const
{
    std::vector<TcxCustomRow*> shown;
    for (TcxCustomRow* row : Flat())
        if (row->IsShown())
            shown.push_back(row);
    return shown;
}

// In viewport coordinates: a top of 57 with the bar at 40 gives 17. A hidden or removed row gives
// a null rectangle, which the other rectangle methods pass on.
QRect TcxVerticalGrid::RowRect(const TcxCustomRow* row) const
{
    const auto shown = ShownRows();
    const auto it = std::find(shown.begin(), shown.end(), row);
    if (it == shown.end())
        return QRect();
    const std::vector<int>& tops = RowTops();
    const size_t index = size_t(it - shown.begin());
    return QRect(0, tops[index] - verticalScrollBar()->value(), viewport()->width(), tops[index + 1] - tops[index]);
}

// Given for rows without children too; callers check Count first. At level 1 the box covers x 17
// to 25 and the text starts at 29.
QRect TcxVerticalGrid::ExpandRect(const TcxCustomRow* row) const
{
    const QRect r = RowRect(row);
    if (r.isNull())
        return r;
    const int x = row->Level() * kIndent + 3;
    return QRect(x, r.top() + (r.height() - kBox) / 2, kBox, kBox);
}

QRect TcxVerticalGrid::CaptionRect(const TcxCustomRow* row) const
{
    const QRect r = RowRect(row);
    if (r.isNull() || row->IsCategory())
        return r;
    return QRect(0, r.top(), CaptionWidth(), r.height());
}

QRect TcxVerticalGrid::ValueRect(const TcxCustomRow* row) const
{
    const QRect r = RowRect(row);
    if (r.isNull() || row->IsCategory())
        return QRect();
    return ValueIn(r);
}

// The one pixel left out is the separator line that paintEvent draws at CaptionWidth. With a row
// of 600 and a caption of 200, the value starts at 201 and is 399 wide.
QRect TcxVerticalGrid::ValueIn(const QRect& row) const
{
    const int caption = CaptionWidth();
    return QRect(caption + 1, row.top(), std::max(1, row.width() - caption - 1), row.height());
}

QRect TcxVerticalGrid::ButtonRect(const TcxCustomRow* row) const
{
    const QRect v = ValueRect(row);
    // Categories stop here, before the cast that would be wrong for them.
    if (v.isNull())
        return v;
    return ButtonIn(static_cast<const TcxEditorRow*>(row), v);
}

QRect TcxVerticalGrid::ButtonIn(const TcxEditorRow* row, const QRect& value) const
{
    const TcxEditorKind kind = row->EditProperties()->Kind;
    if (kind != TcxEditorKind::Button && kind != TcxEditorKind::Combo)
        return QRect();
    // As wide as a one-line row is high, in a row of wrapped lines too.
    const int w = std::min(RowHeight(), value.width());
    // QRect::right is the last pixel inside, hence the + 1: a value ending at 599 with a button 21
    // wide puts the button at 579 to 599.
    return QRect(value.right() - w + 1, value.top(), w, value.height());
}

QRect TcxVerticalGrid::ValueTextRect(const TcxEditorRow* row, const QRect& value) const
{
    QRect text = value.adjusted(3, 0, -2, 0);
    const QRect button = ButtonIn(row, value);
    if (!button.isNull())
        text.setRight(button.left() - 2);
    return text;
}

TcxCustomRow* TcxVerticalGrid::RowAtPoint(const QPoint& point) const
{
    // Without this check a point above the viewport would, once scrolled, hit a row that is out of
    // sight.
    if (point.y() < 0)
        return nullptr;
    const int y = point.y() + verticalScrollBar()->value();
    const std::vector<int>& tops = RowTops();
    // Finds the first top beyond y; the row before it holds the point. With tops 0, 21, 57, 78, y
    // = 21 gives row 1, and y = 78 or more reaches the end and gives null. The first top is 0 and
    // y is not negative, so the - 1 can't wrap.
    const auto below = std::upper_bound(tops.begin(), tops.end(), y);
    const auto shown = ShownRows();
    const size_t index = size_t(below - tops.begin()) - 1;
    return below != tops.end() && index < shown.size() ? shown[index] : nullptr;
}

// The scroll bar appearing or going also resizes the viewport, so texts are wrapped again for the
// new width.
void TcxVerticalGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    Changed();
}

// Rows are painted from the scroll bar's value, so nothing is shifted; the editor has to be moved
// along.
void TcxVerticalGrid::scrollContentsBy(int, int)
{
    PlaceEditor();
    viewport()->update();
}

// --- Painting ---

void TcxVerticalGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    const QPalette& pal = palette();
    int y = -verticalScrollBar()->value();
    const std::vector<int>& tops = RowTops();
    const auto shown = ShownRows();
    for (size_t i = 0; i < shown.size(); ++i) {
        TcxCustomRow* row = shown[i];
        const int h = tops[i + 1] - tops[i];
        // Rows out of sight are skipped, but y below still has to advance past them.
        if (y + h >= 0 && y <= viewport()->height()) {
            const QRect r(0, y, viewport()->width(), h);
            const int textLeft = row->Level() * kIndent + kBox + 6;
            if (row->IsCategory()) {
                p.fillRect(r, pal.button());
                QFont bold = font();
                bold.setBold(true);
                p.setFont(bold);
                p.setPen(pal.buttonText().color());
                p.drawText(r.adjusted(textLeft, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, row->Caption());
                p.setFont(font());
            } else {
                auto* editor = static_cast<TcxEditorRow*>(row);
                const QRect caption = CaptionRect(row);
                // The row's rectangle is in hand: no search of the shown rows.
                const QRect value = ValueIn(r);
                p.fillRect(caption, row == focused_ ? pal.highlight() : pal.window());
                p.setPen(row == focused_ ? pal.highlightedText().color() : pal.windowText().color());
                p.drawText(caption.adjusted(textLeft, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
                           ShownCaption(row));
                p.fillRect(value, pal.base());
                const TcxEditProperties* props = editor->EditProperties();
                p.setPen(props->ReadOnly ? pal.color(QPalette::Disabled, QPalette::Text) : pal.text().color());
                const QRect text = ValueTextRect(editor, value);
                const QRect button = ButtonIn(editor, value);
                if (props->Kind == TcxEditorKind::Check) {
                    const QRect box(value.left() + 3, value.top() + (h - 11) / 2, 11, 11);
                    p.drawRect(box);
                    // Only kCheckedValue shows the tick; any other value, an empty one included,
                    // looks unchecked.
                    if (editor->Value() == kCheckedValue)
                        p.drawText(box, Qt::AlignCenter, QStringLiteral("✓"));
                } else {
                    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, ShownValue(editor));
                }
                if (!button.isNull()) {
                    p.fillRect(button.adjusted(1, 1, -1, -1), pal.button());
                    p.setPen(pal.buttonText().color());
                    p.drawText(button, Qt::AlignCenter,
                               props->Kind == TcxEditorKind::Button ? QStringLiteral("…") : QStringLiteral("▾"));
                }
            }
            if (row->Count() > 0) {
                const QRect box = ExpandRect(row);
                p.setPen(pal.mid().color());
                p.drawRect(box);
                p.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
                // The upright stroke turns the minus of an expanded row into the plus of a
                // collapsed one.
                if (!row->Expanded())
                    p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
            }
            p.setPen(pal.mid().color());
            p.drawLine(r.bottomLeft(), r.bottomRight());
            if (!row->IsCategory())
                p.drawLine(CaptionWidth(), r.top(), CaptionWidth(), r.bottom());
        }
        y += h;
    }
    // Last, so that the list lies over the rows.
    editor_->PaintList(p);
}

// --- Keys and clicks without an open edit ---

bool TcxVerticalGrid::event(QEvent* event)
{
    // Tab moves between rows while the grid holds rows.
    if (event->type() == QEvent::KeyPress && RowCount() > 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            DispatchGuard guard(this);
            MoveFocus(key == Qt::Key_Tab ? 1 : -1);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Moves by delta among the shown rows and stops at the ends. When no shown row has the focus,
// moving down starts at the first row and moving up at the last. Then it scrolls just far enough
// to bring the row into view.
void TcxVerticalGrid::MoveFocus(int delta)
{
    const auto shown = ShownRows();
    if (shown.empty())
        return;
    const auto it = std::find(shown.begin(), shown.end(), focused_);
    int index = it == shown.end() ? (delta > 0 ? 0 : int(shown.size()) - 1) : int(it - shown.begin()) + delta;
    index = std::clamp(index, 0, int(shown.size()) - 1);
    SetFocusedRow(shown[size_t(index)]);
    const QRect r = RowRect(focused_);
    if (r.top() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.top());
    else if (r.bottom() > viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + r.bottom() - viewport()->height());
}

void TcxVerticalGrid::FoldFocused(bool expand)
{
    if (!focused_ || focused_->Count() == 0)
        return;
    if (expand)
        focused_->Expand();
    else
        focused_->Collapse();
}

// Null clears the focus; a removed row or one of another grid is ignored. Leaving an edited row
// ends its edit: within an event the end is only requested, otherwise it happens here, before the
// focus moves.
void TcxVerticalGrid::SetFocusedRow(TcxCustomRow* row)
{
    if (row && (!row->attached_ || row->grid_ != this))
        return;
    if (editing_ && editing_ != row) {
        if (depth_ > 0) {
            RequestEndEdit();
        } else {
            // Ending the edit may remove the row asked for (its handler
            // rebuilds rows); the guard keeps it alive until we know.
            DispatchGuard guard(this);
            EndEdit(true);
            // The row went away while the edit ended, so the focus stays where that removal left
            // it.
            if (row && !row->attached_)
                return;
        }
    }
    focused_ = row;
    Repaint();
}

void TcxVerticalGrid::keyPressEvent(QKeyEvent* event)
{
    DispatchGuard guard(this);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    auto* editorRow = focused_ && !focused_->IsCategory() ? static_cast<TcxEditorRow*>(focused_) : nullptr;
    // Text stands in when no editor row is focused, so the tests for the other kinds fail by
    // themselves.
    const TcxEditorKind kind = editorRow ? editorRow->EditProperties()->Kind : TcxEditorKind::Text;
    switch (event->key()) {
    case Qt::Key_Up:
        MoveFocus(-1);
        return;
    case Qt::Key_Down:
        // Alt+Down on a combo row opens its list and never moves the focus, even when the edit is
        // refused.
        if (alt && editorRow && kind == TcxEditorKind::Combo) {
            if (BeginEdit(editorRow))
                OpenList();
            return;
        }
        MoveFocus(1);
        return;
    // Plus and minus fold the row and return, so typing them doesn't open an edit the way other
    // characters do.
    case Qt::Key_Plus:
    case Qt::Key_Right:
        FoldFocused(true);
        return;
    case Qt::Key_Minus:
    case Qt::Key_Left:
        FoldFocused(false);
        return;
    case Qt::Key_F4:
        if (editorRow && kind == TcxEditorKind::Combo && BeginEdit(editorRow))
            OpenList();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (!editorRow)
            return;
        // Ctrl+Enter presses the row's button; without Ctrl the same key only opens the edit. A
        // check row has no edit to open.
        if (ctrl && kind == TcxEditorKind::Button) {
            if (BeginEdit(editorRow))
                PressButton(0);
            return;
        }
        if (kind != TcxEditorKind::Check)
            BeginEdit(editorRow);
        return;
    case Qt::Key_Space:
        if (editorRow && kind == TcxEditorKind::Check) {
            ToggleCheck(editorRow);
            return;
        }
        // On rows other than checks, Space goes on as a typed character.
        break;
    default:
        break;
    }
    const QString text = event->text();
    if (editorRow && !ctrl && !alt && text.size() == 1 && text[0].isPrint() && kind != TcxEditorKind::Check &&
        !editorRow->EditProperties()->ReadOnly) {
        // A typed character opens the editor and replaces its text.
        if (!BeginEdit(editorRow))
            return;
        // Selecting everything makes Insert replace the old text. When DeliverChar returns false
        // nothing is inserted, but the editor stays open.
        editor_->SelectAll();
        QChar key = text[0];
        if (DeliverChar(key))
            editor_->Insert(key);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void TcxVerticalGrid::mousePressEvent(QMouseEvent* event)
{
    DispatchGuard guard(this);
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    // The list is painted over the rows, so it gets the click first; otherwise the row beneath
    // would react.
    if (editor_->ListHit(at))
        return;
    // Focus that the open editor already has is left there.
    if (!hasFocus() && !(editing_ && editor_->HasFocus()))
        setFocus(Qt::MouseFocusReason);
    TcxCustomRow* row = RowAtPoint(at);
    if (!row) {
        // A click below the last row ends the edit but keeps the focused row.
        if (editing_)
            EndEdit(true);
        return;
    }
    // Two pixels around the box count as well, so the 9 pixel box takes clicks on 13 by 13.
    const bool onBox = row->Count() > 0 && ExpandRect(row).adjusted(-2, -2, 2, 2).contains(at);
    // A category folds on a click anywhere in it; an editor row with children only on its box.
    if (row->IsCategory() || onBox) {
        SetFocusedRow(row);
        // Under this event's guard SetFocusedRow only requests the end of another row's edit, so
        // it is carried out here, before the click acts. Its handlers may remove the clicked row,
        // hence the check that follows.
        RunPendingEnd();
        if (!row->attached_)
            return;
        if (row->Expanded())
            row->Collapse();
        else
            row->Expand();
        if (OnClick)
            OnClick(row);
        return;
    }
    auto* editorRow = static_cast<TcxEditorRow*>(row);
    SetFocusedRow(row);
    RunPendingEnd();
    if (!row->attached_)
        return;
    if (ValueRect(row).contains(at)) {
        const TcxEditorKind kind = editorRow->EditProperties()->Kind;
        // Kind and button hit are taken before BeginEdit, so they describe the row as it was
        // clicked.
        const bool onButton = ButtonRect(row).contains(at);
        if (kind == TcxEditorKind::Check) {
            ToggleCheck(editorRow);
        } else if (BeginEdit(editorRow) && onButton) {
            if (kind == TcxEditorKind::Button)
                PressButton(0);
            else if (editor_->ListOpenFor())
                CloseList();
            else
                OpenList();
        }
    }
    // A handler above may have removed the row; the guard keeps it readable for this test.
    if (row->attached_ && OnClick)
        OnClick(row);
    // The user goes on typing into the open editor.
    if (editing_ && editor_->Widget())
        editor_->Widget()->setFocus(Qt::MouseFocusReason);
}
