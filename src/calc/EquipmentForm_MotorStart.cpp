// Start currents of self-starting motors follow the supply chain up: every
// input gathers those of the motors below it, every supplying outgoing
// feeder mirrors the input it feeds.
#include "calc/EquipmentForm.h"

#include "calc/BdeRows.h"
#include "data/ProjectDatasets.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "setup/dbConsumer.h"

#include <QSet>

#include <cmath>

namespace {

using BdeRows::bde;
using BdeRows::boolOf;
using BdeRows::intOf;
using BdeRows::locateKey;
using BdeRows::locateRow;

float startCurrent() { return float(bde()->FieldByName(QStringLiteral("I_StartEngine"))->AsFloat()); }

// Writes the current row's start current when `always` or its flag is set.
void writeStartCurrent(bool always, float value)
{
    if (!always && !boolOf(bde(), "StartItseftEngine"))
        return;
    bde()->Edit();
    bde()->FieldByName(QStringLiteral("I_StartEngine"))->SetAsFloat(value);
    bde()->Post();
}

void adjust(bool always, float dI) { writeStartCurrent(always, startCurrent() + dI); }

// The supplying outgoing feeder the current row is connected to, located.
bool locateSupplyingFider()
{
    const int connected = intOf(bde(), "idConnectionToFider");
    return locateRow(connected) && intOf(bde(), "TypeFider") == FiderPurpose::Outgoing;
}

void walkUp(int fiderId, bool first, float dI, bool wholeChain)
{
    if (!locateRow(fiderId))
        return;
    if (intOf(bde(), "TypeFider") == FiderPurpose::Input) {
        if (first)
            adjust(false, dI);
        const float current = startCurrent();
        if (!locateSupplyingFider())
            return;
        writeStartCurrent(false, current);
    } else if (intOf(bde(), "TypeFider") != FiderPurpose::Outgoing) {
        return;
    }
    int parent = intOf(bde(), "Parent");
    int section = intOf(bde(), "ParentInFiderIndex");
    QSet<int> passed;
    for (;;) {
        bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
        if (!bde()->FindKey({parent, section}) && !locateRow(parent))
            return;
        const int input = intOf(bde(), "id");
        if (passed.contains(input))
            return;  // the links loop
        passed.insert(input);
        adjust(wholeChain, dI);
        const float current = startCurrent();
        if (!locateSupplyingFider())
            return;
        parent = intOf(bde(), "Parent");
        section = intOf(bde(), "ParentInFiderIndex");
        writeStartCurrent(wholeChain, current);
    }
}

}  // namespace

void TEquipment::AddSelfStartCurrentToChain(int fiderId, bool first, float dI) { walkUp(fiderId, first, dI, false); }

void TEquipment::AddStartCurrentToWholeChain(int fiderId, bool first, float dI) { walkUp(fiderId, first, dI, true); }

// --- Group self-start ---

namespace {

const double kNoLoadVoltage = 1.0526315789473684;  // 400 V over the 380 V base
const double kStartCos = 0.35;
const double kStartSin = 0.94;
const double kTorqueMargin = 1.1;
const double kPlannedLoss = 5.0;

double floatOf(const char* name) { return bde()->FieldByName(QLatin1String(name))->AsFloat(); }

// The outgoing feeders of the section, by row id, in feeder order.
QList<int> sectionFiders(int shieldId, int section)
{
    QList<int> fiders;
    if (!locateRow(shieldId))
        return fiders;
    const int count = intOf(bde(), "CountOutFider");
    for (int i = 0; i < count; ++i)
        if (locateKey("Parent;IndexOutFider", {shieldId, i}) && intOf(bde(), "ParentInFiderIndex") == section)
            fiders << intOf(bde(), "id");
    return fiders;
}

// What a section's voltage is computed from: its input's start current
// and the impedance per ampere of its input line at the start's cos.
struct SectionLine {
    int InputId = 0;
    double InputCurrent = 0.0;
    double Z = 0.0;
};

std::optional<SectionLine> sectionLine(TEquipment* e, int shieldId, int section)
{
    if (!locateKey("Parent;IndexInFider", {shieldId, section}))
        return std::nullopt;
    SectionLine line;
    line.InputId = intOf(bde(), "id");
    line.InputCurrent = floatOf("I_StartEngine");
    const int wireId = intOf(bde(), "idWireTable");
    const double length = floatOf("LengthRoute");
    TTable* table = e->TableByName(BdeRows::textOf(bde(), "TableName"));
    if (table == nullptr)
        return std::nullopt;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    double r = 0.0;
    double x = 0.0;
    if (table->FindKey({wireId})) {
        r = table->FieldByName(QStringLiteral("ActiveResistanceMain"))->AsFloat() * length / 1000.0;
        x = table->FieldByName(QStringLiteral("ReactiveResistanceMain"))->AsFloat() * length / 1000.0;
    }
    line.Z = std::sqrt(3.0) * (r * kStartCos + x * kStartSin) / 380.0;
    return line;
}

// uup / (Z·(Iown + M/(M·Z + 1)) + 1) with M = Iin − Iown; 0 when the
// numbers give no voltage.
double residualVoltage(const SectionLine& line, double uup, double ownCurrent)
{
    const double further = line.InputCurrent - ownCurrent;
    const double d1 = further * line.Z + 1.0;
    if (d1 == 0.0)
        return 0.0;
    const double d2 = line.Z * (ownCurrent + further / d1) + 1.0;
    const double u = d2 != 0.0 ? uup / d2 : 0.0;
    return std::isfinite(u) ? u : 0.0;
}

// The transformer loss of the section's transformer, 0 without one; no
// number when its data give none.
std::optional<double> sectionTransformerLoss(int section, double pp, double cos)
{
    if (!TAdjustmentParameter::LocateTransformer(section))
        return 0.0;
    TTable* t = ProjectBaseTable(QStringLiteral("ElTransformer"));
    const double snom = t->FieldByName(QStringLiteral("Power"))->AsFloat();
    const std::optional<double> beta = TEquipmentElectrics::LoadFactor(snom, pp, 380.0);
    if (!beta)
        return std::nullopt;
    return TEquipmentElectrics::TransformerLossVoltage(snom, *beta,
                                                       t->FieldByName(QStringLiteral("LossShortCircuit"))->AsFloat(),
                                                       t->FieldByName(QStringLiteral("KzPower"))->AsFloat(), cos);
}

// The verdict of one motor feeder at the section voltage u.
bool canSelfStart(TEquipment* e, int fiderId, double u)
{
    if (!locateRow(fiderId))
        return false;
    const double kMechanism = floatOf("KEngineMechanism");
    if (!locateRow(intOf(bde(), "idConnectionToFider")))
        return false;
    TTable* techno = e->TableByName(QStringLiteral("TechnoEquipment"));
    const int consumer = intOf(bde(), "idConsumerTable");
    if (techno == nullptr)
        return false;
    techno->OpenIfClosed();
    techno->SetIndexFieldNames(QStringLiteral("id"));
    if (!techno->FindKey({consumer}))
        return false;  // no starting torque known: no start promised
    const double mK = techno->FieldByName(QStringLiteral("ActivateMomenToNominalMoment"))->AsFloat();
    if (u <= 0.0 || u * u * mK < kTorqueMargin * kMechanism)
        return false;
    if (!locateRow(fiderId))
        return false;
    const double loss = floatOf("LossVoltage");
    const std::optional<double> transformerLoss =
        TAdjustmentParameter::CalcTransformerLossVoltage(intOf(bde(), "Parent"), intOf(bde(), "IndexOutFider"));
    if (!transformerLoss)
        return false;
    if (loss > TEquipmentElectrics::DisposableLossVoltage(380.0, *transformerLoss, kPlannedLoss))
        return false;
    return locateRow(fiderId) && boolOf(bde(), "StartItseftEngine");
}

bool isMotorGroupFider(int fiderId)
{
    return locateRow(fiderId) && locateRow(intOf(bde(), "idConnectionToFider"))
           && intOf(bde(), "Type") == ElementType::TechnoGroup;
}

// Each section of a switchboard is done once.
using Passed = QSet<QPair<int, int>>;
void downstream(TEquipment* e, int shieldId, int section, double up, Passed& passed);

}  // namespace

double TEquipment::SumSelfStartCurrents(int shieldId, int section)
{
    double sum = 0.0;
    for (int fider : sectionFiders(shieldId, section)) {
        if (isMotorGroupFider(fider) && boolOf(bde(), "StartItseftEngine"))
            sum += floatOf("I_StartEngine");
    }
    locateRow(shieldId);
    return sum;
}

double TEquipment::MainSectionStartVoltage(int mainShieldId, int section, double ownCurrent)
{
    const std::optional<SectionLine> line = sectionLine(this, mainShieldId, section);
    double u = 0.0;
    if (line && locateRow(line->InputId)) {
        const double pp = floatOf("Pp");
        const double lossVoltage = floatOf("LossVoltage");
        const double cos = floatOf("CosMain");
        if (const std::optional<double> transformerLoss = sectionTransformerLoss(section, pp, cos))
            u = residualVoltage(*line, kNoLoadVoltage - 0.01 * (*transformerLoss + lossVoltage), ownCurrent);
    }
    locateRow(mainShieldId);
    return u;
}

double TEquipment::SectionStartVoltage(int shieldId, int section, double uup, double ownCurrent)
{
    const std::optional<SectionLine> line = sectionLine(this, shieldId, section);
    const double u = line ? residualVoltage(*line, uup, ownCurrent) : 0.0;
    locateRow(shieldId);
    return u;
}

void TEquipment::MarkSelfStartPossibility(int shieldId, int section, double u)
{
    for (int fider : sectionFiders(shieldId, section)) {
        if (!isMotorGroupFider(fider))
            continue;
        const bool ok = canSelfStart(this, fider, u);
        if (!locateRow(fider))
            continue;
        bde()->Edit();
        bde()->FieldByName(QStringLiteral("PossibilityStartItseftEngine"))->SetAsBoolean(ok);
        bde()->Post();
    }
    locateRow(shieldId);
}

void TEquipment::CalcEngineStart()
{
    if (!locateKey("MainShield", {true}))
        return;
    const int main = intOf(bde(), "id");
    const double i0 = SumSelfStartCurrents(main, 0);
    const double i1 = SumSelfStartCurrents(main, 1);
    const double u0 = MainSectionStartVoltage(main, 0, i0);
    const double u1 = MainSectionStartVoltage(main, 1, i1);
    MarkSelfStartPossibility(main, 0, u0);
    MarkSelfStartPossibility(main, 1, u1);
    Passed passed{{main, 0}, {main, 1}};
    const int count = intOf(bde(), "CountOutFider");
    for (int i = 0; i < count; ++i) {
        if (!locateKey("Parent;IndexOutFider", {main, i}))
            continue;
        const int section = intOf(bde(), "ParentInFiderIndex");
        const int child = intOf(bde(), "idChild");
        if (section == 0 || section == 1)
            downstream(this, child, section, section == 0 ? u0 : u1, passed);
    }
}

void TEquipment::CalcEngineStartDownstream(int shieldId, int section, double supplyVoltage)
{
    Passed passed;
    downstream(this, shieldId, section, supplyVoltage, passed);
}

namespace {

void downstream(TEquipment* e, int shieldId, int section, double up, Passed& passed)
{
    if (passed.contains({shieldId, section}) || !locateRow(shieldId))
        return;
    const int type = intOf(bde(), "Type");
    if (type != ElementType::Shield && type != ElementType::Kpy)
        return;
    passed.insert({shieldId, section});
    const double own = e->SumSelfStartCurrents(shieldId, section);
    const double u = e->SectionStartVoltage(shieldId, section, up, own);
    e->MarkSelfStartPossibility(shieldId, section, u);
    const int count = intOf(bde(), "CountOutFider");
    for (int i = 0; i < count; ++i) {
        if (!locateKey("Parent;IndexOutFider", {shieldId, i}))
            continue;
        const int fiderSection = intOf(bde(), "ParentInFiderIndex");
        const int child = intOf(bde(), "idChild");
        downstream(e, child, fiderSection, u, passed);
    }
}

}  // namespace
