/*
 * Drives the feeder editor `PFider` through button clicks, node clicks and direct calls, then
 * compares the places that must agree: the `ElFider` rows, the nodes under the tree's root and the
 * mirror rows in the record grids. A typical test writes its feeders with `fiders()`, shows them
 * with `open()`, acts, and reads the result through `rows()`, `root()` and `mirror()`. The
 * database and the forms live for the whole run, so flags and field values left by one test are
 * still there in the next. Tests that depend on such a value set it themselves first.
 */
#include "boards/Fider.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "support/StructureEditorFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

// The structure editor's window and feeder tree driven headless over the
// program's normative base: boxes 901 (no feeders) and 902, whose feeders
// each test writes; the three record grids show box 902 or 901 as their
// windows would.
namespace {

// Both error flags start at 1, so a later 0 shows that something really rewrote them.
const char* kBoards = R"SQL(
DELETE FROM "ElFider";
INSERT INTO "ElBox" ("id", "Name", "isError", "isErrorInFider") VALUES (901, 'ЩР пустой', 1, 1), (902, 'ЩР тест', 1, 1);
)SQL";

}  // namespace

// `QObject` has to stay the first base, as moc requires; the fixture is inherited privately and
// lends its helpers to the slots.
class TestStructureEditor : public QObject, StructureEditorFixture {
    Q_OBJECT

    // Feeders of box 902 as "id:position:type:name".
    void fiders(const QStringList& rows)
    {
        // Empties the table for every box, not just 902, so a test starts with exactly the rows it
        // lists and the next free id depends on them alone.
        exec("DELETE FROM ElFider");
        for (const QString& r : rows) {
            // Each row needs all four parts, and a name may hold neither a colon nor a quote,
            // since it is split on ':' and pasted into the SQL. "40:0:1:Ввод" becomes id 40,
            // BoxParent_index 0, FiderType 1, Name 'Ввод'.
            const QStringList f = r.split(':');
            exec(QStringLiteral("INSERT INTO ElFider (id, Name, FiderType, PoleCount, IsSafeAutomat, BoxParent, "
                                "BoxParent_index) VALUES (%1, '%4', %3, 3, 1, 902, %2)")
                     .arg(f[0], f[1], f[2], f[3]));
        }
    }

private slots:
    // Runs once before all the tests, so `kBoards` is not loaded again between them.
    void initTestCase() { Start(kBoards); }
    void cleanupTestCase() { Stop(); }
    void cleanup()
    {
        // Runs after every test and every data row, also after a failed one, so the next `open()`
        // starts from a hidden window. Script entries still pending fail the test that left them.
        PFider->hide();
        QCOMPARE(script_->Pending(), 0);
    }

    void window()
    {
        QCOMPARE(PFider->Caption(), QString("Структура распределительных устройств"));
        QCOMPARE(PFider->minimumSize(), QSize(250, 250));
        QStringList hints;
        for (QToolButton* b : {PFider->Button3, PFider->ToolButton8, PFider->ToolButton6, PFider->ToolButton7,
                               PFider->ToolButton9, PFider->ToolButton2})
            hints << b->toolTip();
        // The comparison is exact, including the trailing space of the second hint, and follows
        // the button order of the loop above.
        QCOMPARE(hints, QStringList({"Добавить новое устройство", "Добавить копию ", "Удалить устройство",
                                     "Переместить вниз", "Переместить вверх", "Структура щита"}));
        QCOMPARE(PFider->Button1->text(), QString("Сохранить"));
        QCOMPARE(PFider->Button2->text(), QString("Выход"));
        QStringList items;
        for (QAction* a : PFider->PopupMenu1->actions())
            items << a->objectName() + '=' + a->text();
        QCOMPARE(items, QStringList({"N1=Добавить новое устройство", "N2=Добавить копию", "N3=Удалить устройство",
                                     "N4=переместить вниз", "N5=Переместить вверх", "N6=Структура щита"}));
        QCOMPARE(PFider->HostMode, 2);
        // Holds because Qt Test runs slots in declaration order, and the tests that add feeders
        // come later.
        QCOMPARE(PFider->NewFiderIndex, -1);
        // Tree images: the root alone and the root over feeders 1, a feeder 0.
        fiders({"40:0:1:Ввод"});
        // `fiders()` writes straight to the table, so the box is opened again after each call to
        // bring the tree up to date.
        open(902);
        QCOMPARE(PFider->TreeViewFider->ImageIndexOf(root()), 1);
        QCOMPARE(PFider->TreeViewFider->ImageIndexOf(root()->Item(0)), 0);
        QCOMPARE(PFider->TreeViewFider->SelectedIndexOf(root()->Item(0)), 0);
        fiders({});
        open(902);
        QCOMPARE(PFider->TreeViewFider->ImageIndexOf(root()), 1);
    }

    void addToBoardWithoutFiders()
    {
        fiders({});
        open(901);
        QCOMPARE(PFider->TreeViewFider->Count(), 1);
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElFider"), 1);
        // The table was emptied, so the new row gets id 1. Its type and pole count are stored as
        // -1 until they are set.
        QCOMPARE(scalar("SELECT id FROM ElFider WHERE BoxParent = 901 AND BoxParent_index = 0 AND FiderType = -1 "
                        "AND PoleCount = -1"),
                 1);
        QCOMPARE(root()->Count(), 1);
        QVERIFY(root()->Item(0)->Selected());
        QCOMPARE(root()->Item(0)->Text(), QString());
        QCOMPARE(root()->Item(0)->Data<RecDataFider>()->idFiderTable, 1);
        for (TcxVerticalGrid* g : grids())
            QCOMPARE(mirror(g), QStringList({"Фидер  0="}));
        // The button stays disabled while a new feeder is pending, so a second one can't be
        // started with it.
        QVERIFY(!PFider->Button3->isEnabled());
        QVERIFY(PFider->NewFiderPending);
        QCOMPARE(PFider->NewFiderIndex, 0);
    }

    void addTakesTheNextIdAndPosition()
    {
        fiders({"40:0:1:Ввод", "57:1:2:Группа"});
        open(902);
        root()->Item(1)->Select();
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        // The new id is the highest one plus one, 57 + 1 = 58, and the gap between 40 and 57 is
        // not filled. The position follows the last feeder: 1 + 1 = 2.
        QCOMPARE(rows(), QStringList({"40:0", "57:1", "58:2"}));
        for (TcxVerticalGrid* g : grids())
            QCOMPARE(mirror(g), QStringList({"Фидер  0=Ввод", "Фидер  1=Группа", "Фидер  2="}));
    }

    void rootSelectedAddsNothing()
    {
        fiders({"40:0:1:Ввод"});
        open(902);
        // With feeders present, the selected node decides: from the root the click on the button
        // leaves table and tree as they were.
        click(root());
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        QCOMPARE(rows(), QStringList({"40:0"}));
        QCOMPARE(root()->Count(), 1);
        QVERIFY(!PFider->NewFiderPending);
    }

    void pendingFeederDiscardedOnLeaving()
    {
        fiders({"40:0:1:Ввод", "41:1:2:Группа"});
        open(902);
        click(root()->Item(1));
        QTest::mouseClick(PFider->Button3, Qt::LeftButton);
        QCOMPARE(rows(), QStringList({"40:0", "41:1", "42:2"}));
        // Entering the new node itself keeps it.
        click(root()->Item(2));
        QCOMPARE(rows().size(), 3);
        QVERIFY(PFider->NewFiderPending);
        // Entering another feeder deletes exactly the new row, node and mirror rows.
        click(root()->Item(0));
        QCOMPARE(rows(), QStringList({"40:0", "41:1"}));
        QCOMPARE(root()->Count(), 2);
        QVERIFY(root()->Item(0)->Selected());
        for (TcxVerticalGrid* g : grids())
            QCOMPARE(mirror(g), QStringList({"Фидер  0=Ввод", "Фидер  1=Группа"}));
        QVERIFY(!PFider->NewFiderPending);
        QVERIFY(PFider->Button3->isEnabled());
        QCOMPARE(PFider->NewFiderIndex, -1);
        // The remembered name and index now belong to the feeder just entered, not to the
        // discarded one.
        QCOMPARE(PFider->SavedFiderName, QString("Ввод"));
        QCOMPARE(PFider->SelectedFiderIndex, 0);
    }

    void editedNameGivenBack()
    {
        fiders({"40:0:1:Ввод", "41:1:2:Группа"});
        open(902);
        click(root()->Item(1));
        // Only the node's text changes here, the table keeps 'Группа'. `FiderEdited` is set by
        // hand to mark the edit as unsaved, and entering another feeder then restores the old text
        // and clears the flag.
        root()->Item(1)->SetText("Новое имя");  // as the grid's name edit shows it
        PFider->FiderEdited = true;
        click(root()->Item(0));
        QCOMPARE(root()->Item(1)->Text(), QString("Группа"));
        QVERIFY(!PFider->FiderEdited);
    }

    void renumber_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("one gap") << QStringList{"40:0:1:А", "41:2:2:Б", "42:3:2:В"}
                                 << QStringList{"40:0", "41:1", "42:2"};
        // Every gap closes, also below the first row.
        QTest::newRow("gap at the start") << QStringList{"40:2:1:А", "41:3:2:Б"} << QStringList{"40:0", "41:1"};
        // Positions are replaced by their rank: 0, 1, 5 become 0, 1, 2, so feeder 40 stays last
        // with position 2 although it is listed first.
        QTest::newRow("order kept") << QStringList{"40:5:1:А", "41:1:2:Б", "42:0:2:В"}
                                    << QStringList{"40:2", "41:1", "42:0"};
    }
    void renumber()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        fiders(before);
        // `RenumberFiderPositions()` takes no arguments; the owner is given through these two
        // fields, and the window need not be opened.
        FormBase->CurrentId = 902;
        FormBase->CurrentTableName = "ElBox";
        PFider->RenumberFiderPositions();
        QCOMPARE(rows(), after);
    }

    void copyOfOutgoingFeeder()
    {
        fiders({"40:0:1:Ввод", "41:1:2:Группа 7"});
        open(902);
        QStringList list;
        QVERIFY(!PFider->ReadOutgoingFiderFields(MainData->ElFiderTable, list, 40));  // an input
        QVERIFY(list.isEmpty());
        // An id that isn't in the table is refused just like an input, without throwing.
        QVERIFY(!PFider->ReadOutgoingFiderFields(MainData->ElFiderTable, list, 99));
        click(root()->Item(1));
        QVERIFY(PFider->ReadOutgoingFiderFields(MainData->ElFiderTable, list, 41));
        PFider->AppendFiderCopy(MainData->ElFiderTable, list, 902, "ElBox");
        // The name is taken from the table's current record, so this call comes after the append.
        PFider->AddFiderRowToShieldGrids(FormBase->cxVerticalG, ShieldsForm->cxVerticalGrid1,
                                         MainData->ElFiderTable->FieldByName("Name")->AsString(),
                                         AShieldsUnitForm->cxVerticalGrid);
        PFider->AddFiderNode("ElBox", 902);
        QCOMPARE(rows(), QStringList({"40:0", "41:1", "42:2"}));
        // The copy gets its own id and position but keeps the name, type, pole count and automat
        // flag of feeder 41.
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElFider WHERE id = 42 AND Name = 'Группа 7' AND FiderType = 2 AND "
                        "PoleCount = 3 AND IsSafeAutomat = 1"),
                 1);
        QCOMPARE(root()->Count(), 3);
        QCOMPARE(root()->Item(2)->Text(), QString("Группа 7"));
        QVERIFY(root()->Item(2)->Selected());
        QCOMPARE(PFider->NewFiderIndex, 2);
        for (TcxVerticalGrid* g : grids())
            QCOMPARE(mirror(g).last(), QString("Фидер  2=Группа 7"));
        // A copy for a table that owns no feeders is not made.
        list.clear();
        // The read itself succeeds, so the unchanged count of 3 is down to the owner table name
        // passed to the append.
        QVERIFY(PFider->ReadOutgoingFiderFields(MainData->ElFiderTable, list, 41));
        PFider->AppendFiderCopy(MainData->ElFiderTable, list, 902, "EKpy");
        QCOMPARE(scalar("SELECT COUNT(*) FROM ElFider"), 3);
    }

    void deleteRemovesItsMirrorRow()
    {
        fiders({"40:0:1:Ввод", "41:1:2:Группа 1", "42:2:2:Группа 2"});
        open(902);
        click(root()->Item(1));
        FormBase->CurrentId = 902;
        FormBase->CurrentTableName = "ElBox";
        PFider->DeleteSelectedFider(PFider->TreeViewFider, FormBase->cxVerticalG, 41, "ElBox",
                                    AShieldsUnitForm->cxVerticalGrid, ShieldsForm->cxVerticalGrid1);
        // Feeder 42 moves up from position 2 to 1 to close the gap left by 41.
        QCOMPARE(rows(), QStringList({"40:0", "42:1"}));
        QCOMPARE(root()->Count(), 2);
        QCOMPARE(root()->Item(1)->Text(), QString("Группа 2"));
        QVERIFY(PFider->FiderDeleted);
        // These two grids only lose the deleted row; the others keep their captions, hence "Фидер
        // 2" for a feeder now at position 1.
        for (TcxVerticalGrid* g : {ShieldsForm->cxVerticalGrid1, AShieldsUnitForm->cxVerticalGrid})
            QCOMPARE(mirror(g), QStringList({"Фидер  0=Ввод", "Фидер  2=Группа 2"}));
        // FormBase shows its selected record again, positions closed.
        QCOMPARE(mirror(FormBase->cxVerticalG), QStringList({"Фидер  0=Ввод", "Фидер  1=Группа 2"}));
        // The board was checked again: one input, outgoing feeders, no sectional.
        QCOMPARE(scalar("SELECT isError * 10 + isErrorInFider FROM ElBox WHERE id = 902"), 0);
    }

    void failedDeleteLeavesTheBase()
    {
        fiders({"40:0:1:Ввод", "41:1:2:Группа 1", "42:2:2:Группа 2"});
        // The flags are set again because an earlier test may have cleared them, and the check
        // below expects 11.
        exec("UPDATE ElBox SET isError = 1, isErrorInFider = 1 WHERE id = 902");
        open(902);
        click(root()->Item(0));
        // The form keeps this flag between tests, and a successful delete leaves it true.
        PFider->FiderDeleted = false;
        // The renumbering after the row's deletion is refused by the base.
        exec("CREATE TRIGGER refuse BEFORE UPDATE ON ElFider BEGIN SELECT RAISE(ABORT, 'refused'); END");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                                 PFider->DeleteSelectedFider(PFider->TreeViewFider, FormBase->cxVerticalG, 40,
                                                             "ElBox", AShieldsUnitForm->cxVerticalGrid,
                                                             ShieldsForm->cxVerticalGrid1));
        // Dropped before the comparisons, since a failed one returns from the test at once and
        // would leave the trigger in the shared base.
        exec("DROP TRIGGER refuse");
        QCOMPARE(rows(), QStringList({"40:0", "41:1", "42:2"}));
        QCOMPARE(scalar("SELECT isError * 10 + isErrorInFider FROM ElBox WHERE id = 902"), 11);
        // Tree and grids must still show all three feeders, so they may not lose a row before the
        // database work has succeeded.
        QCOMPARE(root()->Count(), 3);
        for (TcxVerticalGrid* g : grids())
            QCOMPARE(mirror(g).size(), 3);
        QVERIFY(!PFider->FiderDeleted);
    }
};

// The moc output is included below because the `Q_OBJECT` class is defined in this source file,
// not in a header.
QTEST_MAIN(TestStructureEditor)
#include "tst_StructureEditor.moc"
