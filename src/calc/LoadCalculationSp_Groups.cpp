// Rows of the consumer groups of one switchboard section after
// SP 31-110-2003: technological equipment (merged by equipment, Kc by the
// number of units), lighting (one row, Kc by installed power) and sockets
// (a row per group, Kc by the socket count).
#include "calc/LoadCalculationSp.h"
#include "model/LoadFormulas.h"
#include "model/EquipmentCalculations.h"
#include "calc/LoadCalculationSp_Numbers.h"
#include "calc/LoadRun.h"

#include "data/ProjectDatasets.h"
#include "data/SpTables.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

#include <QScopeGuard>

#include <cmath>

using namespace ModelRows;
using namespace SpNumbers;

namespace {

bool hasTable(const QString& name) { return TSpTables::IsSpTableName(name); }

// A group's cos as stored; an empty field counts as 1.
double storedCos(const char* name) { return field(name)->IsNull() ? 1.0 : floatOf(name); }

// Entries carry their phase powers in LoadA/B/C and as cells 8-10.
void setPhasePowers(SpList& entry, double a, double b, double c)
{
    entry.LoadA = a;
    entry.LoadB = b;
    entry.LoadC = c;
    entry.Cells[8] = cell(a);
    entry.Cells[9] = cell(b);
    entry.Cells[10] = cell(c);
}

// A row's phase loads: the entry's phase powers × Kc, the powers as cells.
void setRowPhases(SpList& row, double kc, double a, double b, double c)
{
    row.LoadA = kc * a;
    row.LoadB = kc * b;
    row.LoadC = kc * c;
    row.Cells[8] = cell(a);
    row.Cells[9] = cell(b);
    row.Cells[10] = cell(c);
}

// Frees the entries however the row step ends.
auto freeing(QList<SpList*>& entries)
{
    return qScopeGuard([&entries] {
        qDeleteAll(entries);
        entries.clear();
    });
}

}  // namespace

QString SpNumbers::tableOrNone(const QString& stored)
{
    return stored.isEmpty() || hasTable(stored) ? stored : QStringLiteral("None");
}

bool TLoadCalculationSp::CollectTechnoLoadsSp(QList<SpList*>& list, int shieldId, int section)
{
    if (!locateRow(shieldId))
        return false;
    bool found = false;
    QList<SpList*> entries;
    auto guard = freeing(entries);
    for (const SectionFider& f : FidersOf(shieldId, section)) {
        if (f.ChildType != ElementType::TechnoGroup || !locateRow(f.ChildId))
            continue;
        found = true;
        double a = floatOf("PowerA");
        double b = floatOf("PowerB");
        double c = floatOf("PowerC");
        const double groupKc = floatOf("Kc");
        const double cos = storedCos("SpCos");
        const QString tableName = tableOrNone(textOf("SpTableName"));
        const int equipmentId = intOf("idConsumerTable");
        const Equipment* record = EquipmentRecord(equipmentId);
        if (record == nullptr)
            continue;  // no record: no entry, the group still counts as found
        auto* entry = new SpList;
        entries.append(entry);
        entry->Cells[4] = tableName;
        entry->Cells[21] = cell(groupKc == 0.0 ? 1.0 : groupKc);
        entry->GroupId = f.ChildId;
        entry->Cells[16] = cell(cos);
        entry->TypeId = equipmentId;
        if (record->Intermittent && record->Duty < 0.0)
            throw ELoadRefusal(GroupPlace(f.ChildId)
                               + QStringLiteral(": продолжительность включения не может быть меньше 0."));
        entry->Cells[5] = record->Title;
        const double kpd = record->Kpd;
        if (kpd <= 0.0)
            throw ELoadRefusal(GroupPlace(f.ChildId) + QStringLiteral(": КПД оборудования должен быть больше 0."));
        if (kpd < 1.0) {
            // The stored phase powers are shaft powers; the network carries them / η.
            a /= kpd;
            b /= kpd;
            c /= kpd;
            keepMotorLinePower(f.FiderId, a + b + c);
        }
        setPhasePowers(*entry, a, b, c);
        entry->Cells[22] = QStringLiteral("Count");
    }
    if (found) {
        guard.dismiss();
        AddTechnoRowsSp(entries, list, shieldId);
    }
    locateRow(shieldId);
    return found;
}

void TLoadCalculationSp::AddTechnoRowsSp(QList<SpList*>& entries, QList<SpList*>& list, int shieldId)
{
    auto guard = freeing(entries);
    for (int h = 0; h < entries.size(); ++h) {
        const SpList& head = *entries[h];
        if (head.Merged)
            continue;
        int n = 1;
        double a = head.LoadA, b = head.LoadB, c = head.LoadC;
        const double headCos = head.Cells[16].isEmpty() ? 1.0 : valueOf(head.Cells[16]);
        for (int e = h + 1; e < entries.size(); ++e) {
            SpList& other = *entries[e];
            const double otherCos = other.Cells[16].isEmpty() ? 1.0 : valueOf(other.Cells[16]);
            if (other.Merged || other.TypeId == head.TypeId || other.Cells[5] != head.Cells[5]
                || otherCos != headCos || other.Cells[4] != head.Cells[4])
                continue;
            ++n;
            a += other.LoadA;
            b += other.LoadB;
            c += other.LoadC;
            other.Merged = true;
        }
        const double p = a + b + c;
        double kc = TSpTables::IsSpTableName(head.Cells[4])
                        ? TableKc(head.Cells[4], head.Cells[22], SpTables->RoundCountToTableKey(n, head.Cells[4]), n)
                        : valueOf(head.Cells[21]);
        if (kc == 0.0)
            kc = 1.0;
        // One consumer on the switchboard: its own cos and Qp stand.
        double cos = headCos;
        double q = 0.0;
        double shownQ = 0.0;
        bool ownQ = false;
        if (groupConsumerCount(shieldId, head.GroupId) == 1 && locateRow(head.GroupId)) {
            // The row shows its Qp to two decimals; the phases above carry
            // it whole (3 × 9,33 would put a line's current below its
            // phase's 53,03 A).
            cos = RoundTo2(floatOf("CosMain"));
            q = floatOf("Qp");
            shownQ = RoundTo2(q);
            ownQ = true;
        }
        CheckCos(cos, head.GroupId);
        if (!ownQ)
            q = shownQ = p * LoadFormulas::TanPhi(cos);
        auto* row = new SpList;
        list.append(row);
        row->TypeId = head.TypeId;
        row->GroupId = head.GroupId;
        row->Cells[5] = head.Cells[5];
        row->Cells[7] = QString::number(n);
        row->Cells[21] = rounded(kc);
        // Руст is the power the row counts (a motor's Pн/η, as its line
        // draws it), so that Рр = Кс × Руст reads off the row.
        row->Cells[14] = rounded(p);
        row->Cells[17] = rounded(p * kc);
        setRowPhases(*row, kc, a, b, c);
        row->Cells[16] = rounded(cos);
        row->Cells[18] = rounded(shownQ * kc);
        row->IsTechnoRow = true;
        // Single-phase machines on different phases join phase by phase,
        // as lighting does: summed as they stood, 8, 4 and 2 kW on A, B, C
        // gave Q 10,5 kvar beside P 3 × 8 = 24 kW, and a current below
        // phase A's own.
        row->Content = phasedContent(*row, p > 0.0 ? q / p : 0.0);
    }
}

bool TLoadCalculationSp::AddLightingRowSp(QList<SpList*>& list, int shieldId, int section)
{
    if (!locateRow(shieldId))
        return false;
    bool found = false;
    double qp = 0.0, a = 0.0, b = 0.0, c = 0.0, groupKc = 0.0;
    LineLoad::Phases q{};  // each group's Q on its own phases
    int lamps = 0;
    int groupId = 0;
    QString tableName;
    for (const SectionFider& f : FidersOf(shieldId, section)) {
        if (f.ChildType != ElementType::LightingGroup || !locateRow(f.ChildId))
            continue;
        found = true;
        // Each group's Q at its own tg φ on its own load (its phases): the
        // stored Pp of an older project may still be 3 × its phase.
        const LineLoad::Phases phases{floatOf("PowerA"), floatOf("PowerB"), floatOf("PowerC")};
        if (floatOf("Pp") > 0.0) {
            const double tg = floatOf("Qp") / floatOf("Pp");
            qp += tg * (phases[0] + phases[1] + phases[2]);
            for (std::size_t k = 0; k < 3; ++k)
                q[k] += tg * phases[k];
        }
        groupKc = floatOf("Kc");
        tableName = tableOrNone(textOf("SpTableName"));
        a += floatOf("PowerA");
        b += floatOf("PowerB");
        c += floatOf("PowerC");
        lamps += intOf("CountLampA") + intOf("CountLampB") + intOf("CountLampC");
        groupId = f.ChildId;
    }
    if (found) {
        // Kc by the installed power of the luminaires; Рр = Кс × Руст.
        const double installed = a + b + c;
        double kc = TSpTables::IsSpTableName(tableName)
                        ? TableKc(tableName, QStringLiteral("Py"), SpTables->RoundPowerToTableKey(tableName, installed),
                                  installed)
                        : groupKc;
        if (kc == 0.0)
            kc = 1.0;
        auto* row = new SpList;
        list.append(row);
        row->GroupId = groupId;
        row->Cells[5] = QStringLiteral("Рабочее освещение");
        row->Cells[4] = tableName;
        row->Cells[21] = cell(kc);
        row->Cells[22] = QStringLiteral("Py");
        row->Cells[7] = QString::number(lamps);
        row->Cells[14] = cell(installed);
        row->Cells[17] = cell(kc * installed);
        setRowPhases(*row, kc, a, b, c);
        // The groups' Qp is worked out in single precision: a cos typed as
        // 0,95 comes back as 0,94999998..., shown at that precision.
        row->Cells[16] = singleCell(cosOf(installed, qp));
        row->Cells[18] = cell(kc * qp);
        row->IsLightingRow = true;
        // Each phase at its own groups' Q (a row tg φ spread over the
        // phases would take Q off a phase of a poorer cos when a group of
        // a better one is added elsewhere).
        row->Content = phasedContent(*row, 0.0);
        row->Content.Other.Q = LineLoad::AtTan(kc, q);
    }
    locateRow(shieldId);
    return found;
}

bool TLoadCalculationSp::CollectSocketLoadsSp(QList<SpList*>& list, int shieldId, int section)
{
    if (!locateRow(shieldId))
        return false;
    bool found = false;
    QList<SpList*> entries;
    auto guard = freeing(entries);
    for (const SectionFider& f : FidersOf(shieldId, section)) {
        if (f.ChildType != ElementType::SocketGroup || !locateRow(f.ChildId))
            continue;
        found = true;
        auto* entry = new SpList;
        entries.append(entry);
        entry->Cells[16] = field("SpCos")->IsNull() ? QString() : cell(floatOf("SpCos"));
        entry->Cells[4] = tableOrNone(textOf("SpTableName"));
        setPhasePowers(*entry, floatOf("PowerA"), floatOf("PowerB"), floatOf("PowerC"));
        entry->Cells[7] = QString::number(intOf("CountLampA") + intOf("CountLampB") + intOf("CountLampC"));
        entry->GroupId = f.ChildId;
        // An empty Kc stays empty: a group without table then takes 1.
        entry->Cells[21] = field("Kc")->IsNull() ? QString() : cell(floatOf("Kc"));
        entry->Cells[5] = QStringLiteral("Розеточная сеть");
        entry->Cells[22] = QStringLiteral("Count");
    }
    if (found) {
        guard.dismiss();
        AddSocketRowsSp(entries, list, shieldId);
    }
    locateRow(shieldId);
    return found;
}

void TLoadCalculationSp::AddSocketRowsSp(QList<SpList*>& entries, QList<SpList*>& list, int shieldId)
{
    auto guard = freeing(entries);
    for (const SpList* entry : std::as_const(entries)) {
        const int n = entry->Cells[7].toInt();
        const double a = entry->LoadA, b = entry->LoadB, c = entry->LoadC;
        double cos = entry->Cells[16].isEmpty() ? 1.0 : valueOf(entry->Cells[16]);
        // The row's own installed power: Рр = Кс × Руст (the phase rule
        // belongs to the board's sum over the phases).
        const double p = a + b + c;
        const QString& tableName = entry->Cells[4];
        // A typed Kc of 0 stays 0; an empty one is 1.
        const double kc = TSpTables::IsSpTableName(tableName)
                              ? TableKc(tableName, entry->Cells[22], SpTables->RoundPowerToTableKey(tableName, n), n)
                          : entry->Cells[21].isEmpty() ? 1.0
                                                       : valueOf(entry->Cells[21]);
        if (groupConsumerCount(shieldId, entry->GroupId) == 1 && locateRow(entry->GroupId))
            cos = field("SpCos")->IsNull() ? 1.0 : RoundTo2(floatOf("SpCos"));
        CheckCos(cos, entry->GroupId);
        auto* row = new SpList;
        list.append(row);
        row->Cells[5] = QStringLiteral("Розеточная сеть");
        row->GroupId = entry->GroupId;
        row->Cells[4] = tableName;
        row->Cells[21] = cell(kc);
        row->Cells[7] = QString::number(n);
        row->Cells[22] = QStringLiteral("Count");
        row->Cells[14] = cell(a + b + c);
        row->Cells[17] = cell(kc * p);
        setRowPhases(*row, kc, a, b, c);
        row->Cells[16] = cell(cos);
        row->Cells[18] = cell(kc * p * LoadFormulas::TanPhi(cos));
        row->IsSocketRow = true;
        row->Content = phasedContent(*row);
    }
    locateRow(shieldId);
}
