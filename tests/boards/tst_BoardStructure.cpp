#include "support/CatalogueBases.h"

#include <QtTest>

// Board structure queries over real bases made from the template: feeders
// of the box 7 in ElFider (BoxParent, BoxParent_index), switchgear in EKpy
// and EShields.
class TestBoardStructure : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;

    // Feeder rows of box 7 as "position:type", in the project base.
    void projectBox(const QStringList& rows, int board = 7)
    {
        int id = Scalar("SELECT COALESCE(MAX(id), 0) FROM ElFider") + 1;
        for (const QString& r : rows) {
            const QStringList pt = r.split(':');
            bases_->Project(QStringLiteral("INSERT INTO ElFider (id, FiderType, BoxParent, BoxParent_index) "
                                           "VALUES (%1, %2, %3, %4)")
                                .arg(id++).arg(pt[1]).arg(board).arg(pt[0]));
        }
    }
    qint64 Scalar(const QString& sql) { return CatalogueBases::Scalar(ApplicationData->Database1, sql); }
    void choose(int id, const QString& table)
    {
        ShieldsForm->ChosenId = id;
        ShieldsForm->ChosenTableName = table;
    }

private slots:
    void init() { bases_ = std::make_unique<CatalogueBases>(); }
    void cleanup() { bases_.reset(); }

    void columnMapping()
    {
        QCOMPARE(TFormBase::FiderParentField("ElInputBusBoard"), QString("InputBusBoardParent"));
        QCOMPARE(TFormBase::FiderParentIndexField("ElBox"), QString("BoxParent_index"));
        QCOMPARE(TFormBase::FiderParentField("EKpy"), QString());
        QCOMPARE(TFormBase::FiderParentField("elbox"), QString());
        choose(1, "EKpy");
        QCOMPARE(ShieldsForm->FiderParentField(), QString("KpyParent"));
        QCOMPARE(ShieldsForm->FiderParentIndexField(), QString("KpyParent_index"));
    }

    void feederQueries_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("outgoing");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("sectional");
        QTest::addColumn<bool>("secondInput");
        QTest::newRow("inputs between outgoing")
            << QStringList{"0:1", "1:2", "2:1", "3:2", "4:3"} << 5 << 2 << 2 << true << true;
        QTest::newRow("sectional first") << QStringList{"0:3", "1:2"} << 2 << 1 << 0 << true << false;
        // Positions 0, 1, 3: N = 3, so position 3 is never visited while the
        // scans count it; the empty position 2 counts as a feeder before.
        QTest::newRow("gap and a row beyond N")
            << QStringList{"0:1", "1:2", "3:3"} << 3 << 1 << 2 << false << false;
        QTest::newRow("other type counts before") << QStringList{"0:5", "1:3"} << 2 << 0 << 1 << true << false;
        QTest::newRow("no feeders") << QStringList{} << 0 << 0 << 0 << false << false;
    }
    void feederQueries()
    {
        QFETCH(QStringList, rows);
        projectBox(rows);
        projectBox({"0:2", "1:2"}, 8);  // another box's rows count nowhere here
        choose(7, "ElBox");
        QTEST(ShieldsForm->CountShieldFiders(), "count");
        QTEST(ShieldsForm->CountFidersOfType2(), "outgoing");
        QTEST(ShieldsForm->CountFidersBeforeType3(), "before");
        QTEST(ShieldsForm->HasFiderType3(), "sectional");
        QTEST(ShieldsForm->HasInputFiderAt(1), "secondInput");
        QCOMPARE(ShieldsForm->HasInputFiderAt(0), rows.contains("0:1"));
        QCOMPARE(ShieldsForm->ChosenId, 7);
    }

    void switchgearCells()
    {
        // Panels: 0 box 7 (two outgoing, sectional after both: 3 cells),
        // 1 missing, 2 box 8 (no feeders: 1 cell), 3 beyond CountShields.
        projectBox({"0:1", "1:2", "2:2", "3:3"}, 7);
        projectBox({"0:2"}, 9);
        bases_->Project(R"(
            INSERT INTO EKpy (id, Name, CountShields, isSection) VALUES (4, 'КРУ', 3, 1), (5, 'Пустое', 0, 0);
            INSERT INTO EShields (id, Parent_Kpy, IndexShield, idShield, TableNameShield, isSectionShield) VALUES
              (1, 4, 0, 7, 'ElBox', 0), (2, 4, 2, 8, 'ElBox', 1), (3, 4, 3, 9, 'ElBox', 0);
            INSERT INTO ElBox (id, Name) VALUES (7, 'Ящик семь');
        )");
        choose(4, "EKpy");
        QCOMPARE(ShieldsForm->KpyShieldCount(), 3);
        QVERIFY(ShieldsForm->KpyIsSection());
        QCOMPARE(ShieldsForm->KpyCells(), 4);
        QCOMPARE(ShieldsForm->KpyFiderCount(), 4);
        // Before the section panel (at 2): panel 0's two outgoing feeders,
        // then the section panel's 1 (none before its sectional feeder).
        QCOMPARE(ShieldsForm->KpyCellsBeforeSection(), 3);
        QCOMPARE(ShieldsForm->ChosenId, 4);
        QCOMPARE(ShieldsForm->ChosenTableName, QString("EKpy"));

        choose(5, "EKpy");
        QCOMPARE(ShieldsForm->KpyCells(), 0);
        QCOMPARE(ShieldsForm->KpyFiderCount(), 0);
        QCOMPARE(ShieldsForm->KpyCellsBeforeSection(), 0);
        choose(6, "EKpy");
        QCOMPARE(ShieldsForm->KpyShieldCount(), 0);
        QVERIFY(!ShieldsForm->KpyIsSection());

        choose(7, "ElBox");
        QCOMPARE(ShieldsForm->ChosenItemName(), QString("Ящик семь"));
        choose(70, "ElBox");
        QCOMPARE(ShieldsForm->ChosenItemName(), QString());
    }

    void panelCellsRule_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("cells");
        QTest::newRow("sectional after both outgoing") << QStringList{"0:2", "1:2", "2:3"} << 3;
        QTest::newRow("sectional between") << QStringList{"0:2", "1:3", "2:2"} << 2;
        QTest::newRow("only sectional") << QStringList{"0:3"} << 2;
        QTest::newRow("no feeders") << QStringList{} << 1;
    }
    void panelCellsRule()
    {
        QFETCH(QStringList, rows);
        projectBox(rows);
        bases_->Project("INSERT INTO EKpy (id, CountShields) VALUES (1, 1);"
                        "INSERT INTO EShields (id, Parent_Kpy, IndexShield, idShield, TableNameShield) "
                        "VALUES (1, 1, 0, 7, 'ElBox');");
        choose(1, "EKpy");
        QTEST(ShieldsForm->KpyCells(), "cells");
    }

    // FormBase's set reads the normative base and restores its current record.
    void normativeSetAndEditorOperations()
    {
        bases_->Norm(R"(
            INSERT INTO ElFider (id, FiderType, PoleCount, BoxParent, BoxParent_index) VALUES
              (1, 2, 1, 7, 0), (2, 1, 3, 7, 1), (3, 3, 3, 7, 2), (4, 1, 1, 7, 5);
            INSERT INTO EKpy (id, CountShields) VALUES (2, 2);
            INSERT INTO EShields (id, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES
              (1, 2, 0, 7, 'ElBox'), (2, 2, 1, 7, 'ElBox');
        )");
        FormBase->CurrentId = 7;
        FormBase->CurrentTableName = "ElBox";
        QCOMPARE(FormBase->CountFidersOfCurrentShield(), 4);
        QCOMPARE(FormBase->CountFidersOfType1(), 2);
        QCOMPARE(FormBase->CountFidersOfType1Of(MainData->ElFiderTable, "ElBox", 7), 2);
        QCOMPARE(FormBase->CountFidersOfType2Of("ElBox", 7), 1);
        QCOMPARE(FormBase->CountFidersBeforeType3Of("ElBox", 7), 1);
        QVERIFY(FormBase->CurrentShieldHasFiderType3());
        QCOMPARE(FormBase->FiderParentIndexOf("ElBox", 3), 2);
        QCOMPARE(FormBase->FiderParentIndexOf("ElBox", 30), -1);
        QCOMPARE(PFider->GetInputPoleCount(7, "ElBox"), 3);

        FormBase->CurrentId = 2;
        FormBase->CurrentTableName = "EKpy";
        QCOMPARE(FormBase->KpyFiderSlotCount(), 4);  // 2 cells per panel
        QCOMPARE(FormBase->CurrentId, 2);
        QCOMPARE(FormBase->CurrentTableName, QString("EKpy"));

        QVERIFY(PFider->DeleteFirstKpyPanel(2));
        QCOMPARE(CatalogueBases::Scalar(MainData->Database1, "SELECT COUNT(*) FROM EShields"), 1);
        PFider->DeleteShieldFiders(7, "ElBox");
        // Every row of the board goes, the one at position 5 beyond the count too.
        QCOMPARE(CatalogueBases::Scalar(MainData->Database1, "SELECT COUNT(*) FROM ElFider"), 0);
        QVERIFY(!PFider->DeleteFirstKpyPanel(9));
    }
};

QTEST_MAIN(TestBoardStructure)
#include "tst_BoardStructure.moc"
