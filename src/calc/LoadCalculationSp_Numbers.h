#pragma once
// Number rules and element-table helpers shared by the rows and totals of
// the load calculations (SP 31-110-2003 and RTM 36.18.32.4-92).
#include "calc/LoadRun.h"
#include "calc/SpList.h"
#include "model/CatalogRecords.h"
#include "data/ProjectDatasets.h"
#include "model/LineContent.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"
#include "platform/DataSet.h"
#include "model/LoadFormulas.h"

#include <QSet>

#include <optional>

#include <QString>

#include <algorithm>
#include <cmath>

namespace SpNumbers {

// A cell as a table shows it.
inline QString cell(double value) { return FormatReal(value + 0.0); }
// A cell of a value known to single precision only.
inline QString singleCell(double value) { return FormatRealSingle(value + 0.0); }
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
    return LoadFormulas::CosPhiOfTan(q / p);
}

// The power factor of a line carrying a switchboard's totals (the feeder
// that feeds it, a section's input), from the design loads written on its
// row: the voltage loss of that line takes its reactive part from it (1 when
// the loads give none).
inline void setLineCos(const char* name, double p, double q)
{
    const double cos = cosOf(p, q);
    ModelRows::field(name)->SetAsFloat(cos == 0.0 ? 1.0 : cos);
}

// The design active load of three phase loads: their sum on a single-phase
// input, else three times the largest.
inline double phaseRule(int inputPhases, double a, double b, double c)
{
    return LineLoad::PhaseRule(inputPhases, {a, b, c});
}

// What a row of loads on the phases brings (lighting, sockets, machines, a
// building): its Q joins phase by phase, tg φ times its load on each phase,
// so that the line's phase rule takes Q as it takes P (3 × the most loaded
// phase's): a line's current is then never below its heaviest phase's.
inline LineLoad::Content phasedContent(const SpList& row, double tg)
{
    LineLoad::Content c;
    c.Other.P = {row.LoadA, row.LoadB, row.LoadC};
    c.Other.Q = LineLoad::AtTan(tg, c.Other.P);
    return c;
}

// The same at the row's own Qp / Pp (no active load: a group's Q is
// P·tg φ, 0 too).
inline LineLoad::Content phasedContent(const SpList& row)
{
    const double p = valueOf(row.Cells[17]);
    return phasedContent(row, p > 0.0 ? valueOf(row.Cells[18]) / p : 0.0);
}

// What a fed board's row brings to its line: its phases, P and Q, as its
// run wrote them (ReactiveA–ReactiveC), so that the line's phase rule takes
// the heaviest of the summed phases, not each board's own 3 × heaviest; a
// row kept without them (a project kept before) at its own Qp / Pp on each
// phase's P.
inline LineLoad::Content standingContent(const SpList& row)
{
    if (!row.LoadQ)
        return phasedContent(row);
    LineLoad::Content c;
    c.Other.P = {row.LoadA, row.LoadB, row.LoadC};
    c.Other.Q = *row.LoadQ;
    return c;
}

// A cell text into a field: the empty text leaves it null.
inline void setFromCell(const char* name, const QString& text)
{
    TField* f = ModelRows::field(name);
    if (text.trimmed().isEmpty())
        f->SetValue(QVariant());
    else if (f->DataType() == TFieldType::ftInteger)
        f->SetAsInteger(text.toInt());
    else
        f->SetAsFloat(valueOf(text));
}

// The outgoing feeder indexes of the main switchboard that section k feeds.
inline QSet<int> sectionMainFiders(int mainId, int section)
{
    QSet<int> fiders;
    if (!ModelRows::locateRow(mainId))
        return fiders;
    const int count = ModelRows::intOf("CountOutFider");
    for (int i = 0; i < count; ++i)
        if (ModelRows::locate("Parent;IndexOutFider", {mainId, i}) && ModelRows::intOf("ParentInFiderIndex") == section)
            fiders.insert(i);
    return fiders;
}

// The consumers counted for a group: those of its switchboard, or at the
// main switchboard those of the input (section) that feeds the group.
inline int groupConsumerCount(int shieldId, int groupId)
{
    using namespace ModelRows;
    if (!locateRow(shieldId))
        return 0;
    if (!boolOf("MainShield"))
        return intOf("CountConnectConsumer");
    if (!locateRow(groupId) || !locateRow(intOf("idConnectionToFider")))
        return 0;
    const int section = intOf("ParentInFiderIndex");
    return locate("Parent;IndexInFider", {shieldId, section}) ? intOf("CountConnectConsumer") : 0;
}

// Rated power S, ΔP and ΔQ of the transformer feeding an input of the main
// switchboard, at the Sp stored on that input; none without a transformer
// record or with no rated power (rather than a division by 0). A power or
// loss the record leaves empty refuses the run (ELoadRefusal naming the
// record and the field) rather than count as 0.
struct TransformerLosses {
    double S = 0.0;
    double dP = 0.0;
    double dQ = 0.0;
};
inline std::optional<TransformerLosses> sectionTransformerLosses(int inputId)
{
    using namespace ModelRows;
    if (!locateRow(inputId))
        return std::nullopt;
    const double sectionSp = floatOf("Sp");
    if (!locateRow(intOf("idConnectionToFider")))
        return std::nullopt;
    const std::optional<TCatalogRecord> record =
        CatalogRecords::NeededRecord(ProjectBaseTable(QStringLiteral("ElTransformer")), intOf("idTransformerTable"));
    if (!record)
        return std::nullopt;
    QString missing;
    auto value = [&record, &missing](const char* name) { return record->Needed(name, missing).value_or(0.0); };
    TransformerLosses l;
    l.S = value("Power");
    const double idle = value("LossCastratedMove");
    const double shortCircuit = value("LossShortCircuit");
    const double idleCurrent = value("CurrentCastratedMove");
    const double kzPower = value("KzPower");
    if (!missing.isEmpty())
        throw ELoadRefusal(QStringLiteral("Потери трансформатора не рассчитаны: %1.").arg(missing));
    if (!(l.S > 0.0))
        return std::nullopt;
    const double beta = sectionSp / l.S;
    l.dP = idle + beta * beta * shortCircuit;
    l.dQ = l.S * idleCurrent * 0.01 + l.S * beta * beta * kzPower * 0.01;
    return l;
}

// A motor's line carries the power it draws, its shaft power over its
// efficiency: the feeder's Pp, which the line's voltage loss takes, is
// brought to it (a project kept while the feeder held the shaft power
// included). The table is left on the feeder's row, or where it stood when
// the row is missing.
inline void keepMotorLinePower(int fiderId, double drawn)
{
    using namespace ModelRows;
    if (locateRow(fiderId) && (field("Pp")->IsNull() || floatOf("Pp") != drawn)) {
        table()->Edit();
        field("Pp")->SetAsFloat(drawn);
        table()->Post();
    }
}

// A stored table name, or "None" for one that names no table file.
QString tableOrNone(const QString& stored);

}  // namespace SpNumbers
