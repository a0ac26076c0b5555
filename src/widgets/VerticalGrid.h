#pragma once
#include "platform/TypedNumber.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

// The vertical property grid of every property window: rows in a tree,
// category rows that only group, and editor rows with a caption, a value
// (a text or nothing) and an editor. Rows are found by caption; the flat
// row list runs in tree order (each row followed by its children, depth
// first).
//
// Editing, as a user expects: a click on a value cell or a typed character
// opens the row's editor; Enter, Tab or a click elsewhere commits, Escape
// restores the value; Up/Down move between rows; Alt+Down or F4 opens a
// combo's list, typed letters pick in it; a click or +/- folds a row with
// children; Space toggles a check; Ctrl+Enter presses the ellipsis button.
//
// Events of one edit, in order: OnEditing (the edit begins), OnKeyPress (per
// typed character; the handler may drop it), the combo's OnChange (an item
// chosen, or a differing text committed, typed or picked: its index is -1
// for a text that is none of the items) or the button's OnButtonClick,
// OnEditValueChanged (an item chosen, a check toggled, or a differing text
// committed and kept), OnEdited (the edit ended; once per edit). A handler
// gives its rule's result for any text it has one for, a fallback for a
// non-item included; a typed text it has no result for it puts back
// (RevertUnknownComboText); a combo without a handler puts back any text
// that is none of its items itself. Either way nothing follows it. OnClick
// follows a click on a row. Handlers may move the
// focus, set values and read-only flags, remove or rebuild rows (the edited
// one too: its edit then ends without further events) inside any event;
// removed rows stay readable until the outermost event returns.

class TcxVerticalGrid;
class TcxEditorRow;

// What a row's typed text must be: any text, a number (read with either
// decimal separator, "18,5" as "18.5") or a whole number, within the
// field's range (platform/TypedNumber.h, the one reading of typed numbers).
using TcxNumber = TNumberRule;
class TcxEditProperties;

enum class TcxEditorKind { Text, Combo, Memo, Button, Check };

// The firing editor of a change or button event.
struct TcxEditSender {
    TcxEditorRow* Row = nullptr;
    TcxEditProperties* Properties = nullptr;
    QString Text;  // the editor's displayed text (the chosen item or the typed text)
    QString Previous;       // the row's value before this change
    bool HadValue = true;   // whether the row had a value before it
};

using TcxChangeEvent = std::function<void(const TcxEditSender& sender, int index)>;
using TcxButtonClickEvent = std::function<void(const TcxEditSender& sender, int buttonIndex)>;

// The editor of an editor row: its kind, read-only flag, combo items and
// the editor's own events.
class TcxEditProperties {
public:
    explicit TcxEditProperties(TcxEditorKind kind) : Kind(kind) {}
    const TcxEditorKind Kind;
    bool ReadOnly = false;
    QStringList Items;              // combo: the list, in order
    TcxChangeEvent OnChange;        // combo: an item was chosen or a text committed
    TcxButtonClickEvent OnButtonClick;  // button: the ellipsis was pressed
};

// Check rows hold these two texts.
inline const QString kCheckedValue = QStringLiteral("True");
inline const QString kUncheckedValue = QStringLiteral("False");

class TcxCustomRow {
public:
    virtual ~TcxCustomRow();
    TcxCustomRow(const TcxCustomRow&) = delete;
    TcxCustomRow& operator=(const TcxCustomRow&) = delete;

    virtual bool IsCategory() const = 0;

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    TcxCustomRow* Parent() const { return parent_; }
    int Count() const { return int(children_.size()); }
    TcxCustomRow* Rows(int index) const { return children_.at(size_t(index)).get(); }
    int Level() const;

    bool Expanded() const { return expanded_; }
    void Expand(bool recurse = false);
    void Collapse(bool recurse = false);
    // Shown on screen: every ancestor is expanded.
    bool IsShown() const;

    TcxVerticalGrid* Grid() const { return grid_; }
    // Still in its grid (false once removed).
    bool Attached() const { return attached_; }

    QString Name;
    qintptr Tag = 0;

protected:
    explicit TcxCustomRow(TcxVerticalGrid* grid) : grid_(grid) {}

private:
    friend class TcxVerticalGrid;
    TcxVerticalGrid* grid_;
    TcxCustomRow* parent_ = nullptr;
    std::vector<std::unique_ptr<TcxCustomRow>> children_;
    QString caption_;
    bool expanded_ = true;
    bool attached_ = true;
};

class TcxCategoryRow : public TcxCustomRow {
public:
    bool IsCategory() const override { return true; }

private:
    friend class TcxVerticalGrid;
    using TcxCustomRow::TcxCustomRow;
};

class TcxEditorRow : public TcxCustomRow {
public:
    bool IsCategory() const override { return false; }

    // The value as text; a row without a value reads "".
    QString Value() const { return value_.isNull() ? QString() : value_.toString(); }
    bool HasValue() const { return !value_.isNull(); }
    void SetValue(const QString& value);
    void ClearValue();

    TcxEditProperties* EditProperties() const { return properties_.get(); }
    // Gives the row a fresh editor of that kind (editable, no items, no
    // events); caption and value stay.
    TcxEditProperties* SetEditorKind(TcxEditorKind kind);

private:
    friend class TcxVerticalGrid;
    explicit TcxEditorRow(TcxVerticalGrid* grid);
    QVariant value_;
    std::unique_ptr<TcxEditProperties> properties_;
};

// A combo's change handler meeting a text that is none of the items (index
// -1) and none of alsoValid, the texts beyond the list that it has a result
// for: the row shows its previous value again and true comes back, and the
// handler then does nothing. False for a text it takes.
bool RevertUnknownComboText(const TcxEditSender& sender, int index, const QStringList& alsoValid = {});
// The handler behind that check: it runs only for a text it takes.
TcxChangeEvent KnownComboTextOnly(TcxChangeEvent handler, const QStringList& alsoValid = {});

// Lays a window out as a tree on the left and a grid filling the rest.
void LayOutTreeAndGrid(QWidget* window, QWidget* tree, QWidget* grid);

class TcxVerticalGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TcxVerticalGrid(QWidget* parent = nullptr, const QString& name = QString());
    ~TcxVerticalGrid() override;

    // --- Rows ---
    // A category row at the top level, after every row there.
    TcxCategoryRow* AddCategory();
    // An editor row (text editor) as the last child of the parent (the top
    // level for nullptr).
    TcxEditorRow* AddEditor(TcxCustomRow* parent);
    // The flat list in tree order.
    int RowCount() const;
    TcxCustomRow* RowAt(int index) const;
    int IndexOf(const TcxCustomRow* row) const;
    // The first row, in tree order, whose caption is the text (letter case
    // as CaptionCase says).
    TcxCustomRow* RowByCaption(const QString& caption) const;
    // Whether RowByCaption tells letter case apart; a window that finds its
    // rows by caption whatever their case sets it insensitive.
    Qt::CaseSensitivity CaptionCase = Qt::CaseSensitive;
    TcxCustomRow* RowByName(const QString& name) const;
    // Removes the row with its children.
    void RemoveRow(TcxCustomRow* row);
    void ClearRows();
    void FullExpand();
    void FullCollapse();

    void BeginUpdate();
    void EndUpdate();

    // The caption column's width as the window set it.
    int HeaderWidth() const { return headerWidth_; }
    void SetHeaderWidth(int width);
    // The caption column's width as shown: the set width, widened to show
    // the longest caption whole while a third of the grid (at least
    // kMinValueWidth) stays for the values.
    int CaptionWidth() const;
    static constexpr int kMinValueWidth = 80;
    // A caption as its column shows it: whole (on up to kMaxLines
    // lines), or, when even that is too little, cut in the middle so that rows that begin alike
    // ("Использовать таблицы СП31-110 для ...") still read apart; the whole
    // caption is the row's tool tip then.
    QString ShownCaption(const TcxCustomRow* row) const;
    // A value as its cell shows it when no edit is open: its first line
    // whole (wrapped onto up to kMaxLines lines, as a caption is), or, when
    // even that is too little, cut at its end with «…».
    QString ShownValue(const TcxEditorRow* row) const;

    // --- Focus and editing ---
    TcxCustomRow* FocusedRow() const { return focused_; }
    // Moves the focus; an open edit of another row is committed first.
    void SetFocusedRow(TcxCustomRow* row);
    TcxEditorRow* EditingRow() const { return editing_; }
    // Opens the focused editor row's editor (after OnEditing allows it).
    bool ShowEdit();
    // Commits the open edit; CancelEdit restores the value.
    void PostEdit();
    void CancelEdit();
    // The open editor's text, and whether a combo's list is open.
    QString EditText() const;
    bool ListOpen() const;
    // The in-place editor widget while an edit is open.
    QWidget* InplaceEditor() const;

    // --- Geometry (viewport coordinates) of a shown row ---
    QRect RowRect(const TcxCustomRow* row) const;
    QRect CaptionRect(const TcxCustomRow* row) const;
    QRect ValueRect(const TcxCustomRow* row) const;
    QRect ButtonRect(const TcxCustomRow* row) const;
    QRect ExpandRect(const TcxCustomRow* row) const;
    // Rectangle of a combo list item (viewport coordinates) while the list is open.
    QRect ListItemRect(int index) const;

    // The number a row's typed text must be (none when unset). A committed
    // text that is not one, or one out of the rule's range, is refused with
    // ReadTypedNumber's message naming the row's caption and the text
    // («"0,9a" не является числом …») and the row keeps the value it held:
    // no change event follows, only OnEdited. An emptied cell is refused
    // too unless the rule lets it stand empty (then it is left to the
    // handlers).
    std::function<TcxNumber(const TcxEditorRow* row)> NumberOf;
    // The most characters a row's text may have (0 or unset: any), its
    // column's length where it is stored. A longer committed text is
    // refused in words, naming the row and the length, and the row keeps
    // the value it held: a name is never cut where it is typed.
    std::function<int(const TcxEditorRow* row)> LengthOf;
    // The words that refuse a row's committed text (empty: it is taken): a
    // rule the length alone cannot tell (a name stored with a prefix). A
    // refused text is told in them, and the row keeps the value it held.
    std::function<QString(const TcxEditorRow* row, const QString& text)> TextRefusal;

    // --- Events ---
    std::function<void(TcxEditorRow* row, bool& allow)> OnEditing;
    std::function<void(TcxEditorRow* row, QChar& key)> OnKeyPress;
    std::function<void(TcxEditorRow* row)> OnEditValueChanged;
    std::function<void(TcxEditorRow* row)> OnEdited;
    std::function<void(TcxCustomRow* row)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class TcxCustomRow;
    friend class TcxEditorRow;
    class Editor;
    struct DispatchGuard;

    void Changed();         // structure changed: flat list and layout again
    void Relayout();        // rows' heights changed: layout again
    void Repaint();
    const std::vector<TcxCustomRow*>& Flat() const;
    std::vector<TcxCustomRow*> ShownRows() const;
    int RowHeight() const;
    // The lines a text takes in a room of that width: one when it fits;
    // else the lines it wraps onto at its spaces, when they are no more than
    // kMaxLines and no word is wider than the room; else one, cut. The one
    // rule of a caption's lines and a value's.
    int TextLines(const QString& text, int room) const;
    // Six lines take the equipment wizard's longest question (200
    // characters, six levels down) whole in its grid.
    static constexpr int kMaxLines = 6;
    // The width a row's caption text has in its column, and the lines it
    // takes there.
    int CaptionRoom(const TcxCustomRow* row) const;
    int CaptionLines(const TcxCustomRow* row) const;
    // The same of a value: its shown text (a memo's first line), the width
    // it has beside the cell's button, and its lines (a check's: one).
    static QString ValueText(const TcxEditorRow* row);
    int ValueRoom(const TcxEditorRow* row) const;
    int ValueLines(const TcxEditorRow* row) const;
    // A row is as high as the more of its caption's and its value's lines.
    int RowLines(const TcxCustomRow* row) const;
    int HeightOfLines(int lines) const;
    // The top of each shown row in the whole grid, then the grid's height.
    const std::vector<int>& RowTops() const;
    // A row's value or editor changed: its height is measured again, and
    // the rows laid out again only when it differs.
    void RowLinesMayChange(const TcxCustomRow* row);
    // A row's value cell, the cell's button, and the value's text beside it.
    QRect ValueIn(const QRect& row) const;
    QRect ButtonIn(const TcxEditorRow* row, const QRect& value) const;
    QRect ValueTextRect(const TcxEditorRow* row, const QRect& value) const;
    TcxCustomRow* RowAtPoint(const QPoint& point) const;
    void RowValueSet(TcxEditorRow* row);
    void Discard(std::unique_ptr<TcxCustomRow> row);
    void Discard(std::unique_ptr<TcxEditProperties> properties);
    void Detach(TcxCustomRow* row);
    void FlushDiscarded();

    // Edit machinery (VerticalGrid_Editing.cpp).
    bool BeginEdit(TcxEditorRow* row);
    void EndEdit(bool commit);
    bool RefusesTypedNumber(const TcxEditorRow* row, const QString& text) const;
    bool RefusesLongText(const TcxEditorRow* row, const QString& text) const;
    void RequestEndEdit();
    void RunPendingEnd();
    bool DeliverChar(QChar& key);
    void PickItem(int index);
    void RunComboChange(const TcxEditSender& sender, int index);
    void PressButton(int index);
    void ToggleCheck(TcxEditorRow* row);
    void OpenList();
    void CloseList();
    void MoveListSelection(int delta);
    void TypeAheadInList(QChar key);
    void SyncEditor();
    void PlaceEditor();
    bool EditorKey(QKeyEvent* event);
    void MoveFocus(int delta);
    void FoldFocused(bool expand);
    bool Alive(const TcxEditorRow* row) const { return row && row->attached_ && editing_ == row; }

    std::vector<std::unique_ptr<TcxCustomRow>> top_;
    mutable std::vector<TcxCustomRow*> flat_;
    mutable bool flatValid_ = false;
    std::vector<std::unique_ptr<TcxCustomRow>> discardedRows_;
    std::vector<std::unique_ptr<TcxEditProperties>> discardedProperties_;
    int depth_ = 0;
    int updateCount_ = 0;
    int headerWidth_ = 150;
    mutable int captionNeed_ = -1;  // width the longest caption needs; -1 = to measure
    mutable std::vector<int> tops_;  // RowTops, for the viewport width topsWidth_
    mutable bool topsValid_ = false;
    mutable int topsWidth_ = -1;

    TcxCustomRow* focused_ = nullptr;
    TcxEditorRow* editing_ = nullptr;
    QString original_;          // the row's value when the edit began
    bool endRequested_ = false;
    bool endCommit_ = true;
    bool ending_ = false;
    std::unique_ptr<Editor> editor_;
};
