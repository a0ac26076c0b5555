/*
 * Writes small boards and switchgear into a test base with SQL, runs one rule of PFider or
 * TDrawingShield on them and reads the flags and panel rows back. Short row strings serve both
 * ways: box and kpy turn them into rows, while flags and panels turn stored rows into text that a
 * test compares whole. init makes new bases and empties four tables before a test, and cleanup
 * drops the bases, so tests do not lean on each other's rows. Flags are often stored first with
 * the opposite of the expected value, so that a rule which writes nothing cannot pass there.
 */
#include "boards/Fider.h"
#include "scheme/drawingSh.h"
#include "support/CatalogueBases.h"

#include <QtTest>

// Structure rules of catalogue boards and complete switchgear on small
// normative bases made from the template: feeder rules, panel records,
// composition checks and the panel order check, without windows.
class TestStructureRules : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;

    void norm(const QString& sql) { bases_->Norm(sql); }
    qint64 scalar(const QString& sql) { return CatalogueBases::Scalar(MainData->Database1, sql); }
    // Feeders of box `board` as "position:type[:d]" (d: the feeder has a breaker).
    void box(int board, const QStringList& rows, bool isError = true, bool isErrorInFider = true)
    {
        norm(QStringLiteral("INSERT INTO ElBox (id, Name, isError, isErrorInFider) VALUES (%1, 'Щ%1', %2, %3)")
                 .arg(board).arg(int(isError)).arg(int(isErrorInFider)));
        // Ids run on from the largest one stored, and COALESCE turns the NULL of an empty table
        // into 0. Two boards of two feeders each therefore get ids 1, 2 and 3, 4. Ids also follow
        // the order of the list, which lets a test find the first row as MIN(id).
        int id = int(scalar("SELECT COALESCE(MAX(id), 0) FROM ElFider")) + 1;
        for (const QString& r : rows) {
            const QStringList f = r.split(':');
            // The third part counts by being there, whatever its text: "0:1:d" splits into three
            // parts and stores IsSafeAutomat 1, while "0:1" stores 0. An entry needs at least the
            // position and the type, since f[0] and f[1] are both read.
            norm(QStringLiteral("INSERT INTO ElFider (id, Name, FiderType, IsSafeAutomat, BoxParent, BoxParent_index) "
                                "VALUES (%1, 'Ф%1', %2, %3, %4, %5)")
                     .arg(id++).arg(f[1]).arg(f.size() > 2 ? 1 : 0).arg(board).arg(f[0]));
        }
    }
    QString flags(int board)
    {
        return QStringLiteral("%1/%2")
            .arg(scalar(QStringLiteral("SELECT isError FROM ElBox WHERE id = %1").arg(board)))
            .arg(scalar(QStringLiteral("SELECT isErrorInFider FROM ElBox WHERE id = %1").arg(board)));
    }
    // A switchgear with panels "board:purpose:input[:s]" at positions 0, 1, …
    // (s: marked isSectionShield); boards are boxes.
    void kpy(int id, const QStringList& panels, bool isSection, int countIn, bool isError = false)
    {
        norm(QStringLiteral("INSERT INTO EKpy (id, Name, CountShields, CountInShield, isSection, isError) "
                            "VALUES (%1, 'КРУ %1', %2, %3, %4, %5)")
                 .arg(id).arg(panels.size()).arg(countIn).arg(int(isSection)).arg(int(isError)));
        int pid = int(scalar("SELECT COALESCE(MAX(id), 0) FROM EShields")) + 1;
        for (int i = 0; i < panels.size(); ++i) {
            const QStringList f = panels[i].split(':');
            // IndexShield is the place in the list, counted from 0, and panels sorts by it. The
            // input number is written as -1 for a panel that has none: "8:0:-1" is board 8 with
            // purpose 0. A fourth part sets the section mark.
            norm(QStringLiteral("INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, idShield, "
                                "TableNameShield, PurposeShield, IndexInShield, isSectionShield) "
                                "VALUES (%1, 'П', %2, %3, %4, 'ElBox', %5, %6, %7)")
                     .arg(pid++).arg(id).arg(i).arg(f[0]).arg(f[1]).arg(f[2]).arg(f.size() > 3 ? 1 : 0));
        }
    }
    qint64 kpyField(int id, const char* field)
    {
        return scalar(QStringLiteral("SELECT %1 FROM EKpy WHERE id = %2").arg(field).arg(id));
    }
    // Panels of a switchgear as "board:purpose:input:section" in position order.
    QStringList panels(int id)
    {
        QStringList list;
        TSqlStatement q(MainData->Database1->Handle(),
                        QStringLiteral("SELECT idShield, PurposeShield, IndexInShield, isSectionShield FROM EShields "
                                       "WHERE Parent_Kpy = %1 ORDER BY IndexShield")
                            .arg(id),
                        QStringLiteral("Тест."));
        // The mark comes back as a number, not as the letter kpy takes: a panel given as
        // "7:2:-1:s" reads "7:2:-1:1", and one without the letter ends in 0.
        while (q.Step())
            list << QStringLiteral("%1:%2:%3:%4")
                        .arg(q.ColumnInt64(0)).arg(q.ColumnInt64(1)).arg(q.ColumnInt64(2)).arg(q.ColumnInt64(3));
        return list;
    }

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        // Rows of the template would upset the tests, which use fixed small ids for boards and
        // switchgear and take MIN(id) over the whole ElFider table.
        norm("DELETE FROM ElFider; DELETE FROM ElBox; DELETE FROM EKpy; DELETE FROM EShields;");
    }
    // Dropping the bases here leaves bases_ empty for the next init. Without it make_unique would
    // build the new bases while the old ones were still there, because the assignment frees the
    // old object last.
    void cleanup() { bases_.reset(); }

    // --- Board feeder rules ---
    void feederRules_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("changedFider");  // CheckChangedFider on the first row, else CheckFiderErrors
        QTest::addColumn<QString>("before");     // isError/isErrorInFider
        QTest::addColumn<QString>("after");
        QTest::newRow("one input, two outgoing") << QStringList{"0:1", "1:2", "2:2"} << false << "1/1" << "0/0";
        QTest::newRow("no outgoing: isErrorInFider kept") << QStringList{"0:1"} << false << "0/0" << "1/0";
        QTest::newRow("two inputs, no sectional") << QStringList{"0:1", "1:1", "2:2"} << false << "0/0" << "1/1";
        // These are the feeders of the case above, yet the result differs because the check starts
        // from a changed feeder. With a breaker on that feeder both flags are cleared; without
        // one, in the next case, isError alone is set.
        QTest::newRow("two inputs, changed feeder with a device")
            << QStringList{"0:1:d", "1:1", "2:2"} << true << "1/1" << "0/0";
        QTest::newRow("changed feeder without a device")
            << QStringList{"0:1", "1:1", "2:2"} << true << "0/0" << "1/0";
        QTest::newRow("no input") << QStringList{"0:2"} << false << "1/0" << "0/1";
        // The sectional feeder at position 3 has outgoing feeders on both sides, at 2 and at 4.
        // The next three cases break this by moving it last, moving it first or leaving it one
        // outgoing feeder, and isError reports each.
        QTest::newRow("in in out sec out")
            << QStringList{"0:1", "1:1", "2:2", "3:3", "4:2"} << false << "1/1" << "0/0";
        QTest::newRow("sectional moved last")
            << QStringList{"0:1", "1:1", "2:2", "3:2", "4:3"} << false << "0/0" << "1/0";
        QTest::newRow("sectional first") << QStringList{"0:3", "1:2", "2:2"} << false << "0/0" << "1/0";
        QTest::newRow("sectional, one outgoing")
            << QStringList{"0:1", "1:1", "2:3", "3:2"} << false << "0/0" << "1/0";
        QTest::newRow("sectional, three inputs")
            << QStringList{"0:1", "1:1", "2:2", "3:3", "4:2", "5:1"} << false << "1/0" << "0/1";
        QTest::newRow("sectional, inputs counted, changed feeder")
            << QStringList{"0:2:d", "1:1", "2:3", "3:2", "4:1"} << true << "1/1" << "0/0";
    }
    void feederRules()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, changedFider);
        QFETCH(QString, before);
        QFETCH(QString, after);
        box(5, rows, before.startsWith('1'), before.endsWith('1'));
        if (changedFider)
            PFider->CheckChangedFider(int(scalar("SELECT MIN(id) FROM ElFider")));
        else
            PFider->CheckFiderErrors(5, "ElBox");
        QCOMPARE(flags(5), after);
    }

    void unknownBoardTablesChangeNothing()
    {
        QVERIFY(PFider->GetPartTable("ElBox") == MainData->EBox);
        QVERIFY(PFider->GetPartTable("ElStandartDistrBoard") == MainData->EStandartDistBoard);
        QVERIFY(!PFider->GetPartTable("EKpy"));
        QVERIFY(!PFider->GetPartTable("elbox"));
        // box stores both flags as 1 by default. Were either call below to run its check, a flag
        // it cleared would show in the comparison.
        box(5, {"0:1", "1:2"});
        PFider->CheckFiderErrors(5, "EKpy");
        PFider->CheckFiderErrors(5, "ElBox; DROP TABLE ElBox");
        QCOMPARE(flags(5), QString("1/1"));
        // A feeder row no board owns.
        norm("INSERT INTO ElFider (id, FiderType, IsSafeAutomat) VALUES (99, 2, 1)");
        // Feeder 99 exists without a BoxParent and feeder 12345 does not exist; both calls must
        // end without touching board 5.
        PFider->CheckChangedFider(99);
        PFider->CheckChangedFider(12345);
        QCOMPARE(flags(5), QString("1/1"));
    }

    // --- Panel records ---
    void fiderOwner()
    {
        norm("INSERT INTO ElFider (id, CasingParent, InputBusBoardParent) VALUES (1, 4, 9), (2, 0, 0)");
        TTable* f = MainData->ElFiderTable;
        f->OpenIfClosed();
        f->SetIndexFieldNames("id");
        int owner = -1;
        QString table = "unchanged";
        QVERIFY(f->FindKey({1}));
        PFider->GetFiderOwner(owner, table);
        QCOMPARE(owner, 4);
        QCOMPARE(table, QString("ElCasing"));
        QVERIFY(f->FindKey({2}));
        // table is reset because it holds "ElCasing" by now. owner still holds 4, so the 0
        // expected next has to be written by the call, while the table name is left alone.
        table = "unchanged";
        PFider->GetFiderOwner(owner, table);
        QCOMPARE(owner, 0);
        QCOMPARE(table, QString("unchanged"));
    }

    void membershipQueries()
    {
        box(5, {"0:1", "1:2"});
        box(6, {"0:1", "1:2"});
        const int fider5 = int(scalar("SELECT MIN(id) FROM ElFider WHERE BoxParent = 5"));
        const int fider6 = int(scalar("SELECT MIN(id) FROM ElFider WHERE BoxParent = 6"));
        QString name = "untouched";
        QVERIFY(!PFider->ShieldInSectionedKpy(fider5, name));  // no switchgear at all
        QCOMPARE(name, QString("untouched"));
        // Board 5 stands at two places here, once as input 0 and once as a plain panel, and board
        // 6 at one. This difference decides the answers below, as the switchgear has no sections.
        kpy(1, {"5:1:0", "5:0:-1", "6:0:-1"}, false, 1);
        QVERIFY(PFider->ShieldInSectionedKpy(fider5, name));  // twice in one without sections
        QCOMPARE(name, QString("КРУ 1"));
        QVERIFY(!PFider->ShieldInSectionedKpy(fider6, name));  // once
        QVERIFY(PFider->ShieldIsKpyInput(fider5, name));
        QVERIFY(PFider->ShieldIsFirstKpyInput(fider5, name));
        QVERIFY(!PFider->ShieldIsKpyInput(fider6, name));
        // Sectioned with CountInShield 0: passed over by the input query.
        kpy(2, {"6:1:0", "5:2:-1:s", "6:1:1"}, true, 0);
        name.clear();
        QVERIFY(!PFider->ShieldIsKpyInput(fider6, name));
        QVERIFY(PFider->ShieldIsFirstKpyInput(fider6, name));
        QCOMPARE(name, QString("КРУ 2"));
        QVERIFY(PFider->ShieldInSectionedKpy(fider6, name));
        QVERIFY(!PFider->ShieldIsKpyInput(12345, name));
    }

    void repairAfterSectionPanelRemoved()
    {
        box(5, {"0:1", "1:2"});        // valid input panel board
        box(6, {"0:1", "1:2"});
        box(7, {"0:2", "1:3", "2:2"}); // the sectional board
        kpy(1, {"5:1:0", "7:2:-1:s", "6:1:1"}, true, 2, false);
        // Taking out the sectional board 7 also undoes what depended on it: isSection falls to 0,
        // the inputs go from 2 to 1, and board 6 turns from input 1 into a plain panel with
        // purpose 0 and number -1. Board 5 keeps input 0, so isError stays 0.
        PFider->RemoveShieldFromKpys(7, "ElBox");
        QCOMPARE(kpyField(1, "isSection"), 0);
        QCOMPARE(kpyField(1, "CountInShield"), 1);
        QCOMPARE(kpyField(1, "CountShields"), 2);
        QCOMPARE(kpyField(1, "isError"), 0);
        QCOMPARE(panels(1), QStringList({"5:1:0:0", "6:0:-1:0"}));
    }

    void repairKeepsOneFirstInput()
    {
        // Fault guarded: the repair gave the second input number 0 while the
        // invalid first input kept it (two panels numbered 0).
        box(5, {"0:2"});               // input panel whose board has no input feeder
        box(6, {"0:1", "1:2"});
        box(7, {"0:2", "1:3", "2:2"});
        kpy(1, {"5:1:0", "7:2:-1:s", "6:1:1"}, true, 2, false);
        PFider->RepairKpyInputs();
        QCOMPARE(kpyField(1, "CountInShield"), 1);
        QCOMPARE(kpyField(1, "isError"), 1);
        // Board 5 has no input feeder and falls to purpose 0 and number -1; board 6 moves up from
        // number 1 to 0. One input is left beside the section panel, and isError goes from 0 to 1.
        QCOMPARE(panels(1), QStringList({"5:0:-1:0", "7:2:-1:1", "6:1:0:0"}));
    }

    void deleteKpyPanels()
    {
        kpy(1, {"5:1:0", "6:0:-1", "7:0:-1"}, false, 1);
        kpy(2, {}, false, 0);
        // True means that rows were deleted: switchgear 2 has no panels and switchgear 3 does not
        // exist, and both give false.
        QVERIFY(PFider->DeleteKpyPanels(1));
        QCOMPARE(scalar("SELECT COUNT(*) FROM EShields WHERE Parent_Kpy = 1"), 0);
        QVERIFY(!PFider->DeleteKpyPanels(2));
        QVERIFY(!PFider->DeleteKpyPanels(3));
    }

    void applyFiderType()
    {
        box(5, {"0:1", "1:3"});
        kpy(1, {"5:1:0", "6:0:-1"}, false, 1);
        const int fider = int(scalar("SELECT id FROM ElFider WHERE FiderType = 3"));
        PFider->ApplyFiderTypeToKpys(fider, 2, 0);  // no change of value
        QCOMPARE(kpyField(1, "isSection"), 0);
        QCOMPARE(panels(1), QStringList({"5:1:0:0", "6:0:-1:0"}));
        PFider->ApplyFiderTypeToKpys(fider, 3, 0);
        QCOMPARE(kpyField(1, "isSection"), 1);
        QCOMPARE(panels(1), QStringList({"5:2:0:1", "6:0:-1:0"}));
        // The three calls build on each other, and the way back does not restore the start: the
        // panel of board 5 goes from purpose 1 to 2 and then to 0, while its input number stays 0.
        PFider->ApplyFiderTypeToKpys(fider, 2, 1);
        QCOMPARE(kpyField(1, "isSection"), 0);
        QCOMPARE(panels(1), QStringList({"5:0:0:0", "6:0:-1:0"}));
    }

    // --- Composition checks ---
    void sectionsMarked()
    {
        box(5, {"0:1", "1:2"});
        box(6, {"0:2", "1:3", "2:2"});
        box(7, {"0:1", "1:2"});
        kpy(1, {"5:1:0", "6:0:-1", "7:1:1"}, false, 2, true);
        PFider->CheckKpySections();
        QCOMPARE(panels(1), QStringList({"5:1:0:0", "6:0:-1:1", "7:1:1:0"}));
        QCOMPARE(kpyField(1, "isSection"), 1);
        QCOMPARE(kpyField(1, "isError"), 0);  // inputs on both sides
    }

    void sectionErrorFlag_data()
    {
        QTest::addColumn<QStringList>("sectionBoard");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<int>("isError");
        QTest::newRow("input, section, input") << QStringList{"0:2", "1:3", "2:2"}
                                               << QStringList{"5:1:0", "6:2:-1:s", "7:1:1"} << 0;
        QTest::newRow("both inputs left") << QStringList{"0:2", "1:3", "2:2"}
                                          << QStringList{"5:1:0", "7:1:1", "6:2:-1:s"} << 1;
        // Board 6 brings one input feeder of its own here, so a single input panel is enough, but
        // it has to stand right of the section panel: on the left, in the next case, it is an
        // error.
        QTest::newRow("one input feeder, input 0 right")
            << QStringList{"0:1", "1:2", "2:3", "3:2"} << QStringList{"6:2:-1:s", "5:1:0"} << 0;
        QTest::newRow("one input feeder, input 0 left")
            << QStringList{"0:1", "1:2", "2:3", "3:2"} << QStringList{"5:1:0", "6:2:-1:s"} << 1;
        QTest::newRow("two input feeders, no input panels")
            << QStringList{"0:1", "1:1", "2:2", "3:3", "4:2"} << QStringList{"5:0:-1", "6:2:-1:s"} << 0;
        QTest::newRow("no section panel, an input panel") << QStringList{"0:2"}
                                                          << QStringList{"5:1:0", "6:0:-1"} << 0;
        QTest::newRow("no section panel, no input panel") << QStringList{"0:2"}
                                                          << QStringList{"5:0:-1", "6:0:-1"} << 1;
    }
    void sectionErrorFlag()
    {
        QFETCH(QStringList, sectionBoard);
        QFETCH(QStringList, panels);
        QFETCH(int, isError);
        box(5, {"0:1", "1:2"});
        box(6, sectionBoard);
        box(7, {"0:1", "1:2"});
        // isError is stored as the opposite of what is expected, so the check has to write it in
        // both directions. The local panels hides the helper of that name in this method.
        kpy(1, panels, true, 2, !isError);
        PFider->CheckKpySections();
        QCOMPARE(kpyField(1, "isError"), isError);
    }

    void shieldStructure()
    {
        box(5, {"0:1", "1:2"});
        box(6, {"0:2", "1:2"});  // lost its sectional feeder
        box(7, {"0:1", "1:2"});
        // Sectioned, but no panel marked: left as it is.
        kpy(1, {"5:1:0", "6:2:-1", "7:1:1"}, true, 2, false);
        kpy(2, {"5:1:0", "6:2:-1:s", "7:1:1"}, true, 2, false);
        PFider->CheckShieldStructure();
        QCOMPARE(kpyField(1, "isSection"), 1);
        QCOMPARE(kpyField(1, "CountInShield"), 2);
        QCOMPARE(panels(1), QStringList({"5:1:0:0", "6:2:-1:0", "7:1:1:0"}));
        // The marked one loses its sections, keeps input 0, isError unchanged.
        QCOMPARE(kpyField(2, "isSection"), 0);
        QCOMPARE(kpyField(2, "CountInShield"), 1);
        QCOMPARE(kpyField(2, "isError"), 0);
        // Losing the sections takes the second input with it: board 7 goes from input 1 to number
        // -1, and the count of inputs from 2 to 1.
        QCOMPARE(panels(2), QStringList({"5:1:0:0", "6:0:-1:0", "7:0:-1:0"}));
    }

    // --- Panel order check ---
    void panelOrder_data()
    {
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QString>("message");
        const QString none;
        QTest::newRow("section in the middle") << QStringList{"5:1:0", "6:2:-1:s", "7:1:1"} << none;
        QTest::newRow("section first") << QStringList{"6:2:-1:s", "5:1:0", "7:1:1"}
                                       << "Не правильное расположение РУ с секционным выключателем";
        QTest::newRow("section last") << QStringList{"5:1:0", "7:1:1", "6:2:-1:s"}
                                      << "Не правильное расположение РУ с секционным выключателем";
        // Panel 8 at the end keeps the section panel from being last, so the fault met is that
        // both inputs stand left of it.
        QTest::newRow("inputs on one side") << QStringList{"5:1:0", "7:1:1", "6:2:-1:s", "8:0:-1"}
                                            << "Не правильное расположение РУ с вводным выключателем";
        QTest::newRow("one input panel")
            << QStringList{"5:1:0", "6:2:-1:s", "8:0:-1"}
            << "В комплектном распределительном устройстве с секционным выключателем должны быть две вводные панели";
        QTest::newRow("no input panel") << QStringList{"5:0:-1", "8:0:-1"}
                                        << "В комплектном распределительном устройстве должна быть вводная панель";
        // PurposeShield 2 without the mark is no section panel: the same
        // answer as the composition check gives.
        QTest::newRow("purpose 2 unmarked, inputs") << QStringList{"6:2:-1", "5:1:0", "7:1:1"} << none;
    }
    void panelOrder()
    {
        QFETCH(QStringList, panels);
        QFETCH(QString, message);
        box(5, {"0:1", "1:2"});
        box(6, {"0:2", "1:3", "2:2"});
        box(7, {"0:1", "1:2"});
        box(8, {"0:2"});
        kpy(1, panels, true, 2, message.isEmpty());
        if (!message.isEmpty())
            bases_->Dialog().Answer(mrOk);
        TDrawingShield drawing;
        // CheckKpyShields returns true when the order is wrong, and it also stores the result in
        // isError.
        QCOMPARE(drawing.CheckKpyShields(1), !message.isEmpty());
        QCOMPARE(kpyField(1, "isError"), message.isEmpty() ? 0 : 1);
        if (message.isEmpty()) {
            QVERIFY(bases_->Dialog().Asked().isEmpty());
        } else {
            QCOMPARE(bases_->Dialog().Asked().size(), 1);
            const Dialogs::Request& r = bases_->Dialog().Asked().first();
            QCOMPARE(r.text, message);
            QCOMPARE(r.caption, QString("Ошибка"));
            QCOMPARE(r.icon, Dialogs::mtError);
            QCOMPARE(r.buttons, Dialogs::mbOK);
        }
        QCOMPARE(FormBase->CurrentId, 1);
        QCOMPARE(FormBase->CurrentTableName, QString("EKpy"));
    }

    void onePanelNeverMarked()
    {
        // One plain panel is accepted although two of them, in panelOrder, are refused for want of
        // an input. Switchgear 77 does not exist and gives false too.
        kpy(1, {"5:0:-1"}, false, 0, false);
        TDrawingShield drawing;
        QVERIFY(!drawing.CheckKpyShields(1));
        QVERIFY(!drawing.CheckKpyShields(77));
        QCOMPARE(kpyField(1, "isError"), 0);
        QVERIFY(bases_->Dialog().Asked().isEmpty());
    }
};

QTEST_MAIN(TestStructureRules)
#include "tst_StructureRules.moc"
