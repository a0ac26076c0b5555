#pragma once
#include <QList>
#include <QSet>
#include <QStringList>

struct SpList;
struct RTMList;

// The cells of form F202-90, free of windows: for every section of the main
// switchboard (a root with IsSectionRoot) a block of six-cell rows: its name,
// the power load, each lighting load, and when the 0.4 kV total is not 0 that
// total, the transformer's losses and the high-voltage total. The 0.4 kV
// total is the section's design load as the load table gives it (its totals
// row's Pр, Qр, Sр); the power load is what that total leaves beside the
// lighting rows, so that the rows add up to it.
namespace F20290Rows {

constexpr int Columns = 6;

// Fixed texts of the form, written exactly so ("трансформаторe" ends with a
// Latin e).
extern const QString PowerRow;     // "Силовая нагрузка 0,4 кВ"
extern const QString LightingRow;  // "Осветительная нагрузка"
extern const QString TotalRow;     // "Итого на стороне 0,4 кВ"
extern const QString LossesRow;    // "Потери в трансформаторe"
extern const QString HighRow;      // "Итого на стороне ВН"

// Replace the cells with the form of the result tree (none: no rows) and
// nameAt with the positions of the blocks' name items. A value that cannot
// be formed (a cos, Kp or nэ that is empty, a total or cos that is no
// number, a value out of range) is an EConvertError whose message names the
// section; cells and nameAt are then left as they were.
void BuildSp(const QList<SpList*>* roots, QStringList& cells, QSet<int>& nameAt);
void BuildRtm(const QList<RTMList*>* roots, QStringList& cells, QSet<int>& nameAt);

}  // namespace F20290Rows
