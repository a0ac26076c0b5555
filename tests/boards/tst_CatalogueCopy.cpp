#include "normbase/RecData.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "widgets/TreeView.h"
#include "support/CatalogueBases.h"

#include <QtTest>

namespace {
// A normative box 3 with two feeders: breaker 10 + RCD 11, and fuse 12;
// every device with its climate 5, degree 6 and scale 7, the breaker with
// its release scale 8 (ChoiceType 0).
const char* kNormativeBoard = R"(
    INSERT INTO ClimateTable (id, Climate) VALUES (5, 'УХЛ4');
    INSERT INTO SafeDegree (id, Degree) VALUES (6, 'IP54');
    INSERT INTO CurrentScale (id, Scale) VALUES (7, 16);
    INSERT INTO CurrentKratnostScaleKz (id, Scale) VALUES (8, 5);
    INSERT INTO ElAutomat (id, Name, ChoiceType, CurrentReleaseScale, CurScale, SafeDegree, Climate)
      VALUES (10, 'ВА47', 0, 8, 7, 6, 5);
    INSERT INTO ElUzo (id, Name, CurScale, SafeDegree, Climate) VALUES (11, 'ВД1', 7, 6, 5);
    INSERT INTO ElFuze (id, Name, CurScale, SafeDegree, Climate) VALUES (12, 'ПН2', 7, 6, 5);
    INSERT INTO ElBox (id, Name, Series, SafeDegree, Climate) VALUES (3, 'ЩР-1', 'ЩР', 6, 5);
    INSERT INTO ElFider (id, Name, FiderType, PoleCount, IsSafeAutomat, SafeAutomat, IsUzo, Uzo, BoxParent, BoxParent_index)
      VALUES (1, 'Ф1', 2, 3, 1, 10, 1, 11, 3, 0);
    INSERT INTO ElFider (id, Name, FiderType, PoleCount, IsSafeFuse, SafeFuse, BoxParent, BoxParent_index)
      VALUES (2, 'Ф2', 2, 3, 1, 12, 3, 1);
)";
}  // namespace

class TestCatalogueCopy : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;
    TTreeView* source_ = nullptr;

    qint64 project(const QString& sql) { return CatalogueBases::Scalar(ApplicationData->Database1, sql); }
    // A one-node tree whose selected node names the normative record.
    void select(const QString& table, int id, const QString& name = QString())
    {
        source_->Clear();
        TTreeNode* node = source_->AddChild(nullptr, name);
        auto* rec = node->SetData(std::make_unique<RecData>());
        rec->TableName = table;
        rec->Id = id;
        rec->Name = name;
        node->Select();
    }

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        source_ = new TTreeView;
    }
    void cleanup()
    {
        delete source_;
        bases_.reset();
    }

    void boardCopiedTwiceGetsRowsOfItsOwn()
    {
        bases_->Norm(kNormativeBoard);
        select("ElBox", 3, "ЩР-1");
        QCOMPARE(ShieldsForm->CopyItemToProjectBase(source_, nullptr), 1);  // empty table: id 1
        QCOMPARE(ShieldsForm->CopyItemToProjectBase(source_, nullptr), 2);

        QCOMPARE(project("SELECT COUNT(*) FROM ElBox"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElFider"), 4);
        QCOMPARE(project("SELECT COUNT(*) FROM ElAutomat"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElUzo"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElFuze"), 2);
        // Box, breaker, RCD and fuse bring a climate and a degree row each
        // (the box has no scale); the three devices a scale row each.
        QCOMPARE(project("SELECT COUNT(*) FROM ClimateTable"), 8);
        QCOMPARE(project("SELECT COUNT(*) FROM SafeDegree"), 8);
        QCOMPARE(project("SELECT COUNT(*) FROM CurrentScale"), 6);
        QCOMPARE(project("SELECT COUNT(*) FROM CurrentKratnostScaleKz"), 2);
        // Every link names a project row, and no two boards share one.
        QCOMPARE(project("SELECT COUNT(*) FROM ElFider f JOIN ElBox b ON f.BoxParent = b.id"), 4);
        QCOMPARE(project("SELECT COUNT(DISTINCT BoxParent) FROM ElFider"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElFider f JOIN ElAutomat a ON f.SafeAutomat = a.id "
                         "JOIN ElUzo u ON f.Uzo = u.id"), 2);
        QCOMPARE(project("SELECT COUNT(DISTINCT SafeAutomat) FROM ElFider WHERE IsSafeAutomat"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElFider f JOIN ElFuze z ON f.SafeFuse = z.id "
                         "JOIN CurrentScale s ON z.CurScale = s.id"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElAutomat a JOIN CurrentKratnostScaleKz k "
                         "ON a.CurrentReleaseScale = k.id JOIN ClimateTable c ON a.Climate = c.id "
                         "JOIN SafeDegree d ON a.SafeDegree = d.id"), 2);
        QCOMPARE(project("SELECT COUNT(DISTINCT Climate) FROM ElAutomat"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElBox b JOIN ClimateTable c ON b.Climate = c.id "
                         "WHERE c.Climate = 'УХЛ4'"), 2);
        // Positions and purposes come by value.
        QCOMPARE(project("SELECT BoxParent_index FROM ElFider WHERE Name = 'Ф2' AND BoxParent = 2"), 1);
    }

    void absentDeviceAndUnknownReleaseChoice()
    {
        bases_->Norm(kNormativeBoard);
        // A breaker flag without a breaker; a breaker whose release choice
        // names no scale table keeps its value.
        bases_->Norm("UPDATE ElFider SET SafeAutomat = 0 WHERE id = 1;"
                     "UPDATE ElAutomat SET ChoiceType = 3, CurrentReleaseScale = 8;");
        select("ElBox", 3);
        QVERIFY(ShieldsForm->CopyItemToProjectBase(source_, nullptr) > 0);
        QCOMPARE(project("SELECT SafeAutomat FROM ElFider WHERE Name = 'Ф1'"), 0);
        QCOMPARE(project("SELECT COUNT(*) FROM ElAutomat"), 0);

        select("ElAutomat", 10);
        const int id = ShieldsForm->CopyItemToProjectBase(source_, nullptr);
        QCOMPARE(project(QString("SELECT CurrentReleaseScale FROM ElAutomat WHERE id = %1").arg(id)), 8);
        QCOMPARE(project("SELECT COUNT(*) FROM CurrentKratnostScaleKz"), 0);
    }

    void switchgearCopiesItsPanelsAndTheirFeeders()
    {
        bases_->Norm(kNormativeBoard);
        bases_->Norm(R"(
            INSERT INTO ElBox (id, Name, Climate) VALUES (4, 'Панель 2', 5);
            INSERT INTO EKpy (id, Name, CountShields, isSection) VALUES (1, 'КРУ', 3, 0);
            INSERT INTO EShields (id, ShieldName, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES
              (1, 'П1', 1, 0, 3, 'ElBox'), (2, 'П3', 1, 2, 4, 'ElBox');
        )");
        bases_->Project("INSERT INTO ElBox (id, Name) VALUES (1, 'Уже в проекте')");
        select("EKpy", 1, "КРУ");
        QCOMPARE(ShieldsForm->CopyKpyToProjectBase(source_, 0), 1);
        QCOMPARE(project("SELECT COUNT(*) FROM EShields WHERE Parent_Kpy = 1"), 2);
        QCOMPARE(project("SELECT idShield FROM EShields WHERE IndexShield = 0"), 2);
        QCOMPARE(project("SELECT idShield FROM EShields WHERE IndexShield = 2"), 3);
        QCOMPARE(project("SELECT COUNT(*) FROM ElFider WHERE BoxParent = 2"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElFider WHERE BoxParent = 3"), 0);
        // The panel boards' lookups and the fuse's scale are project rows too.
        QCOMPARE(project("SELECT COUNT(*) FROM ElBox b JOIN ClimateTable c ON b.Climate = c.id"), 2);
        QCOMPARE(project("SELECT COUNT(*) FROM ElFuze z JOIN CurrentScale s ON z.CurScale = s.id"), 1);
    }

    // Fault guarded: a failed row left the rows copied before it behind.
    void aFailedRowLeavesTheProjectBaseAsItWas()
    {
        bases_->Norm(kNormativeBoard);
        bases_->Project("DROP TABLE ElUzo");
        Dialogs::Script& script = bases_->Dialog();
        script.Answer(mrOk);
        select("ElBox", 3, "ЩР-1");
        QCOMPARE(ShieldsForm->CopyItemToProjectBase(source_, nullptr), 0);
        QCOMPARE(script.Asked().size(), 1);
        QVERIFY(script.Asked()[0].text.contains("«ЩР-1»"));
        for (const char* table : {"ElBox", "ElFider", "ElAutomat", "ClimateTable", "SafeDegree", "CurrentScale"})
            QCOMPARE(project(QString("SELECT COUNT(*) FROM %1").arg(table)), 0);
        QVERIFY(!ApplicationData->Database1->InTransaction());
        // The tables read the base again after the rollback.
        ApplicationData->ElFiderTable->OpenIfClosed();
        QCOMPARE(ApplicationData->ElFiderTable->RecordCount(), 0);
    }

    void nodesOfCopiedItems()
    {
        TTreeView target;
        TTreeNode* cables = target.AddChild(nullptr, "Кабели");
        TTreeNode* wires = target.AddChild(nullptr, "Провода");
        TTreeNode* foreignMark = target.AddChild(wires, "ВВГ");  // another table's group
        target.AddChild(cables, "ВВГ");
        select("ElWire", 1);
        ShieldsForm->AddBaseItemNode(&target, source_, 7, "ElWire", "ВВГ 3х2,5", "", "ВВГ", "Трехжильный", false, true);
        TTreeNode* added = target.Selected();
        QVERIFY(added);
        QCOMPARE(added->Parent()->Text(), QString("Трехжильный"));
        QCOMPARE(added->Parent()->Parent()->Parent(), cables);
        QCOMPARE(foreignMark->Count(), 0);
        QCOMPARE(added->Data<RecData>()->Id, 7);
        QVERIFY(added->Data<RecData>()->CableGrouped);

        QCOMPARE(TShieldsForm::FindNodeByText(&target, "Провода"), wires);
        QCOMPARE(TShieldsForm::FindNodeByText(&target, "провода"), nullptr);
        QCOMPARE(TShieldsForm::FindNodeByText(&target, "Провода "), nullptr);
    }

    // Fault guarded: a positional copy shifted values when the field orders
    // differed; fields now meet by name (IdText of the dataset is idText).
    void technoRecordFieldsMeetByName()
    {
        TClientDataSet ds;
        ds.SetFieldDefs({{"id", TFieldType::ftInteger}, {"Name", TFieldType::ftString, 20},
                         {"IdText", TFieldType::ftString, 20}});
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("IdText")->SetAsString("T-1");
        ds.FieldByName("Name")->SetAsString("Насос");
        ds.Post();
        QCOMPARE(Equipment->AppendTechnoRecord(&ds, ApplicationData->TechnoTable), 1);
        QCOMPARE(project("SELECT COUNT(*) FROM TechnoEquipment WHERE idText = 'T-1' AND Name = 'Насос'"), 1);

        TClientDataSet extra;
        extra.SetFieldDefs({{"id", TFieldType::ftInteger}, {"Unknown", TFieldType::ftString, 20}});
        extra.CreateDataSet();
        extra.Append();
        extra.Post();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, Equipment->AppendTechnoRecord(&extra, ApplicationData->TechnoTable));
        QCOMPARE(project("SELECT COUNT(*) FROM TechnoEquipment"), 1);
    }
};

QTEST_MAIN(TestCatalogueCopy)
#include "tst_CatalogueCopy.moc"
