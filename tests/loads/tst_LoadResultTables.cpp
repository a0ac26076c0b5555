// The load-calculation result windows and form F202-90, driven through the
// real windows and the main window's commands: grid lines, the blanks of the
// RTM table, the form's numbers worked out by hand, its refusals, and the
// documents their "Отчет" buttons make through the loaded report library
// (its calls and the saved .docx). Numbers are written under a
// decimal-comma locale, as the program's users have it.
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "loads/F20290Rows.h"
#include "loads/F_202_90.h"
#include "loads/LoadResultRows.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportRtm.h"
#include "loads/ReportSp.h"
#include "widgets/Dialogs.h"
#include "reports/ReportLibrary.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "shell/RasSxema12.h"
#include "support/DocxReader.h"
#include "support/GlobalObjectsFixture.h"

#include <QDir>
#include <QHeaderView>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <utility>

namespace {

using Cells = std::initializer_list<std::pair<int, QString>>;

template <class Record>
Record* Make(Cells cells)
{
    auto* r = new Record;
    for (const auto& [index, text] : cells)
        r->Cells[index] = text;
    return r;
}

// A root with its rows (owned by it).
template <class Record>
Record* Root(Record* root, std::initializer_list<Record*> rows)
{
    root->Children = new QList<Record*>(rows);
    return root;
}

template <class Record>
TResultTree<Record> Tree(std::initializer_list<Record*> roots, void (*free)(QList<Record*>*))
{
    return TResultTree<Record>(new QList<Record*>(roots), free);
}

// An SP block: a title and three rows, the last the totals row.
SpList* SpBlock(const QString& title)
{
    return Root(Make<SpList>({{6, title}}),
                {Make<SpList>({{5, "Насосы"}, {7, "3"}, {14, "5,5555"}, {21, "0,7"}, {16, "0,8"}, {17, "3,8889"},
                               {18, "2,9167"}, {19, "99"}, {20, "98"}}),
                 Make<SpList>({{5, "Освещение"}, {7, "1"}, {14, "2"}, {21, "0,9"}, {17, "1,8"}, {18, "0,87"}}),
                 Make<SpList>({{5, "Итого: силовая нагрузка"}, {7, "4"}, {14, "7,5555"}, {16, "0,82"},
                               {17, "5,6889"}, {18, "3,7867"}, {19, "12,3456"}, {20, "7,777"}})});
}

RTMList* RtmRow(const QString& name, const QString& n, const QString& pmin, const QString& pmax)
{
    return Make<RTMList>({{1, name}, {0, n}, {7, pmin}, {8, pmax}, {9, "10"}, {20, "0,2"}, {21, "0,8"},
                          {22, "0,75"}, {13, "2"}, {14, "1,5"}, {24, "40"}});
}

QString GridCell(QTableWidget* grid, int column, int row) { return TReportJournalForm::Cell(grid, column, row); }

QStringList GridLine(QTableWidget* grid, int row)
{
    QStringList line;
    for (int c = 0; c < grid->columnCount(); ++c)
        line << GridCell(grid, c, row);
    return line;
}

// The Latin letters of each heading, in order: what may be Latin there.
QStringList LatinLetters(QTableWidget* grid)
{
    QStringList letters;
    for (int c = 0; c < grid->columnCount(); ++c) {
        QString latin;
        for (QChar ch : GridCell(grid, c, 0))
            if (ch.unicode() < 128 && ch.isLetter())
                latin += ch;
        letters << latin;
    }
    return letters;
}

// A section of the main switchboard for form F202-90 after SP 31-110-2003:
// two power rows (P 30 + 10, Q 40 + none), a lighting row of cos 0,9, and
// the totals row, the section's design load as the calculation gives it
// (P 55, Q 45, S √(55² + 45²) = 71,06: less than the rows' plain 60 and
// 49,69, as its coincidence rules make it).
SpList* SpSection(const QString& title)
{
    auto* root = Make<SpList>({{6, title}, {23, "1000"}, {24, "5,3"}, {25, "24,1"}});
    root->IsSectionRoot = true;
    auto* techno = Make<SpList>({{17, "30"}, {18, "40"}});
    techno->IsTechnoRow = true;
    auto* shield = Make<SpList>({{17, "10"}});
    shield->IsShieldRow = true;
    auto* lighting = Make<SpList>({{16, "0,9"}, {17, "20"}, {18, "9,69"}});
    lighting->IsLightingRow = true;
    auto* totals = Make<SpList>({{5, "Итого: силовая нагрузка"}, {16, "0,77"}, {17, "55"}, {18, "45"}, {19, "71,06"}});
    return Root(root, {techno, shield, lighting, totals});
}

// The same after RTM 36.18.32.4-92: power rows Pc 20 + 10, Qc 15 + 5, a
// lighting row and a socket row (both flagged lighting), Kp 1,2 and nэ on
// the totals row, with the section's design load: Pр = 1,2 × ΣPc 40 = 48,
// Qр = 1,1 × ΣQc 24,9 = 27,39 up to nэ 10 (S √(48² + 27,39²) = 55,26), ΣQc
// above (S √(48² + 24,9²) = 54,07).
RTMList* RtmSection(const QString& title, const QString& ne)
{
    const bool few = ne.toInt() <= 10;
    auto* root = Make<RTMList>({{2, title}, {25, "630"}, {26, "1,5"}, {27, "8,2"}});
    root->IsSectionRoot = true;
    auto* techno = Make<RTMList>({{13, "20"}, {14, "15"}});
    techno->IsTechnoRow = true;
    auto* shield = Make<RTMList>({{13, "10"}, {14, "5"}});
    shield->IsShieldRow = true;
    auto* lighting = Make<RTMList>({{13, "8"}, {14, "3,9"}, {21, "0,9"}, {22, "0,48"}});
    lighting->IsLightingRow = true;
    auto* sockets = Make<RTMList>({{13, "2"}, {14, "1"}, {21, "0,8"}, {22, "0,75"}});
    sockets->IsLightingRow = true;
    auto* totals = Make<RTMList>({{1, "Итого: силовая нагрузка"}, {13, "40"}, {14, "24,9"}, {15, "48"},
                                  {16, few ? "27,39" : "24,9"}, {17, few ? "55,26" : "54,07"}, {19, "1,2"}, {23, ne}});
    return Root(root, {techno, shield, lighting, sockets, totals});
}

QStringList CallsOf(const char* procedure)
{
    return ReportLibrary::Instance().CallLog.filter(
        QRegularExpression(QStringLiteral("^%1\\(").arg(QLatin1String(procedure))));
}

// The rows the _Report calls wrote into, in call order.
QList<int> ReportRows()
{
    QList<int> rows;
    static const QRegularExpression tail(QStringLiteral(", (\\d+), (\\d+)\\)$"));
    for (const QString& call : CallsOf("_Report"))
        rows << tail.match(call).captured(1).toInt();
    return rows;
}

// Position of the first call of the procedure in the log.
qsizetype FirstCall(const char* procedure)
{
    const QStringList& log = ReportLibrary::Instance().CallLog;
    for (qsizetype i = 0; i < log.size(); ++i)
        if (log[i].startsWith(QLatin1String(procedure) + QLatin1Char('(')))
            return i;
    return -1;
}

}  // namespace

class TestLoadResultTables : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> objects_;
    QString folder_;

    // Fills a result window and presses its "Отчет" while it is shown; the
    // document is saved under `name` in the project folder.
    template <class Fill>
    DocxDocument Exported(TDocumentGridForm* window, Fill fill, const QString& name, Dialogs::Script& script)
    {
        script.AnswerModal([window](QWidget*) {
            window->BitBtn1->click();
            window->BitBtn2->click();
            return window->ModalResult;
        });
        script.AnswerPath(folder_ + '/' + name);
        fill();
        return DocxDocument::Read(folder_ + '/' + name);
    }

    // Runs the fill; the window is read while it is shown modally.
    template <class Fill>
    QList<QStringList> ShownGrid(TDocumentGridForm* window, Fill fill, QString* caption = nullptr)
    {
        Dialogs::Script script;
        QList<QStringList> rows;
        script.AnswerModal([&](QWidget* w) {
            if (caption)
                *caption = w->windowTitle();
            for (int r = 0; r < window->StringGrid1->rowCount(); ++r)
                rows << GridLine(window->StringGrid1, r);
            window->BitBtn2->click();
            return window->ModalResult;
        });
        fill();
        return rows;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        objects_ = std::make_unique<MainWindowFixture>();
        folder_ = objects_->Runtime.Path(QStringLiteral("Projects/Цех"));
        QDir().mkpath(folder_);
        OpenProject().FileName = folder_ + QStringLiteral("/Цех.kvr");
    }
    void cleanupTestCase()
    {
        objects_.reset();
        ReportLibrary::Instance().Unload();
    }
    void init()
    {
        Equipment->SpResults.reset();
        Equipment->RtmResults.reset();
        Equipment->F20290Cells.clear();
        Equipment->F20290NameAt.clear();
        OpenProject().Method.Sp = true;
        OpenProject().Method.Rtm = false;
        F20290Form->hide();
    }

    // Headings in row 0 with Latin letters only where the tables have them.
    void windowsCarryTheirHeadings()
    {
        QCOMPARE(ReportSpForm->StringGrid1->columnCount(), 10);
        QCOMPARE(LatinLetters(ReportSpForm->StringGrid1),
                 QStringList({"", "", "", "", "", "cos", "", "Q", "S", "IpA"}));
        QCOMPARE(GridCell(ReportSpForm->StringGrid1, 1, 0), QString("Наименование характерных категорий "));
        QCOMPARE(GridCell(ReportSpForm->StringGrid1, 2, 0), QString("Кол.  шт"));
        QCOMPARE(ReportSpForm->StringGrid1->columnWidth(1), 237);
        QCOMPARE(ReportRtmForm->StringGrid1->columnCount(), 16);
        QCOMPARE(ReportRtmForm->windowTitle(), QString("Расчет электрических нагрузок (Форма 636-92)"));
        QCOMPARE(LatinLetters(ReportRtmForm->StringGrid1),
                 QStringList({"", "", "", "i", "ni", "", "costg", "", "Q", "nPi", "n", "", "", "Q", "S", "IpA"}));
        QCOMPARE(GridCell(ReportRtmForm->StringGrid1, 3, 0), QString(" Рнi одного,кВт"));
        QCOMPARE(ReportRtmForm->StringGrid1->columnWidth(4), 107);
        QCOMPARE(ReportRtmForm->StringGrid1->columnWidth(15), 64);
        QCOMPARE(F20290Form->StringGrid1->columnCount(), 7);
        QCOMPARE(F20290Form->windowTitle(), QString("Формуляр (Ф202-90)"));
        QCOMPARE(LatinLetters(F20290Form->StringGrid1), QStringList({"", "", "costg", "", "Q", "S", ""}));
        QCOMPARE(F20290Form->StringGrid1->columnWidth(6), 335);
        QVERIFY(F20290Form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // Fault: the heading row scrolled away with the rows, and Esc left the
    // window open. Row 0 is shown as the grid's fixed header (row 0 itself
    // hidden), and Esc in the grid closes the window as «Закрыть» does.
    void headingsStayInViewAndEscCloses()
    {
        const std::pair<TForm*, QTableWidget*> windows[] = {{ReportSpForm, ReportSpForm->StringGrid1},
                                                            {ReportRtmForm, ReportRtmForm->StringGrid1},
                                                            {F20290Form, F20290Form->StringGrid1}};
        for (const auto& [window, grid] : windows) {
            QVERIFY2(!grid->horizontalHeader()->isHidden(), qPrintable(window->objectName()));
            QVERIFY(grid->isRowHidden(0));
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QString heading = GridCell(grid, c, 0);
                QCOMPARE(grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString(), heading);
            }
            Dialogs::Script script;
            bool closedByEsc = false;
            script.AnswerModal([&, grid = grid](QWidget* shown) {
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Escape);
                closedByEsc = !shown->isVisible();
                return int(static_cast<TForm*>(shown)->ModalResult);
            });
            QCOMPARE(window->ShowModal(), int(mrCancel));
            QVERIFY2(closedByEsc, qPrintable(window->objectName()));
        }
    }

    // Two blocks: titles alone, rows, one empty line between them; Sр and
    // Ip of the totals row as stored, the other numbers rounded.
    void spGridShowsBlocks()
    {
        Equipment->SpResults = Tree<SpList>({SpBlock("Щит 1"), SpBlock("Щит 2")}, FreeSpRecords);
        QString caption;
        const QList<QStringList> grid = ShownGrid(ReportSpForm, [] { Equipment->FillSpReportGrid(); }, &caption);
        QCOMPARE(caption, QString("Расчет электрических нагрузок (СП-31-110)"));
        QCOMPARE(grid.size(), 10);
        QCOMPARE(grid[1], QStringList({"", "Щит 1", "", "", "", "", "", "", "", ""}));
        QCOMPARE(grid[2], QStringList({"", "Насосы", "3", "5,56", "0,7", "0,8", "3,89", "2,92", "", ""}));
        QCOMPARE(grid[3], QStringList({"", "Освещение", "1", "2", "0,9", "", "1,8", "0,87", "", ""}));
        QCOMPARE(grid[4],
                 QStringList({"", "Итого: силовая нагрузка", "4", "7,56", "", "0,82", "5,69", "3,79", "12,3456", "7,777"}));
        QCOMPARE(grid[5], QStringList(10, QString()));
        QCOMPARE(grid[6][1], QString("Щит 2"));
        QCOMPARE(grid[9][8], QString("12,3456"));
    }

    // Without a result tree the grid keeps its headings and one empty line
    // and the window is not shown.
    void gridWithoutResultsIsNotShown()
    {
        Equipment->SpResults = Tree<SpList>({SpBlock("Щит 1")}, FreeSpRecords);
        ShownGrid(ReportSpForm, [] { Equipment->FillSpReportGrid(); });
        Equipment->SpResults.reset();
        Dialogs::Script script;
        Equipment->FillSpReportGrid();
        Equipment->FillRtmReportGrid();
        QVERIFY(script.Asked().isEmpty());
        QCOMPARE(ReportSpForm->StringGrid1->rowCount(), 2);
        QCOMPARE(GridLine(ReportSpForm->StringGrid1, 1), QStringList(10, QString()));
        QCOMPARE(GridCell(ReportSpForm->StringGrid1, 5, 0), QString("cos"));
    }

    // A cell that is no number stops the fill with the conversion message;
    // the window is not shown.
    void unreadableCellStopsTheFill()
    {
        SpList* block = SpBlock("Щит 1");
        (*block->Children)[1]->Cells[17] = "1,2,3";
        Equipment->SpResults = Tree<SpList>({block}, FreeSpRecords);
        Dialogs::Script script;
        script.Answer(mrOk);
        Equipment->FillSpReportGrid();
        QCOMPARE(script.Messages(), QStringList({"|\"1,2,3\" не является числом."}));
        QCOMPARE(ReportSpForm->StringGrid1->rowCount(), 2);
        QCOMPARE(GridCell(ReportSpForm->StringGrid1, 1, 1), QString());
    }

    // A count or unit power of "0" shows empty in grid and document; the
    // record keeps what the calculation wrote.
    void rtmBlanks_data()
    {
        QTest::addColumn<QString>("n");
        QTest::addColumn<QString>("pmin");
        QTest::addColumn<QString>("pmax");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("unitPower");
        QTest::newRow("maximum only") << "2" << "0" << "4,5" << "2" << "4,5";
        QTest::newRow("minimum only") << "2" << "3" << "0" << "2" << "3";
        QTest::newRow("both zero") << "0" << "0" << "0" << "" << "";
        QTest::newRow("equal") << "5" << "2" << "2" << "5" << "2";
        QTest::newRow("range") << "5" << "2" << "4,5" << "5" << "2 - 4,5";
    }
    void rtmBlanks()
    {
        QFETCH(QString, n);
        QFETCH(QString, pmin);
        QFETCH(QString, pmax);
        QFETCH(QString, count);
        QFETCH(QString, unitPower);
        RTMList* row = RtmRow("Насосы", n, pmin, pmax);
        Equipment->RtmResults = Tree<RTMList>({Root(Make<RTMList>({{2, "Щит 1"}}), {row})}, FreeRtmRecords);
        const QList<QStringList> grid = ShownGrid(ReportRtmForm, [] { Equipment->FillRtmReportGrid(); });
        QCOMPARE(grid.size(), 3);
        QCOMPARE(grid[2].mid(1, 9), QStringList({"Насосы", count, unitPower, "10", "0,2", "0,8/0,75", "2", "1,5", "40"}));
        QStringList items;
        Equipment->BuildRtmReportRows(items);
        QCOMPARE(items.size(), 1 + 15);
        QCOMPARE(items.mid(1, 3), QStringList({"Насосы", count, unitPower}));
        QCOMPARE(row->Cells[0], n);
        QCOMPARE(row->Cells[7], pmin);
        QCOMPARE(row->Cells[8], pmax);
    }

    // cos/tg needs both: the grid then shows nothing, the document "/".
    void rtmCosTgNeedsBoth()
    {
        RTMList* row = RtmRow("Насосы", "1", "1", "1");
        row->Cells[22].clear();
        const QList<RTMList*> roots = {Root(Make<RTMList>({{2, "Щит 1"}}), {row})};
        QCOMPARE(LoadResultRows::RtmGridLines(roots)[1][5], QString());
        QStringList items;
        LoadResultRows::AppendRtmCells(roots, items, nullptr);
        QCOMPARE(items[6], QString("/"));
        qDeleteAll(roots);
    }

    // SP form F202-90 of one section, by hand: the totals are the load
    // table's P 55, Q 45, S 71,06 (not the rows' plain 60 and 49,69);
    // lighting cos 0,9 gives tg √0,19 / 0,9 = 0,48; the power load is
    // what the totals leave beside it: P 55 − 20 = 35, Q 45 − 9,69 = 35,31,
    // tg 35,31 / 35 = 1,01, cos √(1 / (1,0089² + 1)) = 0,70; HV 5,3 + 55 =
    // 60,3 and 24,1 + 45 = 69,1.
    void f20290SpNumbers()
    {
        auto* consumer = Root(Make<SpList>({{6, "Щит 1"}}), {Make<SpList>({{17, "7"}})});
        Equipment->SpResults = Tree<SpList>({consumer, SpSection("ГРЩ. Секция 1")}, FreeSpRecords);
        Form2->show();
        Dialogs::Script script;
        Form1->findChild<QToolButton*>("ToolButton13")->click();
        QVERIFY(script.Asked().isEmpty());
        QCOMPARE(Equipment->F20290Cells,
                 QStringList({"ГРЩ. Секция 1", "", "", "", "", "",
                              "Силовая нагрузка 0,4 кВ", "0,7 / 1,01", "35", "35,31", "", "",
                              "Осветительная нагрузка", "0,9 / 0,48", "20", "9,69", "", "",
                              "Итого на стороне 0,4 кВ", "", "55", "45", "71,06", "1 x 1000",
                              QString("Потери в трансформатор") + QChar('e'), "", "5,3", "24,1", "", "",
                              "Итого на стороне ВН", "", "60,3", "69,1", "", ""}));
        QVERIFY(F20290Form->isVisible());
        QCOMPARE(F20290Form->StringGrid1->rowCount(), 7);
        QCOMPARE(GridLine(F20290Form->StringGrid1, 1), QStringList({"", "ГРЩ. Секция 1", "", "", "", "", ""}));
        QCOMPARE(GridLine(F20290Form->StringGrid1, 6), QStringList({"", "Итого на стороне ВН", "", "60,3", "69,1", "", ""}));
        QCOMPARE(GridCell(F20290Form->StringGrid1, 2, 0), QString("cos/tg"));
    }

    // RTM: the totals are the load table's Pр 48 and Qр 27,39 (24,9 above
    // nэ 10); the lighting and socket rows by Kp and 1,1 (9,6 / 4,29 and
    // 2,4 / 1,1; 3,9 and 1 above nэ 10); the power load what the totals
    // leave: 48 − 12 = 36 = 1,2 · ΣPc 30, 27,39 − 5,39 = 22 = 1,1 · ΣQc 20
    // (24,9 − 4,9 = 20 above).
    void f20290RtmNumbers_data()
    {
        QTest::addColumn<QString>("ne");
        QTest::addColumn<QStringList>("power");
        QTest::addColumn<QStringList>("lighting");
        QTest::addColumn<QStringList>("sockets");
        QTest::addColumn<QStringList>("total");
        QTest::addColumn<QStringList>("high");
        QTest::newRow("nэ 10") << "10" << QStringList({"0,85 / 0,61", "36", "22"})
                               << QStringList({"0,9 / 0,48", "9,6", "4,29"}) << QStringList({"0,8 / 0,75", "2,4", "1,1"})
                               << QStringList({"48", "27,39", "55,26", "1 x 630"}) << QStringList({"49,5", "35,59"});
        QTest::newRow("nэ 11") << "11" << QStringList({"0,87 / 0,56", "36", "20"})
                               << QStringList({"0,9 / 0,48", "9,6", "3,9"}) << QStringList({"0,8 / 0,75", "2,4", "1"})
                               << QStringList({"48", "24,9", "54,07", "1 x 630"}) << QStringList({"49,5", "33,1"});
    }
    void f20290RtmNumbers()
    {
        QFETCH(QString, ne);
        QFETCH(QStringList, power);
        QFETCH(QStringList, lighting);
        QFETCH(QStringList, sockets);
        QFETCH(QStringList, total);
        QFETCH(QStringList, high);
        OpenProject().Method.Sp = false;
        OpenProject().Method.Rtm = true;
        Equipment->RtmResults = Tree<RTMList>({RtmSection("ГРЩ. Секция 2", ne)}, FreeRtmRecords);
        Form2->show();
        Dialogs::Script script;
        Form1->N202901->trigger();
        const QStringList& cells = Equipment->F20290Cells;
        QCOMPARE(cells.size(), 7 * 6);
        QCOMPARE(cells.mid(6, 4), QStringList({"Силовая нагрузка 0,4 кВ"}) + power);
        QCOMPARE(cells.mid(12, 4), QStringList({"Осветительная нагрузка"}) + lighting);
        QCOMPARE(cells.mid(18, 4), QStringList({"Осветительная нагрузка"}) + sockets);
        QCOMPARE(cells.mid(24, 6), QStringList({"Итого на стороне 0,4 кВ", "", total[0], total[1], total[2], total[3]}));
        QCOMPARE(cells.mid(32, 2), QStringList({"1,5", "8,2"}));
        QCOMPARE(cells.mid(36, 4), QStringList({"Итого на стороне ВН", ""}) + high);
        QCOMPARE(Equipment->F20290NameAt, QSet<int>({0}));
    }

    // A section without transformer data: no losses and no high-voltage
    // values rather than a 0 that reads as one.
    void f20290WithoutTransformer()
    {
        SpList* section = SpSection("ГРЩ. Секция 1");
        for (int c : {23, 24, 25})
            section->Cells[c].clear();
        const QList<SpList*> roots = {section};
        QStringList cells;
        QSet<int> nameAt;
        F20290Rows::BuildSp(&roots, cells, nameAt);
        delete section;
        QCOMPARE(cells.mid(18, 6), QStringList({"Итого на стороне 0,4 кВ", "", "55", "45", "71,06", ""}));
        QCOMPARE(cells.mid(24, 6), QStringList({QString("Потери в трансформатор") + QChar('e'), "", "", "", "", ""}));
        QCOMPARE(cells.mid(30, 6), QStringList({"Итого на стороне ВН", "", "", "", "", ""}));
    }

    // A value the form cannot be made without stops the command with a
    // message naming the section; the form and its window stay as they were.
    void f20290Refusals_data()
    {
        QTest::addColumn<bool>("rtm");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("reason");
        QTest::newRow("SP cos empty") << false << 2 << 16 << "" << "не задан cos осветительной нагрузки.";
        QTest::newRow("SP cos 0") << false << 2 << 16 << "0" << "cos осветительной нагрузки 0 лежит вне пределов от 0 до 1.";
        QTest::newRow("RTM Kp empty") << true << 4 << 19 << "" << "не задан коэффициент Кр.";
        QTest::newRow("RTM nэ empty") << true << 4 << 23 << ""
                                      << "не задано эффективное число электроприемников nэ.";
        QTest::newRow("RTM Pp no number") << true << 4 << 15 << "abc" << "\"abc\" не является числом.";
    }
    void f20290Refusals()
    {
        QFETCH(bool, rtm);
        QFETCH(int, row);
        QFETCH(int, cell);
        QFETCH(QString, value);
        QFETCH(QString, reason);
        OpenProject().Method.Sp = !rtm;
        OpenProject().Method.Rtm = rtm;
        if (rtm) {
            RTMList* section = RtmSection("ГРЩ. Секция 2", "10");
            (*section->Children)[row]->Cells[cell] = value;
            Equipment->RtmResults = Tree<RTMList>({RtmSection("ГРЩ. Секция 1", "10"), section}, FreeRtmRecords);
        } else {
            SpList* section = SpSection("ГРЩ. Секция 2");
            (*section->Children)[row]->Cells[cell] = value;
            Equipment->SpResults = Tree<SpList>({SpSection("ГРЩ. Секция 1"), section}, FreeSpRecords);
        }
        Equipment->F20290Cells = QStringList({"прежний", "", "", "", "", ""});
        Equipment->F20290NameAt = {0};
        Form2->show();
        Dialogs::Script script;
        script.Answer(mrOk);
        Form1->N202901->trigger();
        QCOMPARE(script.Messages(), QStringList({"|Формуляр (Ф202-90) не составлен. Секция «ГРЩ. Секция 2»: " + reason}));
        QCOMPARE(Equipment->F20290Cells, QStringList({"прежний", "", "", "", "", ""}));
        QVERIFY(!F20290Form->isVisible());
    }

    // The grid lays the form out six cells a row whatever a name reads
    // like; a block of only its name row is followed by the next block.
    void f20290GridGoesByPosition()
    {
        auto* empty = Root(Make<SpList>({{6, "Трансформаторы"}}), {Make<SpList>({{5, "Итого: силовая нагрузка"}})});
        empty->IsSectionRoot = true;
        Equipment->SpResults = Tree<SpList>({empty, SpSection("Итого на стороне ВН")}, FreeSpRecords);
        Form2->show();
        Form1->N202901->trigger();
        QCOMPARE(Equipment->F20290Cells.size(), 42);
        QCOMPARE(Equipment->F20290NameAt, QSet<int>({0, 6}));
        QCOMPARE(F20290Form->StringGrid1->rowCount(), 8);
        QCOMPARE(GridLine(F20290Form->StringGrid1, 1), QStringList({"", "Трансформаторы", "", "", "", "", ""}));
        QCOMPARE(GridLine(F20290Form->StringGrid1, 2), QStringList({"", "Итого на стороне ВН", "", "", "", "", ""}));
        QCOMPARE(GridCell(F20290Form->StringGrid1, 1, 3), QString("Силовая нагрузка 0,4 кВ"));
    }

    // Two SP blocks: 56 items, 56 / 9 + 1 = 7 rows plus one for the second
    // title; titles on merged rows 3 and 7, rows to 10; Sр and Ip rounded.
    void spDocument()
    {
        Equipment->SpResults = Tree<SpList>({SpBlock("Щит 1"), SpBlock("Щит 2")}, FreeSpRecords);
        Dialogs::Script script;
        const DocxDocument d =
            Exported(ReportSpForm, [] { Equipment->FillSpReportGrid(); }, QStringLiteral("СП.docx"), script);
        QCOMPARE(ReportLibrary::Instance().CallLog.first(), QString("_CreateJournal(3, 8)"));
        QCOMPARE(CallsOf("_Report").size(), 56);
        const QList<int> rows = ReportRows();
        QCOMPARE(rows.first(), 3);
        QCOMPARE(rows.last(), 10);
        const QStringList merges = CallsOf("_MergeColumns");
        QCOMPARE(merges.size(), 2);
        QVERIFY(merges[0].endsWith(", 3, 3)") && merges[1].endsWith(", 7, 3)"));
        QVERIFY(FirstCall("_Report") < FirstCall("_AddHeaders") && FirstCall("_AddHeaders") < FirstCall("_Footers"));
        QCOMPARE(script.Asked()[1].initial, folder_ + QStringLiteral("/Расчет нагрузок СП 31-110-2003.docx"));
        QVERIFY(d.ok);
        const DocxTable& t = d.tables[0];
        QCOMPARE(t.rows[2].cells.size(), 1);
        QCOMPARE(t.text(3, 1), QString("Щит 1"));
        QCOMPARE(t.text(4, 3), QString("5,56"));
        QCOMPARE(t.text(4, 8), QString());
        QCOMPARE(t.text(6, 8), QString("12,35"));
        QCOMPARE(t.text(6, 9), QString("7,78"));
        QCOMPARE(t.rows[6].cells.size(), 1);
        QCOMPARE(t.text(7, 1), QString("Щит 2"));
        QCOMPARE(t.text(10, 1), QString("Итого: силовая нагрузка"));
    }

    // The RTM document writes the count and unit power of "0" empty, as the
    // grid shows them, and "/" for a cos/tg without tg; the record keeps
    // what the calculation wrote. Two blocks of three rows: 92 items, rows 6
    // to 13.
    void rtmDocument()
    {
        RTMList* zero = RtmRow("Насосы", "0", "0", "0");
        zero->Cells[22].clear();
        auto block = [](RTMList* first, const QString& title) {
            return Root(Make<RTMList>({{2, title}}), {first, RtmRow("Вентиляторы", "2", "0", "4,5"),
                                                      RtmRow("Итого: силовая нагрузка", "3", "2", "4,5")});
        };
        Equipment->RtmResults =
            Tree<RTMList>({block(zero, "Щит 1"), block(RtmRow("Краны", "1", "3", "3"), "Щит 2")}, FreeRtmRecords);
        Dialogs::Script script;
        const DocxDocument d =
            Exported(ReportRtmForm, [] { Equipment->FillRtmReportGrid(); }, QStringLiteral("РТМ.docx"), script);
        QCOMPARE(ReportLibrary::Instance().CallLog.first(), QString("_CreateJournal(2, 8)"));
        QCOMPARE(CallsOf("_Report").size(), 92);
        QCOMPARE(ReportRows().first(), 6);
        QCOMPARE(ReportRows().last(), 13);
        QVERIFY(d.ok);
        const DocxTable& t = d.tables[0];
        QCOMPARE(t.text(7, 1), QString("Насосы"));
        QCOMPARE(t.text(7, 2), QString());
        QCOMPARE(t.text(7, 3), QString());
        QCOMPARE(t.text(7, 6), QString("/"));
        QCOMPARE(t.text(8, 3), QString("4,5"));
        QCOMPARE(t.text(10, 1), QString("Щит 2"));
        QCOMPARE(zero->Cells[0], QString("0"));
        QCOMPARE(zero->Cells[7], QString("0"));
        QCOMPARE(zero->Cells[8], QString("0"));
    }

    // Power, lighting and totals: 36 items, 6 document rows from row 4,
    // headings and title block before the cells, the name row merged and
    // only its name written.
    void f20290Document()
    {
        Equipment->SpResults = Tree<SpList>({SpSection("ГРЩ. Секция 1")}, FreeSpRecords);
        Form2->show();
        Form1->N202901->trigger();
        QVERIFY(F20290Form->isVisible());
        Dialogs::Script script;
        script.AnswerPath(folder_ + QStringLiteral("/Ф202.docx"));
        F20290Form->BitBtn1->click();
        QVERIFY(!F20290Form->isVisible());
        QCOMPARE(ReportLibrary::Instance().CallLog.first(), QString("_CreateJournal(6, 6)"));
        QVERIFY(FirstCall("_AddHeaders") < FirstCall("_Footers") && FirstCall("_Footers") < FirstCall("_Report"));
        QCOMPARE(CallsOf("_Report").size(), 31);
        QCOMPARE(ReportRows().first(), 4);
        QCOMPARE(ReportRows().last(), 9);
        QCOMPARE(CallsOf("_MergeColumns").size(), 1);
        QVERIFY(CallsOf("_MergeColumns")[0].endsWith(", 4, 6)"));
        QCOMPARE(script.Asked()[0].initial, folder_ + QStringLiteral("/Формуляр Ф202-90.docx"));
        const DocxDocument d = DocxDocument::Read(folder_ + QStringLiteral("/Ф202.docx"));
        QVERIFY(d.ok);
        const DocxTable& t = d.tables[0];
        QCOMPARE(t.rows[3].cells.size(), 1);
        QCOMPARE(t.text(4, 1), QString("ГРЩ. Секция 1"));
        QCOMPARE(t.text(5, 2), QString("0,7 / 1,01"));
        QCOMPARE(t.text(7, 6), QString("1 x 1000"));
        QCOMPARE(t.text(8, 1), QString("Потери в трансформатор") + QChar('e'));
        QCOMPARE(t.text(9, 1), QString("Итого на стороне ВН"));
        QCOMPARE(t.text(9, 4), QString("69,1"));
    }

    // Every block's name row is merged, also after a block of only its name
    // row, and a name that reads like a row of the form stays a name.
    void f20290DocumentGoesByPosition()
    {
        auto* empty = Root(Make<SpList>({{6, "ГРЩ. Секция 1"}}), {Make<SpList>({{5, "Итого: силовая нагрузка"}})});
        empty->IsSectionRoot = true;
        Equipment->SpResults = Tree<SpList>({empty, SpSection("Итого на стороне ВН")}, FreeSpRecords);
        Form2->show();
        Form1->N202901->trigger();
        Dialogs::Script script;
        script.AnswerPath(folder_ + QStringLiteral("/Ф202-2.docx"));
        F20290Form->BitBtn1->click();
        QCOMPARE(ReportLibrary::Instance().CallLog.first(), QString("_CreateJournal(6, 7)"));
        const QStringList merges = CallsOf("_MergeColumns");
        QCOMPARE(merges.size(), 2);
        QVERIFY(merges[0].endsWith(", 4, 6)") && merges[1].endsWith(", 5, 6)"));
        const DocxDocument d = DocxDocument::Read(folder_ + QStringLiteral("/Ф202-2.docx"));
        QVERIFY(d.ok);
        QCOMPARE(d.tables[0].rows[4].cells.size(), 1);
        QCOMPARE(d.tables[0].text(5, 1), QString("Итого на стороне ВН"));
        QCOMPARE(d.tables[0].text(6, 1), QString("Силовая нагрузка 0,4 кВ"));
        QCOMPARE(d.tables[0].text(10, 1), QString("Итого на стороне ВН"));
    }

    // Without the library the export says why and makes nothing.
    void missingLibraryMakesNoDocument()
    {
        const QString library = objects_->Runtime.Path(QStringLiteral("libRegValue.so"));
        QVERIFY(QFile::rename(library, library + QStringLiteral(".away")));
        ReportLibrary::Instance().Unload();
        ReportLibrary::Instance().CallLog.clear();
        const QStringList before = QDir(folder_).entryList(QDir::Files);
        Equipment->SpResults = Tree<SpList>({SpBlock("Щит 1")}, FreeSpRecords);
        Dialogs::Script script;
        script.AnswerModal([](QWidget*) {
            ReportSpForm->BitBtn1->click();
            return int(mrCancel);
        });
        script.Answer(mrOk);
        Equipment->FillSpReportGrid();
        QVERIFY(QFile::rename(library + QStringLiteral(".away"), library));
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY(script.Messages()[0].startsWith(QStringLiteral("|Не удалось загрузить библиотеку отчетов libRegValue.so")));
        QVERIFY(ReportLibrary::Instance().CallLog.isEmpty());
        QCOMPARE(QDir(folder_).entryList(QDir::Files), before);
    }
};

QTEST_MAIN(TestLoadResultTables)
#include "tst_LoadResultTables.moc"
