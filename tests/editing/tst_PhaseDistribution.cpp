// The phase choice of the feeder selected in the set-up wizard: feeder set,
// name, fuse quantity, loads moved; a refused choice changes nothing.
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "setup/dbConsumer.h"
#include "support/LoadProjectFixture.h"

#include <QtTest>

using namespace LoadProject;

namespace {

// Two feeder sets with the same short name, so a rewritten Name shows at once. Set 1 is three-pole
// on phases 123 with fuse record 1; set 2 is single-pole on phase 1 with no fuse.
// ConnectionToPhase holds the phases as digits: A is 1, B is 2, ABC is 123.
const char* const kBase = R"(
    INSERT INTO "ElFuze" ("id", "Name") VALUES (1, 'ПН2-100');
    INSERT INTO "ElFider" ("id", "Name", "PoleCount", "ConnectionToPhase", "IsSafeFuse", "SafeFuse") VALUES
        (1, 'Ф', 3, 123, 1, 1), (2, 'Ф', 1, 1, 0, 0);
)";

TClientDataSet* bom() { return FormBase->SpecificationClient; }

// Rows must be written before this call: the model is rebuilt from them first, and the tree node
// takes its feeder object from that model. The selected node is what tells ApplyFiderPhaseCount
// which feeder to change.
void selectFider(int rowId)
{
    BuildNetworkModel();
    TTreeNode* node = AdjustmentParameter->TreeView1->AddChild(nullptr, QStringLiteral("Фидер"));
    node->SetObject<TEEShield>(FindFiderInModel(rowId));
    AdjustmentParameter->TreeView1->SetSelected(node);
}

// Reopens the table so the values are read anew, and sets the id index that FindKey searches by. A
// missing id gives a text no expected value equals, so the comparison fails readably.
QString fiderSet(int id)
{
    TTable* t = ApplicationData->ElFiderTable;
    t->Close();
    t->Open();
    t->SetIndexFieldNames(QStringLiteral("id"));
    if (!t->FindKey({id}))
        return QStringLiteral("<no row>");
    return t->FieldByName(QStringLiteral("Name"))->AsString() + "|"
           + t->FieldByName(QStringLiteral("ConnectionToPhase"))->AsString() + "|"
           + t->FieldByName(QStringLiteral("PoleCount"))->AsString();
}

// -1 marks a missing specification row, apart from a count that fell to 0.
int fuseCount()
{
    bom()->SetIndexFieldNames(QStringLiteral("Name"));
    return bom()->FindKey({QStringLiteral("ПН2-100")}) ? bom()->FieldByName(QStringLiteral("Count"))->AsInteger() : -1;
}

}  // namespace

class TestPhaseDistribution : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> project_;
    Board board_;

private slots:
    void init()
    {
        // Each test gets its own project: one test renames feeder set 2 while another expects it
        // still to read "Ф|1|1".
        project_ = std::make_unique<Fixture>(kBase);
        bom()->Close();
        bom()->SetFieldDefs(ProjectDatasets::SpecificationFields());
        bom()->CreateDataSet();
        bom()->Append();
        bom()->FieldByName(QStringLiteral("id"))->SetAsInteger(1);
        bom()->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("ПН2-100"));
        bom()->FieldByName(QStringLiteral("Count"))->SetAsInteger(5);
        bom()->Post();
        row({{"Type", 1}, {"MainShield", true}});
        board_ = board({{"CountPhase", 3}}, 2);
    }
    void cleanup() { project_.reset(); }

    void aFuseFeederMadeSinglePhase()
    {
        const int f = board_.outs[0];
        set(f, {{"idFiderTable", 1}, {"NameFider1", "QF1"}});
        selectFider(f);
        QVERIFY(Equipment->ApplyFiderPhaseCount("A"));
        QCOMPARE(fiderSet(1), QStringLiteral("(Отходящий-1Ф)(QF1)|1|1"));
        QCOMPARE(text(f, "Name"), QStringLiteral("(Отходящий-1Ф)(QF1)"));
        QCOMPARE(get(f, "CountPhase").toInt(), 1);
        // A fuse per pole: 3 → 1 takes two off.
        QCOMPARE(fuseCount(), 3);
        // Back to three phases, with a second device: "+" joins the names.
        set(f, {{"NameFider2", "KM1"}});
        // The node selected earlier still serves, though KM1 was written to the row after the
        // model was built; the joined name expected below needs the row's present value.
        QVERIFY(Equipment->ApplyFiderPhaseCount("ABC"));
        QCOMPARE(fiderSet(1), QStringLiteral("(Отходящий-3Ф)(QF1+KM1)|123|3"));
        QCOMPARE(fuseCount(), 5);
    }

    void aConnectedSinglePhaseFeederRefusesThreePhases()
    {
        const int f = board_.outs[0];
        const int group = row({{"Type", 4}, {"PowerA", 2.0}, {"IA", 1.0}});
        set(f, {{"idFiderTable", 2}, {"CountPhase", 1}, {"isConnectionFider", true}, {"idConnectionToFider", group},
                {"idChild", group}});
        selectFider(f);
        // Taken after selectFider, so the comparison covers only what the refused choice itself
        // might write.
        const QStringList rows = dump();
        QVERIFY(!Equipment->ApplyFiderPhaseCount("ABC"));
        QCOMPARE(dump(), rows);
        QCOMPARE(fiderSet(2), QStringLiteral("Ф|1|1"));
        QVERIFY(!AdjustmentParameter->LoadsChanged);
    }

    // Of load left on A and a stale one on C, C's is the one moved.
    void theLastPhaseWithALoadIsMoved()
    {
        const int f = board_.outs[1];
        const int group = row({{"Type", 4}, {"PowerA", 2.0}, {"PowerC", 5.0}, {"IA", 1.0}, {"IC", 3.0}});
        set(f, {{"idFiderTable", 2}, {"CountPhase", 1}, {"isConnectionFider", true}, {"idConnectionToFider", group},
                {"idChild", group}});
        selectFider(f);
        QVERIFY(Equipment->ApplyFiderPhaseCount("B"));
        // C's 5 kW and 3 A land on B, and A's 2 kW is cleared, not added: B reads 5, not 7.
        QCOMPARE(QList<double>({get(group, "PowerA").toDouble(), get(group, "PowerB").toDouble(),
                                get(group, "PowerC").toDouble(), get(group, "IB").toDouble()}),
                 QList<double>({0, 5, 0, 3}));
        QVERIFY(AdjustmentParameter->LoadsChanged);
        // The row has no device names, so the second brackets stay empty; phase B is stored as 2.
        QCOMPARE(fiderSet(2), QStringLiteral("(Отходящий-1Ф)()|2|1"));
    }
};

QTEST_MAIN(TestPhaseDistribution)
#include "tst_PhaseDistribution.moc"
