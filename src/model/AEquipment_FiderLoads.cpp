// A feeder's identity and load: its row, switchboard and number, its design
// power and current (over a trunk the chain's, as the load calculation
// writes them on its row), and whether load hangs behind it. Everything is read from the rows at the call.
#include "model/EquipmentCalculations.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <QSet>

using namespace ModelRows;

namespace {

// A feeder's design current: its row's Ip. The load calculation writes there
// what the line carries: over a trunk, the whole chain summed by the method
// in force.
double outCurrent(TEFider* fider)
{
    return RoundTo2(locateRow(fider->GetRowId()) ? floatOf("Ip") : 0.0);
}

// A feeder's design power: its row's Pp (over a trunk the chain's, as the
// load calculation writes it).
double outPower(int rowId)
{
    return RoundTo2(locateRow(rowId) ? floatOf("Pp") : 0.0);
}

// Pp or Ip summed over a switchgear panel's outgoing feeders at positions
// 0 .. CountOutFider-1 of the main switchboard.
double panelSum(int panelId, const char* name)
{
    if (!locate("MainShield", {true}))
        return 0.0;
    const int count = intOf("CountOutFider");
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        if (locate("ParentShield;IndexOutFider", {panelId, i}))
            sum += floatOf(name);
    return RoundTo2(sum);
}

// Whether the row a connected outgoing feeder feeds (current) carries load:
// a consumer group or a switchboard with its load, a switchboard that
// carries consumers, or a trunk that `trunkLoaded` finds loaded.
template <class TrunkTest>
bool feedsLoad(TrunkTest trunkLoaded)
{
    if (field("Type")->IsNull())
        return false;
    switch (intOf("Type")) {
    case ElementType::LightingGroup:
    case ElementType::TechnoGroup:
    case ElementType::SocketGroup:
    case ElementType::PowerShield:
        return true;
    case ElementType::Shield:
        return trunkLoaded();
    default:
        return false;
    }
}

bool outHasConsumers(int rowId)
{
    if (!locateRow(rowId) || !boolOf("isConnectionFider") || !locateRow(intOf("idChild")))
        return false;
    return feedsLoad([] {
        if (boolOf("isMainMagistral"))
            return TEquipmentCalculations::GetMagistralPp(intOf("id")) != 0.0;
        return boolOf("isConsumer");
    });
}

}  // namespace

// --- TEInFider ---

int TEInFider::GetRowId() { return RowId; }
int TEInFider::GetShieldId() { return ShieldId; }
int TEInFider::GetNumber() { return Number; }
double TEInFider::GetPp() { return RoundTo2(locateRow(RowId) ? floatOf("Pp") : 0.0); }
double TEInFider::GetIp() { return RoundTo2(locateRow(RowId) ? floatOf("Ip") : 0.0); }

bool TEInFider::HasConsumers()
{
    if (!locateRow(ShieldId))
        return false;
    if (boolOf("MainShield"))
        return locateRow(RowId) && boolOf("isConsumer");
    if (!locateRow(RowId) || !locateRow(intOf("Parent")))
        return false;
    if (boolOf("isConsumer"))
        return true;
    if (!boolOf("isMagistral") && !boolOf("isMainMagistral"))
        return false;
    const int end = TEquipmentCalculations::FindMagistralEnd();
    return TEquipmentCalculations::ChainHasLoadAbove(ShieldId, end);
}

// --- TEOutFider ---

int TEOutFider::GetRowId() { return RowId; }
int TEOutFider::GetShieldId() { return ShieldId; }
int TEOutFider::GetNumber() { return Number; }

double TEOutFider::GetPp() { return outPower(RowId); }

double TEOutFider::GetIp()
{
    KeepPosition keep;
    return outCurrent(this);
}

bool TEOutFider::HasConsumers() { return outHasConsumers(RowId); }

// --- TEInFiderShieldKpy ---

int TEInFiderShieldKpy::GetRowId() { return RowId; }
int TEInFiderShieldKpy::GetShieldId() { return ShieldId; }
int TEInFiderShieldKpy::GetNumber() { return TEFider::GetNumber(); }
double TEInFiderShieldKpy::GetPp() { return panelSum(ShieldId, "Pp"); }
double TEInFiderShieldKpy::GetIp() { return panelSum(ShieldId, "Ip"); }

bool TEInFiderShieldKpy::HasConsumers()
{
    if (!locate("MainShield", {true}))
        return false;
    const int count = intOf("CountOutFider");
    if (!locateRow(RowId))
        return false;
    const int panel = intOf("ParentShield");
    // The first connected outgoing feeder whose target row exists decides.
    for (int i = 0; i < count; ++i) {
        if (!locate("ParentShield;IndexOutFider", {panel, i}) || !boolOf("isConnectionFider"))
            continue;
        if (!locateRow(intOf("idChild")))
            continue;
        return feedsLoad([] { return boolOf("isConsumer"); });
    }
    return false;
}

// --- TEOutFiderShieldKpy ---

int TEOutFiderShieldKpy::GetRowId() { return RowId; }
int TEOutFiderShieldKpy::GetShieldId() { return ShieldId; }
int TEOutFiderShieldKpy::GetNumber() { return Number; }

double TEOutFiderShieldKpy::GetPp() { return outPower(RowId); }
double TEOutFiderShieldKpy::GetIp() { return outCurrent(this); }
bool TEOutFiderShieldKpy::HasConsumers() { return outHasConsumers(RowId); }
