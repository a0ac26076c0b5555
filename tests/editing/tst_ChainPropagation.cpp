// Phase counts, trunk cables in the bill of materials and the phase of a
// single-phase branch carried down trunk chains.
#include "support/BdeClientRows.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "setup/dbConsumer.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "scheme/drawingSh.h"
#include "shell/RasSxema12.h"
#include "support/GlobalObjectsFixture.h"
#include "support/ProjectBaseFile.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const char* const kBase = R"(
    INSERT INTO "ElWire" ("id", "Name", "AmountVeins", "ActiveResistanceMain", "ReactiveResistanceMain") VALUES
        (1, 'АПвВГ 1х95', 1, 0.3, 0.06), (2, 'ВВГ 4х25', 4, 0.7, 0.09), (3, 'ВВГ 4х50', 4, 0.5, 0.1);
    UPDATE "ElWire" SET "CountAndSection" = '1х95', "wireMark" = 5 WHERE "id" = 1;
    UPDATE "ElWire" SET "CountAndSection" = '4х25', "wireMark" = 5 WHERE "id" = 2;
    INSERT INTO "ElWireMark" ("id", "markName", "Voltage") VALUES (5, 'АПвВГ', 1);
    INSERT INTO "EBusWire" ("id", "Name", "AmountVeins") VALUES (1, 'ШРА 250', 5);
    INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower") VALUES (3, 'ТМГ-400', 400, 5.5, 4.5);
    INSERT INTO "TechnoEquipment" ("id", "TypeEquipment", "ActivateMomenToNominalMoment") VALUES (1, 1, 1.2);
    INSERT INTO "ElFider" ("id", "Name", "PoleCount", "ConnectionToPhase") VALUES
        (1, 'Ф1', 1, 1), (2, 'Ф2', 1, 1), (3, 'Ф3', 1, 1), (4, 'Ф4', 1, 1);
)";

TClientDataSet* bde() { return FormBase->BDEClient; }
TClientDataSet* bom() { return FormBase->SpecificationClient; }
TClientDataSet* journal() { return FormBase->CableJournalClient; }
int row(const QVariantMap& values);

void appendTo(TClientDataSet* d, const QVariantMap& values)
{
    d->SetIndexFieldNames(QString());
    d->Append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        d->FieldByName(it.key())->SetValue(it.value());
    d->Post();
}

QString journalText(int id)
{
    journal()->SetIndexFieldNames(QStringLiteral("id"));
    if (!journal()->FindKey({id}))
        return QStringLiteral("<no row>");
    return journal()->FieldByName(QStringLiteral("CountAndSectionVoltage"))->AsString() + "|"
           + journal()->FieldByName(QStringLiteral("LayCountAndSectionVoltage"))->AsString();
}

// A trunk H–M1–M2 on the scheme: boards at x 100, 300, 500, their inputs'
// connection points 10 px right and 20 px below; inputs are the boards' first.
struct SchemeTrunk {
    int feed = 0;
    QList<int> boards;
    QList<int> inputs;
};

SchemeTrunk schemeTrunk(double memberRoute)
{
    SchemeTrunk t;
    const int main = row({{"Type", 1}, {"MainShield", true}, {"CountOutFider", 1}, {"CountPhase", 3}});
    for (int i = 0; i < 3; ++i) {
        QVariantMap v{{"Type", 1}, {"CountPhase", 3}, {"CountInFider", 1}, {"XConnect", 100 + 200 * i},
                      {"YConnect", 200}, {"LengthRoute", i == 0 ? 0.0 : memberRoute}, {"CountCable", 1}};
        v.insert(i == 0 ? "isMainMagistral" : "isMagistral", true);
        if (i > 0)
            v.insert("ParentShield", t.boards.last());
        t.boards.append(row(v));
        t.inputs.append(row({{"Type", 2}, {"TypeFider", 1}, {"Parent", t.boards.last()}, {"IndexInFider", 0},
                             {"XConnect", 110 + 200 * i}, {"YConnect", 220}, {"CountCable", 1},
                             {"CountPhase", 3}}));
    }
    t.feed = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", main}, {"IndexOutFider", 0}, {"idChild", t.boards[0]},
                  {"TableName", "ElWire"}, {"idWireTable", 1}, {"CountPhase", 3}});
    BuildNetworkModel();
    return t;
}

// The label boxes drawn on the scheme: rectangle and text.
QList<QPair<QRect, QString>> labelBoxes()
{
    QList<QPair<QRect, QString>> boxes;
    for (const TDrawItem& item : Form2->Image1->Picture()->Items())
        if (item.Kind == TDrawKind::dkTextRect)
            boxes.append({QRect(QPoint(item.Left, item.Top), QPoint(item.Right, item.Bottom)), item.Text});
    return boxes;
}

void selectFider(int rowId)
{
    TTreeNode* node = AdjustmentParameter->TreeView1->AddChild(nullptr, QStringLiteral("Фидер"));
    node->SetObject<TEEShield>(FindFiderInModel(rowId));
    AdjustmentParameter->TreeView1->SetSelected(node);
}

int row(const QVariantMap& values)
{
    bde()->SetIndexFieldNames(QString());
    bde()->Append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bde()->FieldByName(it.key())->SetValue(it.value());
    bde()->Post();
    return bde()->FieldByName(QStringLiteral("id"))->AsInteger();
}

QVariant get(int id, const char* field)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    if (!bde()->FindKey({id}))
        return QStringLiteral("<no row>");
    return bde()->FieldByName(QLatin1String(field))->Value();
}

void set(int id, const QVariantMap& values)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(bde()->FindKey({id}));
    bde()->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bde()->FieldByName(it.key())->SetValue(it.value());
    bde()->Post();
}

// Count of the bill of materials row of that name; -1 when there is none.
int specCount(const QString& name)
{
    bom()->SetIndexFieldNames(QStringLiteral("Name"));
    return bom()->FindKey({name}) ? bom()->FieldByName(QStringLiteral("Count"))->AsInteger() : -1;
}

int fiderSetPhase(int id)
{
    TTable* t = ApplicationData->ElFiderTable;
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    return t->FindKey({id}) ? t->FieldByName(QStringLiteral("ConnectionToPhase"))->AsInteger() : -1;
}

// A main board whose outgoing feeder feeds head H; `members` boards follow
// it, each 12.0 m of two cables, three-phase.
struct Trunk {
    int feed = 0;
    QList<int> boards;  // head first
};

Trunk trunk(int members)
{
    Trunk t;
    const int main = row({{"Type", 1}, {"MainShield", true}, {"CountOutFider", 1}});
    for (int i = 0; i <= members; ++i) {
        QVariantMap v{{"Type", 1}, {"CountPhase", 3}, {"LengthRoute", 12.0}, {"CountCable", 2}};
        v.insert(i == 0 ? "isMainMagistral" : "isMagistral", true);
        if (i > 0)
            v.insert("ParentShield", t.boards.last());
        t.boards.append(row(v));
    }
    t.feed = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", main}, {"IndexOutFider", 0},
                  {"idChild", t.boards.first()}});
    return t;
}

}  // namespace

class TestChainPropagation : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    std::unique_ptr<Dialogs::Script> script_;

private slots:
    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        script_ = std::make_unique<Dialogs::Script>();
        const QString base = CopyNewProjectBase(objects_->Runtime, QStringLiteral("chains.mdb"));
        QVERIFY(!base.isEmpty());
        ExecuteOnBase(base, kBase);
        BindProjectBase(base, QStringLiteral("ChainsBase"));
        BdeClientRows::CreateEmptyDatasets();
    }

    void cleanup()
    {
        ClearNetworkModel();
        script_.reset();
        objects_.reset();
    }

    void phaseCountsDownTheChain()
    {
        const Trunk t = trunk(2);
        // M1's first input is three-phase: it keeps its own count.
        row({{"Type", 2}, {"TypeFider", 1}, {"Parent", t.boards[1]}, {"IndexInFider", 0}, {"CountPhase", 3}});
        Equipment->SetChildChainPhaseCount(1, t.feed);
        QCOMPARE(get(t.boards[0], "CountPhase").toInt(), 1);
        QCOMPARE(get(t.boards[1], "CountPhase").toInt(), 3);
        QCOMPARE(get(t.boards[2], "CountPhase").toInt(), 1);
    }

    void phaseCountFromFider()
    {
        // A feeder connected to a switchboard row without inputs.
        const int board = row({{"Type", 1}, {"CountPhase", 3}});
        const int feeder = row({{"Type", 2}, {"TypeFider", 2}, {"idConnectionToFider", board}});
        Equipment->SetPhaseCountFromFider(1, feeder);
        QCOMPARE(get(board, "CountPhase").toInt(), 1);
        // Connected to an input: the input's switchboard, unless the input has a count.
        const int other = row({{"Type", 1}, {"CountPhase", 3}});
        const int input = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", other}, {"IndexInFider", 0}, {"CountPhase", 3}});
        set(feeder, {{"idConnectionToFider", input}});
        Equipment->SetPhaseCountFromFider(1, feeder);
        QCOMPARE(get(other, "CountPhase").toInt(), 3);
        set(input, {{"CountPhase", 0}});
        Equipment->SetPhaseCountFromFider(1, feeder);
        QCOMPARE(get(other, "CountPhase").toInt(), 1);
    }

    void trunkCableInSpecification()
    {
        const Trunk t = trunk(3);
        // Three members · 12 m · 2 cables · 5 single cores (L1–L3, N and PE
        // apart after the main board).
        Equipment->AddChainCableToSpecification(t.feed, 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), 360);
        // A feeder whose child is a member, not a head, adds nothing.
        const int toMember = row({{"Type", 2}, {"TypeFider", 2}, {"idChild", t.boards[1]}});
        Equipment->AddChainCableToSpecification(toMember, 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), 360);

        // Replaced by the multi-core cable: the old row reaches 0 and goes.
        Equipment->AddChainWiresToSpecification(t.feed, 1, QStringLiteral("ElWire"), 2, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), -1);
        QCOMPARE(specCount(QStringLiteral("ВВГ 4х25")), 3 * 24);
        // And back: the counts are restored exactly.
        Equipment->AddChainWiresToSpecification(t.feed, 2, QStringLiteral("ElWire"), 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), 360);
        QCOMPARE(specCount(QStringLiteral("ВВГ 4х25")), -1);
    }

    void subtractionBelowZeroDeletesTheRow()
    {
        // Guards a bill of materials row left with a negative count.
        const Trunk t = trunk(1);
        Equipment->AddChainCableToSpecification(t.feed, 2, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("ВВГ 4х25")), 24);
        bom()->SetIndexFieldNames(QStringLiteral("Name"));
        QVERIFY(bom()->FindKey({QStringLiteral("ВВГ 4х25")}));
        bom()->Edit();
        bom()->FieldByName(QStringLiteral("Count"))->SetAsInteger(10);
        bom()->Post();
        Equipment->AddChainWiresToSpecification(t.feed, 2, QStringLiteral("ElWire"), 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("ВВГ 4х25")), -1);
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), 120);  // 12 m · 2 cables · 5 single cores
    }

    void phaseOfABranch()
    {
        // S with an input and three feeders: technological (load on A),
        // lighting (lamps on C), sockets; feeder 0 feeds a trunk head S2
        // without outgoing feeders whose member M carries a load on A.
        const int s = row({{"Type", 1}, {"CountPhase", 1}, {"CountOutFider", 3}, {"IA", 4.0}, {"PowerA", 1.5}});
        row({{"Type", 2}, {"TypeFider", 1}, {"Parent", s}, {"IndexInFider", 0}, {"idFiderTable", 1}, {"IA", 4.0}});
        const int techno = row({{"Type", 4}, {"IA", 5.0}, {"PowerA", 2.0}});
        const int lamps = row({{"Type", 5}, {"IC", 1.0}, {"PowerC", 0.2}, {"CountLampC", 8}});
        const int sockets = row({{"Type", 7}, {"IA", 3.0}, {"PowerA", 0.6}});
        const int s2 = row({{"Type", 1}, {"isMainMagistral", true}, {"CountOutFider", 0}});
        const int m = row({{"Type", 1}, {"isMagistral", true}, {"ParentShield", s2}, {"IA", 7.0}, {"PowerA", 1.0}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", 0}, {"idFiderTable", 2},
             {"idConnectionToFider", techno}, {"idChild", s2}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", 1}, {"idFiderTable", 3},
             {"idConnectionToFider", lamps}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", 2}, {"idFiderTable", 4},
             {"idConnectionToFider", sockets}});
        AdjustmentParameter->LoadsChanged = false;

        int cursor = 0;
        Equipment->ApplyPhaseToBranch(cursor, s, 2);
        for (int set = 1; set <= 4; ++set)
            QCOMPARE(fiderSetPhase(set), 2);
        QVERIFY(AdjustmentParameter->LoadsChanged);
        QCOMPARE(get(s, "IB").toDouble(), 4.0);
        QCOMPARE(get(s, "IA").toDouble(), 0.0);
        QCOMPARE(get(techno, "IB").toDouble(), 5.0);
        QCOMPARE(get(techno, "PowerB").toDouble(), 2.0);
        QCOMPARE(get(techno, "IA").toDouble(), 0.0);
        QCOMPARE(get(lamps, "CountLampB").toInt(), 8);
        QCOMPARE(get(lamps, "CountLampC").toInt(), 0);
        QCOMPARE(get(lamps, "PowerB").toDouble(), 0.2);
        QCOMPARE(get(sockets, "IA").toDouble(), 3.0);  // socket loads stay
        // The trunk below a board without outgoing feeders is followed too.
        QCOMPARE(get(m, "IB").toDouble(), 7.0);
        QCOMPARE(get(m, "IA").toDouble(), 0.0);
    }

    void phaseLoadMovers()
    {
        const int g = row({{"Type", 4}, {"IA", 5.0}, {"IC", 6.0}, {"PowerA", 1.0}, {"PowerC", 2.0}});
        get(g, "id");
        double current = 0.0;
        double power = 0.0;
        TEquipment::ReadGroupPhaseLoad(current, power);
        QCOMPARE(current, 6.0);  // the last phase that carries a value
        QCOMPARE(power, 2.0);
        TEquipment::SetGroupPhaseLoad(12, power, current);  // no single phase: nothing written
        QCOMPARE(get(g, "IA").toDouble(), 5.0);
        // All zero: the preset zeros land on phase B.
        const int empty = row({{"Type", 4}});
        get(empty, "id");
        current = 0.0;
        power = 0.0;
        TEquipment::ReadGroupPhaseLoad(current, power);
        TEquipment::SetGroupPhaseLoad(2, power, current);
        QCOMPARE(get(empty, "IB").toDouble(), 0.0);
    }

    void startCurrentsUpTheChain()
    {
        // Main board: input I0 (flag off, 100 A) and feeder O of section 0;
        // board B: input IB fed by O (50 A), outgoing feeder OB of section 0.
        const int mainBoard = row({{"Type", 1}, {"MainShield", true}});
        const int i0 = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", mainBoard}, {"IndexInFider", 0},
                            {"I_StartEngine", 100.0}});
        const int o = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", mainBoard}, {"ParentInFiderIndex", 0},
                           {"StartItseftEngine", true}});
        const int b = row({{"Type", 1}});
        const int ib = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", b}, {"IndexInFider", 0},
                            {"idConnectionToFider", o}, {"I_StartEngine", 50.0}, {"StartItseftEngine", true}});
        const int ob = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", b}, {"ParentInFiderIndex", 0}});

        Equipment->AddSelfStartCurrentToChain(ib, true, -20.0f);
        QCOMPARE(get(ib, "I_StartEngine").toDouble(), 30.0);
        QCOMPARE(get(o, "I_StartEngine").toDouble(), 30.0);
        QCOMPARE(get(i0, "I_StartEngine").toDouble(), 100.0);  // its flag is off

        set(ib, {{"StartItseftEngine", false}, {"I_StartEngine", 50.0}});
        Equipment->AddSelfStartCurrentToChain(ib, true, -20.0f);
        QCOMPARE(get(ib, "I_StartEngine").toDouble(), 50.0);  // lowered only with the flag
        QCOMPARE(get(o, "I_StartEngine").toDouble(), 50.0);

        Equipment->AddStartCurrentToWholeChain(ib, false, 50.0f);
        QCOMPARE(get(ib, "I_StartEngine").toDouble(), 50.0);
        QCOMPARE(get(i0, "I_StartEngine").toDouble(), 150.0);  // whatever its flag

        // From an outgoing feeder: the walk begins at its section's input.
        Equipment->AddStartCurrentToWholeChain(ob, false, 10.0f);
        QCOMPARE(get(ib, "I_StartEngine").toDouble(), 60.0);
        QCOMPARE(get(o, "I_StartEngine").toDouble(), 60.0);
        QCOMPARE(get(i0, "I_StartEngine").toDouble(), 160.0);

        // Guards against an endless walk when the supply links loop.
        set(i0, {{"idConnectionToFider", ob}});
        Equipment->AddStartCurrentToWholeChain(ob, false, 1.0f);
        QCOMPARE(get(ib, "I_StartEngine").toDouble(), 61.0);
    }

    void selfStartBySections()
    {
        // Main board M: section 0 fed through transformer ТМГ-400 (ΔPk 5.5 kW,
        // uk 4.5 %) at 200 kW, cos 0.8, line loss 1 %; section 1 without a
        // transformer, line loss 2 %. Both inputs 100 m of ВВГ 4х50
        // (0.5 + j0.1 Ω/km). Board B below section 0: input 50 m of the same.
        const int m = row({{"Type", 1}, {"MainShield", true}, {"CountOutFider", 4}});
        row({{"Type", 3}, {"IndexTransformer", 0}, {"idTransformerTable", 3}});
        auto input = [](int parent, int index, double length, double start, QVariantMap v) {
            v.insert("Type", 2);
            v.insert("TypeFider", 1);
            v.insert("Parent", parent);
            v.insert("IndexInFider", index);
            v.insert("TableName", "ElWire");
            v.insert("idWireTable", 3);
            v.insert("LengthRoute", length);
            v.insert("I_StartEngine", start);
            return row(v);
        };
        auto motorFider = [](int parent, int index, int section, double kMechanism, double start) {
            const int group = row({{"Type", 4}, {"StartItseftEngine", true}, {"I_StartEngine", start},
                                   {"idConsumerTable", 1}});
            return row({{"Type", 2}, {"TypeFider", 2}, {"Parent", parent}, {"IndexOutFider", index},
                        {"ParentInFiderIndex", section}, {"idConnectionToFider", group},
                        {"StartItseftEngine", true}, {"KEngineMechanism", kMechanism}, {"LossVoltage", 1.0}});
        };
        input(m, 0, 100.0, 300.0, {{"Pp", 200.0}, {"CosMain", 0.8}, {"LossVoltage", 1.0}});
        input(m, 1, 100.0, 100.0, {{"LossVoltage", 2.0}});
        const int o0 = motorFider(m, 0, 0, 0.95, 100.0);
        const int o1 = motorFider(m, 1, 1, 1.05, 100.0);
        const int b = row({{"Type", 1}, {"CountOutFider", 3}, {"IndexFiderMainShield", 2}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", m}, {"IndexOutFider", 2}, {"ParentInFiderIndex", 0},
             {"idChild", b}});
        input(b, 0, 50.0, 200.0, {});
        const int ob1 = motorFider(b, 0, 0, 0.99, 120.0);
        const int ob2 = motorFider(b, 1, 0, 0.98, 80.0);
        const int plain = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", b}, {"IndexOutFider", 2},
                               {"ParentInFiderIndex", 0}, {"PossibilityStartItseftEngine", true}});
        // A board below a section 2 feeder is not followed.
        const int b2 = row({{"Type", 1}, {"CountOutFider", 1}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", m}, {"IndexOutFider", 3}, {"ParentInFiderIndex", 2},
             {"idChild", b2}});
        const int o2 = motorFider(b2, 0, 0, 0.1, 10.0);
        set(o2, {{"PossibilityStartItseftEngine", true}});

        // ΔUt = (1.375 + 0.75·√(4.5² − 1.375²))·0.5 = 2.294294 %;
        // uup = 1.0526316 − 0.01·(2.294294 + 1) = 1.0196887;
        // the start path holds the transformer (its record gives no R1, X1: from its losses,
        // R1 = 5.5·0.16/400²·10⁶ = 5.5 mΩ, X1 = 4.284784·0.16/400·10⁴ = 17.139137 mΩ)
        // and the input line (0.05 + j0.01 Ω):
        // Z = √3·(0.0555·0.35 + 0.027139137·0.94)/380 = 2.048186e-4 per A;
        // M = 300 − 100: u0 = uup/(Z·(100 + 200/(200·Z + 1)) + 1) = 0.962121.
        QVERIFY(std::abs(Equipment->MainSectionStartVoltage(m, 0, 100.0) - 0.962121) < 1e-6);
        // B: its input line alone (0.025 + j0.005 Ω), Z_B = 6.130548e-5, own 200 = its input's:
        // u = 0.962121/(Z_B·200 + 1) = 0.950468.
        QVERIFY(std::abs(Equipment->SectionStartVoltage(b, 0, 0.962121, 200.0) - 0.950468) < 1e-6);
        QCOMPARE(Equipment->SumSelfStartCurrents(b, 0), 200.0);

        Equipment->CalcEngineStart();
        // u0²·1.2 = 1.110813 ≥ 1.1·0.95 = 1.045; section 1 (no transformer, its line alone,
        // Z = √3·(0.05·0.35 + 0.01·0.94)/380 = 1.226112e-4): u1 = 1.0326316/(Z·100 + 1) = 1.020124,
        // u1²·1.2 = 1.24878 ≥ 1.155; on B 0.950468²·1.2 = 1.084067 < 1.1·0.99 = 1.089
        // but ≥ 1.1·0.98 = 1.078.
        QCOMPARE(get(o0, "PossibilityStartItseftEngine").toBool(), true);
        QCOMPARE(get(o1, "PossibilityStartItseftEngine").toBool(), true);
        QCOMPARE(get(ob1, "PossibilityStartItseftEngine").toBool(), false);
        QCOMPARE(get(ob2, "PossibilityStartItseftEngine").toBool(), true);
        QCOMPARE(get(plain, "PossibilityStartItseftEngine").toBool(), true);  // no motor: not written
        QCOMPARE(get(o2, "PossibilityStartItseftEngine").toBool(), true);     // section 2: not followed

        // A motor feeder without its own flag can never self-start.
        set(o0, {{"StartItseftEngine", false}});
        Equipment->CalcEngineStart();
        QCOMPARE(get(o0, "PossibilityStartItseftEngine").toBool(), false);

        // Guards against endless recursion when a board feeds itself.
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", b}, {"IndexOutFider", 3}, {"ParentInFiderIndex", 0},
             {"idChild", b}});
        set(b, {{"CountOutFider", 4}});
        Equipment->CalcEngineStart();
    }

    void chainWires()
    {
        const SchemeTrunk t = schemeTrunk(12.0);
        Form2->Image1->NewPicture(800, 400);
        // No feeder selected in the wizard's tree: nothing changes.
        Equipment->UpdateChainWires(t.feed, 1, QStringLiteral("ElWire"));
        QCOMPARE(get(t.boards[0], "idWireTable").toInt(), 0);
        QVERIFY(labelBoxes().isEmpty());

        selectFider(t.feed);
        AdjustmentParameter->FiderTextBeforeEdit.clear();
        // A feeder whose child is a member, not a head: nothing.
        const int toMember = row({{"Type", 2}, {"TypeFider", 2}, {"idChild", t.boards[1]}});
        Equipment->UpdateChainWires(toMember, 1, QStringLiteral("ElWire"));
        QCOMPARE(get(t.boards[1], "idWireTable").toInt(), 0);
        QVERIFY(labelBoxes().isEmpty());

        Equipment->UpdateChainWires(t.feed, 1, QStringLiteral("ElWire"));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(get(t.boards[i], "idWireTable").toInt(), 1);
            QCOMPARE(get(t.inputs[i], "idWireTable").toInt(), 1);
            QCOMPARE(get(t.inputs[i], "TableName").toString(), QStringLiteral("ElWire"));
            auto* input = dynamic_cast<TEInFider*>(FindFiderInModel(t.inputs[i]));
            QVERIFY(input != nullptr && input->ElWire != nullptr);
            QCOMPARE(input->ElWire->idWireTable, 1);
        }
        const auto boxes = labelBoxes();
        QCOMPARE(boxes.size(), 6);
        const int markWidth = TCanvas::TextWidthOf(QStringLiteral("5 (1х95)"));
        // At each input's point (110 + 200·i, 220): size box, then mark box.
        // The head's line reads as every member's and as the full redraw
        // draws it, L1–L3, N and PE one run each (it read the plain section).
        QCOMPARE(boxes[0], qMakePair(QRect(QPoint(116, 210), QPoint(200, 222)), QStringLiteral("5 (1х95)")));
        QCOMPARE(boxes[1], qMakePair(QRect(QPoint(116, 198), QPoint(116 + markWidth + 10, 210)),
                                     QStringLiteral("АПвВГ")));
        // A member's single-core line: L1–L3, N and PE, one run each.
        QCOMPARE(boxes[2], qMakePair(QRect(QPoint(316, 210), QPoint(400, 222)), QStringLiteral("5 (1х95)")));
        QCOMPARE(boxes[4].second, QStringLiteral("5 (1х95)"));
        QCOMPARE(boxes[5].first.topLeft(), QPoint(516, 198));
    }

    void chainWiresStopAtANonBoardMember()
    {
        const SchemeTrunk t = schemeTrunk(12.0);
        set(t.boards[2], {{"Type", 0}});
        Form2->Image1->NewPicture(800, 400);
        selectFider(t.feed);
        Equipment->UpdateChainWires(t.feed, 1, QStringLiteral("ElWire"));
        QCOMPARE(get(t.boards[1], "idWireTable").toInt(), 1);
        QCOMPARE(get(t.boards[2], "idWireTable").toInt(), 0);
        QCOMPARE(labelBoxes().size(), 4);
    }

    void cableCountDownTheChain_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("wire");
        QTest::addColumn<double>("route");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("memberCables");
        QTest::addColumn<QString>("length");
        // The journal's length moves with the count as the bill's metres do,
        // route × cables × runs (it kept the length of one cable).
        // Member, L1–L3, N and PE: 100 − 1·12·5 + 2·12·5; journal 12·2·5 = 120.
        QTest::newRow("single-core") << "ElWire" << 1 << 12.0 << "АПвВГ 1х95" << "2(5(1х95)) 1" << 160 << 2 << "120";
        // 100 − 12 + 24; journal 12·2 = 24.
        QTest::newRow("multi-core") << "ElWire" << 2 << 12.0 << "ВВГ 4х25" << "2(4х25) 1" << 112 << 2 << "24";
        // A bus duct keeps one run: 12,5 → 13 m out and 13 m in; journal 12,5.
        QTest::newRow("bus duct") << "EBusWire" << 1 << 12.5 << "ШРА 250" << "" << 100 << 1 << "12,5";
        // A fraction of a metre: 100 − 12,5·1·5 (62,5 → 63) + 12,5·2·5 (125), each rounded up; journal 125.
        QTest::newRow("single-core on 12,5 m")
            << "ElWire" << 1 << 12.5 << "АПвВГ 1х95" << "2(5(1х95)) 1" << 162 << 2 << "125";
        // 100 − ⌈12,5⌉ (13) + 12,5·2 (25); journal 25.
        QTest::newRow("multi-core on 12,5 m") << "ElWire" << 2 << 12.5 << "ВВГ 4х25" << "2(4х25) 1" << 112 << 2 << "25";
    }

    void cableCountDownTheChain()
    {
        QFETCH(QString, table);
        QFETCH(int, wire);
        QFETCH(double, route);
        QFETCH(QString, item);
        const SchemeTrunk t = schemeTrunk(route);
        set(t.boards[2], {{"isMagistral", false}});  // a trunk of H and M1 only
        journal()->Close();
        journal()->SetFieldDefs(ProjectDatasets::CableJournalFields());
        journal()->CreateDataSet();
        appendTo(journal(), {{"id", t.boards[0]}});
        appendTo(journal(), {{"id", t.boards[1]}});
        appendTo(bom(), {{"id", 1}, {"Name", item}, {"Count", 100}});

        Equipment->UpdateChainCableMarking(t.feed, 1, 2, wire, table);
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(journalText(t.boards[1]), text + "|" + text);
        journal()->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(journal()->FindKey({t.boards[1]}));
        QTEST(journal()->FieldByName(QStringLiteral("Length"))->AsString(), "length");
        QCOMPARE(specCount(item), count);
        QCOMPARE(get(t.boards[0], "CountCable").toInt(), 2);
        QCOMPARE(get(t.inputs[0], "CountCable").toInt(), 2);
        QFETCH(int, memberCables);
        QCOMPARE(get(t.boards[1], "CountCable").toInt(), memberCables);
        QCOMPARE(get(t.inputs[1], "CountCable").toInt(), memberCables);
        QCOMPARE(FindShield(t.boards[1])->CountCable, memberCables);
        QCOMPARE(dynamic_cast<TEInFider*>(FindFiderInModel(t.inputs[1]))->CountCable, memberCables);
    }

    // Fault guarded: the segment's metres were the route rounded to the even
    // metre, not what the bill counts a line: a count changed and changed
    // back must leave the quantity it started from, and each step the
    // quantity the bill counts for the member's line (12,7 m × 5 single
    // cores, L1–L3, N and PE: 1 cable 64 m (63,5), 3 cables 191 m (190,5)).
    // A multi-core cable counts its route: 12,7 m, 3 cables 38,1 m.
    void cableCountChangedAndBack()
    {
        const SchemeTrunk t = schemeTrunk(12.7);
        set(t.boards[2], {{"isMagistral", false}});
        journal()->Close();
        journal()->SetFieldDefs(ProjectDatasets::CableJournalFields());
        journal()->CreateDataSet();
        appendTo(journal(), {{"id", t.boards[0]}});
        appendTo(journal(), {{"id", t.boards[1]}});
        appendTo(bom(), {{"id", 1}, {"Name", "ВВГ 4х25"}, {"Count", 100}});
        Equipment->UpdateChainCableMarking(t.feed, 1, 3, 2, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("ВВГ 4х25")), 100 - 13 + 39);  // 12,7 → 13; 38,1 → 39
        Equipment->UpdateChainCableMarking(t.feed, 3, 1, 2, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("ВВГ 4х25")), 100);
        Equipment->UpdateChainCableMarking(t.feed, 1, 3, 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("ВВГ 4х25")), 100);  // another cable's row: untouched
        appendTo(bom(), {{"id", 2}, {"Name", "АПвВГ 1х95"}, {"Count", 200}});
        Equipment->UpdateChainCableMarking(t.feed, 3, 1, 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), 200 - 191 + 64);
        Equipment->UpdateChainCableMarking(t.feed, 1, 3, 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), 200);
    }

    void cableCountWithAnEmptyJournal()
    {
        const SchemeTrunk t = schemeTrunk(12.0);
        journal()->Close();
        journal()->SetFieldDefs(ProjectDatasets::CableJournalFields());
        journal()->CreateDataSet();
        appendTo(bom(), {{"id", 1}, {"Name", "АПвВГ 1х95"}, {"Count", 100}});
        Equipment->UpdateChainCableMarking(t.feed, 1, 2, 1, QStringLiteral("ElWire"));
        QCOMPARE(specCount(QStringLiteral("АПвВГ 1х95")), 100);
        QCOMPARE(get(t.boards[2], "CountCable").toInt(), 2);
        QCOMPARE(FindShield(t.boards[2])->CountCable, 2);
    }

    void journalSegmentsBeginAtThePreviousBoard()
    {
        const Trunk t = trunk(2);
        const QStringList aliases{QStringLiteral("ЩМ-1"), QStringLiteral("ЩМ-2"), QStringLiteral("ЩМ-3")};
        for (int i = 0; i < 3; ++i)
            set(t.boards[i], {{"Alias", aliases[i]}});
        journal()->Close();
        journal()->SetFieldDefs(ProjectDatasets::CableJournalFields());
        journal()->CreateDataSet();
        Equipment->WriteChainJournalRows(t.feed, 2, QStringLiteral("ElWire"));
        // One row per member, keyed by the member: from the board above it.
        QCOMPARE(journal()->RecordCount(), 2);
        for (int i = 1; i < 3; ++i) {
            journal()->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(journal()->FindKey({t.boards[i]}));
            QCOMPARE(journal()->FieldByName(QStringLiteral("Begin"))->AsString(), aliases[i - 1]);
            QCOMPARE(journal()->FieldByName(QStringLiteral("idShieldBegin"))->AsInteger(), t.boards[i - 1]);
            QCOMPARE(journal()->FieldByName(QStringLiteral("End"))->AsString(), aliases[i]);
            QCOMPARE(journal()->FieldByName(QStringLiteral("idShieldEnd"))->AsInteger(), t.boards[i]);
            // Two cables of four cores, 12 m: "2(4х25) 1".
            QCOMPARE(journal()->FieldByName(QStringLiteral("CountAndSectionVoltage"))->AsString(),
                     QStringLiteral("2(4х25) 1"));
        }
    }

    void cyclicBranchEnds()
    {
        // Guards against endless recursion when a board feeds its own feeder.
        const int s = row({{"Type", 1}, {"isMainMagistral", true}, {"isMagistral", true}, {"CountOutFider", 1}});
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", s}, {"IndexOutFider", 0}, {"idChild", s}});
        set(s, {{"ParentShield", s}});
        int cursor = 0;
        Equipment->ApplyPhaseToBranch(cursor, s, 1);
        Equipment->SetChainPhaseCount(1, s);
        Equipment->ReplaceChainWiresFrom(s, 1, QStringLiteral("ElWire"), 2, QStringLiteral("ElWire"));
    }
};

QTEST_MAIN(TestChainPropagation)
#include "tst_ChainPropagation.moc"
