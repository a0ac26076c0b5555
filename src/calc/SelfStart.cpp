// Motor start. Start currents of self-starting motors follow the supply
// chain up: every input gathers those of the motors below it, every
// supplying outgoing feeder mirrors the input it feeds. From those currents
// the group self-start finds the residual voltage of every section, from the
// main switchboard down, and marks each motor feeder; the start test of one
// motor answers for its own supply path. The arithmetic is MotorStart.h.
#include "calc/SelfStart.h"

#include "calc/BillOfMaterials.h"
#include "calc/BranchLookups.h"
#include "calc/EquipmentElectrics.h"
#include "calc/MotorStart.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <QPair>
#include <QSet>

#include <cmath>

namespace SelfStart {

namespace {

using ModelRows::table;
using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::locateRow;

float startCurrent() { return float(table()->FieldByName(QStringLiteral("I_StartEngine"))->AsFloat()); }

// Writes the current row's start current when `always` or its flag is set.
void writeStartCurrent(bool always, float value)
{
    if (!always && !boolOf("StartItseftEngine"))
        return;
    table()->Edit();
    table()->FieldByName(QStringLiteral("I_StartEngine"))->SetAsFloat(value);
    table()->Post();
}

void adjust(bool always, float dI) { writeStartCurrent(always, startCurrent() + dI); }

// The supplying outgoing feeder the current row is connected to, located.
bool locateSupplyingFider()
{
    const int connected = intOf("idConnectionToFider");
    return locateRow(connected) && intOf("TypeFider") == FiderPurpose::Outgoing;
}

void walkUp(int fiderId, bool first, float dI, bool wholeChain)
{
    if (!locateRow(fiderId))
        return;
    if (intOf("TypeFider") == FiderPurpose::Input) {
        if (first)
            adjust(false, dI);
        const float current = startCurrent();
        if (!locateSupplyingFider())
            return;
        writeStartCurrent(false, current);
    } else if (intOf("TypeFider") != FiderPurpose::Outgoing) {
        return;
    }
    int parent = intOf("Parent");
    int section = intOf("ParentInFiderIndex");
    QSet<int> passed;
    for (;;) {
        table()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
        if (!table()->FindKey({parent, section}) && !locateRow(parent))
            return;
        const int input = intOf("id");
        if (passed.contains(input))
            return;  // the links loop
        passed.insert(input);
        adjust(wholeChain, dI);
        const float current = startCurrent();
        if (!locateSupplyingFider())
            return;
        parent = intOf("Parent");
        section = intOf("ParentInFiderIndex");
        writeStartCurrent(wholeChain, current);
    }
}

}  // namespace

void AddSelfStartCurrentToChain(int fiderId, bool first, float dI) { walkUp(fiderId, first, dI, false); }

void AddStartCurrentToWholeChain(int fiderId, bool first, float dI) { walkUp(fiderId, first, dI, true); }

// --- Motor start and group self-start ---

namespace {

using MotorStart::NoLoadVoltage;

// The motor catalogue (TechnoEquipment) opened, indexed on "id" and standing
// on the record; nullptr when there is no such record.
TTable* locateMotor(int consumerId)
{
    TTable* techno = BillOfMaterials::TableByName(QStringLiteral("TechnoEquipment"));
    if (techno == nullptr)
        return nullptr;
    techno->OpenIfClosed();
    techno->SetIndexFieldNames(QStringLiteral("id"));
    return techno->FindKey({consumerId}) ? techno : nullptr;
}

// A speed field: the last number of its text of numbers separated by "/"
// when the catalogue keeps it as text, else its number; none when empty.
std::optional<double> speedOf(TTable* techno, const char* name)
{
    TField* field = techno->FieldByName(QLatin1String(name));
    if (field->DataType() == TFieldType::ftString)
        return MotorStart::LastSpeed(field->AsString());
    if (field->IsNull() || !std::isfinite(field->AsFloat()))
        return std::nullopt;
    return field->AsFloat();
}

// The outgoing feeders of the section, by row id, in feeder order.
QList<int> sectionFiders(int shieldId, int section)
{
    QList<int> fiders;
    if (!ModelRows::locateRow(shieldId))
        return fiders;
    const int count = ModelRows::intOf("CountOutFider");
    for (int i = 0; i < count; ++i)
        if (ModelRows::locate("Parent;IndexOutFider", {shieldId, i}) && ModelRows::intOf("ParentInFiderIndex") == section)
            fiders << ModelRows::intOf("id");
    return fiders;
}

// What a section's voltage is computed from: its input's start current
// and the impedance per ampere of its input line at the start's cos.
struct SectionLine {
    int InputId = 0;
    double InputCurrent = 0.0;
    double Z = 0.0;
};

// R and X (ohm) of what feeds the start path from outside the network.
struct SupplyImpedance {
    double R = 0.0;
    double X = 0.0;
};

// The system's reactance at the smaller of the main switchboard's
// short-circuit powers (the larger reactance, ГОСТ 28249: xc = U²/Sk), ohm;
// 0 when none is given. Leaves the element table on the main switchboard.
double systemReactance()
{
    double xcMax = 0.0, xcMin = 0.0;
    if (ModelRows::locate("MainShield", {true}))
        TEquipmentElectrics::SystemReactance(xcMax, xcMin, ModelRows::floatOf("Skz_Max"),
                                             ModelRows::floatOf("Skz_Min"), MotorStart::BaseVoltage);
    return xcMax / 1000.0;
}

// The direct-sequence impedance of the transformer record `id`, ohm, from
// its R1 and X1 (milliohms at 0,4 kV); a record that gives neither (0 or
// empty both) takes them from its losses and uк by the formulas of
// ГОСТ 28249: R1 = ΔPк·U²/S²·10⁶, X1 = √(uк² − (100·ΔPк/S)²)·U²/S·10⁴.
// None for a negative resistance, one of R1 and X1 left empty, or data
// that give no number (an empty power or loss among them).
std::optional<SupplyImpedance> transformerImpedance(int id)
{
    const std::optional<TCatalogRecord> t =
        CatalogRecords::NeededRecord(ProjectBaseTable(QStringLiteral("ElTransformer")), id);
    if (!t)
        return std::nullopt;
    QString missing;
    const std::optional<double> r1Read = t->Needed("ActiveResistanceDirect", missing);
    const std::optional<double> x1Read = t->Needed("ReactiveResistanceDirect", missing);
    double r1 = r1Read.value_or(0.0);
    double x1 = x1Read.value_or(0.0);
    if (r1Read.has_value() != x1Read.has_value())
        return std::nullopt;
    if (!(r1 > 0.0) && !(x1 > 0.0)) {
        missing.clear();
        const std::optional<TEquipmentElectrics::TransformerLossData> data =
            TEquipmentElectrics::ReadTransformerLossData(id, missing);
        if (!data)
            return std::nullopt;
        const double s = data->Power;
        const double pk = data->LossShortCircuit;
        const double uk = data->KzPower;
        if (!(s > 0.0))
            return std::nullopt;
        const double ua = 100.0 * pk / s;
        if (!(uk >= ua))
            return std::nullopt;
        const double u2 = 0.4 * 0.4;
        r1 = pk * u2 / (s * s) * 1e6;
        x1 = std::sqrt(uk * uk - ua * ua) * u2 / s * 1e4;
    }
    if (!(r1 >= 0.0) || !(x1 >= 0.0) || !std::isfinite(r1) || !std::isfinite(x1))
        return std::nullopt;
    return SupplyImpedance{r1 / 1000.0, x1 / 1000.0};
}

// What feeds a main switchboard's section: its transformer (none without a
// transformer row or record) and the system behind it. None when the
// transformer's data give no impedance.
std::optional<SupplyImpedance> sectionSupply(int section)
{
    SupplyImpedance supply;
    if (BranchLookups::LocateTransformer(section)) {
        const std::optional<SupplyImpedance> t = transformerImpedance(ModelRows::intOf("idTransformerTable"));
        if (!t)
            return std::nullopt;
        supply = *t;
    }
    supply.X += systemReactance();
    return supply;
}

// None when the input, its cable table or its cable record is missing, or a
// resistance or the length is not given (negative, the catalogue writes −1,
// or left empty):
// a line of unknown impedance promises no voltage. `supply` is what feeds
// the input line from outside (a main switchboard's transformer and system).
std::optional<SectionLine> sectionLine(int shieldId, int section, SupplyImpedance supply = {})
{
    if (!ModelRows::locate("Parent;IndexInFider", {shieldId, section}))
        return std::nullopt;
    SectionLine line;
    line.InputId = ModelRows::intOf("id");
    line.InputCurrent = ModelRows::floatOf("I_StartEngine");
    const double length = ModelRows::floatOf("LengthRoute");
    const std::optional<TCatalogRecord> cable = CatalogRecords::NeededRecord(
        TEquipmentElectrics::LineTable(ModelRows::textOf("TableName")), ModelRows::intOf("idWireTable"));
    if (!cable || !(length >= 0.0))
        return std::nullopt;
    QString missing;
    const double r = cable->Needed("ActiveResistanceMain", missing).value_or(-1.0);
    const double x = cable->Needed("ReactiveResistanceMain", missing).value_or(-1.0);
    if (!(r >= 0.0) || !(x >= 0.0))
        return std::nullopt;
    line.Z = MotorStart::SectionImpedance(r * length / 1000.0 + supply.R, x * length / 1000.0 + supply.X);
    if (!std::isfinite(line.Z))
        return std::nullopt;
    return line;
}

double residualVoltage(const SectionLine& line, double uup, double ownCurrent)
{
    return MotorStart::SectionVoltage(uup, line.Z, line.InputCurrent, ownCurrent).value_or(0.0);
}

// The loss in the section's transformer, 0 without one; none when its data
// give no number: rated power not above 0, uк below ua, cos above 1, a
// loaded section whose cos is not above 0, or a value its record leaves empty.
std::optional<double> sectionTransformerLoss(int section, double pp, double cos)
{
    if (!BranchLookups::LocateTransformer(section))
        return 0.0;
    if (cos > 1.0)
        return std::nullopt;
    QString missing;
    const std::optional<TEquipmentElectrics::TransformerLossData> data =
        TEquipmentElectrics::ReadTransformerLossData(ModelRows::intOf("idTransformerTable"), missing);
    if (!data)
        return std::nullopt;
    const std::optional<double> beta = TEquipmentElectrics::LoadFactor(data->Power, pp, MotorStart::BaseVoltage);
    if (!beta)
        return std::nullopt;
    return TEquipmentElectrics::TransformerLossVoltage(data->Power, *beta, data->LossShortCircuit, data->KzPower, cos);
}

// The verdict of one motor feeder at the section voltage u: the torque, the
// feeder's voltage loss within what its transformer leaves, and the wish.
bool canSelfStart(int fiderId, double u)
{
    if (!ModelRows::locateRow(fiderId))
        return false;
    const double kMechanism = ModelRows::floatOf("KEngineMechanism");
    if (!ModelRows::locateRow(ModelRows::intOf("idConnectionToFider")))
        return false;
    TTable* techno = locateMotor(ModelRows::intOf("idConsumerTable"));
    if (techno == nullptr)
        return false;  // no starting torque known: no start promised
    const double mK = techno->FieldByName(QStringLiteral("ActivateMomenToNominalMoment"))->AsFloat();
    if (!MotorStart::TorqueSuffices(u, mK, kMechanism))
        return false;
    if (!ModelRows::locateRow(fiderId))
        return false;
    // A line the calculation refused has no loss: no start is promised on
    // it, as none would be on a loss of 0.
    if (ModelRows::field("LossVoltage")->IsNull())
        return false;
    const double loss = ModelRows::floatOf("LossVoltage");
    const std::optional<double> transformerLoss =
        BranchLookups::BoardTransformerLossVoltage(ModelRows::intOf("Parent"), ModelRows::intOf("IndexOutFider"));
    if (!transformerLoss)
        return false;
    const double disposable =
        TEquipmentElectrics::DisposableLossVoltage(MotorStart::BaseVoltage, *transformerLoss, MotorStart::PlannedLoss);
    if (!(loss <= disposable))
        return false;
    return ModelRows::locateRow(fiderId) && ModelRows::boolOf("StartItseftEngine");
}

bool isMotorGroupFider(int fiderId)
{
    return ModelRows::locateRow(fiderId) && ModelRows::locateRow(ModelRows::intOf("idConnectionToFider"))
           && ModelRows::intOf("Type") == ElementType::TechnoGroup;
}

// Each section of a switchboard is done once.
using Passed = QSet<QPair<int, int>>;
void downstream(int shieldId, int section, double up, Passed& passed);

}  // namespace

double SumSelfStartCurrents(int shieldId, int section)
{
    double sum = 0.0;
    for (int fider : sectionFiders(shieldId, section)) {
        if (isMotorGroupFider(fider) && ModelRows::boolOf("StartItseftEngine"))
            sum += ModelRows::floatOf("I_StartEngine");
    }
    ModelRows::locateRow(shieldId);
    return sum;
}

double MainSectionStartVoltage(int mainShieldId, int section, double ownCurrent)
{
    // The start current flows through the transformer and the system too:
    // without them a small transformer would promise the most voltage.
    const std::optional<SupplyImpedance> supply = sectionSupply(section);
    const std::optional<SectionLine> line = supply ? sectionLine(mainShieldId, section, *supply) : std::nullopt;
    double u = 0.0;
    // An input whose loss the calculation refused leaves no voltage known:
    // 0, as without a line, never the voltage of a loss of 0.
    if (line && ModelRows::locateRow(line->InputId) && !ModelRows::field("LossVoltage")->IsNull()) {
        const double pp = ModelRows::floatOf("Pp");
        const double lossVoltage = ModelRows::floatOf("LossVoltage");
        const double cos = SectionDesignCos(line->InputId);
        if (const std::optional<double> transformerLoss = sectionTransformerLoss(section, pp, cos))
            u = residualVoltage(*line, NoLoadVoltage - 0.01 * (*transformerLoss + lossVoltage), ownCurrent);
    }
    ModelRows::locateRow(mainShieldId);
    return u;
}

double SectionStartVoltage(int shieldId, int section, double uup, double ownCurrent)
{
    const std::optional<SectionLine> line = sectionLine(shieldId, section);
    const double u = line ? residualVoltage(*line, uup, ownCurrent) : 0.0;
    ModelRows::locateRow(shieldId);
    return u;
}

void MarkSelfStartPossibility(int shieldId, int section, double u)
{
    for (int fider : sectionFiders(shieldId, section)) {
        if (!isMotorGroupFider(fider))
            continue;
        const bool ok = canSelfStart(fider, u);
        if (!ModelRows::locateRow(fider))
            continue;
        ModelRows::table()->Edit();
        ModelRows::table()->FieldByName(QStringLiteral("PossibilityStartItseftEngine"))->SetAsBoolean(ok);
        ModelRows::table()->Post();
    }
    ModelRows::locateRow(shieldId);
}

void CalcEngineStart(std::optional<int> onlyBranch)
{
    if (!ModelRows::locate("MainShield", {true}))
        return;
    TCatalogRun run;  // each cable record and branch loss read once
    const int main = ModelRows::intOf("id");
    const double i0 = SumSelfStartCurrents(main, 0);
    const double i1 = SumSelfStartCurrents(main, 1);
    const double u0 = MainSectionStartVoltage(main, 0, i0);
    const double u1 = MainSectionStartVoltage(main, 1, i1);
    MarkSelfStartPossibility(main, 0, u0);
    MarkSelfStartPossibility(main, 1, u1);
    Passed passed{{main, 0}, {main, 1}};
    const int count = ModelRows::intOf("CountOutFider");
    for (int i = 0; i < count; ++i) {
        if ((onlyBranch && i != *onlyBranch) || !ModelRows::locate("Parent;IndexOutFider", {main, i}))
            continue;
        const int section = ModelRows::intOf("ParentInFiderIndex");
        const int child = ModelRows::intOf("idChild");
        if (section == 0 || section == 1)
            downstream(child, section, section == 0 ? u0 : u1, passed);
    }
}

void CalcEngineStartDownstream(int shieldId, int section, double supplyVoltage)
{
    Passed passed;
    downstream(shieldId, section, supplyVoltage, passed);
}

namespace {

void downstream(int shieldId, int section, double up, Passed& passed)
{
    if (passed.contains({shieldId, section}) || !ModelRows::locateRow(shieldId))
        return;
    const int type = ModelRows::intOf("Type");
    if (type != ElementType::Shield && type != ElementType::Kpy)
        return;
    passed.insert({shieldId, section});
    const double own = SumSelfStartCurrents(shieldId, section);
    const double u = SectionStartVoltage(shieldId, section, up, own);
    MarkSelfStartPossibility(shieldId, section, u);
    const int count = ModelRows::intOf("CountOutFider");
    for (int i = 0; i < count; ++i) {
        if (!ModelRows::locate("Parent;IndexOutFider", {shieldId, i}))
            continue;
        const int fiderSection = ModelRows::intOf("ParentInFiderIndex");
        const int child = ModelRows::intOf("idChild");
        downstream(child, fiderSection, u, passed);
    }
}

}  // namespace

bool CheckEngineSelfStart(int technoId, double kMechanism, double x, double r, double lossVoltage)
{
    if (r == 0.0 && x == 0.0)
        return false;  // the supply path is not known yet
    if (!(r >= 0.0) || !(x >= 0.0))
        return false;
    const double u0 = NoLoadVoltage - 0.01 * lossVoltage;
    if (!(u0 > 0.0))
        return false;
    // The path sums hold the transformer; the system's reactance, kept
    // apart from them, is added here. The caller's row and index stay.
    TDataSet* rows = ModelRows::table();
    const QString index = rows->IndexFieldNames();
    const int row = ModelRows::currentRowId();
    const double xc = systemReactance();
    ModelRows::locateRow(row);
    rows->SetIndexFieldNames(index);
    TTable* techno = locateMotor(technoId);
    if (techno == nullptr)
        return false;
    auto number = [techno](const char* name) { return techno->FieldByName(QLatin1String(name))->AsFloat(); };
    const std::optional<double> synchronous = speedOf(techno, "SynchronousRotationEngine");
    const std::optional<double> nominal = speedOf(techno, "NominalRotationEngine");
    if (!synchronous || !nominal)
        return false;
    MotorStart::TMotorPlate motor;
    motor.Power = number("Power");
    motor.Cos = number("Cos");
    motor.Kpd = number("Kpd");
    motor.KIpyck = number("KIpyckEngine");
    motor.Voltage = number("Voltage");
    const double phases = number("CountPhase");
    motor.CountPhase = std::isfinite(phases) && std::abs(phases) < 1e6 ? int(std::trunc(phases)) : 0;
    motor.StartTorque = number("ActivateMomenToNominalMoment");
    motor.SynchronousSpeed = *synchronous;
    motor.NominalSpeed = *nominal;
    const std::optional<double> u = MotorStart::MotorStartVoltage(motor, r / 1000.0, x / 1000.0 + xc, u0);
    return u && MotorStart::TorqueSuffices(*u, motor.StartTorque, kMechanism);
}

}  // namespace SelfStart
