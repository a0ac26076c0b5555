// The SP 31-110-2003 run: consumer switchboards by main feeder and
// descending id (a switchboard before the ones that feed it read its
// totals), then the sections of the main switchboard; the rows of fed
// switchboards, the totals row and the write-back of the ten load fields.
#include "calc/LoadCalculationSp.h"
#include "calc/ConsumerMarking.h"
#include "model/EquipmentCalculations.h"
#include "calc/LoadCalculationRun.h"
#include "calc/LoadCalculationSp_Numbers.h"
#include "calc/LoadRun.h"

#include "data/ProjectDatasets.h"
#include "data/SpTables.h"
#include "model/AEquipment_Groups.h"
#include "model/BuildingMakeup.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ModelRows;
using namespace SpNumbers;

namespace {

using RowList = std::unique_ptr<QList<SpList*>, void (*)(QList<SpList*>*)>;

RowList newRowList() { return RowList(new QList<SpList*>, FreeSpRecords); }

// The ten load fields of the current row from the totals.
void writeLoadFields(const SpList& totals)
{
    setFromCell("n", totals.Cells[7]);
    setFromCell("Pc", totals.Cells[14]);
    setFromCell("Pp", totals.Cells[17]);
    field("PowerA")->SetAsFloat(totals.LoadA);
    field("PowerB")->SetAsFloat(totals.LoadB);
    field("PowerC")->SetAsFloat(totals.LoadC);
    setFromCell("Qp", totals.Cells[18]);
    setFromCell("Sp", totals.Cells[19]);
    setFromCell("Ip", totals.Cells[20]);
    setFromCell("CosMain", totals.Cells[16]);
    LineLoad::SetRowReactive(totals.LoadQ.value_or(LineLoad::Phases{}));
}

// A row of a fed switchboard (the table stands on it): its stored totals.
// A board's row stands on its design load by the phase rule of phaseCount
// (a board's total is a sum over the phases); a building's row shows the
// building's own load, as its line carries it.
SpList* shieldRow(int phaseCount, bool buildingLoad)
{
    auto* row = new SpList;
    row->Cells[5] = aliasWithName();
    row->Cells[7] = textOf("n");
    row->Cells[14] = textOf("Pc");
    row->LoadA = floatOf("PowerA");
    row->LoadB = floatOf("PowerB");
    row->LoadC = floatOf("PowerC");
    row->LoadQ = LineLoad::RowReactive();
    const double p =
        buildingLoad ? row->LoadA + row->LoadB + row->LoadC : phaseRule(phaseCount, row->LoadA, row->LoadB, row->LoadC);
    row->Cells[17] = cell(p);
    row->Cells[18] = textOf("Qp");
    row->Cells[16] = textOf("CosMain");
    row->IsShieldRow = true;
    if (buildingLoad) {
        row->IsBuildingRow = true;
        const double q = floatOf("Qp");
        row->Cells[19] = rounded(std::sqrt(p * p + q * q));
    }
    return row;
}

// What a building row brings to the line: its flats, held loads and lifts
// (its makeup, spread over its phases by its phase loads) to be counted
// again, the rest of its load with its Q phase by phase, and the building
// itself at its own load, below which the line never falls.
LineLoad::Content buildingContent(const SpList& row)
{
    LineLoad::Content c = phasedContent(row);
    c.Fed = {{row.Cells[5], valueOf(row.Cells[17]), valueOf(row.Cells[18])}};
    const std::optional<TBuildingMakeup> makeup = TBuildingMakeup::FromText(textOf("SpName"));
    const double sum = row.LoadA + row.LoadB + row.LoadC;
    if (!makeup || makeup->IsEmpty() || !(sum > 0.0))
        return c;
    const LineLoad::Phases shares{row.LoadA / sum, row.LoadB / sum, row.LoadC / sum};
    LineLoad::Content parts = makeup->Content(shares);
    // What the building's own load holds of those parts leaves its other loads.
    parts.Other = c.Other;
    for (std::size_t k = 0; k < 3; ++k) {
        parts.Other.P[k] -= makeup->OwnP * shares[k];
        parts.Other.Q[k] -= makeup->OwnQ * shares[k];
    }
    parts.Fed = c.Fed;
    return parts;
}

}  // namespace

TLoadCalculationSp::TLoadCalculationSp() = default;

TLoadCalculationSp::~TLoadCalculationSp()
{
    qDeleteAll(Tables_);
    FreeSpRecords(Roots_);
}

QList<SpList*>* TLoadCalculationSp::Run()
{
    FreeSpRecords(Roots_);
    Roots_ = new QList<SpList*>;
    Defaults_.Clear();
    BoardContent_.clear();
    LoadCalculationRun::MarkAndCalculate(
        [this](const TConsumerMarking::ShieldOrder& order) { CalcConsumerShields(order); },
        [this] { CalcMainSections(); });
    return std::exchange(Roots_, nullptr);
}

QList<SpList*>* TLoadCalculationSp::CalcRoot(const QString& title, int shieldId, int section)
{
    Title_ = title;
    RowList rows = newRowList();
    LoadCalculationRun::InShield(title, [&] { CalcShieldLoadsSp(*rows, shieldId, section); });
    if (rows->isEmpty())
        return nullptr;
    return rows.release();
}

void TLoadCalculationSp::CalcConsumerShields(const TConsumerMarking::ShieldOrder& order)
{
    LoadCalculationRun::ForEachConsumerShield(
        order,
        [this](int shield) {
            if (QList<SpList*>* rows = CalcRoot(LoadCalculationRun::ShieldTitle(), shield, 0)) {
                auto* root = new SpList;
                root->Cells[6] = Title_;
                root->Children = rows;
                Roots_->append(root);
            }
        },
        [](int shield) {
            LoadCalculationRun::ResetShieldLoads(shield, [] {
                const QVariant blank;
                field("isConsumer")->SetValue(false);
                field("n")->SetValue(blank);
                field("SpCos")->SetAsFloat(1.0);
                for (const char* name : {"Pp", "Qp", "Sp", "Ip"})
                    field(name)->SetValue(blank);
            });
        });
}

void TLoadCalculationSp::CalcMainSections()
{
    LoadCalculationRun::ForEachMainSection([this](int main, int d, int input, const QString& title) {
        // The section's totals first: its transformer losses follow from this run's Sp.
        if (QList<SpList*>* rows = CalcRoot(title, main, d)) {
            auto* root = new SpList;
            root->IsSectionRoot = true;
            root->Cells[6] = title;
            root->Children = rows;
            Roots_->append(root);
            WriteSectionLosses(*root, input);
        }
    });
}

void TLoadCalculationSp::WriteSectionLosses(SpList& root, int inputId)
{
    if (const auto losses = sectionTransformerLosses(inputId)) {
        root.Cells[23] = rounded(losses->S);
        root.Cells[24] = rounded(losses->dP);
        root.Cells[25] = rounded(losses->dQ);
    }
}

namespace {
using SpColumn = ElementColumn;
// What the load run reads of a switchboard's feeders; the table must hold each.
const ElementColumns kSectionFiderColumns{{SpColumn::id, SpColumn::Type, SpColumn::Parent, SpColumn::IndexOutFider,
                                           SpColumn::CountOutFider, SpColumn::isConnectionFider,
                                           SpColumn::ParentInFiderIndex, SpColumn::idChild},
                                          {}};
}  // namespace

const QList<TLoadCalculationSp::SectionFider>& TLoadCalculationSp::FidersOf(int shieldId, int section)
{
    if (shieldId != FidersShield_ || section != FidersSection_) {
        // The run's feeders, read once: a search per feeder index took a
        // fifth of the run.
        if (!Rows_)
            Rows_ = ElementRows::Whole(kSectionFiderColumns);
        Fiders_ = SectionFiders(*Rows_, shieldId, section, false);
        FidersShield_ = shieldId;
        FidersSection_ = section;
    }
    return Fiders_;
}

QList<TLoadCalculationSp::SectionFider> TLoadCalculationSp::SectionFiders(int shieldId, int section)
{
    return SectionFiders(ElementRows::OfBoard(kSectionFiderColumns, shieldId), shieldId, section, true);
}

QList<TLoadCalculationSp::SectionFider> TLoadCalculationSp::SectionFiders(const ElementRows& rows, int shieldId,
                                                                          int section, bool anyRowsCount)
{
    QList<SectionFider> fiders;
    const ElementRow* shield = rows.Find(shieldId);
    if (shield == nullptr)
        return fiders;
    const bool board = shield->Type == ElementType::Shield || shield->Type == ElementType::Kpy;
    const int count = anyRowsCount || board ? shield->CountOutFider : 0;
    for (const auto& [index, fider] : rows.AtPositions(shieldId, ElementRows::Side::Outgoing, count)) {
        if (!fider->isConnectionFider || fider->ParentInFiderIndex != section)
            continue;
        const ElementRow* child = rows.Find(fider->idChild);
        if (child == nullptr)
            continue;
        fiders.append({fider->id, fider->idChild, child->Type});
    }
    return fiders;
}

void TLoadCalculationSp::CalcShieldLoadsSp(QList<SpList*>& list, int shieldId, int section)
{
    FidersShield_ = -1;
    FidersOf(shieldId, section);
    const bool techno = CollectTechnoLoadsSp(list, shieldId, section);
    const bool shields = AddConsumerShieldRowsSp(list, shieldId, section);
    const bool lighting = AddLightingRowSp(list, shieldId, section);
    const bool sockets = CollectSocketLoadsSp(list, shieldId, section);
    AddShieldTotalsSp(list, shieldId, sockets, lighting, techno, shields, section);
}

double TLoadCalculationSp::TableKc(const QString& tableFile, const QString& keyField, double key, double quantity)
{
    return TableValue(tableFile, keyField, key, QStringLiteral("Kc"), QStringLiteral("Кс"), 1.0, quantity);
}

double TLoadCalculationSp::TableValue(const QString& tableFile, const QString& keyField, double key,
                                      const QString& valueField, const QString& coefficient, double fallback,
                                      double quantity)
{
    const QString name = tableFile + QLatin1Char('|') + keyField;
    TClientDataSet* t = Tables_.value(name);
    if (t == nullptr) {
        if (SpTables == nullptr)
            throw EFileError(QStringLiteral("Таблицы коэффициентов СП 31-110-2003 недоступны."));
        if (TableDir_.isEmpty())
            TableDir_ = SpTables->GetSpTableDir();
        auto loaded = std::make_unique<TClientDataSet>(nullptr, tableFile);
        SpTables->OpenSpTable(loaded.get(), tableFile, TableDir_, keyField);
        t = loaded.release();
        Tables_.insert(name, t);
    }
    if (TSpTables::FindSpTableKey(t, key))
        return t->FieldByName(valueField)->AsFloat();
    Defaults_.Add({tableFile, keyField, key, coefficient, fallback, quantity});
    return fallback;
}

void TLoadCalculationSp::AddBuildingDefaults(int buildingRowId)
{
    const std::optional<TBuildingMakeup> makeup = TBuildingMakeup::FromText(textOfRow(buildingRowId, "SpName"));
    if (!makeup)
        return;
    for (const TDefaultCoefficient& item : makeup->Defaults.Items())
        Defaults_.Add(item);
}

bool TLoadCalculationSp::AddConsumerShieldRowsSp(QList<SpList*>& list, int shieldId, int section)
{
    if (!locateRow(shieldId))
        return false;
    const int before = list.size();
    Chains_.clear();
    // A fed board's row carries what the board's own pass counted of flats,
    // held loads and lifts, to be counted again here, and the board itself.
    auto boardRow = [this](int phases) {
        SpList* row = shieldRow(phases, false);
        const auto carried = BoardContent_.constFind(intOf("id"));
        row->Content = carried != BoardContent_.constEnd() ? *carried : standingContent(*row);
        row->Content.Fed = {{row->Cells[5], floatOf("Pp"), floatOf("Qp")}};
        return row;
    };
    for (const SectionFider& f : FidersOf(shieldId, section)) {
        if (!locateRow(f.ChildId))
            continue;
        if (f.ChildType == ElementType::PowerShield) {
            SpList* row = shieldRow(intOf("CountPhase"), true);
            row->Content = buildingContent(*row);
            list.append(row);
            AddBuildingDefaults(f.ChildId);
            continue;
        }
        if (f.ChildType != ElementType::Shield && f.ChildType != ElementType::Kpy)
            continue;
        LoadCalculationRun::AddFedBoardRows(
            f.FiderId, [&] { return int(list.size()); }, [&](int phases) { list.append(boardRow(phases)); }, Chains_);
    }
    locateRow(shieldId);
    return list.size() > before;
}

TLoadCalculationSp::Sum TLoadCalculationSp::SumRows(const QList<SpList*>& rows, int first, int end, int phases,
                                                    const QList<LineLoad::FedLoad>& fedBelow)
{
    Sum sum;
    for (int i = first; i < end; ++i) {
        const SpList* row = rows[i];
        if (!row->Cells[7].trimmed().isEmpty()) {
            bool ok = false;
            sum.Count += row->Cells[7].trimmed().toInt(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("\"%1\" не является целым числом.").arg(row->Cells[7]));
        }
        sum.Installed += valueOf(row->Cells[14]);
        sum.Content.Add(row->Content);
    }
    sum.Content.Fed += fedBelow;
    sum.Line = LineLoad::Combine(sum.Content, FlatTables(), phases);
    sum.LoadA = sum.Line.Phases.P[0];
    sum.LoadB = sum.Line.Phases.P[1];
    sum.LoadC = sum.Line.Phases.P[2];
    sum.P = sum.Line.P;
    sum.Q = sum.Line.Q;
    return sum;
}

SpList* TLoadCalculationSp::TotalsRow(const Sum& sum, int phases)
{
    const double s = std::sqrt(sum.P * sum.P + sum.Q * sum.Q);
    if (s == 0.0)
        return nullptr;
    auto* totals = new SpList;
    totals->Cells[5] = QStringLiteral("Итого: силовая нагрузка");
    totals->Cells[7] = QString::number(sum.Count);
    totals->Cells[18] = cell(sum.Q);
    totals->Cells[14] = cell(sum.Installed);
    totals->Cells[17] = cell(sum.P);
    totals->LoadA = sum.LoadA;
    totals->LoadB = sum.LoadB;
    totals->LoadC = sum.LoadC;
    totals->LoadQ = sum.Line.Phases.Q;
    totals->Cells[16] = cell(cosOf(sum.P, sum.Q));
    totals->Cells[19] = rounded(s);
    // Design current: 220 V phase voltage; three-phase as √3·√3·220 = 660.
    totals->Cells[20] = rounded(phases == 1 ? s * 1000.0 / 220.0 : s * 1000.0 / 660.0);
    return totals;
}

void TLoadCalculationSp::AddShieldTotalsSp(QList<SpList*>& list, int shieldId, bool socketRows, bool lightingRows,
                                           bool technoRows, bool shieldRows, int section)
{
    const int phases = TEquipmentCalculations::GetInputPhaseCount(shieldId);
    const int lastGroup = list.isEmpty() ? 0 : list.last()->GroupId;
    // The trunks' runs first: the section never carries less than a trunk
    // it feeds.
    QStringList notes;
    const QList<LineLoad::FedLoad> trunks = SumChainRuns(list, phases, notes);
    const Sum sum = SumRows(list, 0, int(list.size()), phases, trunks);
    notes.prepend(LineLoad::FloorNote(Title_.simplified(), sum.Line));
    notes.removeAll(QString());
    SpList* totals = TotalsRow(sum, phases);
    if (totals == nullptr) {
        // No load: the section's stored totals go, so none stays upstream.
        if (section == 0)
            BoardContent_.insert(shieldId, sum.Content.CarriedUp());
        WriteBack(SpList(), shieldId, section);
        WriteChainTotals();
        locateRow(shieldId);
        return;
    }
    totals->Note = notes.join(QLatin1Char('\n'));
    list.append(totals);
    ApplySingleConsumer(*totals, shieldId, section, socketRows || lightingRows || technoRows, shieldRows, lastGroup,
                        phases);
    // The lines above count again what this board counted (flats, held
    // loads, lifts); a board without them enters at the phases it writes.
    if (section == 0 && sum.Content.HasCounted())
        BoardContent_.insert(shieldId, sum.Content.CarriedUp());
    WriteBack(*totals, shieldId, section);
    WriteChainTotals();
    locateRow(shieldId);
}

QList<LineLoad::FedLoad> TLoadCalculationSp::SumChainRuns(const QList<SpList*>& list, int phases, QStringList& notes)
{
    // Each run of a trunk sums the chain's rows from its board on, as the
    // section sums rows, and never falls below the run after it; the head's
    // run is what the section's feeder to the trunk carries.
    ChainRuns_.clear();
    QList<LineLoad::FedLoad> heads;
    for (const LoadCalculationRun::TrunkChain& chain : std::as_const(Chains_)) {
        QList<LineLoad::FedLoad> below;
        for (qsizetype k = chain.Boards.size() - 1; k >= 0; --k) {
            const auto [board, first] = chain.Boards[k];
            const QString name = locateRow(board)
                                     ? QStringLiteral("магистраль к щиту «%1»").arg(aliasWithName())
                                     : QStringLiteral("магистраль");
            const Sum run = SumRows(list, first, chain.End, phases, below);
            notes.append(LineLoad::FloorNote(name, run.Line));
            ChainRuns_.insert(first, std::shared_ptr<const SpList>(TotalsRow(run, phases)));
            below = {{name, run.P, run.Q}};
        }
        heads += below;
    }
    return heads;
}

void TLoadCalculationSp::WriteChainTotals()
{
    // Each line's sum as SumChainRuns found it; a chain without load clears
    // its lines.
    LoadCalculationRun::WriteChainLines(Chains_, [&](int first, int) -> std::function<void()> {
        const std::shared_ptr<const SpList> totals = ChainRuns_.value(first);
        return [totals] {
            if (!totals) {
                writeLoadFields(SpList());
                return;
            }
            writeLoadFields(*totals);
            setLineCos("SpCos", valueOf(totals->Cells[17]), valueOf(totals->Cells[18]));
        };
    });
    Chains_.clear();
    ChainRuns_.clear();
}

LineLoad::Tables TLoadCalculationSp::FlatTables()
{
    return {[this](const QString& file, int flats) {
                return TEShieldPower::SpecificLoadByCount(flats, [&](int key) {
                    return TableValue(file, QStringLiteral("countApartments"), key, QStringLiteral("YdKBT"),
                                      QStringLiteral("Ркв.уд"), 0.0, flats);
                });
            },
            [this](const QString& file, int flats) {
                return TableValue(file, QStringLiteral("countApartments"), TEShieldPower::KoCountKey(flats),
                                  QStringLiteral("Ko"), QStringLiteral("Ко"), 1.0, flats);
            }};
}

namespace {

// The single consumer's own values on the totals; each phase's Q follows
// its Qp, so the phases the lines above sum and the loss reads stay the
// totals' (Qp the phase rule's over them).
void takeOwnValues(SpList& totals, int phases, double cos, double sp, double ip, double qp)
{
    totals.Cells[16] = rounded(cos);
    totals.Cells[19] = rounded(sp);
    totals.Cells[20] = rounded(ip);
    totals.Cells[18] = rounded(qp);
    const double q = RoundTo2(qp);
    const LineLoad::Phases p{totals.LoadA, totals.LoadB, totals.LoadC};
    const double before = totals.LoadQ ? LineLoad::PhaseRule(phases, *totals.LoadQ) : 0.0;
    if (before > 0.0) {
        for (double& v : *totals.LoadQ)
            v *= q / before;
        return;
    }
    const double active = LineLoad::PhaseRule(phases, p);
    if (active > 0.0)
        totals.LoadQ = LineLoad::AtTan(q / active, p);
}

}  // namespace

void TLoadCalculationSp::ApplySingleConsumer(SpList& totals, int shieldId, int section, bool groupRows,
                                             bool shieldRows, int lastGroup, int phases)
{
    if (!locateRow(shieldId))
        return;
    const bool take = LineLoad::PhaseRuleIsTheSum(phases, {totals.LoadA, totals.LoadB, totals.LoadC});
    if (!boolOf("MainShield")) {
        if (intOf("CountConnectConsumer") == 1 && groupRows && !shieldRows)
            ApplyGroupValues(totals, lastGroup, phases, take);
        return;
    }
    // The main switchboard: the consumers of this section, on its input and
    // on the switchboards its outgoing feeders reach.
    int single = 0;
    if (LoadCalculationRun::MainSectionConsumers(shieldId, section, single) != 1)
        return;
    if (single == 0 || !locateRow(single)) {
        ApplyGroupValues(totals, lastGroup, phases, take);
        return;
    }
    const double cos = RoundTo2(floatOf("CosMain"));
    if (!(cos > 0.0 && cos <= 1.0))
        throw ELoadRefusal(QStringLiteral("Щит «%1»: коэффициент мощности должен быть больше 0 и не больше 1.")
                               .arg(LoadCalculationRun::ShieldTitle().simplified()));
    if (take)
        takeOwnValues(totals, phases, cos, floatOf("Sp"), floatOf("Ip"), floatOf("Qp"));
}

void TLoadCalculationSp::ApplyGroupValues(SpList& totals, int groupId, int phases, bool take)
{
    if (!locateRow(groupId))
        return;
    const int type = intOf("Type");
    if (type == ElementType::SocketGroup) {
        const double cos = field("SpCos")->IsNull() ? 1.0 : RoundTo2(floatOf("SpCos"));
        CheckCos(cos, groupId);
        if (take)
            totals.Cells[16] = rounded(cos);
        return;
    }
    if (type == ElementType::LightingGroup && intOf("CountLampA") + intOf("CountLampB") + intOf("CountLampC") > 2)
        return;
    const double cos = RoundTo2(floatOf("CosMain"));
    CheckCos(cos, groupId);
    if (take)
        takeOwnValues(totals, phases, cos, floatOf("Sp"), floatOf("Ip"), floatOf("Qp"));
}

void TLoadCalculationSp::WriteBack(const SpList& totals, int shieldId, int section)
{
    LoadCalculationRun::WriteBack(shieldId, section, [&](bool lineRow) {
        writeLoadFields(totals);
        // The loss of the feeder's line and of the input line reads SpCos.
        if (lineRow)
            setLineCos("SpCos", valueOf(totals.Cells[17]), valueOf(totals.Cells[18]));
    });
}
