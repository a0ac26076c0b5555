// The "Документы" commands drive the real journal and bill of materials windows:
// columns, widths, captions and group rows as the user sees them.
#include "normbase/dbBase.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportSpecificationForm.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/GlobalObjectsFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

TClientDataSet* journal() { return FormBase->CableJournalClient; }
TClientDataSet* bomRows() { return FormBase->SpecificationClient; }

void addJournalRow(int id, const QStringList& texts)
{
    static const char* const fields[] = {"MarkingCable", "Begin", "End", "Mark", "CountAndSectionVoltage", "Length"};
    journal()->Append();
    journal()->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
    for (int i = 0; i < texts.size(); ++i)
        journal()->FieldByName(QString::fromLatin1(fields[i]))->SetAsString(texts[i]);
    journal()->Post();
}

void addSpecRow(int id, int type, const QString& description, const QString& name, int count)
{
    bomRows()->Append();
    bomRows()->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
    bomRows()->FieldByName(QStringLiteral("Type"))->SetAsInteger(type);
    bomRows()->FieldByName(QStringLiteral("SpecDescription"))->SetAsString(description);
    bomRows()->FieldByName(QStringLiteral("Name"))->SetAsString(name);
    bomRows()->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("К") + QString::number(id));
    bomRows()->FieldByName(QStringLiteral("Manufacture"))->SetAsString(QStringLiteral("Завод"));
    bomRows()->FieldByName(QStringLiteral("MeasurementUnit"))->SetAsString(type == 6 ? "м" : "шт");
    bomRows()->FieldByName(QStringLiteral("Count"))->SetAsInteger(count);
    bomRows()->FieldByName(QStringLiteral("Mass"))->SetAsString(QStringLiteral("1,5"));
    bomRows()->FieldByName(QStringLiteral("Note"))->SetAsString(QString());
    bomRows()->Post();
}

// The grid's rows as texts, columns 0 to the last, joined by "|".
QStringList gridRows(const QTableWidget* grid)
{
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << TReportJournalForm::Cell(grid, c, r);
        rows << cells.join('|');
    }
    return rows;
}

// Fault: document windows opened small at (0,0) with their headings cut.
// Every heading and cell text shows whole in its column; the window shows
// its columns (within the screen) and opens away from the screen's corner.
void headingsShowWhole(QWidget* window, QTableWidget* grid, bool asOpened = true)
{
    const QFontMetrics metrics = grid->fontMetrics();
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        columns += grid->columnWidth(c);
        if (!grid->horizontalHeader()->isHidden())
            QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c), qPrintable(QString::number(c)));
        for (int r = 0; r < grid->rowCount(); ++r)
            if (const QTableWidgetItem* item = grid->item(r, c); item && !grid->isRowHidden(r))
                QVERIFY2(grid->columnWidth(c) >= metrics.horizontalAdvance(item->text()), qPrintable(item->text()));
    }
    if (!asOpened)
        return;
    const QRect room = window->screen()->availableGeometry();
    QVERIFY(window->width() >= std::min(columns, room.width() - 40));
    QVERIFY(window->pos() != QPoint(0, 0));
}

const QString kJournalHeader =
    QStringLiteral("|Маркировка кабеля|Начало|Конец|Марка|Количество кабелей, сечение жил, кв.мм, напряжение, кВ|Длина, м");
const QString kSpecHeader = QStringLiteral(
    "|Наименование|Марка|Код оборудования|Завод изготовитель|Единица измерения|Количество|Масса единицы, кг|Примечание");

}  // namespace

class TestDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;

    // Runs the command with the window answered by `inspect`; returns what was asked.
    QList<Dialogs::Request> run(const std::function<void()>& command, const std::function<void(QWidget*)>& inspect)
    {
        Dialogs::Script script;
        script.AnswerModal([&](QWidget* window) {
            inspect(window);
            return int(mrCancel);
        });
        command();
        return script.Asked();
    }

private slots:
    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        Form2->show();  // a project is open
    }

    void cleanup() { objects_.reset(); }

    void documentsMenuAndToolButtons()
    {
        const QList<QAction*> items = Form1->Documents1->actions();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0], Form1->N42);
        QCOMPARE(items[0]->text(), QStringLiteral("Кабельный журнал "));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2], Form1->N14);
        QCOMPARE(items[2]->text(), QStringLiteral("Спецификация"));
        QCOMPARE(Form1->findChild<QToolButton*>("ToolButton19")->toolTip(), QStringLiteral("Кабельный журнал"));
        QCOMPARE(Form1->findChild<QToolButton*>("ToolButton21")->toolTip(), QStringLiteral("Спецификация"));
    }

    void nothingWithoutAnOpenProject()
    {
        Form2->hide();
        addJournalRow(1, {"К-1", "ЩР-1", "Гр. 1", "АВВГ", "1(4x16) 1", "10"});
        TReportJournalForm::SetCell(ReportJournalForm->StringGrid1, 1, 1, QStringLiteral("прежнее"));
        Dialogs::Script script;  // any window or question would fail the test
        Form1->N42->trigger();
        Form1->N14->trigger();
        Form1->ToolButton19->click();
        Form1->ToolButton21->click();
        QVERIFY(script.Asked().isEmpty());
        QCOMPARE(TReportJournalForm::Cell(ReportJournalForm->StringGrid1, 1, 1), QStringLiteral("прежнее"));
    }

    void journalTable()
    {
        addJournalRow(7, {"К-2", "ЩР-2", "ЩР-3", "АВВГ", "2(4x25) 1", "40"});
        // A socket group named like a bill of materials group stays an ordinary cell.
        addJournalRow(3, {"К-1", "ЩР-1", "Розетки", "АВВГ", "1(4(1x95)) 1", "200"});
        const auto asked = run([] { Form1->N42->trigger(); }, [](QWidget* window) {
            QCOMPARE(window, static_cast<QWidget*>(ReportJournalForm));
            QTableWidget* grid = ReportJournalForm->StringGrid1;
            QCOMPARE(grid->objectName(), QStringLiteral("StringGrid1"));
            QCOMPARE(gridRows(grid), (QStringList{kJournalHeader,
                                                  "|К-1|ЩР-1|Розетки|АВВГ|1(4(1x95)) 1|200",
                                                  "|К-2|ЩР-2|ЩР-3|АВВГ|2(4x25) 1|40"}));
            // The set widths are the least a column gets; it widens to show
            // its heading and texts whole.
            QVERIFY(grid->columnWidth(0) >= 64);
            QVERIFY(grid->columnWidth(1) >= 110);
            QVERIFY(grid->columnWidth(2) >= 64);
            QVERIFY(grid->columnWidth(5) >= 308);
            QVERIFY(grid->columnWidth(6) >= 64);
            headingsShowWhole(window, grid);
            // A wider window gives the short columns more room.
            window->resize(742, 352);
            QVERIFY(grid->columnWidth(0) >= 64);
            QVERIFY(grid->columnWidth(1) >= 180);
            QVERIFY(grid->columnWidth(2) >= 180);
            QVERIFY(grid->columnWidth(5) >= 308);
            headingsShowWhole(window, grid, false);
            window->resize(741, 352);
        });
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Кабельный журнал"));
    }

    void emptyJournalShowsHeaderAndOneEmptyRow()
    {
        run([] { Form1->ToolButton19->click(); }, [](QWidget*) {
            QCOMPARE(gridRows(ReportJournalForm->StringGrid1), (QStringList{kJournalHeader, "||||||"}));
        });
    }

    void billOfMaterialsTable()
    {
        addSpecRow(1, 2, "Выключатель автоматический", "ВА 1P C16", 4);
        addSpecRow(2, 1, "Щит распределительный", "ЩРн-12", 1);
        addSpecRow(3, 6, "Кабель силовой", "АВВГ 4x16", 52);
        addSpecRow(4, 0, "Комплектное устройство", "КРУ-1", 1);
        // A socket described with its group's own name stays in its row.
        addSpecRow(5, 7, "Розетки", "РС-16", 12);
        addSpecRow(6, 9, "Не показывается", "Х", 1);
        addSpecRow(7, 5, "Светильник", "ЛПО 2x36", 20);
        const auto asked = run([] { Form1->N14->trigger(); }, [](QWidget* window) {
            QCOMPARE(window, static_cast<QWidget*>(ReportSpecificationForm));
            QTableWidget* grid = ReportSpecificationForm->StringGrid1;
            QCOMPARE(gridRows(grid), (QStringList{
                                         kSpecHeader,
                                         "|Распределительные устройства|||||||",
                                         "|Щит распределительный|ЩРн-12|К2|Завод|шт|1|1,5|",
                                         "|Комплектное устройство|КРУ-1|К4|Завод|шт|1|1,5|",
                                         "|Апаратура управления|||||||",
                                         "|Выключатель автоматический|ВА 1P C16|К1|Завод|шт|4|1,5|",
                                         "|Светотехническое оборудование|||||||",
                                         "|Светильник|ЛПО 2x36|К7|Завод|шт|20|1,5|",
                                         "|Розетки|||||||",
                                         "|Розетки|РС-16|К5|Завод|шт|12|1,5|",
                                         "|Кабельная продукция|||||||",
                                         "|Кабель силовой|АВВГ 4x16|К3|Завод|м|52|1,5|",
                                     }));
            QVERIFY(grid->columnWidth(0) >= 65);
            for (int c = 1; c < 9; ++c)
                QVERIFY(grid->columnWidth(c) >= 150);
            headingsShowWhole(window, grid);
        });
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("Спецификация"));
    }

    // Rows entered in the reverse of the display order: each group comes in
    // its place, transformers first and cables last.
    void groupsInTheirOrder()
    {
        const QList<std::pair<int, QString>> rows = {
            {6, "АВВГ 4x16"}, {7, "РС-16"}, {5, "ЛПО 2x36"}, {4, "АИР100"}, {2, "ВА 1P C16"}, {0, "КРУ-1"}, {3, "ТМГ-400"}};
        for (int i = 0; i < rows.size(); ++i)
            addSpecRow(i + 1, rows[i].first, QStringLiteral("Изделие"), rows[i].second, 1);
        run([] { Form1->N14->trigger(); }, [](QWidget*) {
            QTableWidget* grid = ReportSpecificationForm->StringGrid1;
            QStringList column1, column2;
            for (int r = 1; r < grid->rowCount(); ++r) {
                column1 << TReportJournalForm::Cell(grid, 1, r);
                column2 << TReportJournalForm::Cell(grid, 2, r);
            }
            QCOMPARE(column1, (QStringList{"Трансформаторы", "Изделие", "Распределительные устройства", "Изделие",
                                           "Апаратура управления", "Изделие", "Технологическое оборудование",
                                           "Изделие", "Светотехническое оборудование", "Изделие", "Розетки",
                                           "Изделие", "Кабельная продукция", "Изделие"}));
            QCOMPARE(column2, (QStringList{"", "ТМГ-400", "", "КРУ-1", "", "ВА 1P C16", "", "АИР100", "", "ЛПО 2x36", "",
                                           "РС-16", "", "АВВГ 4x16"}));
            // Guards a title shown in one column: each is a row of its own, one cell across the items' columns.
            for (int r = 1; r < grid->rowCount(); ++r)
                QCOMPARE(grid->columnSpan(r, 1), r % 2 == 1 ? 8 : 1);
        });
    }

    void reopeningShowsTheCurrentRowsOnly()
    {
        for (int id = 1; id <= 4; ++id)
            addSpecRow(id, 3, "Трансформатор", QStringLiteral("ТМГ-%1").arg(id), 1);
        run([] { Form1->N14->trigger(); }, [](QWidget*) {
            QCOMPARE(ReportSpecificationForm->StringGrid1->rowCount(), 6);
        });
        bomRows()->EmptyDataSet();
        addJournalRow(1, {"К-1", "ЩР-1", "Гр. 1", "АВВГ", "1(4x16) 1", "10"});
        addJournalRow(2, {"К-2", "ЩР-1", "Гр. 2", "АВВГ", "1(4x16) 1", "20"});
        run([] { Form1->N42->trigger(); }, [](QWidget*) {});
        journal()->EmptyDataSet();
        run([] { Form1->ToolButton21->click(); }, [](QWidget*) {
            QCOMPARE(gridRows(ReportSpecificationForm->StringGrid1), (QStringList{kSpecHeader, "||||||||"}));
        });
        run([] { Form1->N42->trigger(); }, [](QWidget*) {
            QCOMPARE(gridRows(ReportJournalForm->StringGrid1), (QStringList{kJournalHeader, "||||||"}));
        });
    }

    void closeButtonsEndTheWindows()
    {
        run([] { Form1->N42->trigger(); }, [](QWidget*) {
            ReportJournalForm->BitBtn2->click();
            QVERIFY(!ReportJournalForm->isVisible());
            QCOMPARE(ReportJournalForm->BitBtn1->text(), QStringLiteral("Отчет"));
            QCOMPARE(ReportJournalForm->BitBtn2->text(), QStringLiteral("Закрыть"));
        });
        run([] { Form1->N14->trigger(); }, [](QWidget*) {
            ReportSpecificationForm->BitBtn2->click();
            QVERIFY(!ReportSpecificationForm->isVisible());
        });
    }
};

QTEST_MAIN(TestDocuments)
#include "tst_Documents.moc"
