/*
 * Builds the common window for calculation results: a grid with fixed headings under a tool bar,
 * two buttons and an optional notes label. A derived class supplies the report action behind the
 * first button. Filling the grid and showing notes are separate steps, and both a window resize
 * and a change of notes end in FormResize, which shares the height between grid and notes.
 */
#include "loads/DocumentGridForm.h"

#include "loads/PeportCableJournal.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>

TDocumentGridForm::TDocumentGridForm(QWidget* owner, const char* name, const QString& caption,
                                     const QStringList& headings, const QList<int>& columnWidths)
    : TForm(owner), headings_(headings)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(caption);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    StringGrid1 = TReportJournalForm::CreateStringGrid(Panel1, 64);
    StringGrid1->setColumnCount(int(headings.size()));
    StringGrid1->setRowCount(2);
    for (int c = 0; c < columnWidths.size(); ++c)
        StringGrid1->setColumnWidth(c, columnWidths[c]);
    BitBtn1 = CreateDocumentButton(Panel1, "BitBtn1", QStringLiteral("Отчет"));
    BitBtn2 = CreateDocumentButton(Panel1, "BitBtn2", QStringLiteral("Закрыть"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    NotesLabel = new QLabel(Panel1);
    NotesLabel->setObjectName(QStringLiteral("NotesLabel"));
    NotesLabel->setWordWrap(true);
    NotesLabel->setTextFormat(Qt::PlainText);
    NotesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    NotesLabel->hide();
    SetCancelButton(BitBtn2);
    // Runs last because the headings need the grid and its column count to exist.
    FormCreate();
}

void TDocumentGridForm::FormCreate()
{
    for (int c = 0; c < headings_.size(); ++c)
        TReportJournalForm::SetCell(StringGrid1, c, 0, headings_[c]);
}

void TDocumentGridForm::showEvent(QShowEvent* e)
{
    PlaceDocumentWindow(this, StringGrid1, placed_);
    TForm::showEvent(e);
}

void TDocumentGridForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // Panel1 is in no Qt layout, so it must take the window's new size before its contents are
    // arranged.
    Panel1->setGeometry(rect());
    FormResize();
}

void TDocumentGridForm::FormResize()
{
    LayoutDocumentWindow(Panel1, ToolBar1, StringGrid1, BitBtn1, BitBtn2);
    // isHidden reads the label's own flag, so notes set before the window is first shown still get
    // their place.
    if (NotesLabel->isHidden())
        return;
    // The notes take the bottom of the grid's place, right above the buttons' gap.
    const QRect grid = StringGrid1->geometry();
    // Notes take at most half the grid: with a height of 300, notes needing 200 get 150.
    const int height = std::min(NotesLabel->heightForWidth(grid.width()), grid.height() / 2);
    StringGrid1->resize(grid.width(), grid.height() - height);
    NotesLabel->setGeometry(grid.x(), grid.y() + grid.height() - height, grid.width(), height);
}

void TDocumentGridForm::ShowNotes(const QStringList& notes)
{
    NotesLabel->setText(notes.join(QLatin1Char('\n')));
    NotesLabel->setHidden(notes.isEmpty());
    FormResize();
}

void TDocumentGridForm::BitBtn2Click() { CloseModal(mrCancel); }

void TDocumentGridForm::ClearLines(int rowCount)
{
    // takeItem hands the item over to the caller, hence the delete; an empty cell yields null,
    // which delete accepts.
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        for (int c = 0; c < StringGrid1->columnCount(); ++c)
            delete StringGrid1->takeItem(r, c);
    StringGrid1->setRowCount(rowCount);
}

void TDocumentGridForm::ShowLines(const QList<QStringList>& lines)
{
    // The heading row counts too: 5 lines give 6 rows, none give 2. Cells the lines don't cover
    // keep their old text.
    StringGrid1->setRowCount(std::max(2, int(lines.size()) + 1));
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c)
            TReportJournalForm::SetCell(StringGrid1, c + 1, r + 1, lines[r][c]);
}
