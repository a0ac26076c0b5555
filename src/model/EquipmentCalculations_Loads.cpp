// Trunk load sums, worked out for the caller's run, and the load formulas.
#include "model/EquipmentCalculations.h"

#include "model/LoadFormulas.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <QSet>

#include <cmath>

using namespace ModelRows;

namespace {
// Adds the load of the row the table stands on and, when the sum carries
// active power, puts what the segment into that switchboard carries into
// `loads`: its input row's load, where the load calculation writes the chain
// from that board down (flats counted for it, the method's factors), else
// (no calculation yet) the sum of the boards' own loads.
void addToTrunkSum(int shieldId, double& P, double& Q, TEquipmentCalculations::TMagistralLoads& loads)
{
    P += floatOf("Pp");
    Q += floatOf("Qp");
    double carriedP = P, carriedQ = Q;
    if (locate("Parent;IndexInFider", {shieldId, 0}) && floatOf("Pp") != 0.0) {
        carriedP = floatOf("Pp");
        carriedQ = floatOf("Qp");
    }
    locateRow(shieldId);
    if (carriedP != 0.0)
        loads.insert(shieldId, {carriedP, carriedQ, LoadFormulas::CosPhiOfTan(carriedQ / carriedP)});
}
}  // namespace

TEquipmentCalculations::TMagistralLoads TEquipmentCalculations::SumMagistralLoad(int shieldId)
{
    TMagistralLoads loads;
    const int end = FindMagistralEnd();
    if (locateRow(end) && boolOf("isMagistral")) {
        double P = 0.0;
        double Q = 0.0;
        QSet<int> passed;
        // Up from the far end: each switchboard gets its own load plus all below it.
        for (int x = end; x != 0 && !passed.contains(x);) {
            passed.insert(x);
            if (locateRow(x) && boolOf("isMagistral")) {
                addToTrunkSum(x, P, Q, loads);
                x = intOf("ParentShield");
                continue;
            }
            if (locateRow(x) && boolOf("isMainMagistral"))
                addToTrunkSum(x, P, Q, loads);
            x = 0;
        }
    }
    locateRow(shieldId);
    return loads;
}

double TEquipmentCalculations::GetMagistralPp(int shieldId)
{
    const int loaded = FindLoadedMagistralShield();
    if (!locateRow(shieldId))
        return 0.0;
    double P = floatOf("Pp");
    if (locateRow(loaded) && boolOf("isMagistral")) {
        // Up from the first loaded member; the given switchboard's own load is
        // already counted, so the walk ends on it without adding it again.
        QSet<int> passed;
        int y = loaded;
        while (y != 0 && y != shieldId && !passed.contains(y)) {
            passed.insert(y);
            if (!locateRow(y) || !boolOf("isMagistral"))
                break;
            P += floatOf("Pp");
            y = intOf("ParentShield");
        }
    }
    locateRow(shieldId);
    return P;
}

float TEquipmentCalculations::CalcCurrent(int phaseCount, float U, float P, float cos, float efficiency)
{
    return LoadFormulas::Current(phaseCount, U, P, cos, efficiency);
}

long double TEquipmentCalculations::CalcReactivePower(float P, float cos) { return LoadFormulas::ReactivePower(P, cos); }
long double TEquipmentCalculations::CalcFullPower(float P, float Q) { return LoadFormulas::FullPower(P, Q); }

double TEquipmentCalculations::CalcPhaseCurrent(int phaseCount, float P, float U)
{
    return LoadFormulas::PhaseCurrent(phaseCount, P, U);
}
