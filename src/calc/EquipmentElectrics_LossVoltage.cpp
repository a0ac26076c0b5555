// Voltage losses from the transformer to a feeder: every line on the supply
// path, the trunk runs with the load each segment carries, the transformer
// itself; and the disposable loss left for a feeder's own line.
#include "calc/EquipmentElectrics.h"

#include "calc/BranchLookups.h"
#include "calc/LineScope.h"
#include "calc/SupplyPath.h"
#include "calc/TrunkChain.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Records.h"
#include "model/LineContent.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "model/RunSeal.h"
#include "platform/Table.h"

#include <algorithm>
#include <functional>

namespace {

using E = TEquipmentElectrics;

// The power a line carries, kW, to two decimals as the feeder's Pp. The Pp
// of a single-phase lighting or socket group's feeder on a three-phase
// switchboard is the conditional three-phase power (3 × its phase's), by
// which single-phase loads are summed; the line itself carries its loaded
// phase, which the group's row keeps (PowerA, PowerB, PowerC). On a
// single-phase switchboard the two are the same. Every other line carries
// its feeder's Pp.
template <class Fider>
double linePower(Fider* f, int phases)
{
    const double pp = f->GetPp();
    if (phases != 1)
        return pp;
    ModelRows::KeepPosition keep;
    if (!ModelRows::locateRow(f->RowId) || !ModelRows::locateRow(ModelRows::intOf("idConnectionToFider")))
        return pp;
    const int type = ModelRows::intOf("Type");
    if (type != ElementType::LightingGroup && type != ElementType::SocketGroup)
        return pp;
    const double phase = RoundTo2(std::max({ModelRows::floatOf("PowerA"), ModelRows::floatOf("PowerB"),
                                            ModelRows::floatOf("PowerC")}));
    // A group whose phases were never calculated keeps the larger Pp: a
    // loss too high, never one of 0.
    return phase > 0.0 ? phase : pp;
}

// How a three-phase line's load lies on its phases: its own row's phase
// loads (a line to a board, an input: the load calculation writes the
// board's there), else those of the consumer it feeds; equal phases when
// neither holds any.
template <class Fider>
E::TPhaseLoads linePhases(Fider* f)
{
    ModelRows::KeepPosition keep;
    if (!ModelRows::locateRow(f->RowId))
        return {};
    if (const std::optional<E::TPhaseLoads> own = E::RowPhaseLoads())
        return *own;
    const int consumer = ModelRows::intOf("idConnectionToFider");
    if (consumer != 0 && ModelRows::locateRow(consumer))
        if (const std::optional<E::TPhaseLoads> fed = E::RowPhaseLoads())
            return *fed;
    return {};
}

// The same loss on every phase: a single-phase line's (its phase is not
// known on the path), a trunk's of one cable divided.
E::TPhaseLosses everyPhase(double loss) { return {loss, loss, loss}; }

// A line's neutral: its conductor record's return conductor (LineNeutral),
// a core of the phase's own section where no record is found; none when the
// record leaves a value empty.
std::optional<E::TNeutral> lineNeutral(const QString& tableName, int wireId, double r, double x, QString& missing)
{
    const std::optional<TCatalogRecord> cable = CatalogRecords::NeededRecord(E::LineTable(tableName), wireId);
    return cable ? E::LineNeutral(*cable, r, x, missing) : std::optional<E::TNeutral>(E::TNeutral{r, x});
}

// Each phase's loss of a feeder's own line with `n` parallel cables; no
// number when the line's cos gives none under load, or when its conductor
// record leaves a resistance empty (`missing` then names it). A three-phase
// line's phases are each its own, its own and its neutral's drops worked as
// phasors with each phase's own reactive load (ThreePhaseLineLosses, the one
// rule the trunk runs ask too); a single-phase line's loss is on every
// phase of the path.
template <class Fider>
std::optional<E::TPhaseLosses> lineLoss(Fider* f, int n, bool keepPosition, QString& missing)
{
    const int phases = keepPosition ? GetRowCountPhaseKeepPosition(f) : GetRowCountPhase(f);
    const double d = n > 0 ? n : 1;
    const std::optional<double> r = f->GetWireActiveResistance(missing);
    const std::optional<double> x = f->GetWireReactiveResistance(missing);
    if (!r || !x)
        return std::nullopt;
    if (phases == 3) {
        const std::optional<E::TNeutral> neutral = lineNeutral(f->TableName, f->idWireTable, *r, *x, missing);
        if (!neutral)
            return std::nullopt;
        return E::ThreePhaseLineLosses(f->GetPp(), linePhases(f), f->LengthRoute, f->GetLineCos(), *r / d, *x / d,
                                       {neutral->r / d, neutral->x / d});
    }
    const std::optional<double> loss =
        E::LineLossVoltage(220.0, linePower(f, phases), f->LengthRoute, f->GetLineCos(), *r / d, *x / d);
    return loss ? std::optional<E::TPhaseLosses>(everyPhase(*loss)) : std::nullopt;
}

// Writes the loss on the row and on the row connected to it where that row
// ends at the same point: a consumer's, the board input a line feeds, the
// feeding line of an input, the transformer of a main input. A trunk
// board's input is chained to the next board's input, whose bus lies a run
// further: that one keeps its own loss, so each stores the loss at its own
// bus whichever was calculated last.
// None (a refused line) makes the field null: no loss of an earlier
// calculation stays beside the refusal.
void setLoss(const char* name, std::optional<double> loss)
{
    TDataSet* t = ModelRows::table();
    t->Edit();
    if (loss)
        ModelRows::field(name)->SetAsFloat(*loss);
    else
        ModelRows::field(name)->Clear();
    t->Post();
}

void writeLoss(int fiderId, std::optional<double> loss)
{
    if (!ModelRows::locateRow(fiderId))
        return;
    const int connected = ModelRows::intOf("idConnectionToFider");
    const bool input = ModelRows::intOf("TypeFider") == FiderPurpose::Input;
    // Results only: the run's kept records, losses and trunk sums hold.
    const RunSeal::TResultWrite results;
    setLoss("LossVoltage", loss);
    if (connected != 0 && ModelRows::locateRow(connected)
        && !(input && ModelRows::intOf("TypeFider") == FiderPurpose::Input))
        setLoss("LossVoltage", loss);
}

// The loss of every line and trunk on a feeder's supply path, summed as the
// walk goes up phase by phase: each phase's drops add along the path, and
// the path's loss is the worst phase of the sums (lines heavy on different
// phases do not add their worst phases).
class PathLoss : public TSupplyPathSteps {
public:
    E::TPhaseLosses loss{0.0, 0.0, 0.0};
    // The row of the feeder the walk is for: its own line's reasons do not
    // name it (WalkStop).
    int refused = 0;
    // The whole-project run the walk belongs to, which keeps what it reads;
    // none for a feeder's own calculation.
    TSupplyPathRun* run = nullptr;

    // The line of a feeder over its parallel cables; `keepPosition` keeps
    // BDEClient where it stood while the line's phases are read.
    template <class Fider>
    SupplyPathStop AddLine(Fider* f, bool keepPosition)
    {
        const TLineLoss line = ReadOnPath(run, &TSupplyPathRun::LineLosses, f->RowId, [f, keepPosition] {
            TLineLoss read;
            read.loss = lineLoss(f, f->CountCable, keepPosition, read.missing);
            return read;
        });
        if (!line.missing.isEmpty())
            return line.missing;
        if (!line.loss)
            return WalkStop::NoLineCos(f->RowId, refused);
        add(*line.loss);
        return std::nullopt;
    }

    SupplyPathStop Trunk(TEEShield* g) override
    {
        if (!ModelRows::locateRow(g->id))
            return std::nullopt;
        QString missing;
        const std::optional<E::TPhaseLosses> trunk = E::CalcMagistralLossVoltages(g->CountCable, &missing);
        if (!missing.isEmpty())
            return missing;
        if (!trunk)
            return QStringLiteral("нагрузка магистрали щита %1 не дает потерь").arg(WalkStop::RowLabel(g->id));
        add(*trunk);
        return std::nullopt;
    }
    void add(const E::TPhaseLosses& step)
    {
        for (std::size_t k = 0; k < 3; ++k)
            loss[k] += step[k];
    }
    // The trunk's feed line is in the trunk's own loss.
    SupplyPathStop TrunkFeed(TEEShield*, TEOutFider*, int) override { return std::nullopt; }
    SupplyPathStop BoardFeed(TEOutFider* feed) override { return AddLine(feed, true); }
    SupplyPathStop MainInput(TEInFider* input) override { return AddLine(input, false); }
};

}  // namespace

namespace {
// The loss from the transformer to the end of a feeder's line: a
// consumer's line counted, a line to a board at the board's bus, where the
// board's input reads it too (the bus is the line's end: both rows hold
// one value whichever was calculated last); an input at its board's bus.
// No number (and the reason) when the path cannot be completed.
std::optional<double> lossAtLineEnd(int fiderId, QString& failure, TSupplyPathRun* run)
{
    if (!ModelRows::locateRow(fiderId))
        return 0.0;
    const int parent = ModelRows::intOf("Parent");
    TEEShield* s = FindShield(parent);
    if (s == nullptr) {
        failure = WalkStop::ShieldMissing(parent);
        return std::nullopt;
    }
    TEFider* f = FindFider(s, fiderId);
    if (f == nullptr) {
        failure = WalkStop::FiderMissing();
        return std::nullopt;
    }
    PathLoss path;
    path.refused = fiderId;
    path.run = run;
    TEEShield* board = s;
    TEFider* start = f;
    if (IsExactClass(f, QStringLiteral("TEOutFider"))) {
        auto* out = static_cast<TEOutFider*>(f);
        if (out->Consumer) {
            if (const SupplyPathStop stop = path.AddLine(out, true)) {
                failure = *stop;
                return std::nullopt;
            }
        } else if (out->DownInFider != nullptr && out->DownShield != nullptr) {
            board = out->DownShield;
            start = out->DownInFider;
        }
    }
    if (const SupplyPathStop stop = WalkSupplyPath(board, start, path, run)) {
        failure = *stop;
        return std::nullopt;
    }
    return E::WorstPhase(path.loss);
}
}  // namespace

std::optional<double> TEquipmentElectrics::CalcLossVoltage(int fiderId, TCalcFailures* failures, TSupplyPathRun* paths)
{
    QString failure;
    const std::optional<double> loss = lossAtLineEnd(fiderId, failure, paths);
    if (!loss && failures != nullptr)
        failures->Add(fiderId, failure);
    writeLoss(fiderId, loss);
    return loss;
}

std::optional<double> TEquipmentElectrics::LossVoltageAt(int fiderId, TSupplyPathRun* paths)
{
    ModelRows::KeepPosition keep;
    QString failure;
    return lossAtLineEnd(fiderId, failure, paths);
}

std::optional<TEquipmentElectrics::TPhaseLosses> TEquipmentElectrics::CalcMagistralLossVoltages(int countCable,
                                                                                                 QString* missing)
{
    const std::optional<TrunkChain::TShare> share = TrunkChain::ShareOf(ModelRows::intOf("id"), true);
    if (!share)
        return everyPhase(0.0);  // neither a head nor a member
    if (!share->Missing.isEmpty()) {
        if (missing != nullptr)
            *missing = share->Missing;
        return std::nullopt;
    }
    if (!share->Loss)
        return std::nullopt;
    // The runs' losses are proportional to the conductor's resistances,
    // which the parallel cables divide.
    const double d = countCable > 0 ? countCable : 1;
    TPhaseLosses losses = *share->Loss;
    for (double& v : losses)
        v /= d;
    return losses;
}

std::optional<double> TEquipmentElectrics::CalcMagistralLossVoltage(int countCable, QString* missing)
{
    const std::optional<TPhaseLosses> losses = CalcMagistralLossVoltages(countCable, missing);
    return losses ? std::optional<double>(WorstPhase(*losses)) : std::nullopt;
}

std::optional<TEquipmentElectrics::TPhaseLoads> TEquipmentElectrics::RowPhaseLoads()
{
    const TPhasePowers p{ModelRows::floatOf("PowerA"), ModelRows::floatOf("PowerB"), ModelRows::floatOf("PowerC")};
    if (!(p[0] > 0.0 || p[1] > 0.0 || p[2] > 0.0))
        return std::nullopt;
    return TPhaseLoads{p, LineLoad::RowReactive()};
}

std::optional<double> TEquipmentElectrics::CalcBranchTransformerLossVoltage(int k)
{
    if (const std::optional<std::optional<double>> known = TCatalogRun::BranchLoss(k))
        return *known;
    const std::optional<double> loss = BranchTransformerLoss(k);
    TCatalogRun::KeepBranchLoss(k, loss);
    return loss;
}

namespace {
// Leaves the element table on the transformer row that feeds branch k's
// main-switchboard input; false when the branch has none.
bool locateBranchTransformer(int k)
{
    return BranchLookups::LocateMainShieldInFider(k) && BranchLookups::LocateTransformer(ModelRows::intOf("IndexInFider"));
}
}  // namespace

std::optional<double> TEquipmentElectrics::BranchTransformerLoss(int k)
{
    if (!BranchLookups::LocateMainShieldInFider(k))
        return 0.0;
    const double pp = ModelRows::floatOf("Pp");
    const double cos = SectionDesignCos(ModelRows::intOf("id"));
    if (!locateBranchTransformer(k))
        return 0.0;
    QString missing;
    const std::optional<TransformerLossData> data = ReadTransformerLossData(ModelRows::intOf("idTransformerTable"), missing);
    if (!data)
        return std::nullopt;
    const std::optional<double> beta = LoadFactor(data->Power, pp, 380.0);
    if (!beta)
        return std::nullopt;
    return TransformerLossVoltage(data->Power, *beta, data->LossShortCircuit, data->KzPower, cos);
}

std::optional<TEquipmentElectrics::TransformerLossData> TEquipmentElectrics::ReadTransformerLossData(int id,
                                                                                                     QString& missing)
{
    const std::optional<TCatalogRecord> t =
        CatalogRecords::NeededRecord(ProjectBaseTable(QStringLiteral("ElTransformer")), id);
    if (!t)
        return std::nullopt;
    const std::optional<double> power = t->Needed("Power", missing);
    const std::optional<double> lossShortCircuit = t->Needed("LossShortCircuit", missing);
    const std::optional<double> kzPower = t->Needed("KzPower", missing);
    if (!power || !lossShortCircuit || !kzPower)
        return std::nullopt;
    return TransformerLossData{*power, *lossShortCircuit, *kzPower};
}

QString TEquipmentElectrics::BranchTransformerRefusal(int k)
{
    ModelRows::KeepPosition keep;
    if (!locateBranchTransformer(k))
        return QString();
    QString missing;
    ReadTransformerLossData(ModelRows::intOf("idTransformerTable"), missing);
    return missing;
}

void TEquipmentElectrics::UpdateDisposableLossVoltage(int fiderId, int k, TCalcFailures* failures)
{
    if (!ModelRows::locateRow(fiderId) || ModelRows::intOf("TypeFider") != 2)
        return;
    const double planned = ModelRows::floatOf("PlannedLossVoltage");
    const std::optional<double> transformerLoss = CalcBranchTransformerLossVoltage(k);
    if (!transformerLoss && failures != nullptr) {
        const QString missing = BranchTransformerRefusal(k);
        failures->Add(fiderId, !missing.isEmpty() ? missing
                                                  : QStringLiteral("данные трансформатора ветви не дают потерь "
                                                                   "напряжения (мощность, потери или напряжение КЗ)"));
    }
    if (!ModelRows::locateRow(fiderId))
        return;
    const RunSeal::TResultWrite results;
    setLoss("DisposableLossVoltage", transformerLoss ? std::optional<double>(DisposableLossVoltage(
                                                           380.0, *transformerLoss, planned))
                                                     : std::nullopt);
}

namespace {
// The results of a line the run refused, whichever calculation refused
// it and whichever feeder wrote them since: on its row and on the row
// that shows its line's (a consumer, the transformer of a main input),
// never on another feeder's, which has results of its own.
void clearRefused(const TCalcFailures& failures)
{
    const RunSeal::TResultWrite results;
    for (const int fiderId : failures.Fiders()) {
        if (!ModelRows::locateRow(fiderId))
            continue;
        const int connected = ModelRows::intOf("idConnectionToFider");
        QList<int> rows{fiderId};
        if (connected != 0 && ModelRows::locateRow(connected) && ModelRows::intOf("Type") != ElementType::Fider)
            rows.append(connected);
        for (const int row : rows) {
            E::ClearFaultSums(row);
            if (!ModelRows::locateRow(row))
                continue;
            setLoss("LossVoltage", std::nullopt);
            setLoss("DisposableLossVoltage", std::nullopt);
        }
    }
}
}  // namespace

namespace {
struct ShieldRow {
    int id = 0;
    bool main = false;
    int branch = -1;
    int countOut = 0;
    int countIn = 0;
};

// Every switchboard row (Type 1 or 0), last row first. The rows are found
// through the order on type, so a run reads the switchboards' rows only,
// not every feeder's and group's of the project.
QList<ShieldRow> shieldRowsBackwards()
{
    QList<ShieldRow> rows;
    TDataSet* t = ModelRows::table();
    for (const int type : {1, 0}) {
        if (!ModelRows::locate("Type;id", {type}))
            continue;
        for (; !t->Eof() && ModelRows::intOf("Type") == type; t->Next())
            rows.append({ModelRows::intOf("id"), ModelRows::boolOf("MainShield"),
                         ModelRows::intOf("IndexFiderMainShield"), ModelRows::intOf("CountOutFider"),
                         ModelRows::intOf("CountInFider")});
    }
    std::sort(rows.begin(), rows.end(), [](const ShieldRow& a, const ShieldRow& b) { return a.id > b.id; });
    return rows;
}

// The connected outgoing feeder at that position of a switchboard: its row
// id and section, or 0.
int connectedOutFider(int shieldId, int index, int* section = nullptr)
{
    if (!ModelRows::locate("Parent;IndexOutFider", {shieldId, index}) || !ModelRows::boolOf("isConnectionFider"))
        return 0;
    if (section != nullptr)
        *section = ModelRows::intOf("ParentInFiderIndex");
    return ModelRows::intOf("id");
}

int inputRow(int shieldId, int index)
{
    return ModelRows::locate("Parent;IndexInFider", {shieldId, index}) ? ModelRows::intOf("id") : 0;
}

// `worked`, when given, takes the rows whose fault sums were walked.
void recalcFider(int fiderId, int branch, TCalcFailures& failures, TSupplyPathRun& paths,
                 QList<int>* worked = nullptr)
{
    if (worked != nullptr)
        worked->append(fiderId);
    E::CalcShortCircuit(fiderId, &failures, &paths);
    E::CalcLossVoltage(fiderId, &failures, &paths);
    E::UpdateDisposableLossVoltage(fiderId, branch, &failures);
}
}  // namespace

namespace {
// A switchboard as the run works it: every connected outgoing feeder, then
// every input's sums and the first input's loss. An input's sums come from
// its own walk, which counts the line that feeds it (the supplying feeder
// copies none into it); they and the loss do not depend on the board's
// feeders: once per board.
void recalcBoard(const ShieldRow& s, TCalcFailures& failures, TSupplyPathRun& paths, QList<int>* worked = nullptr)
{
    for (int j = 0; j < s.countOut; ++j) {
        const int f = connectedOutFider(s.id, j);
        if (f != 0)
            recalcFider(f, s.branch, failures, paths, worked);
    }
    const auto input = [&](int q) {
        const int in = inputRow(s.id, q);
        if (in != 0 && worked != nullptr)
            worked->append(in);
        return in;
    };
    for (int q = 1; q < s.countIn; ++q)
        if (const int in = input(q))
            E::CalcShortCircuit(in, &failures, &paths);
    if (const int in = input(0)) {
        E::CalcShortCircuit(in, &failures, &paths);
        E::CalcLossVoltage(in, &failures, &paths);
    }
}

// The whole run, or one branch of it, over the model as it stands.
void runBranches(TCalcFailures& failures, std::optional<int> onlyBranch)
{
    TCatalogRun run;
    // Each trunk summed once for all its feeders: the run writes results only.
    TTrunkChainRun trunks;
    // Each board's feed found through one index of the model's links, and
    // what the walks read of each element on a path read once: the run
    // links nothing and writes its results only.
    TSupplyPathRun paths;
    paths.SharedInputsPerFeeder = onlyBranch.has_value();
    if (!ModelRows::locate("MainShield", {true}))
        return;
    const int branches = ModelRows::intOf("CountOutFider");
    const QList<ShieldRow> rows = shieldRowsBackwards();
    // A branch's run seals the rows it walked, not every kept row of the
    // project: the rest are as the last run left them, and sealing them
    // again read each of them (a cost of the project, not of the branch).
    QList<int> worked;
    QList<int>* const walked = onlyBranch ? &worked : nullptr;

    // Every switchboard of every branch, wherever its row stands; the main
    // switchboard's own feeders last.
    for (int i = 0; i < branches; ++i) {
        if (onlyBranch && i != *onlyBranch)
            continue;
        for (const ShieldRow& s : rows)
            if (!s.main && s.branch == i)
                recalcBoard(s, failures, paths, walked);
    }
    for (const ShieldRow& s : rows) {
        if (!s.main)
            continue;
        // The main switchboard's inputs keep sums of their own (the
        // transformer's row shows them): the set-up wizard's page reads
        // them as the run stored them. A refusal there stops every feeder
        // below, which the message names with it.
        for (int q = 0; q < s.countIn; ++q)
            if (const int in = inputRow(s.id, q)) {
                E::CalcShortCircuit(in);
                if (walked != nullptr)
                    walked->append(in);
            }
        for (int k = 0; k < branches; ++k) {
            if (onlyBranch && k != *onlyBranch)
                continue;
            int section = 0;
            const int f = connectedOutFider(s.id, k, &section);
            if (f == 0)
                continue;
            recalcFider(f, k, failures, paths, walked);
            if (const int in = inputRow(s.id, section))
                E::CalcLossVoltage(in, &failures, &paths);
        }
    }
    clearRefused(failures);
    if (walked != nullptr)
        E::SealKeptFaultSums(*walked);
    else
        E::SealKeptFaultSums();
}

// The switchboard row as the run lists it (a switchboard or a complete
// switchgear); none for another row.
std::optional<ShieldRow> shieldRow(int shieldId)
{
    if (!ModelRows::locateRow(shieldId))
        return std::nullopt;
    const int type = ModelRows::intOf("Type");
    if (type != 1 && type != 0)
        return std::nullopt;
    return ShieldRow{shieldId, ModelRows::boolOf("MainShield"), ModelRows::intOf("IndexFiderMainShield"),
                     ModelRows::intOf("CountOutFider"), ModelRows::intOf("CountInFider")};
}

// A board the run works whole: no main one, on a branch of `branches`.
std::optional<ShieldRow> boardOfRun(int shieldId, int branches)
{
    const std::optional<ShieldRow> s = shieldRow(shieldId);
    if (!s || s->main || s->branch < 0 || s->branch >= branches)
        return std::nullopt;
    return s;
}

// The branch the run works an outgoing feeder row under, none where the
// run does not work it: the connected feeder at its position of a board
// the run works, or of a main switchboard at a branch's position.
std::optional<int> fiderBranchOfRun(int fiderId, int branches)
{
    if (!ModelRows::locateRow(fiderId) || ModelRows::intOf("TypeFider") != FiderPurpose::Outgoing)
        return std::nullopt;
    const int parent = ModelRows::intOf("Parent");
    const int index = ModelRows::intOf("IndexOutFider");
    const std::optional<ShieldRow> board = shieldRow(parent);
    if (!board || index < 0 || connectedOutFider(parent, index) != fiderId)
        return std::nullopt;
    if (board->main)
        return index < branches ? std::optional<int>(index) : std::nullopt;
    if (board->branch < 0 || board->branch >= branches || index >= board->countOut)
        return std::nullopt;
    return board->branch;
}

// The run over what a change of a line can move (LineScope), as the whole
// run works each of its feeders and boards (nothing where the rows have no
// main switchboard); whether it worked outside the branch `branch`.
bool runScope(const LineScope::TScope& scope, std::optional<int> branch, TCalcFailures& failures)
{
    TCatalogRun run;
    TTrunkChainRun trunks;
    TSupplyPathRun paths;
    paths.SharedInputsPerFeeder = true;
    if (!ModelRows::locate("MainShield", {true}))
        return false;
    const int branches = ModelRows::intOf("CountOutFider");
    bool outside = false;
    QList<int> worked;
    // In the run's order: the boards from the last row, then the feeders.
    QList<int> boards = scope.Boards;
    std::sort(boards.begin(), boards.end(), std::greater<int>());
    for (const int id : boards)
        if (const std::optional<ShieldRow> s = boardOfRun(id, branches)) {
            outside = outside || s->branch != branch;
            recalcBoard(*s, failures, paths, &worked);
        }
    QList<int> fiders = scope.Fiders;
    std::sort(fiders.begin(), fiders.end(), std::greater<int>());
    for (const int f : fiders)
        if (const std::optional<int> k = fiderBranchOfRun(f, branches)) {
            outside = outside || k != branch;
            recalcFider(f, *k, failures, paths, &worked);
        }
    clearRefused(failures);
    E::SealKeptFaultSums(worked);
    return outside;
}
}  // namespace

void TEquipmentElectrics::CalcDisposableLossVoltages(TCalcFailures& failures, std::optional<int> onlyBranch)
{
    // The run walks the model: it is the one a fresh open builds from the
    // rows, whatever edit came before (one that wrote rows has had the
    // model read them already; a row written behind it is read here).
    CheckModelBeforeRun("loss run");
    RereadNetworkModel();
    runBranches(failures, onlyBranch);
}

void TEquipmentElectrics::CalcDisposableLossVoltages()
{
    TCalcFailures failures;
    CalcDisposableLossVoltages(failures);
    failures.Show();
}

std::optional<int> TEquipmentElectrics::BranchOfFider(int fiderId)
{
    if (!ModelRows::locateRow(fiderId))
        return std::nullopt;
    const int position = ModelRows::intOf("IndexOutFider");
    const bool outgoing = ModelRows::intOf("TypeFider") == 2;
    if (!ModelRows::locateRow(ModelRows::intOf("Parent")))
        return std::nullopt;
    if (ModelRows::boolOf("MainShield"))
        return outgoing ? std::optional<int>(position) : std::nullopt;
    const int branch = ModelRows::intOf("IndexFiderMainShield");
    return branch >= 0 ? std::optional<int>(branch) : std::nullopt;
}

std::optional<int> TEquipmentElectrics::CalcLossVoltagesAfterLineChange(int fiderId, TCalcFailures& failures,
                                                                      LineScope::TChange change)
{
    CheckModelBeforeRun("loss run");
    RereadNetworkModel();
    const std::optional<int> branch = BranchOfFider(fiderId);
    if (change == LineScope::TChange::Line)
        if (const std::optional<LineScope::TScope> scope = LineScope::Of(fiderId))
            return runScope(*scope, branch, failures) ? std::nullopt : branch;
    // Where the scope is not told, and after a device: the line's branch,
    // which every path that passes a line of it lies on (a device's cables
    // chosen again from the line up stay in it); the whole network for a
    // main input.
    runBranches(failures, branch);
    return branch;
}

void TEquipmentElectrics::CalcLossVoltagesAfterLineChange(int fiderId)
{
    TCalcFailures failures;
    CalcLossVoltagesAfterLineChange(fiderId, failures, LineScope::TChange::Devices);
    failures.Show();
}
