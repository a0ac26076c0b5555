// What is decided for a trunk's feed feeder follows the trunk down: phase
// counts, the trunk cable in the bill of materials, and the phase of a
// single-phase branch with the loads moved onto it. Every walk keeps the
// switchboards it passed, so links that loop end the walk.
#include "editing/EquipmentForm.h"

#include "calc/LineCableWriter.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "setup/dbConsumer.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <utility>

namespace {

using ModelRows::table;
using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::memberBelow;
using ModelRows::locateRow;
using ModelRows::textOf;

void setRowField(int rowId, const char* field, const QVariant& value)
{
    if (!locateRow(rowId))
        return;
    table()->Edit();
    table()->FieldByName(QLatin1String(field))->SetValue(value);
    table()->Post();
}

// Gives the row its phase count when its first input carries none.
void takePhaseCountUnlessInputHasOne(int shieldId, int countPhase)
{
    if (TEquipmentCalculations::GetInputPhaseCount(shieldId) == 0)
        setRowField(shieldId, "CountPhase", countPhase);
}

// The last of the three phase fields that is not 0; `value` kept when all are.
template <class T>
void lastNonZero(const char* a, const char* b, const char* c, T& value)
{
    for (const char* name : {a, b, c}) {
        const double v = table()->FieldByName(QLatin1String(name))->AsFloat();
        if (v != 0.0)
            value = T(v);
    }
}

// Moves the phase load of the row BDEClient stands on (a switchboard or a
// feeder) onto the phase.
void moveRowLoad(int phaseCode)
{
    double current = 0.0;
    double power = 0.0;
    TEquipment::ReadGroupPhaseLoad(current, power);
    TEquipment::SetGroupPhaseLoad(phaseCode, power, current);
}

bool moveGroupLoad(int phaseCode) { return TEquipment::MoveGroupLoadToPhase(phaseCode); }

}  // namespace

bool TEquipment::MoveGroupLoadToPhase(int phaseCode)
{
    const int type = intOf("Type");
    if (type == ElementType::TechnoGroup) {
        moveRowLoad(phaseCode);
        return true;
    }
    if (type == ElementType::LightingGroup) {
        double current = 0.0;
        double power = 0.0;
        int lamps = 0;
        TEquipment::ReadLightingPhaseLoad(lamps, current, power);
        TEquipment::SetLightingPhaseLoad(lamps, phaseCode, power, current);
        return true;
    }
    return false;
}

bool TEquipment::SetFiderSetPhase(int idFiderTable, int phaseCode)
{
    TTable* sets = ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr;
    if (sets == nullptr)
        return false;
    sets->OpenIfClosed();
    sets->SetIndexFieldNames(QStringLiteral("id"));
    if (!sets->FindKey({idFiderTable}))
        return false;
    sets->Edit();
    sets->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(phaseCode);
    sets->Post();
    return true;
}

namespace {

TTable* fiderSets() { return ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr; }

// One pass of ApplyPhaseToBranch: the phase, the switchboards taken and the
// feeder sets (ElFider) met, each written once.
struct BranchPass {
    int Phase = 0;
    QSet<int> Passed;
    QHash<int, bool> FiderSets;  // id -> whether the set exists (and was written)
};

// Writes the pass's phase code into the feeder set (ElFider) with that id
// once per pass; false when there is none.
bool setFiderSetPhase(int idFiderTable, BranchPass& pass)
{
    const auto met = pass.FiderSets.constFind(idFiderTable);
    if (met != pass.FiderSets.constEnd())
        return met.value();
    const bool found = TEquipment::SetFiderSetPhase(idFiderTable, pass.Phase);
    pass.FiderSets.insert(idFiderTable, found);
    return found;
}

// The feeder sets of a pass are written in one transaction of the project
// base: a commit per feeder costs the file's locks and syncs each time.
// What was written stays written also when the pass stops on an error, as
// it did with a commit per write.
class FiderSetWrites {
public:
    FiderSetWrites()
    {
        TTable* sets = fiderSets();
        TDatabase* base = sets != nullptr ? sets->Database() : nullptr;
        if (base != nullptr && base->Connected()) {
            base->StartTransaction();
            base_ = base;
        }
    }
    ~FiderSetWrites()
    {
        if (!base_ || !base_->InTransaction())
            return;
        try {
            base_->Commit();
        } catch (const std::exception&) {
            try {
                base_->Rollback();
            } catch (const std::exception&) {
                // The connection ends the transaction when it closes.
            }
        }
    }
    FiderSetWrites(const FiderSetWrites&) = delete;
    FiderSetWrites& operator=(const FiderSetWrites&) = delete;
    void Commit()
    {
        if (base_)
            std::exchange(base_, nullptr)->Commit();
    }

private:
    QPointer<TDatabase> base_;
};

void markLoadsChanged()
{
    if (AdjustmentParameter != nullptr)
        AdjustmentParameter->LoadsChanged = true;
}

void applyPhaseToBranch(TEquipment* e, int& cursor, int shieldId, BranchPass& pass);

}  // namespace

void TEquipment::SetPhaseCountFromFider(int countPhase, int fiderId)
{
    if (!locateRow(fiderId) || !locateRow(intOf("idConnectionToFider")))
        return;
    int target = intOf("id");
    if (intOf("TypeFider") == FiderPurpose::Input) {
        target = intOf("Parent");
        if (!locateRow(target))
            return;
    }
    if (intOf("Type") != ElementType::Shield)
        return;
    takePhaseCountUnlessInputHasOne(target, countPhase);
}

void TEquipment::SetChildChainPhaseCount(int countPhase, int fiderId)
{
    const int head = ModelRows::trunkHeadFedBy(fiderId);
    if (head == 0)
        return;
    takePhaseCountUnlessInputHasOne(head, countPhase);
    SetChainPhaseCount(countPhase, head);
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

void TEquipment::SetChainPhaseCount(int countPhase, int shieldId)
{
    QSet<int> passed;
    for (int m = memberBelow(shieldId, passed); m != 0; m = memberBelow(m, passed))
        if (intOf("Type") == ElementType::Shield)
            takePhaseCountUnlessInputHasOne(m, countPhase);
}

void TEquipment::AddChainWiresToSpecification(int fiderId, int oldWireId, const QString& newTable, int newWireId,
                                              const QString& oldTable)
{
    if (const int head = ModelRows::trunkHeadFedBy(fiderId))
        ReplaceChainWiresFrom(head, oldWireId, newTable, newWireId, oldTable);
}

void TEquipment::ReplaceChainWiresFrom(int shieldId, int oldWireId, const QString& newTable, int newWireId,
                                       const QString& oldTable)
{
    QSet<int> passed;
    for (int m = memberBelow(shieldId, passed); m != 0; m = memberBelow(m, passed)) {
        if (intOf("Type") != ElementType::Shield)
            return;  // the trunk's cable ends at a member that is no switchboard
        LineCableWriter::ReplaceRunOnBill(m, {oldTable, oldWireId}, {newTable, newWireId});
        locateRow(m);
    }
}

void TEquipment::ApplyPhaseToBranch(int& cursor, int shieldId, int phaseCode)
{
    BranchPass pass;
    pass.Phase = phaseCode;
    FiderSetWrites writes;
    applyPhaseToBranch(this, cursor, shieldId, pass);
    writes.Commit();
}

namespace {

// Each switchboard is done once: its own row, its first input, its
// outgoing feeders with their groups and the boards they feed, then (once,
// also without outgoing feeders) the trunk member below it.
void applyPhaseToBranch(TEquipment* e, int& cursor, int shieldId, BranchPass& pass)
{
    const int phaseCode = pass.Phase;
    if (pass.Passed.contains(shieldId) || !locateRow(shieldId) || intOf("Type") != ElementType::Shield)
        return;
    pass.Passed.insert(shieldId);
    const bool onTrunk = boolOf("isMainMagistral") || boolOf("isMagistral");
    const int outCount = intOf("CountOutFider");
    moveRowLoad(phaseCode);

    if (locate("Parent;IndexInFider", {shieldId, 0})) {
        const int input = intOf("id");
        if (setFiderSetPhase(intOf("idFiderTable"), pass)) {
            locateRow(input);
            moveRowLoad(phaseCode);
            markLoadsChanged();
        }
    }

    for (int i = 0; i < outCount; ++i) {
        if (!locate("Parent;IndexOutFider", {shieldId, i}))
            continue;
        const int fider = intOf("id");
        const int connected = intOf("idConnectionToFider");
        if (setFiderSetPhase(intOf("idFiderTable"), pass) && locateRow(connected) && moveGroupLoad(phaseCode))
            markLoadsChanged();
        if (!locateRow(fider))
            continue;
        const int child = intOf("idChild");
        if (child != 0 && locateRow(child) && intOf("Type") == ElementType::Shield)
            applyPhaseToBranch(e, cursor, child, pass);
    }

    if (onTrunk || cursor != 0) {
        if (locate("ParentShield;isMagistral", {shieldId, true})) {
            cursor = intOf("id");
            if (intOf("Type") == ElementType::Shield)
                applyPhaseToBranch(e, cursor, cursor, pass);
        } else {
            cursor = 0;
        }
    }
}

}  // namespace

void TEquipment::ReadGroupPhaseLoad(double& current, double& power)
{
    lastNonZero("IA", "IB", "IC", current);
    lastNonZero("PowerA", "PowerB", "PowerC", power);
}

void TEquipment::ReadLightingPhaseLoad(int& lampCount, double& current, double& power)
{
    ReadGroupPhaseLoad(current, power);
    lastNonZero("CountLampA", "CountLampB", "CountLampC", lampCount);
}

namespace {
const char* const kCurrents[] = {"IA", "IB", "IC"};
const char* const kPowers[] = {"PowerA", "PowerB", "PowerC"};
const char* const kLamps[] = {"CountLampA", "CountLampB", "CountLampC"};

void writePhase(int phase, const char* const* fields, const QVariant& value)
{
    for (int p = 1; p <= 3; ++p)
        table()->FieldByName(QLatin1String(fields[p - 1]))->SetValue(p == phase ? value : QVariant(0));
}
}  // namespace

void TEquipment::SetGroupPhaseLoad(int phase, double power, double current)
{
    if (phase < 1 || phase > 3)
        return;
    table()->Edit();
    writePhase(phase, kCurrents, current);
    writePhase(phase, kPowers, power);
    table()->Post();
}

void TEquipment::SetLightingPhaseLoad(int lampCount, int phase, double power, double current)
{
    if (phase < 1 || phase > 3)
        return;
    table()->Edit();
    writePhase(phase, kCurrents, current);
    writePhase(phase, kPowers, power);
    writePhase(phase, kLamps, lampCount);
    table()->Post();
}
