// Placing switchboards, connecting their inputs and transformers, the
// arrangement of scheme rows, and the model after a cable for a line of a
// placed board, over a project base and BDEClient; every
// coordinate below is worked out by hand from the placement rules
// (grid step 100, start abscissa 20, boards at Y 400).
#include "boards/Fider.h"
#include "calc/LineCableWriter.h"
#include "calc/LineRoute.h"
#include "model/BoardCableCopies.h"
#include "model/LineEdits.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "widgets/GridRows.h"
#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/RecDataFider.h"
#include "loads/SpParameter.h"
#include "loads/SpTechnoParameter.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "support/BdeClientRows.h"
#include "support/FreshModel.h"
#include "support/PlacementSteps.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"

#include <QPushButton>
#include <QtTest>

#include <algorithm>

#include <memory>

namespace {

// The catalogue of the project base:
// board 1 (ElBox): inputs at 0 and 1, outgoing 2 and 3, sectional 4, outgoing 5-7;
//   every feeder but the sectional one has breaker 1; feeder sets 1..8.
// board 5 (ElBox): single-phase, inputs at 0 and 1, outgoing 2-4 (sets 51..55, phase A).
// board 6 (ElBox): no input, two outgoing (sets 61, 62), a knife switch and breaker.
// switchgear 1 (EKpy) of panels on boards 2, 3, 4 (input + outgoing, two outgoing, one outgoing).
const char* const kCatalogue = R"(
    INSERT INTO "ElAutomat" ("id", "Name") VALUES (1, 'ВА47-29 16А');
    INSERT INTO "ElKnifeSwitch" ("id", "Name") VALUES (1, 'ВР32-31');
    INSERT INTO "ElFuze" ("id", "Name") VALUES (1, 'ПН2-100');
    INSERT INTO "ElTransformer" ("id", "Name", "Power") VALUES (1, 'ТМГ-400', 400);
    INSERT INTO "ElBox" ("id", "Name") VALUES (1, 'ЩР-8'), (2, 'Панель ввода'), (3, 'Панель линий'),
        (4, 'Панель резерва'), (5, 'ЩО-1ф'), (6, 'ЩР без ввода');
    INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsSafeAutomat",
        "SafeAutomat", "BoxParent", "BoxParent_index") VALUES
        (1, 'Ввод 1', 1, 3, 123, 1, 1, 1, 0), (2, 'Ввод 2', 1, 3, 123, 1, 1, 1, 1),
        (3, 'Л1', 2, 3, 123, 1, 1, 1, 2), (4, 'Л2', 2, 3, 123, 1, 1, 1, 3),
        (5, 'СВ', 3, 3, 123, 0, 0, 1, 4), (6, 'Л3', 2, 3, 123, 1, 1, 1, 5),
        (7, 'Л4', 2, 3, 123, 1, 1, 1, 6), (8, 'Л5', 2, 1, 2, 1, 1, 1, 7),
        (21, 'Ввод', 1, 3, 123, 1, 1, 2, 0), (22, 'Л', 2, 3, 123, 1, 1, 2, 1),
        (31, 'Л', 2, 3, 123, 1, 1, 3, 0), (32, 'Л', 2, 3, 123, 1, 1, 3, 1),
        (41, 'Л', 2, 3, 123, 1, 1, 4, 0),
        (51, 'Ввод 1', 1, 1, 1, 1, 1, 5, 0), (52, 'Ввод 2', 1, 1, 1, 1, 1, 5, 1),
        (53, 'Гр1', 2, 1, 1, 1, 1, 5, 2), (54, 'Гр2', 2, 1, 1, 1, 1, 5, 3), (55, 'Гр3', 2, 1, 1, 1, 1, 5, 4);
    INSERT INTO "ElFider" ("id", "Name", "FiderType", "PoleCount", "ConnectionToPhase", "IsKnifeSwitch",
        "KnifeSwitch", "IsSafeAutomat", "SafeAutomat", "BoxParent", "BoxParent_index") VALUES
        (61, 'Л1', 2, 3, 123, 1, 1, 1, 1, 6, 0), (62, 'Л2', 2, 3, 123, 1, 1, 1, 1, 6, 1);
    INSERT INTO "EKpy" ("id", "Name", "CountShields", "CountInShield", "isSection") VALUES (1, 'КРУ-3', 3, 1, 0);
    INSERT INTO "EShields" ("id", "ShieldName", "Parent_Kpy", "IndexShield", "IndexInShield", "idShield",
        "TableNameShield", "isSectionShield") VALUES
        (1, 'Ввод', 1, 0, 0, 2, 'ElBox', 0), (2, 'Линии', 1, 1, -1, 3, 'ElBox', 0),
        (3, 'Резерв', 1, 2, -1, 4, 'ElBox', 0);
    INSERT INTO "TechnoEquipment" ("id", "idText", "Name") VALUES (3, 'T-3', 'Насос'), (7, 'T-7', 'Вентилятор');
)";

TClientDataSet* bde() { return FormBase->BDEClient; }
using PlacementSteps::connectTo;
using PlacementSteps::fiders;
using PlacementSteps::networkNode;
using PlacementSteps::nodeOf;
using PlacementSteps::place;
TClientDataSet* bom() { return FormBase->SpecificationClient; }

QVariant get(int id, const char* field) { return BdeClientRows::Get(id, field); }
int getInt(int id, const char* field) { return get(id, field).toInt(); }
void set(int id, const QVariantMap& values) { QVERIFY(BdeClientRows::Set(id, values)); }
int row(const QVariantMap& values) { return BdeClientRows::Append(values); }

QList<int> column(const QList<int>& ids, const char* field)
{
    QList<int> values;
    for (int id : ids)
        values.append(getInt(id, field));
    return values;
}

// Count of the bill-of-materials row of that name; -1 when there is none.
int bomCount(const QString& name)
{
    bom()->SetIndexFieldNames(QStringLiteral("Name"));
    return bom()->FindKey({name}) ? bom()->FieldByName(QStringLiteral("Count"))->AsInteger() : -1;
}

int setPhase(int id)
{
    TTable* t = ApplicationData->ElFiderTable;
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    return t->FindKey({id}) ? t->FieldByName(QStringLiteral("ConnectionToPhase"))->AsInteger() : -1;
}

}  // namespace

class TestShieldPlacement : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;

private slots:
    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        script_ = std::make_unique<Dialogs::Script>();
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("place.mdb"));
        QVERIFY(!base.isEmpty());
        ExecuteOnBase(base, kCatalogue);
        BindProjectBase(base, QStringLiteral("PlaceBase"));
        BdeClientRows::CreateEmptyDatasets();
        ProjectBS->BuildNewProjectTree(QStringLiteral("Проект"));
    }

    void cleanup()
    {
        script_.reset();
        objects_.reset();
    }

    void aFirstBoardWithTwoInputsAndASection()
    {
        AMasterShield->cxVerticalGrid1->ClearRows();
        AddTextRow(AMasterShield->cxVerticalGrid1, nullptr, QStringLiteral("Выбор щитов"), QString(), true);
        const int s = place("ElBox", 1, networkNode());

        QCOMPARE(getInt(s, "X"), 20);
        QCOMPARE(getInt(s, "XConnect"), 70);
        QCOMPARE(getInt(s, "YConnect"), 350);
        QCOMPARE(getInt(s, "Type"), 1);
        QCOMPARE(getInt(s, "CountFider"), 8);
        QCOMPARE(getInt(s, "CountOutFider"), 5);
        QCOMPARE(getInt(s, "CoutOutFiderBefore"), 2);
        QCOMPARE(getInt(s, "CountInFider"), 2);
        QCOMPARE(getInt(s, "CountPhase"), 3);
        QCOMPARE(get(s, "MainShield").toBool(), true);
        QVERIFY(get(s, "ParentShield").isNull());
        QCOMPARE(get(s, "Alias").toString(), QStringLiteral("Щит1"));
        QCOMPARE(get(s, "Name").toString(), QStringLiteral("ЩР-8"));

        const QList<int> inputs = fiders(s, 1);
        QCOMPARE(column(inputs, "XConnect"), (QList<int>{70, 570}));
        QCOMPARE(column(inputs, "YConnect"), (QList<int>{350, 350}));
        const QList<int> out = fiders(s, 2);
        QCOMPARE(column(out, "XConnect"), (QList<int>{70, 170, 370, 470, 570}));
        QCOMPARE(column(out, "YConnect"), (QList<int>{450, 450, 450, 450, 450}));
        QCOMPARE(column(out, "ParentInFiderIndex"), (QList<int>{0, 0, 1, 1, 1}));
        QCOMPARE(column(out, "idFiderTable"), (QList<int>{3, 4, 6, 7, 8}));
        // Fault guarded: every new feeder planned a loss of 0 %, so its line's
        // check «U%сумм <= U%располагаемая» said «Нет» until 5 was typed.
        for (int f : out)
            QCOMPARE(get(f, "PlannedLossVoltage").toDouble(), 5.0);
        QCOMPARE(get(out[0], "NameFider1").toString(), QStringLiteral("ВА47-29 16А"));
        QCOMPARE(fiders(s, 3).size(), 1);
        // No trunk flag anywhere.
        for (bde()->First(); !bde()->Eof(); bde()->Next()) {
            QVERIFY(!bde()->FieldByName("isMainMagistral")->AsBoolean());
            QVERIFY(!bde()->FieldByName("isConnectionMagistral")->AsBoolean());
        }

        // The bill: the board once, the breaker once per feeder that has one.
        QCOMPARE(bomCount(QStringLiteral("ЩР-8")), 1);
        QCOMPARE(bom()->FieldByName("MeasurementUnit")->AsString(), QStringLiteral("шт"));
        QCOMPARE(bomCount(QStringLiteral("ВА47-29 16А")), 7);
        QCOMPARE(bom()->RecordCount(), 2);

        TTreeNode* node = ProjectBS->TreeView1->Selected();
        QVERIFY(node);
        QCOMPARE(node->Text(), QStringLiteral("Щит1"));
        QCOMPARE(ProjectBS->CurrentNode, node);
        QCOMPARE(node->Data<RecDataProject>()->idShield, s);
        QVERIFY(Equipment->ShieldPlaced);
        QVERIFY(ProjectBS->ShieldAdded);
        auto* choice = dynamic_cast<TcxEditorRow*>(AMasterShield->cxVerticalGrid1->RowByCaption("Выбор щитов"));
        QCOMPARE(choice->Value(), QStringLiteral("ЩР-8"));

        // The next board below it: the next alias, its parent, not main.
        const int second = place("ElBox", 6, node);
        QCOMPARE(get(second, "Alias").toString(), QStringLiteral("Щит2"));
        QCOMPARE(getInt(second, "ParentShield"), s);
        QCOMPARE(get(second, "MainShield").toBool(), false);
        // Without an input row the phase count waits for the connection.
        QCOMPARE(getInt(second, "CountInFider"), 0);
        QCOMPARE(getInt(second, "CountPhase"), 0);
        // Knife switch and breaker: the feeders attach a whole step below.
        QCOMPARE(column(fiders(second, 2), "YConnect"), (QList<int>{500, 500}));
    }

    // Guards the main board taken by tree position: the first board of a
    // project that already has a main switchboard row is not main.
    void theMainBoardIsTheFirstOfAProject()
    {
        row({{"Type", 1}, {"MainShield", true}});
        const int s = place("ElBox", 6, networkNode());
        QCOMPARE(get(s, "MainShield").toBool(), false);
    }

    void aSwitchgearOfThreePanels()
    {
        const int k = place("EKpy", 1, networkNode());
        QCOMPARE(getInt(k, "Type"), 0);
        QCOMPARE(getInt(k, "CountFider"), 5);
        QCOMPARE(getInt(k, "CountOutFider"), 4);
        QCOMPARE(getInt(k, "CountInFider"), 1);
        QList<int> panels;
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (bde()->FieldByName("Type")->AsInteger() == -1)
                panels.append(bde()->FieldByName("id")->AsInteger());
        QCOMPARE(panels.size(), 3);
        QCOMPARE(column(panels, "IndexShield"), (QList<int>{0, 1, 2}));
        QCOMPARE(column(panels, "ParentShield"), (QList<int>{k, k, k}));
        // px: 20, then + (1 + 1)·100, then + (2 + 1)·100.
        QCOMPARE(column(panels, "X"), (QList<int>{20, 220, 520}));
        const QList<int> out = fiders(k, 2);
        QCOMPARE(column(out, "IndexOutFider"), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(column(out, "IndexOutFiderShieldKpy"), (QList<int>{0, 0, 1, 0}));
        QCOMPARE(column(out, "ParentShield"), (QList<int>{panels[0], panels[1], panels[1], panels[2]}));
        QCOMPARE(column(out, "XConnect"), (QList<int>{70, 170, 270, 370}));
        const QList<int> in = fiders(k, 1);
        QCOMPARE(column(in, "IndexInFider"), (QList<int>{0}));
        QCOMPARE(column(in, "ParentShield"), (QList<int>{panels[0]}));
        QCOMPARE(column(in, "XConnect"), (QList<int>{70}));
        QCOMPARE(bomCount(QStringLiteral("КРУ-3")), 1);
        // The chooser is given back its switchgear.
        QCOMPARE(ShieldsForm->ChosenTableName, QStringLiteral("EKpy"));
        QCOMPARE(ShieldsForm->ChosenId, 1);
    }

    void refusalsAndRollBack()
    {
        const int rows = bde()->RecordCount();
        ShieldsForm->ChosenTableName = QStringLiteral("ElFider");
        ShieldsForm->ChosenId = 1;
        ProjectBS->CurrentNode = networkNode();
        QVERIFY_THROWS_EXCEPTION(Exception, Equipment->AddShield(100, 20));
        QCOMPARE(bde()->RecordCount(), rows);

        // A panel naming no board fails after rows were written: all goes back.
        ExecuteOnBase(ApplicationData->Database1->FileName(),
                      "UPDATE \"EShields\" SET \"TableNameShield\" = 'ElFider' WHERE \"id\" = 3;");
        const int tableNodes = ProjectBS->TreeView1->Count();
        QVERIFY_THROWS_EXCEPTION(Exception, place("EKpy", 1, networkNode()));
        QCOMPARE(bde()->RecordCount(), rows);
        QCOMPARE(bom()->RecordCount(), 0);
        QCOMPARE(ProjectBS->TreeView1->Count(), tableNodes);
        QCOMPARE(ProjectBS->ShieldCounter, 0);
        QCOMPARE(ProjectBS->CurrentNode, networkNode());
        QVERIFY(!Equipment->ShieldPlaced);

        ShieldsForm->ChosenTableName = QStringLiteral("ElAutomat");
        QVERIFY_THROWS_EXCEPTION(Exception, Equipment->ConnectTransformer());
    }

    void inputOneOnTheLastFeederAndTheBranchesToTheLeft()
    {
        const int main = place("ElBox", 1, networkNode());
        const QList<int> mainOut = fiders(main, 2);
        // A board on feeder 0 with a lighting group on its first feeder.
        const int left = place("ElBox", 6, nodeOf(main));
        const int group = row({{"Type", 5}, {"YConnect", 0}});
        set(fiders(left, 2)[0], {{"isConnectionFider", true}, {"idChild", group}});
        connectTo(left, mainOut[0], 4);
        QCOMPARE(getInt(left, "Y"), 650);
        QCOMPARE(getInt(left, "X"), 20);
        QCOMPARE(getInt(group, "YConnect"), 750);

        // Single-phase board on the single-phase feeder 4 (phase B).
        const int s = place("ElBox", 5, nodeOf(main));
        connectTo(s, mainOut[4], 4);
        QCOMPARE(getInt(s, "Y"), 650);
        QCOMPARE(getInt(s, "YConnect"), 600);
        QCOMPARE(getInt(s, "X"), 520);
        QCOMPARE(getInt(s, "XConnect"), 570);
        QCOMPARE(getInt(s, "IndexConnectionFider"), 4);
        QCOMPARE(getInt(s, "IndexFiderMainShield"), 4);
        const QList<int> in = fiders(s, 1);
        QCOMPARE(get(mainOut[4], "isConnectionFider").toBool(), true);
        QCOMPARE(getInt(mainOut[4], "idChild"), s);
        QCOMPARE(getInt(mainOut[4], "idConnectionToFider"), in[0]);
        QCOMPARE(getInt(in[0], "idConnectionToFider"), mainOut[4]);
        QCOMPARE(getInt(in[0], "IndexFiderMainShield"), 4);
        // Its feeders laid out around it: inputs at X + 50 and X + 50 + 3·100.
        QCOMPARE(column(in, "XConnect"), (QList<int>{570, 870}));
        QCOMPARE(column(fiders(s, 2), "XConnect"), (QList<int>{570, 670, 770}));
        QCOMPARE(column(fiders(s, 2), "YConnect"), (QList<int>{700, 700, 700}));
        // The phase of the feeding feeder: outgoing sets and input 1, not input 2.
        QCOMPARE((QList<int>{setPhase(53), setPhase(54), setPhase(55), setPhase(51), setPhase(52)}),
                 (QList<int>{2, 2, 2, 2, 1}));
        // The branch to the left moved down with its group.
        QCOMPARE(getInt(left, "Y"), 900);
        QCOMPARE(getInt(left, "YConnect"), 850);
        QCOMPARE(column(fiders(left, 2), "YConnect"), (QList<int>{1000, 1000}));
        QCOMPARE(getInt(group, "YConnect"), 1000);
    }

    // Guards a connection left half written when the base fails under it.
    void aFailedConnectionIsTakenBack()
    {
        const int main = place("ElBox", 1, networkNode());
        const int s = place("ElBox", 6, nodeOf(main));
        const int feeder = fiders(main, 2)[4];
        ProjectBS->TreeView1->SetSelected(nodeOf(s));
        Equipment->Tag = 4;
        Equipment->ChosenFiderId = getInt(feeder, "idFiderTable");
        const QByteArray rows = bde()->SaveToBytes();
        ExecuteOnBase(ApplicationData->Database1->FileName(), "DROP TABLE \"ElFider\";");
        QVERIFY_THROWS_EXCEPTION(std::exception, Equipment->ConnectShieldInput(100, 0));
        QCOMPARE(bde()->SaveToBytes(), rows);
    }

    void inputTwoLeavesThePositionAlone()
    {
        const int main = place("ElBox", 1, networkNode());
        const QList<int> mainOut = fiders(main, 2);
        const int s = place("ElBox", 5, nodeOf(main));
        connectTo(s, mainOut[4], 4);
        connectTo(s, mainOut[3], 5);
        QCOMPARE(getInt(mainOut[3], "idChild"), 0);
        QCOMPARE(getInt(s, "X"), 520);
        QCOMPARE(getInt(s, "IndexConnectionFider"), 4);
        QCOMPARE(getInt(fiders(s, 1)[1], "IndexFiderMainShield"), 3);

        // A feeder that is not the parent's writes nothing.
        const int before = bde()->RecordCount();
        const QVariant y = get(s, "Y");
        Equipment->ChosenFiderId = 61;
        Equipment->Tag = 4;
        Equipment->ConnectShieldInput(100, 0);
        QCOMPARE(get(s, "Y"), y);
        QCOMPARE(bde()->RecordCount(), before);
    }

    void aTransformerOnInputTwo()
    {
        const int main = place("ElBox", 1, networkNode());
        ShieldsForm->ChosenTableName = QStringLiteral("ElTransformer");
        ShieldsForm->ChosenId = 1;
        AMasterShield->Tag = 2;
        Equipment->ConnectTransformer();
        int tr = 0;
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (bde()->FieldByName("Type")->AsInteger() == 3)
                tr = bde()->FieldByName("id")->AsInteger();
        const int input2 = fiders(main, 1)[1];
        QCOMPARE(getInt(tr, "IndexTransformer"), 1);
        QCOMPARE(getInt(tr, "Parent"), main);
        QCOMPARE(getInt(tr, "idTransformerTable"), 1);
        QCOMPARE(getInt(tr, "idConnectionToFider"), input2);
        QCOMPARE(getInt(input2, "idConnectionToFider"), tr);
        QCOMPARE(get(input2, "isConnectionFider").toBool(), true);
        QCOMPARE(bomCount(QStringLiteral("ТМГ-400")), 1);
        QCOMPARE(bom()->FieldByName("Type")->AsInteger(), 3);
        QCOMPARE(nodeOf(main)->Data<RecDataProject>()->NameTransformer2, QStringLiteral("ТМГ-400"));
        Equipment->ConnectTransformer();
        QCOMPARE(bomCount(QStringLiteral("ТМГ-400")), 2);

        // A board without that input gets no transformer and no item.
        const int rows = bde()->RecordCount();
        place("ElBox", 6, nodeOf(main));
        const int afterPlace = bde()->RecordCount();
        QVERIFY(afterPlace > rows);
        ShieldsForm->ChosenTableName = QStringLiteral("ElTransformer");
        ShieldsForm->ChosenId = 1;
        Equipment->ConnectTransformer();
        QCOMPARE(bde()->RecordCount(), afterPlace);
        QCOMPARE(bomCount(QStringLiteral("ТМГ-400")), 2);
    }

    // The switchboard wizard's «Длина кабеля, м» typed before the inputs are
    // connected writes each input's line while no feeder holds it; the
    // connection makes it the length of the line connected (both ends, the
    // board's copies of input 1's line), as a length typed after it is. A
    // board's side without a length keeps the feeder's own. The rows are
    // what an open's pass writes (BoardCableCopies::RefreshAll changes
    // nothing), the model what a fresh build reads.
    void aLengthTypedBeforeTheConnection_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("feederOwn");
        QTest::addColumn<double>("line");
        QTest::newRow("typed, the feeder without a length") << 12.0 << 0.0 << 12.0;
        QTest::newRow("typed, the feeder with its own") << 12.0 << 30.0 << 12.0;
        QTest::newRow("none typed, the feeder with its own") << 0.0 << 30.0 << 30.0;
    }
    void aLengthTypedBeforeTheConnection()
    {
        QFETCH(double, typed);
        QFETCH(double, feederOwn);
        QFETCH(double, line);
        const int main = place("ElBox", 1, networkNode());
        const QList<int> mainOut = fiders(main, 2);
        set(mainOut[0], {{"LengthRoute", feederOwn}, {"CountCable", 2}, {"MarkingCable", "1-Щ"}});
        const int board = place("ElBox", 1, nodeOf(main));
        BuildNetworkModel();
        const QList<int> inputs = fiders(board, 1);
        if (typed > 0)
            for (int input : inputs)
                LineRoute::SetLineRoute(board, input, typed);
        connectTo(board, mainOut[0], 4);
        connectTo(board, mainOut[1], 5);
        RereadNetworkModel();  // the wizard's OK
        for (int row : {mainOut[0], inputs[0], board})
            QVERIFY2(get(row, "LengthRoute").toDouble() == line, qPrintable(QString::number(row)));
        // Input 2's line: its two ends, the typed length or none.
        for (int row : {mainOut[1], inputs[1]})
            QVERIFY2(get(row, "LengthRoute").toDouble() == typed, qPrintable(QString::number(row)));
        // The feeder's count and marking are the line's: the board's side
        // had none typed.
        for (int row : {inputs[0], board}) {
            QCOMPARE(getInt(row, "CountCable"), 2);
            QCOMPARE(get(row, "MarkingCable").toString(), QStringLiteral("1-Щ"));
        }
        const QStringList before = BdeClientRows::Dump(bde());
        BoardCableCopies::RefreshAll();
        QCOMPARE(BdeClientRows::Dump(bde()), before);
        const QStringList model = FreshModel::DifferencesFromFreshBuild();
        QVERIFY2(model.isEmpty(), qPrintable(model.join('\n')));
    }

    // A cable chosen by hand for a board's second input: its line's two ends
    // take it, and the model reads what a fresh build reads right after the
    // choice, before any later run would read it all.
    // - As the program connects: the board's copies of input 1's line stay
    //   as they were (written when input 1 was connected, with the length
    //   typed before).
    // - Rows of a file in which the second input's feeder is the one naming
    //   the board as its child (the connection writes that on input 1's
    //   feeder only, but a file is read as it stands): the board's copies
    //   follow that feeder, so the cable reaches the board's row and its
    //   first input, which is neither end of the line.
    void aCableForTheSecondInput_data()
    {
        QTest::addColumn<bool>("fileNamesSecondFeeder");
        QTest::newRow("as connected") << false;
        QTest::newRow("a file naming the board on input 2's feeder") << true;
    }
    void aCableForTheSecondInput()
    {
        QFETCH(bool, fileNamesSecondFeeder);
        ExecuteOnBase(ApplicationData->Database1->FileName(),
                      "INSERT INTO \"ElWire\" (\"id\", \"Name\", \"AmountVeins\") VALUES (1, 'ВВГ 4x16', 4);");
        const int main = place("ElBox", 1, networkNode());
        const QList<int> mainOut = fiders(main, 2);
        const int board = place("ElBox", 1, nodeOf(main));
        BuildNetworkModel();
        const QList<int> inputs = fiders(board, 1);
        for (int input : inputs)
            LineRoute::SetLineRoute(board, input, 12.0);
        connectTo(board, mainOut[0], 4);
        connectTo(board, mainOut[1], 5);
        if (fileNamesSecondFeeder) {
            ModelRows::editRowById(mainOut[0], {{"idChild", 0}});
            ModelRows::editRowById(mainOut[1], {{"idChild", board}});
            BoardCableCopies::RefreshAll();  // the open's pass
        }
        RereadNetworkModel();  // the wizard's OK, or the open's build
        QCOMPARE(getInt(inputs[1], "idConnectionToFider"), mainOut[1]);
        QCOMPARE(FreshModel::DifferencesFromFreshBuild(), QStringList());

        const LineCableWriter::TLinePut put = LineCableWriter::Put(
            {inputs[1], FindFiderInModel(inputs[1])}, {QStringLiteral("ElWire"), 1}, LineCableWriter::TPutBy::Hand);
        QVERIFY(put.Put);
        for (int row : {inputs[1], mainOut[1]})
            QCOMPARE(getInt(row, "idWireTable"), 1);
        for (int row : {inputs[0], board})
            QCOMPARE(getInt(row, "idWireTable"), fileNamesSecondFeeder ? 1 : 0);
        QCOMPARE(getInt(mainOut[0], "idWireTable"), 0);
        QCOMPARE(get(inputs[0], "LengthRoute").toDouble(), 12.0);
        const QStringList model = FreshModel::DifferencesFromFreshBuild();
        QVERIFY2(model.isEmpty(), qPrintable(model.join('\n')));
    }

    // An edit of an input's line goes to that line's two ends, the input and
    // the feeder it is connected to; the board's copies follow only input
    // 1's line, and the other input's line stays as it was. The model reads
    // what a fresh build reads (the marking is on no model object).
    void aLineEditGoesToItsInputsLine_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("column");
        for (int input : {0, 1})
            for (const char* column : {"MarkingCable", "LengthRoute", "CountCable"})
                QTest::addRow("input %d, %s", input + 1, column) << input << QString::fromLatin1(column);
    }
    void aLineEditGoesToItsInputsLine()
    {
        QFETCH(int, input);
        QFETCH(QString, column);
        const int main = place("ElBox", 1, networkNode());
        const QList<int> mainOut = fiders(main, 2);
        const int board = place("ElBox", 1, nodeOf(main));
        const QList<int> inputs = fiders(board, 1);
        connectTo(board, mainOut[0], 4);
        connectTo(board, mainOut[1], 5);
        BuildNetworkModel();
        const QByteArray name = column.toLatin1();
        const QList<int> rows{mainOut[0], inputs[0], board, mainOut[1], inputs[1]};
        QMap<int, QVariant> was;
        for (int row : rows)
            was.insert(row, get(row, name.constData()));
        const int in = inputs[input];
        QVariant typed;
        if (column == QLatin1String("MarkingCable")) {
            typed = QStringLiteral("M2");
            LineEdits::SetLineMarking(in, typed.toString(), 0);
        } else if (column == QLatin1String("LengthRoute")) {
            typed = 7.5;
            LineRoute::SetLineRoute(board, in, typed.toDouble());
        } else {
            typed = 2;
            LineCableWriter::SetLineCount(in, typed.toInt());
        }
        const QList<int> changed = input == 0 ? QList<int>{mainOut[0], inputs[0], board}
                                              : QList<int>{mainOut[1], inputs[1]};
        for (int row : rows) {
            const QVariant expected = changed.contains(row) ? typed : was.value(row);
            const QVariant now = get(row, name.constData());
            // A number row never written reads null, one written 0.
            const bool same = typed.typeId() == QMetaType::QString ? now.toString() == expected.toString()
                                                                    : now.toDouble() == expected.toDouble();
            QVERIFY2(same,
                     qPrintable(QStringLiteral("row %1 (of %2): %3").arg(rows.indexOf(row)).arg(rows.size()).arg(get(row, name.constData()).toString())));
        }
        const QStringList model = FreshModel::DifferencesFromFreshBuild();
        QVERIFY2(model.isEmpty(), qPrintable(model.join('\n')));
    }

    void intoTheTrunk()
    {
        const int main = place("ElBox", 1, networkNode());
        const QList<int> mainOut = fiders(main, 2);
        // A parent without input rows, connected to the main board's feeder 4.
        const int head = place("ElBox", 6, nodeOf(main));
        connectTo(head, mainOut[4], 4);
        set(head, {{"idWireTable", 9}, {"CountPhase", 3}});
        QCOMPARE(getInt(head, "Y"), 650);

        const int member = place("ElBox", 5, nodeOf(head), true);
        QCOMPARE(get(head, "isMainMagistral").toBool(), true);
        QCOMPARE(get(member, "isMagistral").toBool(), true);
        Equipment->ConnectNewShieldInput(100);
        QCOMPARE(getInt(head, "idChild"), member);
        QCOMPARE(getInt(head, "idConnectionToFider"), member);
        QCOMPARE(getInt(member, "XConnect"), getInt(head, "XConnect"));
        QCOMPARE(getInt(member, "X"), getInt(head, "XConnect") - 50);
        QCOMPARE(getInt(member, "Y"), 900);
        QCOMPARE(getInt(member, "IndexConnectionFider"), 0);
        QCOMPARE(getInt(member, "IndexFiderMainShield"), 4);
        QCOMPARE(getInt(fiders(member, 1)[0], "idWireTable"), 9);

        // A member without input rows: linked to its parent, the trunk's phase count.
        const int last = place("ElBox", 6, nodeOf(member), true);
        QCOMPARE(get(member, "isConnectionMagistral").toBool(), true);
        Equipment->ConnectNewShieldInput(100);
        QCOMPARE(getInt(last, "idConnectionToFider"), member);
        QCOMPARE(getInt(last, "CountPhase"), 1);
        QCOMPARE(getInt(last, "idWireTable"), getInt(member, "idWireTable"));
        QCOMPARE(getInt(last, "Y"), 1150);
    }

    void feederAttachOffsets_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("typeFider");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("expected");
        // Below the board at Y 400: kind 0-3 half a step, 4-6 a step, 7 the previous feeder's.
        QTest::newRow("breaker") << 0 << 2 << 4 << 450;
        QTest::newRow("fuse") << 3 << 2 << 4 << 450;
        QTest::newRow("knife switch and breaker") << 5 << 2 << 0 << 500;
        QTest::newRow("breaker and RCD") << 4 << 2 << 0 << 500;
        QTest::newRow("no device after two") << 7 << 2 << 5 << 500;
        QTest::newRow("no device after one") << 7 << 2 << 0 << 450;
        QTest::newRow("first of kind 7 is half a step off") << 7 << 2 << -1 << 450;
    }

    void feederAttachOffsets()
    {
        QFETCH(int, kind);
        QFETCH(int, typeFider);
        QFETCH(int, previous);
        QFETCH(int, expected);
        const int s = row({{"Type", 1}, {"X", 20}, {"Y", 400}, {"CountOutFider", 2}, {"CountInFider", 1}});
        int index = 0;
        if (previous >= 0)
            row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", index++}, {"dcComutation", previous}});
        const int f = row({{"Type", 2}, {"TypeFider", typeFider}, {"Parent", s}, {"IndexOutFider", index},
                           {"dcComutation", kind}});
        set(s, {{"CountOutFider", index + 1}});
        bde()->FindKey({s});
        Equipment->PlaceShieldFiders(100, 0);
        QCOMPARE(getInt(f, "YConnect"), expected);
        QCOMPARE(getInt(f, "XConnect"), 70 + 100 * index);
    }

    void sectionGapAndDeletionShift()
    {
        // isSection with 3 feeders before the section switch: 0-2 at X + 50, 150, 250, then X + 450.
        const int s = row({{"Type", 1}, {"X", 100}, {"Y", 400}, {"CountOutFider", 4}, {"CountFider", 7},
                           {"CountInFider", 2}, {"isSection", true}, {"CoutOutFiderBefore", 3}});
        QList<int> out;
        for (int i = 0; i < 4; ++i)
            out.append(row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", i}, {"dcComutation", 0}}));
        const int in1 = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", s}, {"IndexInFider", 0}, {"dcComutation", 5}});
        const int in2 = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", s}, {"IndexInFider", 1}, {"dcComutation", 0}});
        Equipment->MoveShieldRow(s, -250, -100);
        QCOMPARE(getInt(s, "Y"), 150);
        QCOMPARE(getInt(s, "YConnect"), 100);
        QCOMPARE(column(out, "XConnect"), (QList<int>{150, 250, 350, 550}));
        QCOMPARE(column(out, "YConnect"), (QList<int>{200, 200, 200, 200}));
        // Input 2 at the right end: X + 50 + 4·100.
        QCOMPARE(getInt(in1, "XConnect"), 150);
        QCOMPARE(getInt(in1, "YConnect"), 50);
        QCOMPARE(getInt(in2, "XConnect"), 550);
        QCOMPARE(getInt(in2, "YConnect"), 100);
    }

    void feederRowAndPhaseHelpers()
    {
        const int s = row({{"Type", 1}, {"CountOutFider", 2}});
        const int a = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", 0}, {"idFiderTable", 3}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", 1}, {"idFiderTable", 999}});
        QCOMPARE(TEquipment::FindFiderRowId(0, 2, s), a);
        QCOMPARE(TEquipment::FindFiderRowId(5, 2, s), -1);
        QCOMPARE(TEquipment::FindFiderRowId(0, 1, s), -1);
        QCOMPARE(TEquipment::GetOutFiderConnectionToPhase(s, 0), 123);
        QCOMPARE(TEquipment::GetOutFiderConnectionToPhase(s, 1), 0);
        QCOMPARE(TEquipment::GetInFiderConnectionToPhase(s, 0), 0);
        QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
    }

    // Guards a hang on a scheme whose feeders feed each other in a ring.
    void aCyclicSchemeEnds()
    {
        const int a = row({{"Type", 1}, {"Y", 400}, {"CountOutFider", 1}, {"ParentShield", 0}});
        const int b = row({{"Type", 1}, {"Y", 650}, {"CountOutFider", 1}, {"ParentShield", a}, {"IndexConnectionFider", 0}});
        set(a, {{"ParentShield", b}, {"IndexConnectionFider", 1}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", a}, {"IndexOutFider", 0}, {"isConnectionFider", true}, {"idChild", b}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", b}, {"IndexOutFider", 0}, {"isConnectionFider", true}, {"idChild", a}});
        Equipment->ShiftShieldBranch(a, 100, 250);
        QCOMPARE(getInt(b, "Y"), 900);
        QCOMPARE(getInt(a, "Y"), 400);
        Equipment->ArrangeShieldRows(b, 0, 250, 100);
        QCOMPARE(getInt(b, "Y"), 650);
        QCOMPARE(Equipment->GetBranchBottomY(0, a, 0, 0), 650);
    }

    void aTechnoRecordAfterTheHighestId()
    {
        TClientDataSet ds;
        ds.SetFieldDefs({{"IdText", TFieldType::ftString, 20}, {"Name", TFieldType::ftString, 20}});
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("IdText")->SetAsString("T-8");
        ds.FieldByName("Name")->SetAsString("Компрессор");
        ds.Post();
        TTable* techno = ApplicationData->TechnoTable;
        QCOMPARE(Equipment->AppendTechnoRecord(&ds, techno), 8);
        techno->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(techno->FindKey({8}));
        QCOMPARE(techno->FieldByName("idText")->AsString(), QStringLiteral("T-8"));
    }

    void theFeederChoiceDialog()
    {
        const int main = place("ElBox", 1, networkNode());
        const int s = place("ElBox", 6, nodeOf(main));
        ProjectBS->TreeView1->SetSelected(nodeOf(s));
        QCOMPARE(Equipment->width(), 580);
        QCOMPARE(Equipment->height(), 430);
        ShieldsForm->ChosenTableName = QStringLiteral("ElBox");
        ShieldsForm->ChosenId = 1;
        ShieldsForm->FillFreeFiderTree(Equipment->TreeView1, Equipment->cxEquipment, main);
        Equipment->TreeView1->SetSelected(nullptr);
        Equipment->Tag = 4;
        SpParameterForm->Confirmed = true;
        SpTechnoParameterForm->Confirmed = true;
        auto* ok = Equipment->findChild<QPushButton*>("Button1");
        auto* cancel = Equipment->findChild<QPushButton*>("Button2");
        QCOMPARE(ok->text(), QStringLiteral("OK"));

        Dialogs::Script& script = *script_;
        script.AnswerModal([&](QWidget*) {
            // Nothing chosen: the message, and the dialog stays.
            ok->click();
            [&] { QCOMPARE(Equipment->ModalResult, int(mrNone)); }();
            // A node without a record clears the choice.
            TTreeNode* category = Equipment->TreeView1->GetFirstNode();
            Equipment->TreeView1->SetSelected(category);
            [&] { QVERIFY(!Equipment->FiderChosen); }();
            [&] {
                QCOMPARE(Equipment->TreeView1->ImageIndexOf(category), 1);
                TTreeNode* leaf = category;
                while (leaf->HasChildren())
                    leaf = leaf->Item(0);
                QCOMPARE(Equipment->TreeView1->ImageIndexOf(leaf), 0);
                Equipment->TreeView1->SetSelected(leaf);
                QVERIFY(Equipment->FiderChosen);
                QVERIFY(Equipment->cxEquipment->RowByCaption("Свойство фидера"));
            }();
            cancel->click();
            return Equipment->ModalResult;
        });
        script.Answer(mrOk);
        const QByteArray before = bde()->SaveToBytes();
        QCOMPARE(Equipment->ShowModal(), int(mrCancel));
        QCOMPARE(script.Messages(), QStringList{QStringLiteral("|Подключите ввод.")});
        QCOMPARE(bde()->SaveToBytes(), before);
        QVERIFY(!SpParameterForm->Confirmed);
        QVERIFY(!SpTechnoParameterForm->Confirmed);

        // OK with a feeder chosen connects input 1 and closes.
        script.AnswerModal([&](QWidget*) {
            TTreeNode* leaf = Equipment->TreeView1->GetFirstNode();
            while (leaf->HasChildren())
                leaf = leaf->Item(0);
            Equipment->TreeView1->SetSelected(leaf);
            ok->click();
            return Equipment->ModalResult;
        });
        QCOMPARE(Equipment->ShowModal(), int(mrOk));
        QCOMPARE(getInt(s, "Y"), 650);
        QCOMPARE(getInt(s, "XConnect"), 70);
        QCOMPARE(getInt(fiders(main, 2)[0], "idChild"), s);
    }

    void theFeederGrid()
    {
        ExecuteOnBase(ApplicationData->Database1->FileName(),
                      "UPDATE \"ElFider\" SET \"IsUzo\" = 1, \"IsKnifeSwitch\" = 1, \"KnifeSwitch\" = 1 WHERE \"id\" = 8;");
        PFider->SelectedFiderId = 8;
        TcxVerticalGrid grid;
        PFider->FillFiderGrid(&grid, QString(), 0, 0);
        QStringList rows;
        for (int i = 0; i < grid.RowCount(); ++i) {
            TcxCustomRow* r = grid.RowAt(i);
            auto* e = dynamic_cast<TcxEditorRow*>(r);
            rows << r->Caption() + "=" + (e ? e->Value() : QString());
            if (e)
                QVERIFY(e->EditProperties()->ReadOnly);
        }
        QCOMPARE(rows.mid(0, 8), (QStringList{"Свойство фидера=", "Имя=Л5", "Назначение=Отходящий",
                                              "Количество фаз=1", "Фаза=B", "Комплектация=",
                                              "Наполнение фидера=Рубильник + автомат", "Рубильник=ВР32-31"}));
        QVERIFY(rows.contains("Автомат=ВА47-29 16А"));
        QVERIFY(rows.contains("Шкала уставок теплового расцепителя="));
    }
};

QTEST_MAIN(TestShieldPlacement)
#include "tst_ShieldPlacement.moc"
