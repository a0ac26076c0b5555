// Rows of the consumer groups of one switchboard section after
// RTM 36.18.32.4-92: technological equipment (entries merged by name text,
// Ki and cos), one lighting row and one socket row.
#include "model/EquipmentCalculations.h"
#include "model/LoadFormulas.h"
#include "calc/LoadCalculationRtm.h"
#include "calc/LoadCalculationRtm_Pass.h"
#include "calc/LoadCalculationSp.h"
#include "calc/LoadCalculationSp_Numbers.h"
#include "calc/LoadRun.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

using namespace ModelRows;
using namespace SpNumbers;

namespace {

// Frees the entries however the row step ends.
auto freeing(QList<RTMList*>& entries)
{
    // Captures the list by reference, so the list must outlive the guard. The clear matters
    // because CollectTechnoLoadsRtm and AddTechnoRowsRtm both guard the same list: the inner guard
    // empties it, and the outer one then finds nothing to delete a second time.
    return qScopeGuard([&entries] {
        qDeleteAll(entries);
        entries.clear();
    });
}

// The current a group's own line carries, as its load wrote it (0 when none).
double groupCurrent(int groupId)
{
    // Moves the table's cursor to the group; the short circuit keeps Ip from being read off some
    // other row when the group is not found.
    return locateRow(groupId) && !field("Ip")->IsNull() ? floatOf("Ip") : 0.0;
}

}  // namespace

const TLoadCalculationRtm::Equipment* TLoadCalculationRtm::EquipmentRecord(int id, int groupId)
{
    // The check runs only when an id is first read, so a refusal names the first group that met
    // the incomplete record. Later groups with that id get the stored answer.
    return Equipment_.Record(id, [&](TTable* t) {
        for (const char* name : {"Power", "Ku", "Cos"})
            if (t->FieldByName(QLatin1String(name))->IsNull())
                throw ELoadRefusal(GroupPlace(groupId) + QStringLiteral(": в записи оборудования «%1» не задано поле %2.")
                                                             .arg(t->FieldByName(QStringLiteral("Name"))->AsString(),
                                                                  QLatin1String(name)));
    });
}

// Turns each technological group of the section into one entry, then lets AddTechnoRowsRtm merge
// the entries into rows. True means that such a group exists, not that a row was added. pmax1 and
// pmin1 keep the caller's values when no group had an equipment record.
bool TLoadCalculationRtm::CollectTechnoLoadsRtm(QList<RTMList*>& list, int shieldId, int section, double& pmax1,
                                                double& pmin1)
{
    if (!locateRow(shieldId))
        return false;
    bool found = false;
    QList<double> unitPowers;
    QList<RTMList*> entries;
    auto guard = freeing(entries);
    for (const auto& f : TRtmPassFiders::Of(shieldId, section)) {
        // locateRow also puts the cursor on the group, from which the field reads below take their
        // values.
        if (f.ChildType != ElementType::TechnoGroup || !locateRow(f.ChildId))
            continue;
        found = true;
        for (const char* name : {"PowerA", "PowerB", "PowerC"})
            if (field(name)->IsNull())
                throw ELoadRefusal(GroupPlace(f.ChildId) + QStringLiteral(": не задана мощность фазы (%1).")
                                                               .arg(QLatin1String(name)));
        double phase[3] = {floatOf("PowerA"), floatOf("PowerB"), floatOf("PowerC")};
        const int equipmentId = intOf("idConsumerTable");
        const Equipment* record = EquipmentRecord(equipmentId, f.ChildId);
        if (record == nullptr)
            continue;  // no record: no entry, the group still counts as found
        // Written as a negation so that NaN is refused too; the value divides the rated power
        // below.
        if (!(record->Kpd > 0.0))
            throw ELoadRefusal(GroupPlace(f.ChildId) + QStringLiteral(": КПД оборудования должен быть больше 0."));
        CheckCos(record->Cos, f.ChildId);
        // A negative value would make the square root below NaN. Zero passes and gives a unit
        // power of 0; Power 10 with Duty 0.25 gives 5.
        if (record->Intermittent && record->Duty < 0.0)
            throw ELoadRefusal(GroupPlace(f.ChildId)
                               + QStringLiteral(": продолжительность включения не может быть меньше 0."));
        unitPowers.append(record->Power);
        auto* entry = new RTMList;
        // Put into the guarded list before it is filled, so a throw from a later step still frees
        // it.
        entries.append(entry);
        entry->TypeId = equipmentId;
        entry->GroupId = f.ChildId;
        entry->Cells[1] = record->Title;
        // RTM's utilisation factors are defined on the rated power: the
        // sums take the phases' rated power. Below 100 % efficiency the
        // network supplies the losses too, and the motor's own line carries
        // them, Pн/η.
        for (int p = 0; p < 3; ++p)
            entry->Cells[3 + p] = cell(phase[p]);
        const double rated = phase[0] + phase[1] + phase[2];
        // A rated 10 at an efficiency of 0.8 draws 12.5; at an efficiency of 1 or more the rated
        // power stands.
        const double drawn = record->Kpd < 1.0 ? rated / record->Kpd : rated;
        if (record->Kpd < 1.0)
            keepMotorLinePower(f.FiderId, drawn);
        // Intermittent duty: the rated power brought to continuous duty.
        entry->Cells[6] = cell(record->Intermittent ? record->Power * std::sqrt(record->Duty) : record->Power);
        entry->Cells[20] = cell(record->Ku);
        entry->Cells[21] = cell(record->Cos);
        entry->Cells[22] = cell(LoadFormulas::TanPhi(record->Cos));
        // The machine as its own line has it: never below its rated unit
        // power, and the current its group holds.
        entry->Machine = {std::max(record->Power, drawn), LoadFormulas::TanPhi(record->Cos), groupCurrent(f.ChildId)};
    }
    if (found) {
        // Groups without a record add no power, so the list can be empty although groups were
        // found, and min_element must not be dereferenced then.
        if (!unitPowers.isEmpty()) {
            pmin1 = *std::min_element(unitPowers.cbegin(), unitPowers.cend());
            pmax1 = *std::max_element(unitPowers.cbegin(), unitPowers.cend());
        }
        AddTechnoRowsRtm(entries, list, shieldId);
    }
    // The walk moved the cursor to the groups; it goes back to the switchboard before returning.
    locateRow(shieldId);
    return found;
}

// Each entry not yet merged becomes the head of a row and absorbs the later entries that match it.
// The entries are used up: the guard frees them on return, so nothing may point into them
// afterwards.
void TLoadCalculationRtm::AddTechnoRowsRtm(QList<RTMList*>& entries, QList<RTMList*>& list, int shieldId)
{
    auto guard = freeing(entries);
    const int phases = TEquipmentCalculations::GetInputPhaseCount(shieldId);
    for (int e = 0; e < entries.size(); ++e) {
        RTMList& head = *entries[e];
        if (head.Merged)
            continue;
        int q = 1;
        const double unit = valueOf(head.Cells[6]);
        double installed = unit;
        double pa = valueOf(head.Cells[3]), pb = valueOf(head.Cells[4]), pc = valueOf(head.Cells[5]);
        // The sum of squared unit powers: units of 4 and 3 give installed 7 and np2 16 + 9 = 25.
        double np2 = unit * unit;
        const double ki = valueOf(head.Cells[20]);
        double cos = valueOf(head.Cells[21]);
        QList<double> units{unit};
        TRtmMachine largest = head.Machine;
        for (int l = e + 1; l < entries.size(); ++l) {
            RTMList& other = *entries[l];
            // Candidates are compared with the head only. Exact comparison of Ki and cos works
            // because both sides are read back from cell texts made in the same way. An entry with
            // the head's own TypeId stays out and gets a row of its own.
            if (other.Merged || other.Cells[1] != head.Cells[1] || valueOf(other.Cells[20]) != ki
                || valueOf(other.Cells[21]) != cos || other.TypeId == head.TypeId)
                continue;
            const double u = valueOf(other.Cells[6]);
            units.append(u);
            installed += u;
            pa += valueOf(other.Cells[3]);
            pb += valueOf(other.Cells[4]);
            pc += valueOf(other.Cells[5]);
            np2 += u * u;
            if (other.Machine.P > largest.P)
                largest = other.Machine;
            ++q;
            other.Merged = true;
        }
        // Built from the phase sums, which hold rated power. The duty cycle therefore affects the
        // unit powers, installed and np2, but not the design loads in Cells[13] and Cells[14].
        const double installedEff = phaseRule(phases, pa, pb, pc);
        double pmin = *std::min_element(units.cbegin(), units.cend());
        double pmax = *std::max_element(units.cbegin(), units.cend());
        if (q >= 300)
            pmin = pmax = valueOf(entries.last()->Cells[6]);
        // Comes after the merge, which has to compare the cos of the equipment records. locateRow
        // is needed so that CosMain is read from the group's row.
        if (groupConsumerCount(shieldId, head.GroupId) == 1 && locateRow(head.GroupId)) {
            // The only consumer: its own cos.
            cos = RoundTo2(floatOf("CosMain"));
            // Checked after rounding, since a tiny cos can become 0 there and the tangent is taken
            // from the rounded value.
            CheckCos(cos, head.GroupId);
        }
        // Qc on the rated power, as Pc: one machine or several, RTM's
        // factors stand on Pн (the group's own Qp is on Pн/η).
        const double tg = LoadFormulas::TanPhi(cos);
        // With installedEff 10, ki 0.5 and cos 0.8 the tangent is 0.75, so the row gets an active
        // load of 5 and a reactive load of 7.5 * 0.5 = 3.75.
        const double sumQ = installedEff * tg;

        auto* row = new RTMList;
        list.append(row);
        row->TypeId = head.TypeId;
        row->GroupId = head.GroupId;
        row->IsTechnoRow = true;
        row->Machine = largest;
        row->Cells[0] = QString::number(q);
        row->Cells[1] = head.Cells[1];
        row->Cells[3] = cell(pa);
        row->Cells[4] = cell(pb);
        row->Cells[5] = cell(pc);
        row->Cells[7] = rounded(pmin);
        row->Cells[8] = rounded(pmax);
        row->Cells[9] = rounded(installed);
        row->Cells[13] = rounded(installedEff * ki);
        row->Cells[14] = rounded(sumQ * ki);
        row->Cells[20] = rounded(ki);
        row->Cells[21] = rounded(cos);
        row->Cells[22] = rounded(tg);
        row->Cells[24] = rounded(np2);
        // The phase loads are taken from the unrounded sums, not read back from the rounded cells.
        row->LoadA = pa * ki;
        row->LoadB = pb * ki;
        row->LoadC = pc * ki;
        row->LoadQ = LineLoad::Phases{row->LoadA * tg, row->LoadB * tg, row->LoadC * tg};
    }
}

bool TLoadCalculationRtm::AddLightingRowRtm(QList<RTMList*>& list, int shieldId, int section)
{
    return AddGroupRow(list, shieldId, section, ElementType::LightingGroup, QStringLiteral("Рабочее освещение"));
}

bool TLoadCalculationRtm::AddSocketRowRtm(QList<RTMList*>& list, int shieldId, int section)
{
    return AddGroupRow(list, shieldId, section, ElementType::SocketGroup, QStringLiteral("Розеточная сеть"));
}

// Sums the phase powers of all the section's groups of one type into a single row. Ki and cos are
// not averaged: those of the last such group apply to the whole row.
bool TLoadCalculationRtm::AddGroupRow(QList<RTMList*>& list, int shieldId, int section, int groupType,
                                      const QString& name)
{
    const int phases = TEquipmentCalculations::GetInputPhaseCount(shieldId);
    bool found = false;
    int lastFider = 0, lastGroup = 0;
    double ki = 0.0, cos = 0.0, pa = 0.0, pb = 0.0, pc = 0.0;
    for (const auto& f : TRtmPassFiders::Of(shieldId, section)) {
        // Set before the type test, so it ends as the child of the section's last feeder of
        // whatever type, while lastGroup is the last group of the wanted type.
        lastFider = f.ChildId;
        if (f.ChildType != groupType || !locateRow(f.ChildId))
            continue;
        found = true;
        lastGroup = f.ChildId;
        ki = floatOf("Ku");
        // Lamps of 1, 1 and 0 make 2 and keep CosMain; 1, 1 and 1 make 3 and switch to RtmCos.
        // Socket groups take RtmCos regardless.
        const bool manyLamps = intOf("CountLampA") + intOf("CountLampB") + intOf("CountLampC") > 2;
        cos = groupType == ElementType::SocketGroup || manyLamps ? floatOf("RtmCos") : floatOf("CosMain");
        pa += floatOf("PowerA");
        pb += floatOf("PowerB");
        pc += floatOf("PowerC");
    }
    if (found) {
        CheckCos(RoundTo2(cos), lastGroup);
        auto* row = new RTMList;
        list.append(row);
        row->GroupId = lastFider;
        // Set on the socket row too, as both group types come through here.
        row->IsLightingRow = true;
        row->Cells[1] = name;
        row->Cells[3] = cell(pa);
        row->Cells[4] = cell(pb);
        row->Cells[5] = cell(pc);
        row->Cells[9] = rounded(pa + pb + pc);
        row->Cells[13] = rounded(ki * phaseRule(phases, pa, pb, pc));
        row->Cells[21] = rounded(cos);
        // The order of these lines matters: the tangent comes from the rounded cos, and the
        // reactive load from the rounded active load and tangent, so the row's printed figures
        // follow from one another. A load of 5 at cos 0.8 gives 0.75 and 3.75.
        row->Cells[22] = rounded(LoadFormulas::TanPhi(valueOf(row->Cells[21])));
        row->Cells[14] = rounded(valueOf(row->Cells[13]) * valueOf(row->Cells[22]));
        // Copies, so Cells[13] and Cells[14] must be final by now. Technological rows leave these
        // two cells unset.
        row->Cells[15] = row->Cells[13];
        row->Cells[16] = row->Cells[14];
        row->Cells[20] = cell(ki);
        row->LoadA = ki * pa;
        row->LoadB = ki * pb;
        row->LoadC = ki * pc;
        const double tg = valueOf(row->Cells[22]);
        row->LoadQ = LineLoad::Phases{row->LoadA * tg, row->LoadB * tg, row->LoadC * tg};
    }
    locateRow(shieldId);
    return found;
}
