// The RTM 36.18.32.4-92 run: consumer switchboards by main feeder and
// descending id (a switchboard before the ones that feed it read its
// totals), then the sections of the main switchboard; the rows of fed
// switchboards, the totals row with nэ, Ki and Kp, and the write-back of the
// seventeen load fields.
#include "calc/LoadCalculationRtm.h"
#include "calc/LoadCalculationRtm_Pass.h"
#include "calc/ConsumerMarking.h"
#include "model/EquipmentCalculations.h"
#include "calc/LoadCalculationRun.h"
#include "calc/LoadCalculationSp.h"
#include "calc/LoadCalculationSp_Numbers.h"
#include "calc/LoadRun.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"
#include "model/LoadFormulas.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ModelRows;
using namespace SpNumbers;

namespace {

using RowList = std::unique_ptr<QList<RTMList*>, void (*)(QList<RTMList*>*)>;

RowList newRowList() { return RowList(new QList<RTMList*>, FreeRtmRecords); }

const QString kKpTableMissing =
    QStringLiteral("Таблица коэффициентов расчетной нагрузки (Data/Rtm_Kp.xml) не загружена.");

// The seventeen load fields of the current row from the totals, in the order
// the scheme labels and the next run read them.
void writeLoadFields(const RTMList& totals)
{
    setFromCell("n", totals.Cells[0]);
    setFromCell("Phi_Min", totals.Cells[7]);
    setFromCell("Phi_Max", totals.Cells[8]);
    setFromCell("Ph", totals.Cells[9]);
    setFromCell("Ku", totals.Cells[20]);
    setFromCell("CosMain", totals.Cells[21]);
    setFromCell("Tg", totals.Cells[22]);
    setFromCell("Pc", totals.Cells[13]);
    field("PowerA")->SetAsFloat(totals.LoadA);
    field("PowerB")->SetAsFloat(totals.LoadB);
    field("PowerC")->SetAsFloat(totals.LoadC);
    setFromCell("Qc", totals.Cells[14]);
    setFromCell("nPhi2", totals.Cells[24]);
    setFromCell("Pp", totals.Cells[15]);
    setFromCell("Qp", totals.Cells[16]);
    setFromCell("Sp", totals.Cells[17]);
    setFromCell("Ip", totals.Cells[18]);
    LineLoad::SetRowReactive(totals.LoadQ.value_or(LineLoad::Phases{}));
}

// A row of a fed consumer switchboard (the table stands on it): its stored
// totals. Ku 0 or empty counts as 1: the installed power is then the
// stored phase loads themselves.
RTMList* shieldRow(int phaseCount)
{
    auto* row = new RTMList;
    row->IsShieldRow = true;
    row->Cells[0] = textOf("n");
    row->Cells[1] = aliasWithName();
    row->LoadA = floatOf("PowerA");
    row->LoadB = floatOf("PowerB");
    row->LoadC = floatOf("PowerC");
    row->LoadQ = LineLoad::RowReactive();
    const LineLoad::Phases loads{row->LoadA, row->LoadB, row->LoadC};
    // A building's row shows the building's own load, as its line carries
    // it (its phases' sum: its Qc stands beside that), a board's its totals
    // by its own phase rule; without the phases' Q (a building, a board of
    // an older run) each phase takes its Q at that tg φ, so a building of
    // 40 kW on A brings its whole 8,12 kvar to phase A.
    row->QcPhases = intOf("Type") == ElementType::PowerShield ? 1 : phaseCount;
    const double ku = field("Ku")->IsNull() || floatOf("Ku") == 0.0 ? 1.0 : floatOf("Ku");
    row->Cells[3] = cell(row->LoadA / ku);
    row->Cells[4] = cell(row->LoadB / ku);
    row->Cells[5] = cell(row->LoadC / ku);
    row->Cells[7] = textOf("Phi_Min");
    row->Cells[8] = textOf("Phi_Max");
    row->Cells[9] = textOf("Ph");
    row->Cells[13] = rounded(LineLoad::PhaseRule(row->QcPhases, loads));
    row->Cells[14] = textOf("Qc");
    row->Cells[20] = textOf("Ku");
    row->Cells[21] = textOf("CosMain");
    row->Cells[22] = textOf("Tg");
    row->Cells[24] = textOf("nPhi2");
    // The line that sums the row never carries less than the row's own line.
    row->Fed = LineLoad::FedLoad{row->Cells[1], floatOf("Pp"), floatOf("Qp")};
    return row;
}

// The design loads of a totals row. Pp = Kp·Pc, Qp by nэ; where Pp falls
// below the largest machine the row feeds (RTM: Pp is then taken as that
// unit's power) the row stands for that machine's line: its power, its
// reactive power at its tg φ (never below Qp), Sp from them, and never less
// current than the machine's own line carries.
struct TRtmDesign {
    double Pp = 0.0;
    double Qp = 0.0;
    double Sp = 0.0;
    double Ip = 0.0;
};

TRtmDesign rtmDesignLoads(double pp, double qp, const TRtmMachine& largest, int phases)
{
    const bool raised = pp < largest.P;
    if (raised) {
        pp = largest.P;
        qp = std::max(qp, largest.P * largest.Tg);
    }
    const double sp = std::sqrt(pp * pp + qp * qp);
    // Design current: 220 V phase voltage; three-phase as √3·√3·220 = 660.
    double ip = phases == 1 ? sp * 1000.0 / 220.0 : sp * 1000.0 / 660.0;
    if (raised)
        ip = std::max(ip, largest.I);
    return {pp, qp, sp, ip};
}

// What a row brings to its line's Qc: its Q on each phase. A group row's
// are Ki·Pн·tg φ on its phases; a fed board's are the phases its run wrote
// (ReactiveA–ReactiveC), a building's or an older board's its tg φ on each
// phase's load (shieldRow), so that the line's phase rule takes the
// heaviest of the summed phases, not each board's own 3 × heaviest; a row
// without phase loads at all spreads the Qc it shows as the rule would.
void addReactive(LineLoad::Content& into, const RTMList& row, int phases)
{
    const double q = valueOf(row.Cells[14]);
    const LineLoad::Phases p{row.LoadA, row.LoadB, row.LoadC};
    LineLoad::Content c;
    // No phase loads at all: Q as the phase rule spreads it evenly.
    const bool none = !(LineLoad::PhaseRule(phases, p) > 0.0) && !row.LoadQ;
    c.Other.Q = none ? (phases == 1 ? LineLoad::Phases{1.0, 0.0, 0.0} : LineLoad::Phases{1.0, 1.0, 1.0})
                     : row.LoadQ.value_or(p);
    // The Qc the row shows is its phases' Q by the rule it was summed by:
    // a fed board's own input's, a building's its phases' sum (a one-phase
    // board's Q on A stays on A on a three-phase line, not a third of it).
    const double shown = LineLoad::PhaseRule(row.QcPhases > 0 && !none ? row.QcPhases : phases, c.Other.Q);
    for (double& v : c.Other.Q)
        v = shown > 0.0 ? v * q / shown : 0.0;
    into.Add(c);
}

int cellInt(const QString& text)
{
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" не является целым числом.").arg(text));
    return n;
}

}  // namespace

TLoadCalculationRtm::TLoadCalculationRtm(TDataSet* kpTable) : Kp_(kpTable) {}

TLoadCalculationRtm::~TLoadCalculationRtm() { FreeRtmRecords(Roots_); }

QList<RTMList*>* TLoadCalculationRtm::Run()
{
    // Without the Kp table every design load would be pmax or 0: refuse.
    if (Kp_ == nullptr || !Kp_->Active())
        throw ELoadRefusal(kKpTableMissing);
    FreeRtmRecords(Roots_);
    Roots_ = new QList<RTMList*>;
    LoadCalculationRun::MarkAndCalculate(
        [this](const TConsumerMarking::ShieldOrder& order) { CalcConsumerShields(order); },
        [this] { CalcMainSections(); });
    return std::exchange(Roots_, nullptr);
}

QList<RTMList*>* TLoadCalculationRtm::CalcRoot(const QString& title, int shieldId, int section)
{
    Title_ = title;
    RowList rows = newRowList();
    LoadCalculationRun::InShield(title, [&] { CalcShieldLoadsRtm(*rows, shieldId, section); });
    return rows.release();
}

void TLoadCalculationRtm::CalcConsumerShields(const TConsumerMarking::ShieldOrder& order)
{
    LoadCalculationRun::ForEachConsumerShield(
        order,
        [this](int shield) {
            const QString title = LoadCalculationRun::ShieldTitle();
            auto* root = new RTMList;
            Roots_->append(root);
            root->Cells[2] = title;
            root->Children = CalcRoot(title, shield, 0);
        },
        [](int shield) {
            LoadCalculationRun::ResetShieldLoads(shield, [] {
                const QVariant blank;
                field("isConsumer")->SetValue(false);
                for (const char* name : {"n", "Phi_Min", "Phi_Max"})
                    field(name)->SetValue(blank);
                field("Ku")->SetAsFloat(1.0);
                field("CosMain")->SetAsFloat(1.0);
                for (const char* name : {"Tg", "Pc", "Qc", "nPhi2", "Pp", "Qp", "Sp", "Ip"})
                    field(name)->SetValue(blank);
            });
        });
}

void TLoadCalculationRtm::CalcMainSections()
{
    LoadCalculationRun::ForEachMainSection([this](int main, int d, int input, const QString& title) {
        auto* root = new RTMList;
        Roots_->append(root);
        root->IsSectionRoot = true;
        root->Cells[2] = title;
        // The section's totals first: its transformer losses follow from this run's Sp.
        root->Children = CalcRoot(title, main, d);
        WriteSectionLosses(*root, input);
    });
}

void TLoadCalculationRtm::WriteSectionLosses(RTMList& root, int inputId)
{
    if (const auto losses = sectionTransformerLosses(inputId)) {
        root.Cells[25] = rounded(losses->S);
        root.Cells[26] = rounded(losses->dP);
        root.Cells[27] = rounded(losses->dQ);
    }
}

namespace {

struct PassFiders {
    int Depth = 0;  // passes open
    int Shield = -1;
    int Section = -1;
    QList<TLoadCalculationSp::SectionFider> Fiders;
};

PassFiders& passFiders()
{
    static PassFiders kept;
    return kept;
}

}  // namespace

TRtmPassFiders::TRtmPassFiders()
{
    PassFiders& kept = passFiders();
    ++kept.Depth;
    kept.Shield = -1;
}

TRtmPassFiders::~TRtmPassFiders()
{
    PassFiders& kept = passFiders();
    --kept.Depth;
    kept.Shield = -1;
    kept.Fiders.clear();
}

const QList<TLoadCalculationSp::SectionFider>& TRtmPassFiders::Of(int shieldId, int section)
{
    PassFiders& kept = passFiders();
    if (kept.Depth == 0 || kept.Shield != shieldId || kept.Section != section) {
        kept.Fiders = TLoadCalculationSp::SectionFiders(shieldId, section);
        kept.Shield = kept.Depth == 0 ? -1 : shieldId;
        kept.Section = section;
    }
    return kept.Fiders;
}

void TLoadCalculationRtm::CalcShieldLoadsRtm(QList<RTMList*>& list, int shieldId, int section)
{
    const TRtmPassFiders pass;
    double pmax1 = 0.0, pmin1 = 0.0;
    const bool techno = CollectTechnoLoadsRtm(list, shieldId, section, pmax1, pmin1);
    const bool shields = AddConsumerShieldRowsRtm(list, shieldId, section);
    const bool lighting = AddLightingRowRtm(list, shieldId, section);
    const bool sockets = AddSocketRowRtm(list, shieldId, section);
    AddShieldTotalsRtm(list, shieldId, section, techno, shields, lighting, sockets, pmax1, pmin1);
}

bool TLoadCalculationRtm::AddConsumerShieldRowsRtm(QList<RTMList*>& list, int shieldId, int section)
{
    if (!locateRow(shieldId))
        return false;
    const int before = list.size();
    Chains_.clear();
    for (const auto& f : TRtmPassFiders::Of(shieldId, section)) {
        if (f.ChildType != ElementType::Shield && f.ChildType != ElementType::Kpy
            && f.ChildType != ElementType::PowerShield)
            continue;
        if (!locateRow(f.ChildId))
            continue;
        LoadCalculationRun::AddFedBoardRows(
            f.FiderId, [&] { return int(list.size()); }, [&](int phases) { list.append(BoardRow(phases)); }, Chains_);
    }
    locateRow(shieldId);
    return list.size() > before;
}

void TLoadCalculationRtm::SnapEffectiveNumber(int& n)
{
    static constexpr int steps[] = {30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
    if (n <= 25)
        return;
    for (const int step : steps)
        if (n <= step) {
            n = step;
            return;
        }
    n = 100;
}

RTMList* TLoadCalculationRtm::BoardRow(int phaseCount)
{
    const int board = intOf("id");
    RTMList* row = shieldRow(phaseCount);
    // A switchboard this run has not calculated before (its stored totals):
    // its largest unit by its power and the switchboard's tg φ.
    row->Machine = BoardMachines_.value(board, TRtmMachine{valueOf(row->Cells[8]), valueOf(row->Cells[22]), 0.0});
    return row;
}

TLoadCalculationRtm::KpColumns TLoadCalculationRtm::KpColumnsAt(double ki)
{
    static const QList<QPair<double, const char*>> columns{{0.1, "K01"}, {0.15, "K015"}, {0.2, "K02"},
                                                           {0.3, "K03"}, {0.4, "K04"},   {0.5, "K05"},
                                                           {0.6, "K06"}, {0.7, "K07"},   {0.8, "K08"}};
    if (!(ki > columns.first().first))
        return {QLatin1String(columns.first().second), QLatin1String(columns.first().second), 0.0};
    for (int i = 1; i < columns.size(); ++i)
        if (ki < columns[i].first) {
            const auto& [low, lowName] = columns[i - 1];
            const auto& [high, highName] = columns[i];
            return {QLatin1String(lowName), QLatin1String(highName), (ki - low) / (high - low)};
        }
    return {QLatin1String(columns.last().second), QLatin1String(columns.last().second), 0.0};
}

double TLoadCalculationRtm::KpCell(int effectiveNumber, const QString& column)
{
    if (Kp_ == nullptr || !Kp_->Active())
        throw ELoadRefusal(kKpTableMissing);
    Kp_->SetIndexFieldNames(QStringLiteral("id"));
    TField* f = Kp_->FindKey({effectiveNumber}) && !column.isEmpty() ? Kp_->FindField(column) : nullptr;
    if (f == nullptr || f->IsNull() || !(f->AsFloat() > 0.0))
        throw ELoadRefusal(QStringLiteral("Таблица коэффициентов расчетной нагрузки (Data/Rtm_Kp.xml) не содержит "
                                          "Kp для nэ = %1 (%2).")
                               .arg(effectiveNumber)
                               .arg(column));
    return f->AsFloat();
}

double TLoadCalculationRtm::KpOf(int effectiveNumber, double ki)
{
    const KpColumns at = KpColumnsAt(ki);
    const double lower = KpCell(effectiveNumber, at.Lower);
    if (at.Share == 0.0)
        return lower;
    return lower + at.Share * (KpCell(effectiveNumber, at.Upper) - lower);
}

RTMList* TLoadCalculationRtm::SumRows(const QList<RTMList*>& list, int first, int end, int phases, double pmax1,
                                      double pmin1, int* lastGroup, QString* kiText)
{
    int n = 0;
    double pmin = 0.0, pmax = 0.0, installed = 0.0, np2 = 0.0;
    double la = 0.0, lb = 0.0, lc = 0.0, pa = 0.0, pb = 0.0, pc3 = 0.0;
    // Qc as SP's run takes Q: every row's phase by phase (a fed board's
    // at the phases its run wrote), by the phase rule as Pc.
    LineLoad::Content reactive;
    TRtmMachine largest;
    for (int i = first; i < end; ++i) {
        const RTMList* row = list[i];
        if (row->Machine.P > largest.P)
            largest = row->Machine;
        if (row->IsShieldRow) {
            if (!row->Cells[7].trimmed().isEmpty() && (pmin == 0.0 || valueOf(row->Cells[7]) < pmin))
                pmin = valueOf(row->Cells[7]);
            if (!row->Cells[8].trimmed().isEmpty() && (pmax == 0.0 || valueOf(row->Cells[8]) > pmax))
                pmax = valueOf(row->Cells[8]);
        } else {
            if (pmin == 0.0 || pmin > pmin1)
                pmin = pmin1;
            if (pmax == 0.0 || pmax < pmax1)
                pmax = pmax1;
        }
        n += cellInt(row->Cells[0]);
        installed += valueOf(row->Cells[9]);
        addReactive(reactive, *row, phases);
        np2 += valueOf(row->Cells[24]);
        la += row->LoadA;
        lb += row->LoadB;
        lc += row->LoadC;
        pa += valueOf(row->Cells[3]);
        pb += valueOf(row->Cells[4]);
        pc3 += valueOf(row->Cells[5]);
        if (lastGroup != nullptr)
            *lastGroup = row->GroupId;
        if (kiText != nullptr)
            *kiText = row->Cells[20];
    }
    const double installedEff = phaseRule(phases, pa, pb, pc3);
    const double pc = phaseRule(phases, la, lb, lc);
    const LineLoad::Result sumQ = LineLoad::Combine(reactive, {}, phases);
    const double qc = sumQ.Q;
    const double tg = pc != 0.0 ? qc / pc : 0.0;

    int ne = 0;
    if (np2 != 0.0)
        ne = static_cast<int>(std::min(std::trunc(installed * installed / np2), 1.0e6));
    if (ne == 0)
        ne = 1;
    SnapEffectiveNumber(ne);

    // The group's own Ki, unrounded: Kp lies between the table's columns.
    double ki = installedEff != 0.0 ? pc / installedEff : 1.0;
    if (ki == 0.0)
        ki = 1.0;
    const double kp = KpOf(ne, ki);

    // A unit known by its power alone (a switchboard kept from an earlier
    // run) at the row's own tg φ.
    if (pmax > largest.P)
        largest = {pmax, tg, 0.0};
    const TRtmDesign design = rtmDesignLoads(kp * pc, ne <= 10 ? 1.1 * qc : qc, largest, phases);

    auto* totals = new RTMList;
    totals->Machine = largest;
    totals->LoadA = la;
    totals->LoadB = lb;
    totals->LoadC = lc;
    totals->LoadQ = sumQ.Phases.Q;
    totals->Cells[0] = QString::number(n);
    totals->Cells[1] = QStringLiteral("Итого: силовая нагрузка");
    totals->Cells[7] = rounded(pmin);
    totals->Cells[8] = rounded(pmax);
    totals->Cells[9] = rounded(installed);
    totals->Cells[13] = rounded(pc);
    totals->Cells[14] = rounded(qc);
    totals->Cells[15] = rounded(design.Pp);
    totals->Cells[16] = rounded(design.Qp);
    totals->Cells[17] = rounded(design.Sp);
    totals->Cells[18] = rounded(design.Ip);
    totals->Cells[19] = rounded(kp);
    totals->Cells[20] = rounded(ki);
    totals->Cells[21] = rounded(LoadFormulas::CosPhiOfTan(tg));
    totals->Cells[22] = rounded(tg);
    totals->Cells[23] = QString::number(ne);
    totals->Cells[24] = rounded(np2);
    return totals;
}

void TLoadCalculationRtm::AddShieldTotalsRtm(QList<RTMList*>& list, int shieldId, int section, bool technoRows,
                                             bool shieldRows, bool lightingRow, bool socketRow, double pmax1,
                                             double pmin1)
{
    const int phases = TEquipmentCalculations::GetInputPhaseCount(shieldId);
    int lastGroup = 0;
    QString kiText;
    // The trunks' runs first, from their far ends: nэ, Ki and Kp over each
    // run's rows as the section takes them, each run never below the one
    // after it, the section never below a trunk it feeds.
    QStringList notes;
    QHash<int, std::shared_ptr<const RTMList>> runs;
    QList<LineLoad::FedLoad> heads;
    for (const LoadCalculationRun::TrunkChain& chain : std::as_const(Chains_)) {
        QList<LineLoad::FedLoad> below;
        for (qsizetype k = chain.Boards.size() - 1; k >= 0; --k) {
            const auto [board, first] = chain.Boards[k];
            const QString name = locateRow(board) ? QStringLiteral("магистраль к щиту «%1»").arg(aliasWithName())
                                                  : QStringLiteral("магистраль");
            std::shared_ptr<RTMList> run(SumRows(list, first, chain.End, phases, 0.0, 0.0));
            notes.append(ApplyFloor(*run, list, first, chain.End, phases, below, name));
            below = {{name, valueOf(run->Cells[15]), valueOf(run->Cells[16])}};
            runs.insert(first, run);
        }
        heads += below;
    }
    RTMList* totals = SumRows(list, 0, int(list.size()), phases, pmax1, pmin1, &lastGroup, &kiText);
    list.append(totals);
    BoardMachines_.insert(shieldId, totals->Machine);
    notes.prepend(ApplyFloor(*totals, list, 0, int(list.size()) - 1, phases, heads, Title_.simplified()));
    notes.removeAll(QString());
    totals->Note = notes.join(QLatin1Char('\n'));
    ApplySingleConsumer(*totals, shieldId, section, technoRows || lightingRow || socketRow, shieldRows, lastGroup,
                        kiText, phases);
    WriteBack(*totals, shieldId, section);
    LoadCalculationRun::WriteChainLines(Chains_, [&](int first, int) -> std::function<void()> {
        const std::shared_ptr<const RTMList> run = runs.value(first);
        return [run] {
            writeLoadFields(*run);
            setLineCos("RtmCos", valueOf(run->Cells[15]), valueOf(run->Cells[16]));
        };
    });
    Chains_.clear();
    locateRow(shieldId);
}

QString TLoadCalculationRtm::ApplyFloor(RTMList& totals, const QList<RTMList*>& list, int first, int end, int phases,
                                        const QList<LineLoad::FedLoad>& fedBelow, const QString& line)
{
    // The method's design load as one load, and what the line feeds: the
    // one combination both methods take (no flats are counted again here).
    LineLoad::Content content;
    content.Other.P = {valueOf(totals.Cells[15]), 0.0, 0.0};
    content.Other.Q = {valueOf(totals.Cells[16]), 0.0, 0.0};
    for (int i = first; i < end; ++i)
        if (list[i]->Fed)
            content.Fed.append(*list[i]->Fed);
    content.Fed += fedBelow;
    const LineLoad::Result r = LineLoad::Combine(content, {}, 1);
    if (r.FloorName.isEmpty())
        return QString();
    const double sp = std::sqrt(r.P * r.P + r.Q * r.Q);
    totals.Cells[15] = rounded(r.P);
    totals.Cells[16] = rounded(r.Q);
    totals.Cells[17] = rounded(sp);
    // Design current: 220 V phase voltage; three-phase as √3·√3·220 = 660.
    totals.Cells[18] = rounded(phases == 1 ? sp * 1000.0 / 220.0 : sp * 1000.0 / 660.0);
    return LineLoad::FloorNote(line, r);
}

void TLoadCalculationRtm::ApplySingleConsumer(RTMList& totals, int shieldId, int section, bool groupRows,
                                              bool shieldRows, int lastGroup, const QString& kiText, int phases)
{
    if (!locateRow(shieldId))
        return;
    // The consumer's own Sp, Ip, cos and tg φ only where they are the
    // phases' (the phase rule adds nothing to their sum); elsewhere the
    // totals stand on the phases (a single-phase consumer on a three-phase
    // board: 3 × its phase).
    const bool take = LineLoad::PhaseRuleIsTheSum(phases, {totals.LoadA, totals.LoadB, totals.LoadC});
    // Rule A: the single consumer's own stored values; rule B: a socket
    // group or a lighting group of more than two lamps keeps the computed
    // ones (only Ki comes from the last row).
    auto copyFrom = [&](bool ruleB) {
        const int type = intOf("Type");
        const bool keep = ruleB
                          && (type == ElementType::SocketGroup
                              || (type == ElementType::LightingGroup
                                  && intOf("CountLampA") + intOf("CountLampB") + intOf("CountLampC") > 2));
        totals.Cells[20] = kiText;
        if (keep)
            return;
        const double cos = RoundTo2(floatOf("CosMain"));
        if (!(cos > 0.0 && cos <= 1.0))
            throw ELoadRefusal(QStringLiteral("%1: коэффициент мощности должен быть больше 0 и не больше 1.")
                                   .arg(type == ElementType::Shield ? QStringLiteral("Щит «%1»").arg(LoadCalculationRun::ShieldTitle().simplified())
                                                                    : GroupPlace(intOf("id"))));
        if (!take)
            return;
        totals.Cells[21] = rounded(cos);
        totals.Cells[17] = rounded(floatOf("Sp"));
        totals.Cells[18] = rounded(floatOf("Ip"));
        totals.Cells[22] = rounded(floatOf("Tg"));
    };
    if (!boolOf("MainShield")) {
        if (intOf("CountConnectConsumer") == 1 && groupRows && !shieldRows && locateRow(lastGroup))
            copyFrom(true);
        return;
    }
    // The main switchboard: the consumers of this section, on its input and
    // on the switchboards its outgoing feeders of this section reach.
    int single = 0;
    if (LoadCalculationRun::MainSectionConsumers(shieldId, section, single) != 1)
        return;
    if (single != 0 && locateRow(single))
        copyFrom(false);
    else if (locateRow(lastGroup))
        copyFrom(true);
}

void TLoadCalculationRtm::WriteBack(const RTMList& totals, int shieldId, int section)
{
    LoadCalculationRun::WriteBack(shieldId, section, [&](bool lineRow) {
        writeLoadFields(totals);
        // The voltage loss of the feeder's line and of the input line reads
        // RtmCos: without it a line would keep the 1 it was placed with and
        // lose no reactive part.
        if (lineRow)
            setLineCos("RtmCos", valueOf(totals.Cells[15]), valueOf(totals.Cells[16]));
    });
}
