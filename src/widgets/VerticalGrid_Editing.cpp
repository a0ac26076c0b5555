// The edit of one row of the vertical grid: opening the in-place editor,
// the keys a user presses in it, the combo's list, the button, and the end
// of the edit with its events in their fixed order.
#include "widgets/VerticalGrid.h"
#include "widgets/VerticalGrid_Editor.h"
#include "widgets/Forms.h"
#include "platform/DataSet.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>

// --- The in-place editor widgets ---

TcxVerticalGrid::Editor::Editor(TcxVerticalGrid* grid)
    : grid_(grid), line_(new QLineEdit(grid->viewport())), memo_(new QPlainTextEdit(grid->viewport()))
{
    line_->setObjectName(QStringLiteral("InplaceEdit"));
    memo_->setObjectName(QStringLiteral("InplaceMemo"));
    // The grid filters both widgets' events, so keys and focus losses reach its eventFilter first,
    // which acts only for the widget currently shown.
    for (QWidget* w : {static_cast<QWidget*>(line_), static_cast<QWidget*>(memo_)}) {
        w->hide();
        w->installEventFilter(grid);
    }
    line_->setFrame(false);
}

void TcxVerticalGrid::Editor::Show(TcxEditorKind kind, bool readOnly, const QString& text, const QRect& cell)
{
    Hide();
    // Text, combo and button rows share the one line edit. The widget is chosen before SetText and
    // Place because both go by widget_.
    widget_ = kind == TcxEditorKind::Memo ? static_cast<QWidget*>(memo_) : static_cast<QWidget*>(line_);
    SetText(text);
    SetReadOnly(readOnly);
    Place(cell);
    widget_->show();
    widget_->setFocus(Qt::OtherFocusReason);
}

// Also resets the list when no widget is shown, so it can be called at any time.
void TcxVerticalGrid::Editor::Hide()
{
    listOpen_ = false;
    typeAhead_.clear();
    if (!widget_)
        return;
    QWidget* shown = widget_;
    // Cleared before the focus moves: the FocusOut this causes then no longer matches Widget() in
    // the grid's eventFilter and cannot commit the edit.
    widget_ = nullptr;
    // The grid takes the focus back before the editor goes, so that Qt
    // does not pass it on to the next widget.
    if (shown->hasFocus())
        grid_->setFocus(Qt::OtherFocusReason);
    shown->hide();
}

void TcxVerticalGrid::Editor::Place(const QRect& cell)
{
    // Kept even without a widget, since ItemRect places the combo's list by it.
    cell_ = cell;
    if (!widget_)
        return;
    // A null cell parks the widget outside the viewport instead of hiding it, because a hidden
    // widget would lose the focus and with it the keys of the open edit.
    if (cell.isNull()) {
        widget_->setGeometry(QRect(-1000, -1000, 10, 10));
        return;
    }
    // Leaves the cell's edges free: a cell 100 wide and 20 high gives an editor of 97 by 18. A
    // memo is then raised to four cell heights, here 80.
    QRect r = cell.adjusted(2, 1, -1, -1);
    if (widget_ == memo_)
        r.setHeight(std::max(r.height(), 4 * cell.height()));
    widget_->setGeometry(r);
}

void TcxVerticalGrid::Editor::SetReadOnly(bool readOnly)
{
    line_->setReadOnly(readOnly);
    memo_->setReadOnly(readOnly);
}

QWidget* TcxVerticalGrid::Editor::Widget() const
{
    return widget_;
}

bool TcxVerticalGrid::Editor::HasFocus() const
{
    return widget_ && widget_->hasFocus();
}

QString TcxVerticalGrid::Editor::Text() const
{
    if (widget_ == memo_)
        return memo_->toPlainText();
    // With no widget shown this still returns the line's last text, so callers test editing_
    // first.
    return line_->text();
}

void TcxVerticalGrid::Editor::SetText(const QString& text)
{
    if (widget_ == memo_)
        memo_->setPlainText(text);
    else
        line_->setText(text);
}

void TcxVerticalGrid::Editor::SelectAll()
{
    if (widget_ == memo_)
        memo_->selectAll();
    else
        line_->selectAll();
}

// Puts in a character that the widget did not receive as a key of its own. For the line, code 8
// deletes backwards instead of being inserted as text.
void TcxVerticalGrid::Editor::Insert(QChar c)
{
    if (widget_ == memo_)
        memo_->insertPlainText(QString(c));
    else if (c == QChar(8))
        line_->backspace();
    else
        line_->insert(QString(c));
}

void TcxVerticalGrid::Editor::OpenList(const QStringList& items, const QString& current)
{
    items_ = items;
    // -1 when the editor's text is none of the items: nothing is highlighted then, and
    // MoveListSelection starts from an end of the list.
    listIndex_ = int(items.indexOf(current));
    listOpen_ = true;
    listWidth_ = 0;
    const QFontMetrics metrics = grid_->fontMetrics();
    // The 3 is the left indent PaintList draws with and the 6 is room on the right: a text 80 wide
    // asks for 89.
    for (const QString& item : items)
        listWidth_ = std::max(listWidth_, metrics.horizontalAdvance(item) + 3 + 6);
    typeAhead_.clear();
}

QRect TcxVerticalGrid::Editor::ItemRect(int index) const
{
    if (!listOpen_ || index < 0 || index >= items_.size())
        return QRect();
    // One line an item, however many lines the row's caption takes.
    const int h = grid_->RowHeight();
    const int count = int(items_.size());
    // Under the cell, or above it when the grid has no room below.
    int top = cell_.bottom() + 1;
    // With a cell from 180 to 199, lines of 20 and five items, the list would end at 300. In a
    // viewport 250 high it goes above instead, from 80 to 179. When neither side has the room, it
    // stays below.
    if (top + count * h > grid_->viewport()->height() && cell_.top() - count * h >= 0)
        top = cell_.top() - count * h;
    // As wide as its widest item, kept inside the grid.
    const int room = grid_->viewport()->width();
    const int width = std::min(std::max(cell_.width(), listWidth_), room);
    // A list wider than its cell is moved left: a cell at 150 with a list 220 wide in a viewport
    // of 300 puts the list at 80.
    const int left = std::max(0, std::min(cell_.left(), room - width));
    return QRect(left, top + index * h, width, h);
}

bool TcxVerticalGrid::Editor::ListHit(const QPoint& point)
{
    if (!listOpen_)
        return false;
    for (int i = 0; i < items_.size(); ++i) {
        if (ItemRect(i).contains(point)) {
            // Picking closes the list and runs handlers that may change the rows, so the loop must
            // not go on after it.
            grid_->PickItem(i);
            return true;
        }
    }
    return false;
}

void TcxVerticalGrid::Editor::PaintList(QPainter& painter) const
{
    if (!listOpen_)
        return;
    const QPalette& pal = grid_->palette();
    for (int i = 0; i < items_.size(); ++i) {
        const QRect r = ItemRect(i);
        painter.fillRect(r, i == listIndex_ ? pal.highlight() : pal.base());
        painter.setPen(i == listIndex_ ? pal.highlightedText().color() : pal.text().color());
        painter.drawText(r.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, items_[i]);
    }
    // The frame comes last so that the items' fills do not cover it. It is one pixel smaller each
    // way because drawRect draws its right and bottom lines just outside the given size.
    if (!items_.isEmpty()) {
        painter.setPen(pal.dark().color());
        painter.drawRect(ItemRect(0).united(ItemRect(int(items_.size()) - 1)).adjusted(0, 0, -1, -1));
    }
}

// --- The edit ---

QString TcxVerticalGrid::EditText() const
{
    return editing_ ? editor_->Text() : QString();
}

bool TcxVerticalGrid::ListOpen() const
{
    return editing_ && editor_->ListOpenFor();
}

QWidget* TcxVerticalGrid::InplaceEditor() const
{
    return editing_ ? editor_->Widget() : nullptr;
}

QRect TcxVerticalGrid::ListItemRect(int index) const
{
    return editor_->ItemRect(index);
}

bool TcxVerticalGrid::ShowEdit()
{
    // Category rows have no editor, and ruling them out here is what makes the cast below valid.
    if (!focused_ || focused_->IsCategory())
        return false;
    DispatchGuard guard(this);
    return BeginEdit(static_cast<TcxEditorRow*>(focused_));
}

void TcxVerticalGrid::PostEdit()
{
    DispatchGuard guard(this);
    EndEdit(true);
}

void TcxVerticalGrid::CancelEdit()
{
    DispatchGuard guard(this);
    EndEdit(false);
}

// Returns true when the row is in edit afterwards. Ending another row's edit and OnEditing both
// run handlers that may remove this row, so Attached is asked again after each. Check rows never
// open an editor; ToggleCheck runs their whole edit.
bool TcxVerticalGrid::BeginEdit(TcxEditorRow* row)
{
    if (editing_ == row)
        return true;
    if (editing_)
        EndEdit(true);
    if (!row->Attached() || row->EditProperties()->Kind == TcxEditorKind::Check)
        return false;
    bool allow = true;
    if (OnEditing)
        OnEditing(row, allow);
    if (!allow || !row->Attached())
        return false;
    focused_ = row;
    editing_ = row;
    original_ = row->Value();
    // An end still waiting from an earlier edit must not close this one.
    endRequested_ = false;
    editor_->Show(row->EditProperties()->Kind, row->EditProperties()->ReadOnly, row->Value(), ValueRect(row));
    // Show was given the whole value cell; this narrows the editor to leave the button free. It
    // needs editing_ to be set already.
    PlaceEditor();
    Repaint();
    return true;
}

void TcxVerticalGrid::RequestEndEdit()
{
    if (!editing_ || ending_)
        return;
    // While events are being dispatched the end is only noted, and RunPendingEnd carries it out
    // later, always as a commit.
    if (depth_ > 0) {
        endRequested_ = true;
        endCommit_ = true;
        return;
    }
    DispatchGuard guard(this);
    EndEdit(true);
}

void TcxVerticalGrid::RunPendingEnd()
{
    if (endRequested_) {
        // Cleared here too, because EndEdit returns before its own reset when no edit is open or
        // one is already ending.
        endRequested_ = false;
        EndEdit(endCommit_);
    }
}

void TcxVerticalGrid::EndEdit(bool commit)
{
    if (!editing_ || ending_)
        return;
    // Handlers and message boxes below may ask to end the edit again or take the focus; until the
    // flag is cleared such calls do nothing.
    ending_ = true;
    endRequested_ = false;
    TcxEditorRow* row = editing_;
    const QString text = editor_->Text();
    editor_->CloseList();
    TcxEditProperties* props = row->EditProperties();
    // A row without a value reads "", so leaving it empty is no change. The checks stop at the
    // first refusal, so the user gets at most one message. A refused text skips the whole block
    // and the value stays.
    if (commit && !props->ReadOnly && text != row->Value() && !RefusesLongText(row, text)
        && !RefusesTypedNumber(row, text)) {
        // Built before the value is replaced, since it carries the previous value that
        // RevertUnknownComboText puts back.
        const TcxEditSender sender{row, props, text, row->Value(), row->HasValue()};
        row->value_ = text;
        RowLinesMayChange(row);
        if (props->Kind == TcxEditorKind::Combo)
            RunComboChange(sender, int(props->Items.indexOf(text)));
        else if (OnEditValueChanged)
            OnEditValueChanged(row);
    }
    // A handler may have opened another row's edit meanwhile; that one has the editor now and must
    // stay open.
    if (editing_ == row) {
        editing_ = nullptr;
        editor_->Hide();
    }
    // Cleared before OnEdited, so that its handler can open and end further edits. OnEdited
    // follows a cancel or a refusal as well, but not for a removed row.
    ending_ = false;
    Repaint();
    if (row->Attached() && OnEdited)
        OnEdited(row);
}

bool TcxVerticalGrid::RefusesTypedNumber(const TcxEditorRow* row, const QString& text) const
{
    if (!NumberOf)
        return false;
    // Only the refusal is used: an accepted "18,5" is stored as typed, not as the number read from
    // it.
    const TTypedNumber read = ReadTypedNumber(row->Caption(), text, NumberOf(row));
    if (read.refusal.isEmpty())
        return false;
    Messages::MessageBox(read.refusal, QString(), Messages::mbOK, Messages::mtError);
    return true;
}

bool TcxVerticalGrid::RefusesLongText(const TcxEditorRow* row, const QString& text) const
{
    QString why = TextRefusal ? TextRefusal(row, text) : QString();
    const int longest = LengthOf ? LengthOf(row) : 0;
    // The row's own refusal goes before the length. A limit of 50 takes 50 and refuses 51, counted
    // in UTF-16 units as QString does.
    if (why.isEmpty() && longest > 0 && text.size() > longest)
        why = Messages::TooLongText(row->Caption(), int(text.size()), longest);
    if (why.isEmpty())
        return false;
    Messages::MessageBox(why, QString(), Messages::mbOK, Messages::mtError);
    return true;
}

bool TcxVerticalGrid::DeliverChar(QChar& key)
{
    TcxEditorRow* row = editing_;
    if (!row || row->EditProperties()->ReadOnly)
        return false;
    if (OnKeyPress)
        OnKeyPress(row, key);
    // The handler drops a character by setting it to null, and it may also have removed the row,
    // ended the edit or made the row read-only, so all are checked after it.
    return Alive(row) && !key.isNull() && !row->EditProperties()->ReadOnly;
}

void TcxVerticalGrid::PickItem(int index)
{
    TcxEditorRow* row = editing_;
    if (!row)
        return;
    TcxEditProperties* props = row->EditProperties();
    editor_->CloseList();
    Repaint();
    // Enter in a list with nothing highlighted comes here with -1 and only closes the list.
    if (props->ReadOnly || index < 0 || index >= props->Items.size())
        return;
    const QString text = props->Items[index];
    editor_->SetText(text);
    const TcxEditSender sender{row, props, text, row->Value(), row->HasValue()};
    // The edit stays open after a pick. As editor and value now hold the same text, the later
    // commit finds no difference and does not report the change twice.
    row->value_ = text;
    RowLinesMayChange(row);
    Repaint();
    RunComboChange(sender, index);
}

// Typed or picked alike: the combo's handler meets the text first; a text
// put back (a typed one no handler takes) ends there, anything else that
// differs from the value before is a changed value.
void TcxVerticalGrid::RunComboChange(const TcxEditSender& sender, int index)
{
    TcxEditorRow* row = sender.Row;
    TcxEditProperties* props = sender.Properties;
    // Choosing an empty item in a row that had no value counts as a change, although both read "".
    const bool differs = sender.Text != sender.Previous || !sender.HadValue;
    if (props->OnChange)
        props->OnChange(sender, index);
    else if (index < 0)
        RevertUnknownComboText(sender, index);
    if (!row->Attached() || !differs || !OnEditValueChanged)
        return;
    // With "A" before and "X" typed, a handler that sets "B" still leads to OnEditValueChanged,
    // while one that restores "A" does not. A chosen item is never taken as put back.
    const bool putBack = index < 0 && row->Value() == sender.Previous && row->HasValue() == sender.HadValue;
    if (!putBack)
        OnEditValueChanged(row);
}

bool RevertUnknownComboText(const TcxEditSender& sender, int index, const QStringList& alsoValid)
{
    if (index >= 0 || alsoValid.contains(sender.Text) || !sender.Row)
        return false;
    // A row that had no value goes back to having none, which HasValue tells apart from an empty
    // text.
    if (sender.HadValue)
        sender.Row->SetValue(sender.Previous);
    else
        sender.Row->ClearValue();
    return true;
}

TcxChangeEvent KnownComboTextOnly(TcxChangeEvent handler, const QStringList& alsoValid)
{
    // The handler and the list are held by value, so the result may outlive the caller's own. An
    // empty handler leaves just the putting back.
    return [handler = std::move(handler), alsoValid](const TcxEditSender& sender, int index) {
        if (!RevertUnknownComboText(sender, index, alsoValid) && handler)
            handler(sender, index);
    };
}

void TcxVerticalGrid::PressButton(int index)
{
    TcxEditorRow* row = editing_;
    if (!row || row->EditProperties()->Kind != TcxEditorKind::Button)
        return;
    // A read-only button row still clicks.
    TcxEditProperties* props = row->EditProperties();
    // The handler gets the uncommitted editor text, with the row's value as Previous. Nothing is
    // read from the row afterwards, as the handler may remove it.
    if (props->OnButtonClick)
        props->OnButtonClick(TcxEditSender{row, props, editor_->Text(), row->Value(), row->HasValue()}, index);
}

void TcxVerticalGrid::ToggleCheck(TcxEditorRow* row)
{
    if (editing_ && editing_ != row)
        EndEdit(true);
    if (!row->Attached() || row->EditProperties()->ReadOnly)
        return;
    bool allow = true;
    if (OnEditing)
        OnEditing(row, allow);
    if (!allow || !row->Attached())
        return;
    focused_ = row;
    // Anything but "True" turns into "True", a row without a value included.
    row->value_ = row->Value() == kCheckedValue ? kUncheckedValue : kCheckedValue;
    Repaint();
    if (OnEditValueChanged)
        OnEditValueChanged(row);
    if (row->Attached() && OnEdited)
        OnEdited(row);
}

void TcxVerticalGrid::OpenList()
{
    if (!editing_ || editing_->EditProperties()->Kind != TcxEditorKind::Combo || editing_->EditProperties()->ReadOnly)
        return;
    // The highlight follows the text in the editor, which may differ from the row's value.
    editor_->OpenList(editing_->EditProperties()->Items, editor_->Text());
    Repaint();
}

void TcxVerticalGrid::CloseList()
{
    editor_->CloseList();
    Repaint();
}

void TcxVerticalGrid::MoveListSelection(int delta)
{
    const int count = editor_->ListCount();
    if (count == 0)
        return;
    // With nothing selected, Down starts at the first item and Up at the last. Otherwise the move
    // stops at the ends: in five items, Down from index 4 stays at 4.
    const int index = editor_->ListIndex() < 0 ? (delta > 0 ? 0 : count - 1) : editor_->ListIndex() + delta;
    editor_->SetListIndex(std::clamp(index, 0, count - 1));
    Repaint();
}

void TcxVerticalGrid::TypeAheadInList(QChar key)
{
    // Letters typed into an open list move to the first item that begins
    // with them; a letter that matches nothing starts over.
    QString& typed = editor_->TypeAhead();
    const QStringList& items = editor_->ListItems();
    auto find = [&](const QString& prefix) {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].startsWith(prefix, Qt::CaseInsensitive))
                return i;
        return -1;
    };
    // With "Cable", "Copper" and "Steel", typing c, o, s selects Cable, then Copper, then, as
    // "cos" matches nothing, Steel by "s" alone. A letter that begins no item leaves the selection
    // where it was.
    typed.append(key);
    int index = find(typed);
    if (index < 0) {
        typed = QString(key);
        index = find(typed);
    }
    if (index >= 0)
        editor_->SetListIndex(index);
    Repaint();
}

void TcxVerticalGrid::SyncEditor()
{
    if (editing_)
        editor_->SetReadOnly(editing_->EditProperties()->ReadOnly);
}

void TcxVerticalGrid::PlaceEditor()
{
    if (editing_ && editor_->Visible()) {
        QRect cell = ValueRect(editing_);
        const QRect button = ButtonRect(editing_);
        if (!button.isNull())
            cell.setRight(button.left() - 1);
        // The list hangs on this narrowed cell too, as Place keeps it.
        editor_->Place(cell);
    }
}

bool TcxVerticalGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != editor_->Widget())
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        DispatchGuard guard(this);
        const bool used = EditorKey(static_cast<QKeyEvent*>(event));
        // A handler run by the key may have changed the row's read-only flag, which the widget has
        // to take over before the next key.
        SyncEditor();
        return used;
    }
    if (event->type() == QEvent::FocusOut && editing_ && !ending_) {
        // A click elsewhere commits; a dialog or popup taking the focus for
        // a while does not.
        // A click inside the grid is the grid's own to judge.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        const bool inGrid = next && (next == this || isAncestorOf(next));
        // OtherFocusReason is what Show and Hide pass to setFocus, so the grid's own focus moves
        // do not commit either.
        if (!inGrid && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            reason != Qt::OtherFocusReason) {
            DispatchGuard guard(this);
            EndEdit(true);
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// True means the key is used up; false lets the widget handle it. Keys for an open list are tested
// before those that end the edit, so Escape or Enter first closes the list and only a second press
// ends the edit.
bool TcxVerticalGrid::EditorKey(QKeyEvent* event)
{
    TcxEditorRow* row = editing_;
    if (!row)
        return false;
    const TcxEditorKind kind = row->EditProperties()->Kind;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const bool listOpen = editor_->ListOpenFor();
    switch (event->key()) {
    case Qt::Key_Escape:
        if (listOpen) {
            CloseList();
        } else {
            EndEdit(false);
            if (auto* form = qobject_cast<TForm*>(window()))
                form->EscapeEndedCellEdit();
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (listOpen) {
            PickItem(editor_->ListIndex());
        } else if (ctrl && kind == TcxEditorKind::Button) {
            PressButton(0);
        } else if (kind == TcxEditorKind::Memo && (event->modifiers() & Qt::ShiftModifier)) {
            return false;  // a new line in a memo
        } else {
            EndEdit(true);
        }
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        EndEdit(true);
        MoveFocus(event->key() == Qt::Key_Tab ? 1 : -1);
        return true;
    case Qt::Key_F4:
        if (kind == TcxEditorKind::Combo) {
            if (listOpen)
                CloseList();
            else
                OpenList();
        }
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int delta = event->key() == Qt::Key_Up ? -1 : 1;
        // Tested before the open list, so Alt+Down there opens it afresh with the highlight back
        // on the editor's text.
        if (kind == TcxEditorKind::Combo && alt && delta > 0) {
            OpenList();
        } else if (listOpen) {
            MoveListSelection(delta);
        } else if (kind == TcxEditorKind::Memo) {
            return false;
        } else {
            EndEdit(true);
            MoveFocus(delta);
        }
        return true;
    }
    default:
        break;
    }
    const QString text = event->text();
    // Shortcuts such as copy and paste go straight to the widget, so pasted text does not pass
    // OnKeyPress.
    if (ctrl || alt || text.isEmpty())
        return false;
    const QChar typed = text[0];
    if (!typed.isPrint() && typed != QChar(8))
        return false;
    if (listOpen) {
        if (typed.isPrint())
            TypeAheadInList(typed);
        return true;
    }
    QChar key = typed;
    if (!DeliverChar(key))
        return true;  // dropped, or the row went away
    // An unchanged key is left to the widget. If the handler turned a comma into a point, the
    // point is inserted here and the original key is used up.
    if (key == typed && text.size() == 1)
        return false;  // the editor takes the key itself
    editor_->Insert(key);
    return true;
}
