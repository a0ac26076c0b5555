#pragma once
// Number rules shared by the rows and totals of the SP 31-110-2003
// calculation (LoadCalculationSp*.cpp only).
#include "model/AEquipment_Records.h"
#include "platform/DataSet.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace SpNumbers {

// A cell as a table shows it.
inline QString cell(double value) { return FormatReal(value + 0.0); }
// A cell the tables show rounded to two decimals (ties to even).
inline QString rounded(double value) { return FormatReal(RoundTo2(value) + 0.0); }
// A cell read back; an empty cell is 0.
inline double valueOf(const QString& text) { return text.trimmed().isEmpty() ? 0.0 : ParseReal(text); }

// cos φ of an active and a reactive load, as sqrt(1 / (tg² + 1)) with
// tg = Q / P; 1 when both are 0, 0 for a purely reactive load.
inline double cosOf(double p, double q)
{
    if (p == 0.0)
        return q == 0.0 ? 1.0 : 0.0;
    const double tg = q / p;
    return std::sqrt(1.0 / (tg * tg + 1.0));
}

// tg φ of a cos in (0, 1].
inline double tanOf(double cos) { return std::sqrt(std::max(0.0, 1.0 / (cos * cos) - 1.0)); }

// The design active load of three phase loads: their sum on a single-phase
// input, else three times the largest.
inline double phaseRule(int inputPhases, double a, double b, double c)
{
    return inputPhases == 1 ? a + b + c : 3.0 * std::max({a, b, c});
}

// A stored table name, or "None" for one that names no table file.
QString tableOrNone(const QString& stored);

}  // namespace SpNumbers
