#include "model/AEquipment_Groups.h"

#include "platform/Exceptions.h"

// The group load formulas come with the load calculations of the groups.
// Until then a call is refused loudly instead of giving a number that could
// reach a drawing.

namespace {
[[noreturn]] void refuseFormula()
{
    throw Exception(QStringLiteral("Расчет нагрузок группы в этой версии программы недоступен."));
}
}  // namespace

long double TEGrupp::CalcReactivePower(float, float) const { refuseFormula(); }
float TEGrupp::CalcCurrent(int, float, float, float, float) const { refuseFormula(); }
long double TEGrupp::CalcFullPower(float, float) const { refuseFormula(); }
void TEGrupp::SplitByPhases(int, int, float, float*, float*, float*) const { refuseFormula(); }
void TEGrupp::SplitCountByPhases(int, int, float, float*, float*, float*) const { refuseFormula(); }
double TEGrupp::CalcPhaseCurrent(int, float, float) const { refuseFormula(); }
