// Deleting records of the normative base through FormBase's delete command:
// the rows that belong to a record, the tree nodes and the emptied groups.
#include "normbase/RecData.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "support/CatalogueBases.h"

#include <QtTest>

// A test seeds rows through bases_, builds FormBase's tree from them, deletes a record and then
// checks two things apart: the rows still in Database1, through count, and the nodes still in the
// tree, through recordNode. Seeding must come before builtTree, because the nodes come from the
// rows. Every test gets new bases_ and ProjectBS objects from init, so ids can be reused from test
// to test.
class TestDeleteRecords : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;

    // The table name is compared along with the id because ids repeat from table to table, and
    // nodes without RecData are passed over. The tests also use a null result to prove that a node
    // is gone.
    static TTreeNode* recordNode(TTreeView* tree, int id, const QString& table)
    {
        for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d && d->Id == id && d->TableName == table)
                return n;
        return nullptr;
    }
    qint64 count(const QString& sql) { return CatalogueBases::Scalar(MainData->Database1, sql); }
    TTreeView* builtTree()
    {
        FormBase->BuildBaseTree(MainData->Table1, FormBase->TreeView1);
        return FormBase->TreeView1;
    }
    // Selects the record's node and answers Yes to "Удалить записи?".
    void deleteThroughCommand(int id, const QString& table)
    {
        TTreeNode* node = recordNode(FormBase->TreeView1, id, table);
        // A failed check leaves only this helper: the calling test is marked failed but runs on.
        QVERIFY(node);
        node->Select();
        // The text is copied before the command runs, since answering Yes removes the node it is
        // read from.
        const QString name = node->Text();
        bases_->Dialog().Answer(mrYes);
        FormBase->N1Click();
        // The question names the record it deletes.
        QCOMPARE(bases_->Dialog().Messages().last(), QString("|Удалить записи?\n«%1»").arg(name));
    }

private slots:
    // Selecting a record shows it in FormBase's grid, whose rows the
    // project tree panel builds.
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        ProjectBS = new TProjectBS;
    }
    void cleanup()
    {
        // ProjectBS goes first, while bases_ still stands, in the reverse of the order in init.
        // The global is then nulled so that it does not dangle between tests.
        delete ProjectBS;
        ProjectBS = nullptr;
        bases_.reset();
    }

    // Guards: a feeder row beyond the board's count survived and a new box
    // given the freed id would have inherited it.
    void aBoxGoesWithEveryFeederRowItOwns()
    {
        // Box 1 owns four feeders at positions 0, 1, 2 and 5. Counting four positions from 0 stops
        // at 3 and misses feeder 4, so the deletion has to go by BoxParent. Feeder 5 belongs to
        // box 2 and must stay.
        bases_->Norm(R"(
            INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Я1', 'A'), (2, 'Я2', 'A');
            INSERT INTO ElFider (id, Name, BoxParent, BoxParent_index) VALUES
              (1, 'Ф1', 1, 0), (2, 'Ф2', 1, 1), (3, 'Ф3', 1, 2), (4, 'Ф9', 1, 5), (5, 'Чужой', 2, 0);
        )");
        builtTree();
        deleteThroughCommand(1, "ElBox");
        QCOMPARE(count("SELECT COUNT(*) FROM ElBox WHERE id = 1"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM ElFider WHERE BoxParent = 1"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM ElFider WHERE BoxParent = 2"), 1);
        QVERIFY(!recordNode(FormBase->TreeView1, 1, "ElBox"));
        QVERIFY(recordNode(FormBase->TreeView1, 2, "ElBox"));
        QVERIFY(!FormBase->TreeChangeLocked);
    }

    void aSwitchgearGoesWithItsPanels()
    {
        // CountShields is 2, yet panel 3 stands at position 4, outside 0 to 1, and must go as
        // well. The three panels point at box 7, which is only referred to and survives.
        bases_->Norm(R"(
            INSERT INTO EKpy (id, Name, CountShields) VALUES (1, 'КРУ', 2);
            INSERT INTO ElBox (id, Name) VALUES (7, 'Я7');
            INSERT INTO EShields (id, Parent_Kpy, IndexShield, idShield, TableNameShield) VALUES
              (1, 1, 0, 7, 'ElBox'), (2, 1, 1, 7, 'ElBox'), (3, 1, 4, 7, 'ElBox');
        )");
        builtTree();
        deleteThroughCommand(1, "EKpy");
        QCOMPARE(count("SELECT COUNT(*) FROM EKpy"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM EShields"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM ElBox"), 1);
    }

    void answeringNoKeepsEverything()
    {
        bases_->Norm("INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Я1', 'A');");
        TTreeView* tree = builtTree();
        recordNode(tree, 1, "ElBox")->Select();
        bases_->Dialog().Answer(mrNo);
        FormBase->N1Click();
        QCOMPARE(count("SELECT COUNT(*) FROM ElBox"), 1);
        QVERIFY(recordNode(tree, 1, "ElBox"));
    }

    void aDeviceUsedByAFeederAsksBeforeDeleting()
    {
        bases_->Norm(R"(
            INSERT INTO ElAutomat (id, Name, Series) VALUES (3, 'ВА', 'S');
            INSERT INTO ElFider (id, Name, SafeAutomat) VALUES (1, 'Ф1', 3);
        )");
        builtTree();
        TTreeNode* node = recordNode(FormBase->TreeView1, 3, "ElAutomat");
        node->Select();
        // Answers are taken in the order they are queued: Yes to the usual question, No to the
        // second one about the feeder. The second message is therefore the last, and the breaker
        // stays.
        bases_->Dialog().Answer(mrYes);
        bases_->Dialog().Answer(mrNo);
        FormBase->N1Click();
        QCOMPARE(bases_->Dialog().Messages().last(),
                 QString("|Данное защитное оборудование используется в распределительном устройстве.\n"
                         "При удалении изменится структура РУ.\nПродолжить удаление?"));
        QCOMPARE(count("SELECT COUNT(*) FROM ElAutomat"), 1);
    }

    void seriesNodeGoesWithItsLastRecord()
    {
        bases_->Norm("INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Я1', 'A'), (2, 'Я2', 'A');");
        TTreeView* tree = builtTree();
        TTreeNode* series = recordNode(tree, 1, "ElBox")->Parent();
        const QString seriesText = series->Text();
        deleteThroughCommand(1, "ElBox");
        TTreeNode* left = recordNode(tree, 2, "ElBox");
        QVERIFY(left);
        QCOMPARE(left->Parent()->Text(), seriesText);
        // The grandparent is fetched before the second deletion, because the series node between
        // them goes with box 2 and could not be used to reach it afterwards.
        TTreeNode* boxes = left->Parent()->Parent();
        deleteThroughCommand(2, "ElBox");
        QCOMPARE(boxes->Count(), 0);
    }

    void lastCableTakesItsCoreAndMarkNodes()
    {
        bases_->Norm(R"(
            INSERT INTO ElWireMark (id, markName) VALUES (1, 'ВВГ'), (2, 'АВВГ');
            INSERT INTO ElWire (id, Name, wireMark, AmountVeins, AmountVeinsPEN) VALUES
              (1, 'ВВГ 3х4', 1, 3, 0), (2, 'АВВГ 3х4', 2, 3, 0), (3, 'АВВГ 3х6', 2, 3, 0);
        )");
        TTreeView* tree = builtTree();
        TTreeNode* mark = recordNode(tree, 1, "ElWire")->Parent()->Parent();
        QCOMPARE(mark->Text(), QString("ВВГ"));
        TTreeNode* cables = mark->Parent();
        const int marksBefore = cables->Count();
        // 42 is no mark of this fixture, so reading 1 after the command shows that the value was
        // set from the deleted cable's wireMark.
        FormBase->CurrentWireMark = 42;
        FormBase->EditMode = false;
        deleteThroughCommand(1, "ElWire");
        QCOMPARE(cables->Count(), marksBefore - 1);
        QCOMPARE(FormBase->cxVerticalG->RowCount(), 0);
        QCOMPARE(FormBase->CurrentWireMark, 1);

        // One of two cables of a core group: only its node goes; with the
        // grid kept the wire mark is the one from before.
        TTreeNode* core = recordNode(tree, 2, "ElWire")->Parent();
        FormBase->EditMode = true;
        FormBase->CurrentWireMark = 42;
        TTreeNode* node = recordNode(tree, 2, "ElWire");
        node->Select();
        // Selecting the node can set CurrentWireMark, so 42 is put back before the direct call;
        // otherwise the check below would test the selection and not DeleteBaseRecord.
        FormBase->CurrentWireMark = 42;
        FormBase->DeleteBaseRecord(tree, 2, "ElWire", true);
        QCOMPARE(FormBase->CurrentWireMark, 42);
        QCOMPARE(core->Count(), 1);
    }

    void unknownIdsChangeNothing()
    {
        bases_->Norm("INSERT INTO ElBox (id, Name, Series) VALUES (1, 'Я1', 'A');");
        TTreeView* tree = builtTree();
        const int nodes = tree->Count();
        recordNode(tree, 1, "ElBox")->Select();
        FormBase->DeleteBaseRecord(tree, 99, "ElBox", false);
        QCOMPARE(tree->Count(), nodes);
        QCOMPARE(count("SELECT COUNT(*) FROM ElBox"), 1);
        // Id 1 is in the tree, but as an ElBox record, so the table name alone makes this call a
        // miss.
        FormBase->RemoveRecordNode(tree, 1, "ElAutomat");
        QCOMPARE(tree->Count(), nodes);
        // The same id in another table's tree is not touched.
        FormBase->RemoveRecordNode(tree, 1, "ElBox");
        // Two nodes go: the record and the series node it leaves empty.
        QCOMPARE(tree->Count(), nodes - 2);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(TestDeleteRecords)
#include "tst_DeleteRecords.moc"
