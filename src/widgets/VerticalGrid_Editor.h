#pragma once
// The in-place editor of the vertical grid (private to the grid's units):
// a line edit for text, combo and button rows, a multi-line edit for memo
// rows, and the combo's list, drawn by the grid under the cell.
#include "widgets/VerticalGrid.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QWidget;

// One user event being handled: an end of edit that a handler asked for
// runs when the outermost event is done, and rows removed meanwhile are
// freed only then.
struct TcxVerticalGrid::DispatchGuard {
    TcxVerticalGrid* grid;
    explicit DispatchGuard(TcxVerticalGrid* g) : grid(g) { ++grid->depth_; }
    ~DispatchGuard()
    {
        if (grid->depth_ == 1)
            grid->RunPendingEnd();
        if (--grid->depth_ == 0)
            grid->FlushDiscarded();
    }
    DispatchGuard(const DispatchGuard&) = delete;
    DispatchGuard& operator=(const DispatchGuard&) = delete;
};

class TcxVerticalGrid::Editor {
public:
    explicit Editor(TcxVerticalGrid* grid);

    // Shows the editor of that kind over the cell, with the text.
    void Show(TcxEditorKind kind, bool readOnly, const QString& text, const QRect& cell);
    void Hide();
    void Place(const QRect& cell);
    void SetReadOnly(bool readOnly);
    QWidget* Widget() const;
    bool Visible() const { return widget_ != nullptr; }
    bool HasFocus() const;
    QString Text() const;
    void SetText(const QString& text);
    void SelectAll();
    void Insert(QChar c);

    // The combo's list.
    bool ListOpenFor() const { return listOpen_; }
    void OpenList(const QStringList& items, const QString& current);
    void CloseList() { listOpen_ = false; }
    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index) { listIndex_ = index; }
    int ListCount() const { return int(items_.size()); }
    const QStringList& ListItems() const { return items_; }
    QRect ItemRect(int index) const;
    // A click on the open list: picks the item under it; true when the
    // point was on the list (the click is then used up).
    bool ListHit(const QPoint& point);
    void PaintList(QPainter& painter) const;
    QString& TypeAhead() { return typeAhead_; }

private:
    TcxVerticalGrid* grid_;
    QLineEdit* line_;
    QPlainTextEdit* memo_;
    QWidget* widget_ = nullptr;   // the one shown, or nullptr
    QRect cell_;
    bool listOpen_ = false;
    int listIndex_ = -1;
    int listWidth_ = 0;  // the widest item's width
    QStringList items_;
    QString typeAhead_;
};
