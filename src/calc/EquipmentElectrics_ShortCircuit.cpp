// The impedance of a short circuit's supply path: from a feeder up through
// every supplying feeder, trunk run and switching device to the main
// switchboard's input, its transformer and the supply system.
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"

#include "calc/SupplyPath.h"
#include "calc/TrunkChain.h"
#include "model/CatalogSwitches.h"
#include "model/EquipmentCalculations.h"
#include "model/KeptFaultSums.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "model/RunSeal.h"
#include "platform/Table.h"

#include <array>
#include <unordered_set>

namespace {

using E = TEquipmentElectrics;

// A line's impedance as its conductor record gives it over the line's
// length, one cable of it.
template <class Fider>
TLineImpedance lineImpedance(Fider* f)
{
    TLineImpedance line;
    TTable* table = E::LineTable(f->TableName);
    if (table == nullptr) {
        line.noTable = true;
        return line;
    }
    line.missing = E::ReadLineSequences(table, line.r, line.r0, line.x, line.x0, line.rk, f->LengthRoute, f->idWireTable);
    if (line.missing.isEmpty()) {
        // The phase and the return conductor share the insulation: both
        // heat; the termination's contact and the reactance do not.
        line.k = E::HeatedResistanceFactor(E::ShortCircuitLimitTemperature(table, f->idWireTable));
    }
    return line;
}

// One run of the walk: the sums, the elements counted once, the reason of a
// stop. It sums the path twice over in one walk: at 20 °C (the stored sums,
// the maximum currents) and with the lines' conductors heated by the fault
// (the minimum currents' sums); devices, contacts, the transformer and the
// reactances enter both alike.
class PathSums {
public:
    double r1 = 0.0, x1 = 0.0, r0 = 0.0, x0 = 0.0;
    // The heated resistances; the reactances are the cold ones.
    double r1Heated = 0.0, r0Heated = 0.0;
    QString failure;
    // The row of the feeder the walk is for: its own line's reasons do not
    // name it (WalkStop).
    int refused = 0;
    // The whole-project run the walk belongs to, which keeps what it reads;
    // none for a feeder's own calculation.
    TSupplyPathRun* run = nullptr;

    // Adds a resistance that does not heat (a device, a contact, the
    // transformer) to both sets of sums.
    void AddFixedResistance(double r, double r0Part)
    {
        r1 += r;
        r0 += r0Part;
        r1Heated += r;
        r0Heated += r0Part;
    }

    // The cable of a feeder over `n` parallel cables; false (with the
    // reason) when its line has no cable chosen or names no cable table.
    template <class Fider>
    bool AddCable(Fider* f, int n)
    {
        if (!cables_.insert(f).second)
            return true;
        const TLineImpedance line =
            ReadOnPath(run, &TSupplyPathRun::LineImpedances, f->RowId, [f] { return lineImpedance(f); });
        if (line.noTable) {
            failure = WalkStop::NoCableTable(f->RowId, f->TableName, refused);
            return false;
        }
        if (!line.missing.isEmpty()) {
            failure = line.missing;
            return false;
        }
        const double d = n > 0 ? n : 1;
        r1 += line.r / d + line.rk;
        r0 += line.r0 / d + line.rk;
        r1Heated += line.r * line.k / d + line.rk;
        r0Heated += line.r0 * line.k / d + line.rk;
        x1 += line.x / d;
        x0 += line.x0 / d;
        return true;
    }

    // The switching devices of a feeder; a feeder passed twice counts once.
    // False (with the reason) when a device's record leaves a needed value empty.
    template <class Fider>
    bool AddDevice(Fider* f)
    {
        if (!devices_.insert(f).second)
            return true;
        const TDeviceImpedance device = ReadOnPath(run, &TSupplyPathRun::DeviceImpedances, f->RowId, [f] {
            TDeviceImpedance read;
            const int kind = f->ReadCommutationKind();  // leaves BDEClient on the feeder's row
            read.missing = E::ReadFiderDeviceImpedance(kind, read.r, read.x);
            return read;
        });
        if (!device.missing.isEmpty()) {
            failure = device.missing;
            return false;
        }
        // A device sits in the phase conductor alone: it enters the
        // zero-sequence sums as it enters the direct ones, so that the
        // phase-zero loop (2·Z1 + Z0)/3 takes it once.
        AddFixedResistance(device.r, device.r);
        x1 += device.x;
        x0 += device.x;
        return true;
    }

private:
    std::unordered_set<const void*> cables_;
    std::unordered_set<const void*> devices_;
};

// The supply path's impedance, step by step into the sums; at its end the
// main input's cable and device, the transformer and the system reactances.
class PathImpedance : public TSupplyPathSteps {
public:
    double xcMax = 0.0, xcMin = 0.0;

    PathImpedance(PathSums& sums, double skzMax, double skzMin) : sums_(sums), skzMax_(skzMax), skzMin_(skzMin) {}

    // The board's input device, which a fault below the board passes as it
    // leaves the trunk, and the trunk's segments from the switchboard up to
    // below its head, each over the trunk's parallel cables.
    SupplyPathStop Trunk(TEEShield* g) override
    {
        if (TEInFider* input = InFiderAt(g, 0); input != nullptr && !sums_.AddDevice(input))
            return sums_.failure;
        if (!ModelRows::locateRow(g->id))
            return std::nullopt;
        TrunkChain::TShare trunk;
        if (!E::SumMagistralImpedance(trunk)) {
            if (!trunk.Missing.isEmpty())
                return trunk.Missing;
            return QStringLiteral("магистраль щита %1 замыкается в кольцо").arg(WalkStop::RowLabel(g->id));
        }
        // Heated by the fault, the segments' resistances alone differ.
        const double d = g->CountCable > 0 ? g->CountCable : 1;
        const double rk = trunk.ContactR;
        sums_.r1 += trunk.R / d + rk;
        sums_.x1 += trunk.X / d;
        sums_.r0 += trunk.R0 / d + rk;
        sums_.x0 += trunk.X0 / d;
        sums_.r1Heated += trunk.RHeated / d + rk;
        sums_.r0Heated += trunk.R0Heated / d + rk;
        return std::nullopt;
    }
    // The feed feeder's line, over the trunk's parallel cables, and its devices.
    SupplyPathStop TrunkFeed(TEEShield* g, TEOutFider* feed, int feedRow) override
    {
        if (!ModelRows::locateRow(feedRow))
            return std::nullopt;
        if (!sums_.AddCable(feed, g->CountCable) || !sums_.AddDevice(feed))
            return sums_.failure;
        return std::nullopt;
    }
    // The board's input device, the feeding line and the feeder's devices.
    SupplyPathStop BoardFeed(TEOutFider* feed) override
    {
        if (feed->DownInFider != nullptr && !sums_.AddDevice(feed->DownInFider))
            return sums_.failure;
        if (!sums_.AddCable(feed, feed->CountCable) || !sums_.AddDevice(feed))
            return sums_.failure;
        return std::nullopt;
    }
    SupplyPathStop MainInput(TEInFider* input) override
    {
        if (!sums_.AddCable(input, input->CountCable) || !sums_.AddDevice(input))
            return sums_.failure;
        if (input->Transformer) {
            double r1 = 0, r0 = 0, x1 = 0, x0 = 0;
            if (const QString missing =
                    E::ReadTransformerImpedance(r1, r0, x1, x0, input->Transformer->idTransformerTable);
                !missing.isEmpty())
                return missing;
            sums_.AddFixedResistance(r1, r0);
            sums_.x1 += x1;
            sums_.x0 += x0;
        }
        E::FaultSystemReactances(xcMax, xcMin, skzMax_, skzMin_);
        return std::nullopt;
    }

private:
    PathSums& sums_;
    double skzMax_, skzMin_;
};

// The rows a calculation writes: the start row and the row connected to
// it (none for a feeder of a trunk's board). A feeder that feeds a board's
// input and that input each keep their own walk (`boardLink`): both end at
// the board, but the input's also holds the input's own device, so a copy
// either way would make each row's value depend on which was calculated
// last. So does a trunk board's feeder and the trunk's feed feeder: each
// keeps its own.
QList<int> rowsToWrite(int fiderId, bool trunk, bool boardLink)
{
    QList<int> rows;
    if (!ModelRows::locateRow(fiderId))
        return rows;
    rows.append(fiderId);
    if (!trunk && !boardLink) {
        const int c = ModelRows::intOf("idConnectionToFider");
        if (c != 0 && ModelRows::locateRow(c))
            rows.append(c);
    }
    return rows;
}

void writeRows(const QList<int>& rows, const std::optional<std::array<double, 6>>& values)
{
    static const char* names[6] = {"RDirect", "XDirect", "RNull", "XNull", "Xc_Max", "Xc_Min"};
    // Results only: the run's kept records, losses and trunk sums hold.
    const RunSeal::TResultWrite results;
    TDataSet* t = ModelRows::table();
    for (int id : rows) {
        if (!ModelRows::locateRow(id))
            continue;
        t->Edit();
        for (int i = 0; i < 6; ++i) {
            if (values)
                ModelRows::field(names[i])->SetAsFloat((*values)[i]);
            else
                ModelRows::field(names[i])->Clear();
        }
        t->Post();
    }
    ModelRows::table()->SetIndexFieldNames(QStringLiteral("id"));
}

// One walk of a feeder's fault path: the sums, the system's reactances and
// what the rows to write depend on; `failure` names why it stopped.
struct FaultWalk {
    PathSums sums;
    double xcMax = 0.0, xcMin = 0.0;
    bool started = false;  // the feeder's row exists
    bool trunk = false;    // the feeder's board is on a trunk
    bool boardLink = false;
    bool hasCable = false;
    std::optional<QString> failure;
};

FaultWalk walkFault(int fiderId, TSupplyPathRun* run)
{
    FaultWalk walk;
    walk.sums.run = run;
    const TSystemPowers powers = ReadMainShieldSystemPowers();
    if (!ModelRows::locateRow(fiderId))
        return walk;
    walk.started = true;
    walk.sums.refused = fiderId;
    const int parent = ModelRows::intOf("Parent");
    TEEShield* s = FindShield(parent);
    if (s == nullptr) {
        walk.failure = WalkStop::ShieldMissing(parent);
        return walk;
    }
    walk.trunk = s->isMainMagistral || s->isMagistral;
    TEFider* start = FindFider(s, fiderId);
    if (start == nullptr) {
        walk.failure = WalkStop::FiderMissing();
        return walk;
    }
    PathSums& sums = walk.sums;
    if (auto* in = dynamic_cast<TEInFider*>(start); in && IsExactClass(start, QStringLiteral("TEInFider"))) {
        walk.hasCable = in->idWireTable != 0;
        walk.boardLink = !s->IsMainShield();
        if (!sums.AddDevice(in)) {
            walk.failure = sums.failure;
            return walk;
        }
    } else if (auto* out = dynamic_cast<TEOutFider*>(start); out && IsExactClass(start, QStringLiteral("TEOutFider"))) {
        walk.hasCable = out->idWireTable != 0;
        walk.boardLink = out->Consumer == nullptr && out->DownInFider != nullptr;
        // A feeder's currents are those of a fault at the end of its line,
        // where its breaker must still disconnect: a line to a board counts
        // its cable as a line to a consumer does. Without it the feeder
        // would show the currents of its own bus, too high for that check.
        if (((out->Consumer || walk.boardLink) && !sums.AddCable(out, out->CountCable)) || !sums.AddDevice(out)) {
            walk.failure = sums.failure;
            return walk;
        }
    }
    PathImpedance path(sums, powers.SkzMax, powers.SkzMin);
    if (const SupplyPathStop stop = WalkSupplyPath(s, start, path, run)) {
        walk.failure = *stop;
        return walk;
    }
    walk.xcMax = path.xcMax;
    walk.xcMin = path.xcMin;
    return walk;
}

}  // namespace

TTable* TEquipmentElectrics::LineTable(const QString& tableName) { return CatalogRecords::LineTable(tableName); }

double TEquipmentElectrics::ZeroSequence(double phase, double returnConductor)
{
    return phase + 3.0 * returnConductor;
}

QString TEquipmentElectrics::ReadWireImpedance(TTable* table, double& r, double& rPen, double& x, double& xPen,
                                               double& contactR, double length, int id)
{
    r = rPen = x = xPen = contactR = 0.0;
    const std::optional<TCatalogRecord> cable = CatalogRecords::NeededRecord(table, id);
    if (!cable)
        return QString();
    // The PEN fields hold the return conductor's own resistances: a cable's
    // PEN core, a wire run's return wire, a bus bar's PEN bar, a bus duct's
    // loop less its phase. A field the table lacks is a return conductor of
    // the phase's own section; one the record leaves empty is refused, as
    // the phase's are.
    QString missing;
    const std::optional<double> phaseR = cable->Needed("ActiveResistanceMain", missing);
    const std::optional<double> phaseX = cable->Needed("ReactiveResistanceMain", missing);
    const std::optional<double> penR = cable->Needed("ActiveResistancePEN", missing, phaseR);
    const std::optional<double> penX = cable->Needed("ReactiveResistancePEN", missing, phaseX);
    if (!missing.isEmpty())
        return missing;
    contactR = cable->Float("ContactResistanceKZ");
    if (contactR == -1.0)
        contactR = 0.0;  // -1 (or nothing held) marks a termination the catalogue gives no value for
    r = *phaseR * length;
    x = *phaseX * length;
    rPen = penR.value_or(*phaseR) * length;
    xPen = penX.value_or(*phaseX) * length;
    return QString();
}

QString TEquipmentElectrics::ReadLineSequences(TTable* table, double& r, double& r0, double& x, double& x0,
                                               double& contactR, double length, int id)
{
    double rPen = 0.0, xPen = 0.0;
    const QString missing = ReadWireImpedance(table, r, rPen, x, xPen, contactR, length, id);
    // The line's zero sequence from its return conductor: (2·z1 + z0)/3 is
    // then the phase-zero loop z1 + z_PEN (for a bus duct 3·z_loop − 2·z1).
    r0 = ZeroSequence(r, rPen);
    x0 = ZeroSequence(x, xPen);
    return missing;
}

double TEquipmentElectrics::ShortCircuitLimitTemperature(TTable* table, int id)
{
    // A run asks it of every line of every walk: the records' texts are
    // read once per conductor.
    if (const std::optional<double> kept = TCatalogRun::LimitTemperature(table, id))
        return *kept;
    const double temperature = [&] {
        const std::optional<TCatalogRecord> record = CatalogRecord(table, id);
        const QString name = table != nullptr ? table->TableName() : QString();
        if (name == QLatin1String("EBus") || name == QLatin1String("EBusWire")) {
            // Bars carry no insulation of their own; the catalogue's bus ducts
            // (ГОСТ 28249-93's table) have aluminium bars.
            const QString bar = record ? record->Values.value(QStringLiteral("Name")).toString() : QString();
            return bar.contains(QStringLiteral("медн"), Qt::CaseInsensitive) ? LimitTemperatureCopperBar
                                                                             : LimitTemperatureAluminiumBar;
        }
        const int markId = record ? record->Int("wireMark") : 0;
        const std::optional<TCatalogRecord> mark =
            CatalogRecord(ProjectBaseTable(QStringLiteral("ElWireMark")), markId);
        const int materialId = mark ? mark->Int("isolationMaterialId") : 0;
        const std::optional<TCatalogRecord> material =
            CatalogRecord(ProjectBaseTable(QStringLiteral("ElWireIsolationMaterial")), materialId);
        const QString insulation = material ? material->Values.value(QStringLiteral("Name")).toString() : QString();
        if (insulation.contains(QStringLiteral("полиэтилен"), Qt::CaseInsensitive))
            return LimitTemperatureXlpe;
        if (insulation.contains(QStringLiteral("поливинилхлорид"), Qt::CaseInsensitive)
            || insulation.contains(QStringLiteral("ПВХ"), Qt::CaseInsensitive)
            || insulation.contains(QStringLiteral("резин"), Qt::CaseInsensitive))
            return LimitTemperaturePvc;
        return LimitTemperatureUnknown;
    }();
    TCatalogRun::KeepLimitTemperature(table, id, temperature);
    return temperature;
}

TEquipmentElectrics::TContactRead TEquipmentElectrics::ContactRead(const QString& tableName, const QString& field)
{
    const bool active = field == QLatin1String("ActiveResistance");
    if (!active && field != QLatin1String("InductiveResistance"))
        return TContactRead::NotRead;
    if (tableName == QLatin1String("ElAutomat") || tableName == QLatin1String("ElUzo"))
        return TContactRead::Needed;
    // A fuse's contact reactance and a starter's resistance are ones the
    // catalogue itself leaves empty: an empty one is none. A knife switch's
    // and a starter's reactance are not counted.
    if (tableName == QLatin1String("ElFuze"))
        return active ? TContactRead::Needed : TContactRead::EmptyIsNone;
    if (tableName == QLatin1String("ElKnifeSwitch"))
        return active ? TContactRead::Needed : TContactRead::NotRead;
    if (tableName == QLatin1String("ElStarter"))
        return active ? TContactRead::EmptyIsNone : TContactRead::NotRead;
    return TContactRead::NotRead;
}

QString TEquipmentElectrics::ReadDeviceImpedance(TTable* table, double& r, double& x, int id)
{
    r = x = 0.0;
    const std::optional<TCatalogRecord> device = CatalogRecords::NeededRecord(table, id);
    if (!device)
        return QString();
    const QString name = table->TableName();
    QString missing;
    auto contact = [&](const char* field) {
        switch (ContactRead(name, QLatin1String(field))) {
        case TContactRead::Needed:
            return device->Needed(field, missing).value_or(0.0);
        case TContactRead::EmptyIsNone:
            return device->Float(field);
        case TContactRead::NotRead:
            break;
        }
        return 0.0;
    };
    r = contact("ActiveResistance");
    x = contact("InductiveResistance");
    return missing;
}

QString TEquipmentElectrics::ReadFiderDeviceImpedance(int kind, double& r, double& x)
{
    r = x = 0.0;
    const int fiderTableId = ModelRows::intOf("idFiderTable");
    const std::optional<TFiderSwitchIds> fider = CatalogRecords::FiderSwitches(fiderTableId);
    if (!fider)
        return QString();
    const int automat = fider->SafeAutomat;
    const int uzo = fider->Uzo;
    const int knife = fider->KnifeSwitch;
    const int fuse = fider->SafeFuse;
    QString missing;
    auto add = [&](const char* table, int id) {
        double dr = 0.0, dx = 0.0;
        const QString own = ReadDeviceImpedance(ProjectBaseTable(QLatin1String(table)), dr, dx, id);
        if (missing.isEmpty())
            missing = own;
        r += dr;
        x += dx;
    };
    switch (kind) {
    case 0: add("ElAutomat", automat); break;
    case 1: add("ElUzo", uzo); break;
    case 2: add("ElKnifeSwitch", knife); break;
    case 3: add("ElFuze", fuse); break;
    case 4: add("ElAutomat", automat); add("ElUzo", uzo); break;
    case 5: add("ElKnifeSwitch", knife); add("ElAutomat", automat); break;
    case 6: add("ElKnifeSwitch", knife); add("ElFuze", fuse); break;
    default: break;
    }
    return missing;
}

QString TEquipmentElectrics::ReadTransformerImpedance(double& r1, double& r0, double& x1, double& x0, int id)
{
    r1 = r0 = x1 = x0 = 0.0;
    const std::optional<TCatalogRecord> t =
        CatalogRecords::NeededRecord(ProjectBaseTable(QStringLiteral("ElTransformer")), id);
    if (!t)
        return QString();
    QString missing;
    r1 = t->Needed("ActiveResistanceDirect", missing).value_or(0.0);
    x1 = t->Needed("ReactiveResistanceDirect", missing).value_or(0.0);
    r0 = t->Needed("ActiveResistanceNull", missing).value_or(0.0);
    x0 = t->Needed("ReactiveResistanceNull", missing).value_or(0.0);
    return missing;
}

bool TEquipmentElectrics::SumMagistralImpedance(TrunkChain::TShare& sums)
{
    if (!ModelRows::boolOf("isMagistral"))
        return true;  // a trunk head on its own adds nothing
    const std::optional<TrunkChain::TShare> share = TrunkChain::ShareOf(ModelRows::intOf("id"), false);
    if (!share)
        return true;
    if (share->Loops || !share->Missing.isEmpty()) {
        sums.Missing = share->Missing;
        return false;
    }
    sums.R += share->R;
    sums.R0 += share->R0;
    sums.X += share->X;
    sums.X0 += share->X0;
    sums.ContactR += share->ContactR;
    sums.RHeated += share->RHeated;
    sums.R0Heated += share->R0Heated;
    return true;
}

namespace {
KeptFaultSums::TSums coldSums(const PathSums& s) { return {s.r1, s.x1, s.r0, s.x0}; }
KeptFaultSums::TSums heatedSums(const PathSums& s) { return {s.r1Heated, s.x1, s.r0Heated, s.x0}; }

// The walk's sums both ways, kept for the minimum currents' readers, with
// the version of the feeder's row when the row holds the walk's cold sums
// (else 0: the readers compare the row's sums with the kept ones).
void keepWalk(int fiderId, const FaultWalk& walk, quint64 rowVersion)
{
    if (walk.started && !walk.failure && walk.hasCable)
        KeptFaultSums::Keep(fiderId, rowVersion, coldSums(walk.sums), heatedSums(walk.sums),
                            ProjectBaseCatalog().Generation());
}

// The version of the feeder's row, the table on it; 0 when it is missing.
quint64 rowVersionOf(int fiderId)
{
    return ModelRows::locateRow(fiderId) ? ModelRows::rowVersion() : 0;
}

}  // namespace

bool TEquipmentElectrics::CalcShortCircuit(int fiderId, TCalcFailures* failures, TSupplyPathRun* paths)
{
    // One walk reads each catalogue record (and limit temperature) once.
    const TCatalogRun run;
    const FaultWalk walk = walkFault(fiderId, paths);
    if (!walk.started)
        return false;
    const QList<int> rows = rowsToWrite(fiderId, walk.trunk, walk.boardLink);
    if (walk.failure) {
        if (failures != nullptr)
            failures->Add(fiderId, *walk.failure);
        writeRows(rows, std::nullopt);
        return false;
    }
    std::array<double, 6> values{0.0, 0.0, 0.0, 0.0, walk.xcMax, walk.xcMin};
    if (walk.hasCable)
        values = {walk.sums.r1, walk.sums.x1, walk.sums.r0, walk.sums.x0, walk.xcMax, walk.xcMin};
    writeRows(rows, values);
    keepWalk(fiderId, walk, walk.hasCable ? rowVersionOf(fiderId) : 0);
    return true;
}

void TEquipmentElectrics::ClearFaultSums(int rowId)
{
    writeRows({rowId}, std::nullopt);
}

void TEquipmentElectrics::SealKeptFaultSums() { SealKeptFaultSums(KeptFaultSums::KeptRows()); }

void TEquipmentElectrics::SealKeptFaultSums(const QList<int>& rows)
{
    const qint64 generation = ProjectBaseCatalog().Generation();
    QList<int> holding;
    for (const int row : rows)
        if (ModelRows::locateRow(row))
            if (const std::optional<KeptFaultSums::TRowSums> sums = KeptFaultSums::OfCurrentRow(row, generation);
                sums && sums->Heated)
                holding.append(row);
    // Reading moved the cursor only: the table is as the run left it.
    const quint64 version = ModelRows::table()->DataVersion();
    for (const int row : holding)
        KeptFaultSums::SealWith(row, version);
}

std::optional<TEquipmentElectrics::TFaultSums> TEquipmentElectrics::HeatedFaultSums(int fiderId)
{
    ModelRows::KeepPosition keep;
    // The sums kept from the walk that gave the row its cold sums.
    const std::optional<KeptFaultSums::TRowSums> stored =
        KeptFaultSums::OfRow(fiderId, ProjectBaseCatalog().Generation());
    if (stored && stored->Heated)
        return TFaultSums{stored->Heated->R1, stored->Heated->X1, stored->Heated->R0, stored->Heated->X0};
    const TCatalogRun run;
    const FaultWalk walk = walkFault(fiderId, nullptr);
    if (!walk.started || walk.failure || !walk.hasCable)
        return std::nullopt;
    // The row's version goes with the walk only when the row holds its sums.
    keepWalk(fiderId, walk, stored && stored->Cold == coldSums(walk.sums) ? stored->RowVersion : 0);
    return TFaultSums{walk.sums.r1Heated, walk.sums.x1, walk.sums.r0Heated, walk.sums.x0};
}
