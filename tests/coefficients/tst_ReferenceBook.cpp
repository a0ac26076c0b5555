// The "Справочник" menu of the main window and the viewer KcBaseForm, driven
// through the real menu items over the runtime tree's reference-book files.
#include "coefficients/KcBase.h"
#include "coefficients/ReferenceTable.h"
#include "platform/AppPaths.h"
#include "shell/MainForm.h"
#include "support/GlobalObjectsFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QAction* Item(const char* name)
{
    return Form1->findChild<QAction*>(QString::fromLatin1(name));
}

// The grid as rows of cells, row 0 the headings.
QList<QStringList> GridRows()
{
    QList<QStringList> rows;
    for (int r = 0; r < KcBaseForm->StringGrid1->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < KcBaseForm->StringGrid1->columnCount(); ++c)
            cells << KcBaseForm->Cell(c, r);
        rows << cells;
    }
    return rows;
}

void WriteTable(const QString& name, const QByteArray& bytes)
{
    QFile file(AppPaths::ProgramFolder() + "ReferenceBook/" + name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

}  // namespace

class TestReferenceBook : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<GlobalObjectsFixture> objects_;

private slots:
    void init() { objects_ = std::make_unique<GlobalObjectsFixture>(); }
    void cleanup() { objects_.reset(); }

    // Three submenus, separators between all neighbours, 34 entries.
    void menuHoldsTheThirtyFourEntries()
    {
        QStringList outline;
        std::function<void(QMenu*, int)> walk = [&](QMenu* menu, int level) {
            for (QAction* a : menu->actions()) {
                const QString indent(level * 2, ' ');
                if (a->isSeparator())
                    outline << indent + "-";
                else if (a->menu()) {
                    outline << indent + a->menu()->objectName() + " " + a->text();
                    walk(a->menu(), level + 1);
                } else
                    outline << indent + a->objectName() + " " + a->text();
            }
        };
        walk(Form1->Reference1, 0);
        QCOMPARE(outline.filter(QRegularExpression("^ *N\\d+ ")).size(), 34 + 7);
        QCOMPARE(outline.first(), QString("N35 Таблицы коэффициентов спроса для осветительной сети"));
        QCOMPARE(outline[1], QString("  N36 Общежития коридорного типа"));
        QCOMPARE(outline[2], QString("  -"));
        QVERIFY(outline.contains("    N100852 100 - 85 %"));
        QVERIFY(outline.contains("  N79 Пасажирских и грузовых лифтов, транспортеров "));
        QVERIFY(outline.contains("  N88 Металлообрабатывающих  и деревообрабатывающих станков"));
        QCOMPARE(outline.last(), QString("    N108 Гостиницы, обеденные залы ресторанов"));
        // Every two neighbours of a menu are parted by a separator.
        std::function<void(QMenu*)> alternate = [&](QMenu* menu) {
            const QList<QAction*> actions = menu->actions();
            QVERIFY(actions.size() % 2 == 1);
            for (int i = 0; i < actions.size(); ++i) {
                QCOMPARE(actions[i]->isSeparator(), i % 2 == 1);
                if (actions[i]->menu())
                    alternate(actions[i]->menu());
            }
        };
        alternate(Form1->Reference1);
        QCOMPARE(Item("N47")->toolTip(), QString("Готинницы, спальные корпуса"));
    }

    // The first entry shows its file row by row under the headings of set A.
    void entryShowsItsTableUnderItsHeadings()
    {
        Item("N36")->trigger();
        QVERIFY(KcBaseForm->isVisible());
        QCOMPARE(KcBaseForm->windowTitle(), QString("Коэффициенты спроса для общежитий коридорного типа"));
        // A shipped table without rows keeps its headings over one empty row in the grid…
        const auto table = ReferenceTable::ReadTable(ReferenceTable::PathOf("Lighting_7k.kvh"), 2);
        QVERIFY(table);
        QList<QStringList> expected{{"Установленная мощность светильников ", "Коэффициент спроса Kс"}};
        expected += table->isEmpty() ? QList<QStringList>{{"", ""}} : *table;
        QCOMPARE(GridRows(), expected);
        // …hidden behind the note that the table has no rows.
        QCOMPARE(KcBaseForm->EmptyLabel->isVisible(), table->isEmpty());
        // The shipped table of flats of increased comfort, row by row.
        Item("N40")->trigger();
        const auto comfort = ReferenceTable::ReadTable(ReferenceTable::PathOf("Lighting_7kpk.kvh"), 2);
        QVERIFY(comfort && comfort->size() > 1);
        QCOMPARE(GridRows().mid(1), *comfort);
        QCOMPARE(KcBaseForm->StringGrid1->rowCount(), comfort->size() + 1);
        QCOMPARE(KcBaseForm->StringGrid1->currentRow(), 1);
    }

    // Fault: the reference book did not close on Esc. Esc in its grid
    // closes it as its «Закрыть» does.
    void escClosesTheViewer()
    {
        Item("N40")->trigger();
        QVERIFY(KcBaseForm->isVisible());
        KcBaseForm->StringGrid1->setFocus();
        QTest::keyClick(KcBaseForm->StringGrid1, Qt::Key_Escape);
        QVERIFY(!KcBaseForm->isVisible());
    }

    // Guards a reader that moved the process's current folder to the program folder.
    void readingKeepsTheCurrentFolder()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        WriteTable("Lighting_7k.kvh", "5,0.8\r\n");
        Item("N36")->trigger();
        const QString after = QDir::currentPath();
        QDir::setCurrent(before);
        QCOMPARE(QDir(after).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
        QCOMPARE(KcBaseForm->Cell(0, 1), QString("5"));
    }

    // Lines of a table file as the grid shows them, through the menu.
    void fileLinesBecomeRows_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows");
        const QList<QStringList> three{{"1", "0.9"}, {"2", "0.8"}, {"3", "0.7"}};
        QTest::newRow("three lines, last CR LF") << QByteArray("1,0.9\r\n2,0.8\r\n3,0.7\r\n") << three;
        QTest::newRow("three lines, no last CR LF") << QByteArray("1,0.9\r\n2,0.8\r\n3,0.7") << three;
        QTest::newRow("empty line ends the table")
            << QByteArray("1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n\r\n6,6\r\n")
            << QList<QStringList>{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}};
        QTest::newRow("blank-only line reads on")
            << QByteArray("1,0.9\r\n  \t \r\n3,0.7\r\n") << QList<QStringList>{{"1", "0.9"}, {"", ""}, {"3", "0.7"}};
        QTest::newRow("blanks and tab divide cells like a comma")
            << QByteArray("5 , 0.8\r\n5\t0.8\r\n5,0.8\r\n")
            << QList<QStringList>{{"5", "0.8"}, {"5", "0.8"}, {"5", "0.8"}};
        QTest::newRow("quoted cells") << QByteArray("\"0,5 \"\"a\"\"\",\"1,2\"\r\n")
                                      << QList<QStringList>{{"0,5 \"a\"", "1,2"}};
    }
    void fileLinesBecomeRows()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QStringList>, rows);
        WriteTable("Lighting_7k.kvh", bytes);
        Item("N36")->trigger();
        QCOMPARE(GridRows().mid(1), rows);
        QCOMPARE(KcBaseForm->StringGrid1->rowCount(), rows.size() + 1);
        QCOMPARE(KcBaseForm->StringGrid1->currentRow(), 1);
    }

    // Guards an empty grid that passed for a table: a file without rows says
    // "Таблица не заполнена" in the grid's place; the next filled table shows its grid again.
    void tableWithoutRowsSaysSo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("empty");
        QTest::newRow("no bytes") << QByteArray() << true;
        QTest::newRow("an empty first line") << QByteArray("\r\n5,1\r\n") << true;
        QTest::newRow("one row") << QByteArray("5,1\r\n") << false;
    }
    void tableWithoutRowsSaysSo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, empty);
        WriteTable("Lighting_7k.kvh", bytes);
        Item("N36")->trigger();
        QVERIFY(KcBaseForm->isVisible());
        QCOMPARE(KcBaseForm->EmptyLabel->text(), QString("Таблица не заполнена"));
        QCOMPARE(KcBaseForm->EmptyLabel->isVisible(), empty);
        QCOMPARE(KcBaseForm->StringGrid1->isVisible(), !empty);
        if (empty)
            QCOMPARE(KcBaseForm->EmptyLabel->geometry(), KcBaseForm->StringGrid1->geometry());
        // A filled table after it: the grid is back and the note gone.
        WriteTable("Lighting_7kpk.kvh", "14,0.8\r\n");
        Item("N40")->trigger();
        QVERIFY(KcBaseForm->StringGrid1->isVisible());
        QVERIFY(!KcBaseForm->EmptyLabel->isVisible());
    }

    // Guards a line buffer written past its end: a long line is cut to 255 bytes.
    void longLineIsCut()
    {
        WriteTable("Lighting_7k.kvh", QByteArray(300, 'x') + ",0.5\r\n2,0.4\r\n");
        Item("N36")->trigger();
        QCOMPARE(GridRows().mid(1), (QList<QStringList>{{QString(255, 'x'), ""}, {"2", "0.4"}}));
    }

    // Four entries share one file, each under its own title.
    void fourEntriesLoadTheSameFile_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("N64") << "N64" << "Механического оборудования предприятий общественного питания, пищеблоков "
                                         "общественных зданий другого назначения, предприятий торговли";
        QTest::newRow("N100852") << "N100852" << "Зданий (помещений) управления, проектных и конструкторских организаций (без пищеблоков), гостиниц (без ресторанов), продовольственных и промтоварных магазинов, общеобразовательных школ, специальных учебных заведений и профессионально-технических училищ (без пищеблоков)";
        QTest::newRow("N77") << "N77" << "Сантехнического и холодильного оборудования, холодильных установок систем "
                                         "кондиционирования воздуха";
        QTest::newRow("N86") << "N86" << "Технологического кондиционирования вычислительных машин";
    }
    void fourEntriesLoadTheSameFile()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        WriteTable("PowerEquipment_2_100_85.kvh", "2,0.8\r\n3 0.75\r\n\"4\",\"0,7\"");
        Item(item.toLatin1())->trigger();
        QCOMPARE(KcBaseForm->windowTitle(), title);
        QCOMPARE(GridRows(), (QList<QStringList>{{"Количество электроприемников , шт.", "Коэффициент спроса (Kс)"},
                                                 {"2", "0.8"},
                                                 {"3", "0.75"},
                                                 {"4", "0,7"}}));
    }

    // A three-column entry followed by a two-column one: the columns follow.
    void columnCountFollowsTheEntry()
    {
        WriteTable("Rozetka_2.kvh", "0.1,0.2,0.3\r\n");
        Item("N106")->trigger();
        QCOMPARE(KcBaseForm->StringGrid1->columnCount(), 3);
        QCOMPARE(GridRows(), (QList<QStringList>{{"Коэффициент спроса (групповые сети)",
                                                  "Коэффициент спроса (питающие сети)",
                                                  "Коэффициент спроса (вводы зданий)"},
                                                 {"0.1", "0.2", "0.3"}}));
        WriteTable("Rozetka_3.kvh", "0.2,0.3,0.4,0.5\r\n\r\n9,9,9\r\n");
        Item("N108")->trigger();
        QCOMPARE(GridRows(), (QList<QStringList>{{"Коэффициент спроса (групповые сети)",
                                                  "Коэффициент спроса (питающие сети)",
                                                  "Коэффициент спроса (вводы зданий)"},
                                                 {"0.2", "0.3", "0.4"}}));
        WriteTable("Lighting_7k.kvh", "5\r\n");
        Item("N36")->trigger();
        QCOMPARE(GridRows(), (QList<QStringList>{{"Установленная мощность светильников ", "Коэффициент спроса Kс"},
                                                 {"5", ""}}));
        const int client = KcBaseForm->StringGrid1->viewport()->width();
        QCOMPARE(KcBaseForm->StringGrid1->columnWidth(0), client / 2);
        QCOMPARE(KcBaseForm->StringGrid1->columnWidth(1), client / 2);
    }

    // A missing file: no message, a hidden viewer stays hidden; an open one
    // shows the new title and headings over one empty row.
    void missingFileShowsNothing()
    {
        QVERIFY(QFile::remove(ReferenceTable::PathOf("Lighting_7.kvh")));
        Item("N59")->trigger();
        QVERIFY(!KcBaseForm->isVisible());
        Item("N57")->trigger();
        QVERIFY(KcBaseForm->isVisible());
        Item("N59")->trigger();
        QVERIFY(KcBaseForm->isVisible());
        QCOMPARE(KcBaseForm->windowTitle(), QString("Кинотеатры"));
        QCOMPARE(GridRows(), (QList<QStringList>{{"установленная мощность рабочего освещения, кВт",
                                                  "Коэффициент спроса (Kс)"},
                                                 {"", ""}}));
    }

    // Enter walks the cells: next column, then column 1 of the next row; the
    // last cell stays.
    void enterMovesThroughTheCells()
    {
        WriteTable("Rozetka_1.kvh", "1,0.9\r\n2,0.8\r\n");
        Item("N103")->trigger();
        QTableWidget* grid = KcBaseForm->StringGrid1;
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(QPoint(grid->currentColumn(), grid->currentRow()), QPoint(1, 1));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(QPoint(grid->currentColumn(), grid->currentRow()), QPoint(1, 2));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(QPoint(grid->currentColumn(), grid->currentRow()), QPoint(1, 2));
        KcBaseForm->Button1->click();
        QVERIFY(!KcBaseForm->isVisible());
    }

    void layoutFollowsTheWindow()
    {
        QCOMPARE(TKcBaseForm::ScaledSize(QSize(517, 431), QSize(1024, 768)), QSize(646, 574));
        QCOMPARE(TKcBaseForm::ScaledSize(QSize(517, 431), QSize(1280, 1024)), QSize(517, 431));
        KcBaseForm->show();
        KcBaseForm->resize(600, 400);
        QApplication::processEvents();
        QPushButton* button = KcBaseForm->Button1;
        QCOMPARE(KcBaseForm->StringGrid1->height(), 400 - 3 * button->height());
        QCOMPARE(button->y(), KcBaseForm->StringGrid1->height() + button->height());
        QCOMPARE(button->x(), 600 / 2 - button->width() / 2);
        KcBaseForm->SetColumnCount(2);
        KcBaseForm->resize(700, 500);
        QApplication::processEvents();
        const int client = KcBaseForm->StringGrid1->viewport()->width();
        QCOMPARE(KcBaseForm->StringGrid1->columnWidth(0), client / 2);
        QCOMPARE(KcBaseForm->StringGrid1->columnWidth(1), client / 2);
        QCOMPARE(button->y(), KcBaseForm->StringGrid1->height() + button->height());
    }
};

QTEST_MAIN(TestReferenceBook)
#include "tst_ReferenceBook.moc"
