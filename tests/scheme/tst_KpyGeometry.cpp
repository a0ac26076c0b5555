#include "scheme/drawingSh.h"
#include "platform/Canvas.h"
#include "support/CatalogueBases.h"

#include <QtTest>

// Cell geometry of complete switchgear, read the same from either base, and
// the structure editor's feeder queries.
//
// Boards (ElBox) as "position:type": 7 section panel o 0, b 0; 8 section
// panel o 2, b 2; 9 section panel o 5, b 2; 10 line or input panel with two
// outgoing feeders; 11 input only.
// Switchgear 1 (sectioned): 10 input 0 | 11 | 8 section | 10 input 1.
// Switchgear 2: 10 | 11, no section panel, no input panel.
// Switchgear 3: panels 0 and 2 (board 10) of three, panel 1 missing.
// Switchgear 4: panel 0 of two, the last panel missing.
// Switchgear 5 (sectioned, no input panel): 10 | 8 section | 10.
class TestKpyGeometry : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;
    TDrawingShield* drawing_ = nullptr;

    static QString Fixture()
    {
        QString sql;
        int id = 1;
        const QList<QPair<int, QStringList>> boards = {
            {7, {"0:1", "1:3"}},
            {8, {"0:1", "1:2", "2:2", "3:3"}},
            {9, {"0:2", "1:2", "2:3", "3:2", "4:2", "5:2"}},
            {10, {"0:1", "1:2", "2:2"}},
            {11, {"0:1"}},
        };
        for (const auto& [board, rows] : boards)
            for (const QString& r : rows) {
                const QStringList pt = r.split(':');
                sql += QStringLiteral("INSERT INTO ElFider (id, FiderType, PoleCount, BoxParent, BoxParent_index) "
                                      "VALUES (%1, %2, 3, %3, %4);")
                           .arg(id++).arg(pt[1]).arg(board).arg(pt[0]);
            }
        sql += R"(
            INSERT INTO EKpy (id, Name, CountShields, CountInShield, isSection) VALUES
              (1, 'КРУ', 4, 2, 1), (2, 'Без секции', 2, 0, 0), (3, 'С пропуском', 3, 0, 0), (4, 'Без последней', 2, 0, 0),
              (5, 'Секционное', 3, 0, 1);
            INSERT INTO EShields (id, Parent_Kpy, IndexShield, IndexInShield, isSectionShield, idShield, TableNameShield)
            VALUES (1, 1, 0, 0, 0, 10, 'ElBox'), (2, 1, 1, -1, 0, 11, 'ElBox'), (3, 1, 2, -1, 1, 8, 'ElBox'),
                   (4, 1, 3, 1, 0, 10, 'ElBox'),
                   (5, 2, 0, -1, 0, 10, 'ElBox'), (6, 2, 1, -1, 0, 11, 'ElBox'),
                   (7, 3, 0, -1, 0, 10, 'ElBox'), (8, 3, 2, -1, 0, 10, 'ElBox'),
                   (9, 4, 0, -1, 0, 10, 'ElBox'),
                   (10, 5, 0, -1, 0, 10, 'ElBox'), (11, 5, 1, -1, 1, 8, 'ElBox'), (12, 5, 2, -1, 0, 10, 'ElBox');
        )";
        return sql;
    }
    TTable* Shields(bool projectBase) { return projectBase ? ApplicationData->EShieldsTable : MainData->EShieldsTable; }

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        drawing_ = new TDrawingShield;
        bases_->Project(Fixture());
        bases_->Norm(Fixture());
    }
    void cleanup()
    {
        delete drawing_;
        drawing_ = nullptr;
        bases_.reset();
    }

    void sectionPanelCells_data()
    {
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("cells");
        QTest::newRow("o 0") << 7 << 2;
        QTest::newRow("o 2, b 2") << 8 << 3;
        QTest::newRow("o 5, b 2") << 9 << 5;
    }
    void sectionPanelCells()
    {
        QFETCH(int, board);
        ShieldsForm->ChosenId = board;
        ShieldsForm->ChosenTableName = "ElBox";
        QTEST(drawing_->ShieldCells(true), "cells");
        FormBase->CurrentId = board;
        FormBase->CurrentTableName = "ElBox";
        QTEST(drawing_->ShieldCells(false), "cells");
    }

    void panelOffsets_data()
    {
        QTest::addColumn<bool>("projectBase");
        QTest::newRow("project base") << true;
        QTest::newRow("normative base") << false;
    }
    void panelOffsets()
    {
        QFETCH(bool, projectBase);
        TTable* t = Shields(projectBase);
        QCOMPARE(drawing_->KpyShieldIndexAt(t, 1, 0, 0), 0);
        QCOMPARE(drawing_->KpyShieldIndexAt(t, 1, 0, 1), 3);
        QCOMPARE(drawing_->KpyShieldIndexAt(t, 1, 0, 2), -1);
        QCOMPARE(drawing_->SectionKpyShieldIndex(t, 1), 2);
        // 2 + 1 + (3 + gap) + 2.
        QCOMPARE(drawing_->KpyShieldsCells(t, 1, projectBase, 4), 9);
        QCOMPARE(drawing_->KpyShieldsCellsByFiders(t, 1, projectBase, 4), 9);
        QCOMPARE(drawing_->KpyShieldsCells(t, 1, projectBase, 0), 0);
        QCOMPARE(drawing_->InputKpyShieldOffset(t, 1, projectBase, 0), 0);
        QCOMPARE(drawing_->InputKpyShieldOffset(t, 1, projectBase, 1), 7);
        QCOMPARE(drawing_->InputKpyShieldOffset(t, 1, projectBase, 5), 0);
        QCOMPARE(drawing_->SectionKpyShieldOffset(t, 1, projectBase), 3);
        QCOMPARE(drawing_->SectionKpyShieldCells(t, 1, projectBase), 3);
        QCOMPARE(drawing_->SectionKpyShieldEnd(t, 1, projectBase), 6);
        // Total 8 cells without the gap, the last panel's 2 off, the gap on.
        QCOMPARE(drawing_->LastKpyShieldOffset(t, 1, projectBase), 7);
        QCOMPARE(projectBase ? ShieldsForm->ChosenId : FormBase->CurrentId, 10);

        // Without section panel.
        QCOMPARE(drawing_->KpyShieldIndexAt(t, 2, 0, 0), -1);
        QCOMPARE(drawing_->SectionKpyShieldIndex(t, 2), -1);
        QCOMPARE(drawing_->SectionKpyShieldOffset(t, 2, projectBase), 0);
        QCOMPARE(drawing_->SectionKpyShieldCells(t, 2, projectBase), 0);
        QCOMPARE(drawing_->SectionKpyShieldEnd(t, 2, projectBase), 0);
        QCOMPARE(drawing_->LastKpyShieldOffset(t, 2, projectBase), 2);

        // A missing panel adds no cells; a missing last panel counts none.
        QCOMPARE(drawing_->KpyShieldsCells(t, 3, projectBase, 3), 4);
        QCOMPARE(drawing_->KpyShieldsCellsByFiders(t, 3, projectBase, 3), 4);
        QCOMPARE(drawing_->LastKpyShieldOffset(t, 3, projectBase), 2);
        QCOMPARE(drawing_->LastKpyShieldOffset(t, 4, projectBase), 2);
    }

    void sectionInputOffset()
    {
        TTable* t = ApplicationData->EShieldsTable;
        // Cells before the gap: 2 + 0 outgoing of the panels before, b = 2
        // of the section panel; the section panel has r = b = 2.
        QCOMPARE(drawing_->SectionInputOffset(t, 1, 0), 2);
        QCOMPARE(drawing_->SectionInputOffset(t, 1, 1), 5);
        QCOMPARE(ShieldsForm->ChosenId, 1);
        QCOMPARE(ShieldsForm->ChosenTableName, QString("EKpy"));
        QCOMPARE(drawing_->SectionInputOffset(t, 2, 0), 0);
        QCOMPARE(drawing_->SectionInputOffset(t, 2, 1), 2);
    }

    // Without section and without input panel: one line half a step above
    // the bars from x0 - s/5 to xLast + s/5, drawn 2 px wide.
    void blockWithoutInputPanel()
    {
        TPicture picture(1000, 1000);
        TCanvas canvas(&picture);
        drawing_->DrawShieldBlock(ApplicationData->Table1, ApplicationData->EShieldsTable, true, 100, 400, 100, 2,
                                  &canvas, ApplicationData->Database1);
        QCOMPARE(picture.Items().size(), 1);
        QCOMPARE(picture.Items()[0].Points, (QVector<QPoint>{QPoint(130, 350), QPoint(370, 350)}));
        QCOMPARE(picture.Items()[0].Pen.Width, 2);
        QCOMPARE(canvas.Pen.Width, 1);
        // A switchgear id not in the table draws nothing.
        drawing_->DrawShieldBlock(ApplicationData->Table1, ApplicationData->EShieldsTable, true, 100, 400, 100, 77,
                                  &canvas, ApplicationData->Database1);
        QCOMPARE(picture.Items().size(), 1);
    }

    // A sectioned switchgear without input panels: section 1 enters at the
    // section panel's start, section 2 at its end. x0 = 250; the section
    // panel spans cells 2 … 5 (x 450 … 750); labels 5 px right of those,
    // from y − 120 upwards; leads half a step high, 20 px outside the panel.
    void sectionedBlockWithoutInputPanels()
    {
        TPicture picture(1500, 1000);
        TCanvas canvas(&picture);
        drawing_->DrawSectionedShieldBlock(ApplicationData->Table1, ApplicationData->EShieldsTable, true, 100, 500,
                                           200, 5, &canvas, ApplicationData->Database1);
        QMap<QPair<int, int>, QString> texts;
        QList<QVector<QPoint>> lines;
        for (const TDrawItem& item : picture.Items()) {
            if (item.Kind == TDrawKind::dkText)
                texts.insert({item.Points.value(0).x(), item.Points.value(0).y()}, item.Text);
            else if (item.Kind == TDrawKind::dkLine)
                lines.append(item.Points);
        }
        QCOMPARE(texts.value({455, 380}), QStringLiteral("  Секционное"));
        QCOMPARE(texts.value({455, 368}), QStringLiteral("(Секция № 1)Iр  A"));
        QCOMPARE(texts.value({755, 380}), QStringLiteral("  Секционное"));
        QCOMPARE(texts.value({755, 368}), QStringLiteral("(Секция № 2)Iр  A"));
        QVERIFY(lines.contains(QVector<QPoint>({QPoint(430, 450), QPoint(430, 500)})));
        QVERIFY(lines.contains(QVector<QPoint>({QPoint(430, 450), QPoint(250, 450)})));
        QVERIFY(lines.contains(QVector<QPoint>({QPoint(770, 450), QPoint(770, 500)})));
        QCOMPARE(canvas.Pen.Width, 1);
    }

    void fiderQueries()
    {
        bases_->Norm("INSERT INTO ElFider (id, FiderType, PoleCount, BoxParent, BoxParent_index) VALUES "
                     "(101, 2, 1, 20, 0), (102, 2, 1, 20, 1), (103, 2, 1, 20, 2), (104, 1, 3, 20, 3);");
        FormBase->CurrentId = 20;
        FormBase->CurrentTableName = "ElBox";
        QVERIFY(PFider->HasInputFiderAt(0));
        QCOMPARE(MainData->ElFiderTable->FieldByName("id")->AsInteger(), 104);
        QVERIFY(!PFider->HasInputFiderAt(1));
        QCOMPARE(PFider->GetFiderPoleCount(3, true), 3);
        QCOMPARE(PFider->GetFiderPoleCount(4, true), 0);

        // Board 10 of the project base: input at 0, outgoing at 1 and 2.
        ShieldsForm->ChosenId = 10;
        ShieldsForm->ChosenTableName = "ElBox";
        QCOMPARE(PFider->GetFiderPoleCount(1, false), 3);
        QCOMPARE(PFider->GetFiderPoleCount(3, false), 0);
        const int fiderId = PFider->GetChosenShieldFiderId(2);
        QCOMPARE(CatalogueBases::Scalar(ApplicationData->Database1,
                                        "SELECT BoxParent_index FROM ElFider WHERE id = " + QString::number(fiderId)),
                 2);
        QCOMPARE(PFider->GetChosenShieldFiderId(3), 0);
        QVERIFY(!PFider->ChosenShieldHasTwoInputs());
        bases_->Project("INSERT INTO ElFider (id, FiderType, BoxParent, BoxParent_index) VALUES "
                        "(201, 1, 30, 0), (202, 1, 30, 1), (203, 1, 31, 0), (204, 1, 31, 2), (205, 2, 31, 3);");
        ShieldsForm->ChosenId = 30;
        QVERIFY(PFider->ChosenShieldHasTwoInputs());
        ShieldsForm->ChosenId = 31;  // a gap at position 1 answers false
        QVERIFY(!PFider->ChosenShieldHasTwoInputs());

        bases_->Project("UPDATE ElFider SET ConnectionToPhase = 2 WHERE id = 205;");
        QCOMPARE(PFider->GetConnectionToPhase(ApplicationData->ElFiderTable, 205), 2);
        QCOMPARE(PFider->GetConnectionToPhase(ApplicationData->ElFiderTable, 999), 0);
    }
};

QTEST_MAIN(TestKpyGeometry)
#include "tst_KpyGeometry.moc"
