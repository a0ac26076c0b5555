/*
 * Fills a catalogue and matching project rows by hand, then compares the feeder lists that
 * ShieldsForm builds from them with the expected texts. init() leaves the chosen board in
 * ShieldsForm's ChosenId and ChosenTableName, and a test about another board has to change both
 * before it fills a tree. In these tests a feeder is listed when its catalogue FiderType is 2, its
 * project row is not marked connected and, where poles are asked for, its PoleCount matches.
 */
#include "editing/EquipmentForm.h"
#include "normbase/RecDataFider.h"
#include "data/ApplicationBases.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "support/CatalogueBases.h"

#include <QMap>
#include <QtTest>

#include <memory>

// Free outgoing feeders of a project switchboard: the tree to pick one from
// and the question whether one exists.
class TestFreeFiders : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;

    QMap<int, int> rowOfFider_;  // BDEClient row id of each feeder
    void feederRow(int fiderId, int parent, bool connected)
    {
        TClientDataSet* rows = FormBase->BDEClient;
        rows->Append();
        // All rows get the same Type, those of the input and the section feeder included, so only
        // FiderType in the catalogue can keep these two out of the lists.
        rows->FieldByName("Type")->SetAsInteger(2);
        rows->FieldByName("idFiderTable")->SetAsInteger(fiderId);
        rows->FieldByName("Parent")->SetAsInteger(parent);
        rows->FieldByName("isConnectionFider")->SetAsBoolean(connected);
        rows->Post();
        // The id is read back from the posted row because it is not set here; tests find rows
        // through this map instead of assuming numbers.
        rowOfFider_[fiderId] = rows->FieldByName("id")->AsInteger();
    }
    static QStringList texts(TTreeView* tree)
    {
        QStringList list;
        for (int i = 0; i < tree->Count(); ++i)
            list << tree->Item(i)->Text();
        return list;
    }

private slots:
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        Equipment = new TEquipment;
        bases_->Project(R"(
INSERT INTO "ElBox" ("id", "Name") VALUES (1, 'ЩР1');
INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "BoxParent", "BoxParent_index") VALUES
  (1, 'Ввод', 1, 3, 1, 0), (2, 'Гр2', 2, 3, 1, 1), (3, 'Секц', 3, 3, 1, 2), (4, 'Гр4', 2, 3, 1, 3),
  (5, 'Гр5', 2, 1, 1, 4);
INSERT INTO "EKpy" ("id", "Name", "CountShields") VALUES (1, 'КРУ1', 1);
INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "KpyParent", "KpyParent_index") VALUES
  (6, 'Кру гр', 2, 3, 1, 0);
)");
        for (int f = 1; f <= 5; ++f)
            feederRow(f, 10, f == 4);  // Гр4 is taken
        feederRow(6, 20, false);
        ShieldsForm->ChosenId = 1;
        ShieldsForm->ChosenTableName = "ElBox";
    }
    void cleanup()
    {
        rowOfFider_.clear();
        // Torn down in the reverse order of init(): the form goes before the bases, and the global
        // is nulled so that it does not keep pointing at a deleted form.
        delete Equipment;
        Equipment = nullptr;
        bases_.reset();
    }

    void freeOutgoingFidersInPositionOrder()
    {
        TTreeView tree;
        TcxVerticalGrid grid;
        // A leftover category put in on purpose: the row count of 0 below shows that filling the
        // tree also empties the grid.
        grid.AddCategory();
        int changes = 0;
        tree.OnChange = [&](TTreeNode*) { ++changes; };
        ShieldsForm->FillFreeFiderTree(&tree, &grid, 10);
        // Of the five feeders 1 is the input, 3 the section feeder and 4 is taken, which leaves 2
        // and 5. The number in the text is BoxParent_index plus one, so index 4 reads as feeder 5.
        QCOMPARE(texts(&tree), QStringList({"База оборудования", "ЩР1", "Фидер 2: Гр2", "Фидер 5: Гр5"}));
        QCOMPARE(grid.RowCount(), 0);
        QCOMPARE(tree.Selected(), tree.Item(2));
        QVERIFY(changes > 0);
        const RecDataFider* data = tree.Item(2)->Data<RecDataFider>();
        QVERIFY(data);
        QCOMPARE(data->idFiderTable, 2);
        QCOMPARE(data->idShieldTable, 1);
        QCOMPARE(data->idProjectShield, 10);
        QCOMPARE(data->idProjectRow, rowOfFider_[2]);
        QCOMPARE(data->TableNameShield, QString("ElBox"));
    }

    // Fault: feeders of one catalogue name read alike in the list
    // («Отходящий: ВА 3Р 250А» four times). Each names its place in the
    // board; a panel of a switchgear of several names its panel too.
    void feedersOfOneNameReadApart()
    {
        TTable* fiders = ApplicationData->ElFiderTable;
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames("id");
        QVERIFY(fiders->FindKey({5}));
        fiders->Edit();
        fiders->FieldByName("Name")->SetAsString("Гр2");
        fiders->Post();
        TTreeView tree;
        TcxVerticalGrid grid;
        ShieldsForm->FillFreeFiderTree(&tree, &grid, 10);
        QCOMPARE(texts(&tree), QStringList({"База оборудования", "ЩР1", "Фидер 2: Гр2", "Фидер 5: Гр2"}));
        // Uses a hand-made feeder because the catalogue's only switchgear has a single panel,
        // whose list shows no panel prefix. Position 0 reads as feeder 1.
        QCOMPARE(TShieldsForm::FreeFiderText({6, 0, "Кру гр", 1, 2}), QString("РУ 2, фидер 1: Кру гр"));
    }

    void allTakenGivesTwoNodes()
    {
        FormBase->BDEClient->SetIndexFieldNames("id");
        for (int fider : {2, 5}) {
            QVERIFY(FormBase->BDEClient->FindKey({rowOfFider_[fider]}));
            FormBase->BDEClient->Edit();
            FormBase->BDEClient->FieldByName("isConnectionFider")->SetAsBoolean(true);
            FormBase->BDEClient->Post();
        }
        TTreeView tree;
        TcxVerticalGrid grid;
        ShieldsForm->FillFreeFiderTree(&tree, &grid, 10);
        QCOMPARE(texts(&tree), QStringList({"База оборудования", "ЩР1"}));
        QVERIFY(!tree.Selected());
        for (int poles : {1, 2, 3, 4})
            QVERIFY(!ShieldsForm->HasFreeOutFider(10, poles));
    }

    void switchgearOfOnePanelListsItsOwnFiders()
    {
        ShieldsForm->ChosenId = 1;
        ShieldsForm->ChosenTableName = "EKpy";
        TTreeView tree;
        TcxVerticalGrid grid;
        ShieldsForm->FillFreeFiderTree(&tree, &grid, 20);
        QCOMPARE(texts(&tree), QStringList({"База оборудования", "КРУ1", "Фидер 1: Кру гр"}));
    }

    // The question answers yes exactly when the tree by poles lists a feeder.
    void byPolesAndTheQuestionAgree_data()
    {
        QTest::addColumn<int>("poles");
        QTest::addColumn<QStringList>("listed");
        // Feeders 1, 3 and 4 have three poles too, but are input, section and taken.
        QTest::newRow("3 poles") << 3 << QStringList({"База оборудования", "ЩР1", "Фидер 2: Гр2"});
        QTest::newRow("1 pole") << 1 << QStringList({"База оборудования", "ЩР1", "Фидер 5: Гр5"});
        QTest::newRow("4 poles") << 4 << QStringList({"База оборудования", "ЩР1"});
    }
    void byPolesAndTheQuestionAgree()
    {
        QFETCH(int, poles);
        QFETCH(QStringList, listed);
        ShieldsForm->FillFreeFiderTreeByPoles(10, poles);
        QCOMPARE(texts(Equipment->TreeView1), listed);
        QVERIFY(!Equipment->TreeView1->Selected());
        // The first two entries are the root and the board, so more than two means at least one
        // feeder.
        QCOMPARE(ShieldsForm->HasFreeOutFider(10, poles), listed.size() > 2);
        // The switchboard row is the current one afterwards.
        QCOMPARE(FormBase->BDEClient->IndexFieldNames(), QString("id"));
        QCOMPARE(ShieldsForm->ChosenTableName, QString("ElBox"));
    }
};

QTEST_MAIN(TestFreeFiders)
#include "tst_FreeFiders.moc"
