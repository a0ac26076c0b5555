#include "coefficients/KcBase.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

TKcBaseForm* KcBaseForm = nullptr;

TKcBaseForm::TKcBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("KcBaseForm"));
    SetCaption(QStringLiteral("База данных коэффициентов спроса (СП31-110)"));
    // The viewer stays above the program's other windows and never blocks them.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    move(366, 144);
    resize(DesignWidth, DesignHeight);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    StringGrid1 = new QTableWidget(2, 2, Panel1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(24);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    StringGrid1->setTabKeyNavigation(true);
    StringGrid1->setGeometry(1, 1, 504, 328);
    StringGrid1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("Закрыть"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(216, 352, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    EmptyLabel = new QLabel(QStringLiteral("Таблица не заполнена"), Panel1);
    EmptyLabel->setObjectName(QStringLiteral("EmptyLabel"));
    EmptyLabel->setAlignment(Qt::AlignCenter);
    EmptyLabel->hide();
    FormCreate();
}

QSize TKcBaseForm::ScaledSize(QSize design, QSize screen)
{
    if (screen.width() <= 0 || screen.height() <= 0)
        return design;
    const int height = int(double(design.height()) * DesignScreenHeight / screen.height());
    const int width = int(double(design.width()) * DesignScreenWidth / screen.width());
    return QSize(width, height);
}

void TKcBaseForm::FormCreate()
{
    const QScreen* screen = QApplication::primaryScreen();
    if (screen)
        resize(ScaledSize(size(), screen->geometry().size()));
}

void TKcBaseForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    Panel1->setGeometry(rect());
    FormResize();
}

void TKcBaseForm::FormResize()
{
    StringGrid1->resize(width(), height() - 3 * Button1->height());
    EmptyLabel->setGeometry(StringGrid1->geometry());
    Button1->move(width() / 2 - Button1->width() / 2, StringGrid1->height() + Button1->height());
    const int columns = StringGrid1->columnCount();
    if (columns == 2 || columns == 3)
        SpreadColumns();
    update();
}

void TKcBaseForm::SpreadColumns()
{
    const int columns = StringGrid1->columnCount();
    for (int c = 0; c < columns; ++c)
        StringGrid1->setColumnWidth(c, StringGrid1->viewport()->width() / columns);
}

void TKcBaseForm::ShowTableEmpty(bool empty)
{
    StringGrid1->setVisible(!empty);
    EmptyLabel->setVisible(empty);
}

QString TKcBaseForm::Cell(int column, int row) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

void TKcBaseForm::SetCell(int column, int row, const QString& text)
{
    QTableWidgetItem* item = StringGrid1->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        StringGrid1->setItem(row, column, item);
    }
    item->setText(text);
    if (row == 0) {
        // The fixed heading row: shaded, never selected.
        item->setBackground(palette().button());
        item->setFlags(Qt::ItemIsEnabled);
    }
}

void TKcBaseForm::SetRowCells(int row, const QStringList& cells)
{
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        SetCell(c, row, c < cells.size() ? cells[c] : QString());
}

void TKcBaseForm::SetRowCount(int rows)
{
    StringGrid1->setRowCount(rows);
}

void TKcBaseForm::SetColumnCount(int columns)
{
    StringGrid1->setColumnCount(columns);
}

void TKcBaseForm::StringGrid1KeyPress(QChar& key)
{
    if (key.unicode() != 13)
        return;
    const int column = StringGrid1->currentColumn();
    const int row = StringGrid1->currentRow();
    if (column < StringGrid1->columnCount() - 1)
        StringGrid1->setCurrentCell(row, column + 1);
    else if (row < StringGrid1->rowCount() - 1)
        StringGrid1->setCurrentCell(row + 1, 1);
}

bool TKcBaseForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == StringGrid1 && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QChar enter(13);
            StringGrid1KeyPress(enter);
            return true;
        }
    }
    return TForm::eventFilter(watched, e);
}

void TKcBaseForm::Button1Click()
{
    close();
}
