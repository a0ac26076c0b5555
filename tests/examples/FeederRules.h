#pragma once
// The design rules an engineer checks on every line of a project before he
// signs it, read from the open project: the element rows, the feeders'
// device records and the cable records of the project base, and the
// short-circuit currents the program answers from the sums its calculation
// stored. One `Line` per line of the scheme (an input from a transformer,
// an outgoing feeder to a consumer or a board, a trunk segment between two
// boards), each with what the rules compare; `Report` writes all of it, so
// a failing rule shows the whole line.
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"
#include "calc/LineNeeds.h"
#include "data/MainBaseData.h"
#include "support/BreakingCapacity.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment.h"
#include "model/AEquipment_Lookups.h"
#include "model/BuildingMakeup.h"
#include "model/NetworkModel.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "scheme/ProjectBase.h"
#include "setup/AdjustmentCalculations.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <functional>
#include <optional>

double ReleaseCurrentFromScale(TTable* device, double setting);

namespace FeederRules {

// Input: a main switchboard's input line; BoardInput: the input devices of
// a board fed by a line of its own (no line of its own).
enum class Kind { Input, Outgoing, TrunkSegment, BoardInput };

// A switching device of a feeder as its catalogue record gives it.
struct Device {
    QString Table;  // "ElAutomat", "ElUzo", "ElFuze", "ElKnifeSwitch"
    QString Name;
    double Rated = 0.0;
    double Release = 0.0;   // instantaneous trip, A (0: none): the upper limit of a band
    double Lower = 0.0;     // the least current its instantaneous trip may operate at, A
    double Breaking = 0.0;  // breaking capacity its record states, kA (0: none)
    bool Protects() const { return Table != QLatin1String("ElKnifeSwitch"); }
};

struct Line {
    Kind What = Kind::Outgoing;
    int Row = 0;         // the feeder row
    int Board = 0;       // the switchboard of the feeder
    QString Name;        // what the line feeds
    QString BoardName;
    int Phases = 3;
    double Ip = 0.0;     // current the line carries, A
    QList<Device> Devices;        // the feeder's own devices
    std::optional<Device> Guard;  // the device that protects the line against overload
    // The permissible current the line's devices ask of its cables
    // together (ПУЭ 3.1.11), as the program's one rule answers it
    // (LineNeeds::OfLine); a trunk segment takes its feeder's. 0: none.
    double DeviceNeed = 0.0;
    QString Cable;
    int Count = 1;
    double Carried = 0.0;  // permissible current of its cables together, A
    int Cores = 0;
    double Section = 0.0;
    double PenSection = 0.0;  // 0: the cable has no PEN core
    QString Mark;             // the cable's mark, as its name begins ("ВВГнг")
    int Veins = 0, VeinsPen = 0;  // its main and its thinner cores
    double PerCable = 0.0;    // permissible current of one of its cables, A
    double TransformerRated = 0.0;  // an input: the rated current of its transformer at 0,4 kV, A
    bool Copper = true;
    std::optional<double> Ik3Bus;  // largest three-phase current at the device's bus, kA
    std::optional<double> Ik1End;  // smallest single-phase current at the line's end, kA
    bool Consumer = false;         // the line ends at a consumer
    double Planned = 0.0, Disposable = 0.0, Loss = 0.0;
    bool Motor = false;
    double OutletRated = 0.0;  // a socket group: its outlets' rated current, A (0: none)
    bool DirectStart = false;
    double Start = 0.0;  // the motor's starting current, A
    int Upstream = -1;  // index of the line whose guard stands before this one's
    // What the line feeds of flats (SP 31-110-2003, table 6.1) and its load:
    double P = 0.0;           // the line's design power, kW
    QString FlatsTable;       // the table 6.1 file of its flats ("" for none)
    int Flats = 0;            // flats fed through the line
    double FlatEquivalent = 0.0;  // Σ area factor × flats
    double OtherP = 0.0;      // the other loads it feeds, kW (as their lines carry them)
    // The board the line ends at, with its own section's load and flats.
    int EndBoard = 0;
    double EndBoardP = 0.0;
    int EndBoardFlats = 0;
    double EndBoardEquivalent = 0.0;
    double EndBoardOtherP = 0.0;
};

inline TClientDataSet* rows() { return FormBase->BDEClient; }

inline QVariant field(int id, const char* name)
{
    rows()->SetIndexFieldNames(QStringLiteral("id"));
    return rows()->FindKey({id}) ? rows()->FieldByName(QLatin1String(name))->Value() : QVariant();
}
inline int intField(int id, const char* name) { return field(id, name).toInt(); }
inline double numField(int id, const char* name) { return field(id, name).toDouble(); }

inline TTable* record(const QString& table, int id)
{
    TTable* t = ProjectBaseTable(table);
    if (t == nullptr || id == 0)
        return nullptr;
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    return t->FindKey({id}) ? t : nullptr;
}

// A breaker of characteristic B, C or D (ChoiceType 2) may trip
// instantaneously anywhere within a band of multiples of In (ГОСТ IEC
// 60898-1: B above 3 up to 5, C above 5 up to 10, D above 10 up to 20); the
// catalogue stores the band's upper limit, the trip the disconnection rule
// needs. A moulded-case breaker's release set to a multiple or a current has
// that value as its only setting. 0 for a characteristic of no known band.
inline double lowerTrip(TTable* device, double release)
{
    if (device->FieldByName(QStringLiteral("ChoiceType"))->AsInteger() != 2)
        return release;
    TTable* scale = record(QStringLiteral("CurrentTypeScaleKz"),
                           device->FieldByName(QStringLiteral("CurrentReleaseScale"))->AsInteger());
    if (scale == nullptr)
        return 0.0;
    static const QMap<QString, double> kLowerOfUpper = {
        {QStringLiteral("B"), 3.0 / 5.0}, {QStringLiteral("C"), 5.0 / 10.0}, {QStringLiteral("D"), 10.0 / 20.0}};
    return release * kLowerOfUpper.value(scale->FieldByName(QStringLiteral("ScaleType"))->AsString().trimmed(), 0.0);
}

inline QList<Device> devicesOf(int fiderSet)
{
    struct Slot {
        const char* Flag;
        const char* Id;
        const char* Table;
    };
    static const Slot kSlots[] = {{"IsKnifeSwitch", "KnifeSwitch", "ElKnifeSwitch"},
                                 {"IsSafeAutomat", "SafeAutomat", "ElAutomat"},
                                 {"IsSafeFuse", "SafeFuse", "ElFuze"},
                                 {"IsUzo", "Uzo", "ElUzo"}};
    QList<Device> found;
    TTable* set = record(QStringLiteral("ElFider"), fiderSet);
    if (set == nullptr)
        return found;
    QList<std::pair<QString, int>> ids;
    for (const Slot& s : kSlots)
        if (set->FieldByName(QLatin1String(s.Flag))->AsBoolean())
            ids.append({QLatin1String(s.Table), set->FieldByName(QLatin1String(s.Id))->AsInteger()});
    for (const auto& [table, id] : ids) {
        TTable* d = record(table, id);
        if (d == nullptr)
            continue;
        Device device;
        device.Table = table;
        device.Name = d->FieldByName(QStringLiteral("Name"))->AsString();
        device.Rated = d->FieldByName(QStringLiteral("NominalCurrent"))->AsFloat();
        if (table != QLatin1String("ElKnifeSwitch") && table != QLatin1String("ElFuze")) {
            device.Release = ReleaseCurrentFromScale(d, d->FieldByName(QStringLiteral("CurrentChoice"))->AsFloat());
            device.Lower = lowerTrip(d, device.Release);
        }
        device.Breaking = StatedBreakingCapacity(d->FieldByName(QStringLiteral("Description"))->AsString()).value_or(0.0);
        found.append(device);
    }
    return found;
}

// The breaker, fuse or RCD with overcurrent release that guards the line.
inline std::optional<Device> guardOf(const QList<Device>& devices)
{
    for (const char* table : {"ElAutomat", "ElFuze", "ElUzo"})
        for (const Device& d : devices)
            if (d.Table == QLatin1String(table))
                return d;
    return std::nullopt;
}

inline void readCable(Line& l, int wireId, int count)
{
    l.Count = std::max(1, count);
    TTable* w = record(QStringLiteral("ElWire"), wireId);
    if (w == nullptr)
        return;
    const auto f = [w](const char* name) { return w->FieldByName(QLatin1String(name)); };
    l.Cable = f("Name")->AsString();
    l.Mark = l.Cable.section(QLatin1Char(' '), 0, 0);
    l.Veins = f("AmountVeins")->AsInteger();
    l.VeinsPen = f("AmountVeinsPEN")->AsInteger();
    l.PerCable = f("PossibleLongCurrent")->AsFloat();
    l.Carried = l.Count * l.PerCable;
    l.Section = f("SectionVein")->AsFloat();
    l.Cores = f("AmountVeins")->AsInteger() + f("AmountVeinsPEN")->AsInteger();
    TTable* mark = record(QStringLiteral("ElWireMark"), f("wireMark")->AsInteger());
    l.Copper = mark == nullptr || mark->FieldByName(QStringLiteral("materialId"))->AsInteger() == 1;
    // A cable of one core more than the line's phases carries a PEN core:
    // the thin core of a 3+1 cable, else one of its equal cores.
    if (l.Cores == l.Phases + 1)
        l.PenSection = f("AmountVeinsPEN")->AsInteger() > 0 ? f("SectionVeinPEN")->AsFloat() : l.Section;
}

// A complete bus duct of the base has five conductors, three phases, N and
// PE of their own: no PEN.
inline void readBusDuct(Line& l, int ductId, int count)
{
    l.Count = std::max(1, count);
    TTable* d = record(QStringLiteral("EBusWire"), ductId);
    if (d == nullptr)
        return;
    l.Cable = d->FieldByName(QStringLiteral("Name"))->AsString();
    l.Carried = l.Count * d->FieldByName(QStringLiteral("PossibleLongCurrent"))->AsFloat();
    l.Cores = l.Phases + 2;
}

// The line's conductor from the table its row names (a cable when none).
inline void readConductor(Line& l, const QString& table, int id, int count)
{
    if (table == QLatin1String("EBusWire"))
        readBusDuct(l, id, count);
    else
        readCable(l, id, count);
}

inline int byType(int row) { return intField(row, "Type"); }

inline TEFider* fiderOf(int row)
{
    TEEShield* shield = FindShield(intField(row, "Parent"));
    return shield ? FindFider(shield, row) : nullptr;
}

// A board's input row holds its bus's sums only until the line that feeds
// it is calculated: that calculation writes its own sums, at the feeding
// board's bus, into the connected input too. The input's own walk is run
// again before its currents are read.
inline void recalcInput(int row)
{
    if (intField(row, "TypeFider") == 1)
        TEquipmentElectrics::CalcShortCircuit(row);
}

inline std::optional<double> ik3(int row)
{
    recalcInput(row);
    TEFider* f = fiderOf(row);
    return f ? CalcShortCircuitCurrent3Max(f) : std::nullopt;
}
inline std::optional<double> ik1(int row)
{
    recalcInput(row);
    TEFider* f = fiderOf(row);
    // As calculated: a trip is compared with the current, not its two decimals.
    return f ? MinimumSinglePhaseCurrent(f) : std::nullopt;
}

// The rated current of the transformer an input row is connected to, A,
// at the 0,4 kV stage (I = S / (√3 × 0,4)); 0 for none.
inline double transformerRated(int inputRow)
{
    TEFider* f = fiderOf(inputRow);
    const std::unique_ptr<TETransformer> t = f ? GetFiderTransformer(f) : nullptr;
    TTable* plate = t ? record(QStringLiteral("ElTransformer"), t->idTransformerTable) : nullptr;
    return plate ? plate->FieldByName(QStringLiteral("Power"))->AsFloat() / (std::sqrt(3.0) * 0.4) : 0.0;
}

// The input row of a switchboard at that position.
inline int inputOf(int board, int position)
{
    rows()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
    const int id = rows()->FindKey({board, position}) ? rows()->FieldByName(QStringLiteral("id"))->AsInteger() : 0;
    rows()->SetIndexFieldNames(QStringLiteral("id"));
    return id;
}

struct Row {
    int Id, Type, Purpose, Parent, Connection, Wire, FiderSet, Count, Phases, Section;
    double Ip;
    bool Trunk;
    QString WireTable;
};

inline QList<Row> allRows()
{
    QList<Row> all;
    rows()->SetIndexFieldNames(QStringLiteral("id"));
    for (rows()->First(); !rows()->Eof(); rows()->Next()) {
        const auto f = [](const char* n) { return rows()->FieldByName(QLatin1String(n)); };
        all.append({f("id")->AsInteger(), f("Type")->AsInteger(), f("TypeFider")->AsInteger(), f("Parent")->AsInteger(),
                    f("idConnectionToFider")->AsInteger(), f("idWireTable")->AsInteger(),
                    f("idFiderTable")->AsInteger(), f("CountCable")->AsInteger(), f("CountPhase")->AsInteger(),
                    f("ParentInFiderIndex")->AsInteger(), f("Ip")->AsFloat(), f("isMagistral")->AsBoolean(),
                    f("TableName")->AsString()});
    }
    return all;
}

// SP 31-110-2003, table 6.1, flats with electric stoves of 8,5 kW: the
// specific load of a flat, kW, by the number of flats (the column 1-5 at
// 1); a number between two columns by linear interpolation, as the table's
// note asks. nullopt for a table of another stove kind.
inline std::optional<double> SpecificLoadTable61(const QString& table, int flats)
{
    if (table != QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml") || flats <= 0)
        return std::nullopt;
    static const QList<QPair<int, double>> kColumns = {{5, 10.0},  {6, 5.1},    {9, 3.8},    {12, 3.2},  {15, 2.8},
                                                       {18, 2.6},  {24, 2.2},   {40, 1.95},  {60, 1.7},  {100, 1.5},
                                                       {200, 1.36}, {400, 1.27}, {600, 1.23}, {1000, 1.19}};
    if (flats <= kColumns.first().first)
        return kColumns.first().second;
    for (int i = 1; i < kColumns.size(); ++i)
        if (flats <= kColumns[i].first) {
            const auto [n0, p0] = kColumns[i - 1];
            const auto [n1, p1] = kColumns[i];
            return p0 + (p1 - p0) * (flats - n0) / double(n1 - n0);
        }
    return kColumns.last().second;
}

// What a switchboard and everything behind it feed of flats and of other
// loads. A building counts its table 6.1 flats (its makeup as the program
// keeps it on the row) and, beside them, what else its own load holds; a
// board without flats behind it counts as the load of the line that feeds
// it, a consumer as its line's.
struct Fed {
    QString Table;
    int Flats = 0;
    double Equivalent = 0.0;
    double OtherP = 0.0;
    void Add(const Fed& f)
    {
        if (Table.isEmpty())
            Table = f.Table;
        Flats += f.Flats;
        Equivalent += f.Equivalent;
        OtherP += f.OtherP;
    }
};

inline Fed FedByBuilding(int buildingRow, double lineP)
{
    Fed fed;
    const std::optional<TBuildingMakeup> m = TBuildingMakeup::FromText(field(buildingRow, "SpName").toString());
    if (!m || m->FlatCount() == 0) {
        fed.OtherP = lineP;
        return fed;
    }
    // The examples' buildings hold flats of one stove kind each: the lines
    // above are checked on that kind's table.
    fed.Table = m->Flats.first().Table;
    fed.Flats = m->FlatCount();
    double own = 0.0;
    for (const TBuildingMakeup::FlatKind& k : m->Flats) {
        fed.Equivalent += k.Equivalent;
        own += SpecificLoadTable61(k.Table, fed.Flats).value_or(0.0) * k.Equivalent;
    }
    fed.OtherP = std::max(0.0, m->OwnP - own);
    return fed;
}

// Every line of the open project.
inline QList<Line> Collect()
{
    const QList<Row> all = allRows();
    QMap<int, Row> byId;
    for (const Row& r : all)
        byId.insert(r.Id, r);
    const auto alias = [](int id) { return field(id, "Alias").toString(); };
    const auto isMain = [](int board) { return field(board, "MainShield").toBool(); };
    // The boards of a trunk below a board (the board itself included): the
    // member boards name their predecessor in ParentShield.
    std::function<QList<int>(int)> trunkFrom = [&](int board) {
        QList<int> chain{board};
        for (const Row& r : all)
            if (r.Trunk && r.Type == ElementType::Shield && intField(r.Id, "ParentShield") == board)
                chain += trunkFrom(r.Id);
        return chain;
    };
    // The bus of a board's feeders: the board's input of that section.
    const auto busCurrent = [&](int board, int section) {
        const int in = inputOf(board, isMain(board) ? section : 0);
        return in ? ik3(in) : std::nullopt;
    };

    // What a feeder, a board's own feeders and a main section feed.
    std::function<Fed(const Row&)> fedByFeeder;
    const auto fedByBoard = [&](int board, std::optional<int> section) {
        Fed fed;
        for (const Row& r : all)
            if (r.Type == ElementType::Fider && r.Purpose == 2 && r.Parent == board && r.Connection != 0
                && (!section || r.Section == *section))
                fed.Add(fedByFeeder(r));
        return fed;
    };
    const auto fedByChain = [&](int board) {
        Fed fed;
        for (int b : trunkFrom(board))
            fed.Add(fedByBoard(b, std::nullopt));
        return fed;
    };
    fedByFeeder = [&](const Row& r) {
        const Row to = byId.value(r.Connection);
        const double p = numField(r.Id, "Pp");
        if (to.Type == ElementType::Fider) {
            Fed fed = fedByChain(to.Parent);
            return fed.Flats > 0 ? fed : Fed{QString(), 0, 0.0, p};
        }
        return to.Type == ElementType::PowerShield ? FedByBuilding(to.Id, p) : Fed{QString(), 0, 0.0, p};
    };
    const auto setFed = [](Line& l, const Fed& fed) {
        l.FlatsTable = fed.Table;
        l.Flats = fed.Flats;
        l.FlatEquivalent = fed.Equivalent;
        l.OtherP = fed.OtherP;
    };
    const auto setEndBoard = [&](Line& l, int board) {
        const Fed own = fedByBoard(board, std::nullopt);
        l.EndBoard = board;
        l.EndBoardP = numField(board, "Pp");
        l.EndBoardFlats = own.Flats;
        l.EndBoardEquivalent = own.Equivalent;
        l.EndBoardOtherP = own.OtherP;
        if (l.FlatsTable.isEmpty())
            l.FlatsTable = own.Table;
    };

    QList<Line> lines;
    QMap<int, int> lineOfBoard;  // board → the line that feeds it
    for (const Row& r : all) {
        if (r.Type != ElementType::Fider)
            continue;
        Line l;
        l.Row = r.Id;
        l.Board = r.Parent;
        l.BoardName = alias(r.Parent);
        l.Phases = std::max(1, r.Phases);
        l.Devices = devicesOf(r.FiderSet);
        l.Guard = guardOf(l.Devices);
        l.DeviceNeed = LineNeeds::OfFider(fiderOf(r.Id)).DeviceCurrent;
        const bool boardTrunk = byId.value(r.Parent).Trunk;
        if (r.Purpose == 1) {
            // A complete switchgear's input panel is the substation's own
            // low-voltage board: its knife switch stands behind the
            // transformer's protection, outside the project.
            if (isMain(r.Parent) && r.Wire != 0) {
                l.What = Kind::Input;
                l.Name = alias(r.Parent);
                l.Ip = r.Ip;
                setFed(l, fedByBoard(r.Parent, intField(r.Id, "IndexInFider")));
                l.Ik3Bus = ik3(r.Id);
                l.Ik1End = ik1(r.Id);
                l.TransformerRated = transformerRated(r.Id);
            } else if (boardTrunk && r.Wire != 0) {
                l.What = Kind::TrunkSegment;
                l.Name = alias(r.Parent);
                setFed(l, fedByChain(r.Parent));
                setEndBoard(l, r.Parent);
                // The segment carries the boards from this one down, as the
                // load calculation writes them on the segment's row.
                l.Ip = r.Ip;
                l.Ik3Bus = ik3(r.Id);
                const QList<int> chain = trunkFrom(r.Parent);
                l.Ik1End = ik1(inputOf(chain.last(), 0));
                l.Guard.reset();  // the trunk's feeder guards it
            } else if (l.Guard) {
                l.What = Kind::BoardInput;
                l.Name = alias(r.Parent);
                l.Ik3Bus = ik3(r.Id);
            } else {
                continue;
            }
        } else if (r.Purpose == 2 && r.Connection != 0) {
            l.What = Kind::Outgoing;
            l.Ik3Bus = busCurrent(r.Parent, r.Section);
            l.Planned = numField(r.Id, "PlannedLossVoltage");
            const Row to = byId.value(r.Connection);
            if (to.Type == ElementType::Fider) {  // a board's input
                const QList<int> chain = trunkFrom(to.Parent);
                l.Name = alias(to.Parent);
                l.Ip = r.Ip;  // over a trunk the chain's, as the calculation writes it
                setFed(l, fedByFeeder(r));
                setEndBoard(l, to.Parent);
                l.Ik1End = ik1(inputOf(chain.last(), 0));
                lineOfBoard.insert(to.Parent, lines.size());
            } else {
                l.Consumer = true;
                l.Name = alias(r.Connection);
                setFed(l, fedByFeeder(r));
                l.Ip = r.Ip;
                l.Ik1End = ik1(r.Id);
                l.Disposable = numField(r.Id, "DisposableLossVoltage");
                l.Loss = numField(r.Id, "LossVoltage");
                l.Motor = to.Type == ElementType::TechnoGroup && IsFiderEngineConsumer(fiderOf(r.Id));
                if (to.Type == ElementType::SocketGroup)
                    if (TTable* outlet = record(QStringLiteral("TWallPlug"), intField(to.Id, "idConsumerTable")))
                        l.OutletRated = outlet->FieldByName(QStringLiteral("DbInom"))->AsFloat();
                if (l.Motor) {
                    l.DirectStart = TAdjustmentCalculations::CheckFiderDirectStart(r.Id);
                    l.Start = numField(r.Connection, "I_StartEngine");
                }
            }
        } else {
            continue;
        }
        l.P = numField(r.Id, "Pp");
        readConductor(l, r.WireTable, r.Wire, r.Count);
        lines.append(l);
    }
    // The line before each: the board's own input breaker, else the line
    // that feeds the board (trunk members: the trunk's feeder).
    for (Line& l : lines) {
        if (l.What == Kind::Input)
            continue;
        int board = l.Board;
        while (byId.value(board).Trunk && !lineOfBoard.contains(board))
            board = intField(board, "ParentShield");
        if (l.What == Kind::Outgoing && isMain(l.Board)) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].What == Kind::Input && lines[i].Board == l.Board
                    && intField(lines[i].Row, "IndexInFider") == byId.value(l.Row).Section)
                    l.Upstream = i;
        } else {
            l.Upstream = lineOfBoard.value(board, -1);
            for (int i = 0; i < lines.size(); ++i)
                if (l.What == Kind::Outgoing && lines[i].What == Kind::BoardInput && lines[i].Board == l.Board
                    && lines[i].Guard)
                    l.Upstream = i;
        }
    }
    // A trunk segment is guarded by the device of the trunk's feeder.
    for (Line& l : lines)
        if (l.What == Kind::TrunkSegment && l.Upstream >= 0) {
            l.Guard = lines[l.Upstream].Guard;
            l.DeviceNeed = lines[l.Upstream].DeviceNeed;
        }
    return lines;
}

inline QString num(std::optional<double> v, int decimals = 2)
{
    return v ? QLocale().toString(*v, 'f', decimals) : QStringLiteral("—");
}

// The whole line in one paragraph.
inline QString Report(const Line& l)
{
    QStringList devices;
    for (const Device& d : l.Devices)
        devices << QStringLiteral("%1 (In %2 A, Iсраб %3 A, %4 кА)")
                       .arg(d.Name, num(d.Rated, 0),
                            d.Lower > 0.0 && d.Lower < d.Release
                                ? QStringLiteral("%1–%2").arg(num(d.Lower, 0), num(d.Release, 0))
                                : num(d.Release, 0),
                            num(d.Breaking, 1));
    const QString kind = l.What == Kind::Input          ? QStringLiteral("ввод")
                         : l.What == Kind::TrunkSegment ? QStringLiteral("участок магистрали")
                         : l.What == Kind::BoardInput   ? QStringLiteral("вводной аппарат щита")
                                                        : QStringLiteral("линия");
    QString text = QStringLiteral("%1 %2 «%3» от «%4», %5Ф: Ip %6 A; %7; защита %8; кабель %9×«%10» Iдоп %11 A, "
                                  "PEN %12 мм²; Iк3 шин %13 кА, Iк1 конца %14 кА")
                       .arg(kind)
                       .arg(l.Row)
                       .arg(l.Name, l.BoardName)
                       .arg(l.Phases)
                       .arg(num(l.Ip))
                       .arg(devices.isEmpty() ? QStringLiteral("без аппаратов") : devices.join(QStringLiteral(" + ")),
                            l.Guard ? l.Guard->Name : QStringLiteral("нет"))
                       .arg(l.Count)
                       .arg(l.Cable, num(l.Carried, 0), num(l.PenSection, 1), num(l.Ik3Bus), num(l.Ik1End));
    if (l.Consumer)
        text += QStringLiteral("; ΔU %1 % из располагаемых %2 % (план %3 %)")
                    .arg(num(l.Loss), num(l.Disposable), num(l.Planned));
    else if (l.What == Kind::Outgoing)
        text += QStringLiteral("; план ΔU %1 %").arg(num(l.Planned));
    if (l.Flats > 0)
        text += QStringLiteral("; Pp %1 кВт, квартир %2").arg(num(l.P)).arg(l.Flats);
    if (l.Motor)
        text += QStringLiteral("; Iпуск %1 A, прямой пуск %2")
                    .arg(num(l.Start), l.DirectStart ? QStringLiteral("Да") : QStringLiteral("Нет"));
    return text;
}

// One rule over every line it concerns: the lines that break it (each as
// its report with the reason) and how many it checked.
struct Verdict {
    int Checked = 0;
    QStringList Broken;
};

using Rule = std::function<std::optional<QString>(const Line&, const QList<Line>&)>;  // nullopt: not concerned

inline Verdict Apply(const QList<Line>& lines, const Rule& rule)
{
    Verdict v;
    for (const Line& l : lines) {
        const std::optional<QString> reason = rule(l, lines);
        if (!reason)
            continue;
        ++v.Checked;
        if (!reason->isEmpty())
            v.Broken << *reason + QStringLiteral("\n    ") + Report(l);
    }
    return v;
}

// The input a line's section hangs from: the root of its chain of lines
// before it; -1 for a line outside any section.
inline int SectionOf(const QList<Line>& lines, int i)
{
    for (int steps = 0; i >= 0 && steps <= lines.size(); ++steps) {
        if (lines[i].What == Kind::Input)
            return i;
        i = lines[i].Upstream;
    }
    return -1;
}

// The two points of a section an engineer looks for before he signs: the
// consumer farthest from the transformer by voltage loss (its loss along
// its path plus the transformer's, which the 5 % plan takes off before it
// leaves the rest to the lines: Planned − Disposable) and the line whose
// smallest single-phase fault stands nearest its guard's instantaneous
// trip (Ik1 / the band's upper limit).
struct WorstPoint {
    int Farthest = -1;
    double LossFromTransformer = 0.0;  // %
    int Weakest = -1;
    double TripMargin = 0.0;  // Ik1 / trip
};

// Every section's worst points, by the index of its input line.
inline QMap<int, WorstPoint> WorstPoints(const QList<Line>& lines)
{
    QMap<int, WorstPoint> points;
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const int section = SectionOf(lines, i);
        if (section < 0)
            continue;
        WorstPoint& p = points[section];
        if (l.Consumer) {
            const double loss = l.Loss + (l.Planned - l.Disposable);
            if (p.Farthest < 0 || loss > p.LossFromTransformer) {
                p.Farthest = i;
                p.LossFromTransformer = loss;
            }
        }
        if (l.What != Kind::BoardInput && l.Guard && l.Guard->Release > 0.0 && l.Ik1End) {
            const double margin = *l.Ik1End * 1000.0 / l.Guard->Release;
            if (p.Weakest < 0 || margin < p.TripMargin) {
                p.Weakest = i;
                p.TripMargin = margin;
            }
        }
    }
    return points;
}

// --- The rules: nullopt where the rule does not concern the line, an
// empty text where it holds, the reason where it does not. ---

inline std::optional<QString> Coordination(const Line& l, const QList<Line>&)
{
    if (l.What == Kind::BoardInput)
        return std::nullopt;
    if (!l.Guard && l.What == Kind::Input && byType(l.Board) == ElementType::Kpy)
        return std::nullopt;
    if (!l.Guard)
        return l.What == Kind::Input ? QStringLiteral("ввод без защиты от перегрузки") : QStringLiteral("нет защиты");
    if (l.Carried < l.DeviceNeed)
        return QStringLiteral("Iдоп %1 A < Iзащ %2 A").arg(l.Carried).arg(l.DeviceNeed);
    if (l.Guard->Rated < l.Ip)
        return QStringLiteral("In %1 A < Ip %2 A").arg(l.Guard->Rated).arg(num(l.Ip));
    return QString();
}

// Every breaking device breaks the largest three-phase fault at its bus:
// the program's maximum, at ГОСТ 28249-93's 400 V of the 0,4 kV stage.
inline std::optional<QString> BreakingCapacity(const Line& l, const QList<Line>&)
{
    if (l.Devices.isEmpty())
        return std::nullopt;
    if (!l.Ik3Bus)
        return QStringLiteral("нет тока КЗ на шинах");
    for (const Device& d : l.Devices)
        if (d.Protects() && d.Breaking < *l.Ik3Bus)
            return QStringLiteral("%1: %2 кА < Iк3 %3 кА").arg(d.Name, num(d.Breaking, 1), num(l.Ik3Bus));
    return QString();
}

inline std::optional<QString> Disconnection(const Line& l, const QList<Line>&)
{
    if (!l.Guard && l.What == Kind::Input && byType(l.Board) == ElementType::Kpy)
        return std::nullopt;
    if (l.What == Kind::BoardInput)
        return std::nullopt;
    if (!l.Guard || l.Guard->Release == 0.0)
        return l.Guard ? std::nullopt : std::optional<QString>(QStringLiteral("нет аппарата"));
    if (!l.Ik1End)
        return QStringLiteral("нет однофазного тока КЗ в конце линии");
    if (*l.Ik1End * 1000.0 < l.Guard->Release)
        return QStringLiteral("Iк1 %1 кА < Iсраб %2 A").arg(num(l.Ik1End)).arg(l.Guard->Release);
    return QString();
}

inline std::optional<QString> Conductors(const Line& l, const QList<Line>&)
{
    if (l.What == Kind::BoardInput)
        return std::nullopt;
    if (l.Cable.isEmpty())
        return QStringLiteral("нет кабеля");
    if (l.Phases == 1 && l.Consumer && l.Cores < 3)
        return QStringLiteral("однофазная группа без защитного проводника");
    // ПУЭ 7.1.13: the PEN is split into N and PE at the main switchboard; only
    // the transformer's line to it may carry one. A three-phase motor's line
    // of one core above its phases carries L1-L3 and PE, no PEN.
    if (l.PenSection == 0.0 || l.Motor)
        return QString();
    if (!(l.What == Kind::Input && l.TransformerRated > 0.0))
        return QStringLiteral("PEN после главного щита (N и PE раздельно, ПУЭ 7.1.13)");
    const double least = l.Copper ? 10.0 : 16.0;
    if (l.PenSection < least)
        return QStringLiteral("PEN %1 мм² < %2 мм²").arg(l.PenSection).arg(least);
    return QString();
}

// Every line in use plans its loss (a line to a board for the consumers
// behind it); a consumer's loss stays within what the plan leaves it.
inline std::optional<QString> VoltageLoss(const Line& l, const QList<Line>&)
{
    if (l.What != Kind::Outgoing)
        return std::nullopt;
    if (l.Planned != 5.0)
        return QStringLiteral("плановая потеря %1 %, не 5 %").arg(l.Planned);
    if (l.Consumer && l.Loss > l.Disposable)
        return QStringLiteral("ΔU %1 % > располагаемой %2 %").arg(num(l.Loss), num(l.Disposable));
    return QString();
}

inline std::optional<QString> Motors(const Line& l, const QList<Line>&)
{
    if (!l.Motor)
        return std::nullopt;
    return l.DirectStart ? QString() : QStringLiteral("прямой пуск невозможен");
}

// A motor starts without tripping its breaker: its starting current, by
// 1,2 for the asymmetric first peak of the inrush (the aperiodic part the
// rms starting current leaves out), stays below the least current its
// instantaneous trip may operate at; the disconnection rule keeps the
// fault at the line's end above the band's upper limit. A fuse is not
// concerned.
inline std::optional<QString> MotorStartTrip(const Line& l, const QList<Line>&)
{
    if (!l.Motor || !l.Guard || l.Guard->Release == 0.0)
        return std::nullopt;
    if (l.Start <= 0.0)
        return QStringLiteral("нет пускового тока");
    if (l.Guard->Lower <= 0.0)
        return QStringLiteral("%1: нижняя граница мгновенного срабатывания не известна").arg(l.Guard->Name);
    if (1.2 * l.Start >= l.Guard->Lower)
        return QStringLiteral("1,2·Iпуск %1 A ≥ нижней границы срабатывания %2 A").arg(num(1.2 * l.Start), num(l.Guard->Lower, 0));
    return QString();
}

// A socket group's guard protects its outlets: its rating is no more than
// theirs (16 A outlets behind 16 A, not the 25 A a board comes with).
inline std::optional<QString> SocketOutlets(const Line& l, const QList<Line>&)
{
    if (l.OutletRated <= 0.0)
        return std::nullopt;
    if (!l.Guard)
        return QStringLiteral("нет защиты");
    if (l.Guard->Rated > l.OutletRated)
        return QStringLiteral("%1 на %2 A выше тока розеток %3 A")
            .arg(l.Guard->Name, num(l.Guard->Rated, 0), num(l.OutletRated, 0));
    return QString();
}

// A breaker below another stands below it in rating. Where the one before
// it is a moulded-case breaker of one instantaneous setting, the examples
// claim grading, which holds by the catalogue's ratings only when that
// setting lies above the whole band of the one below (every fault the lower
// one clears at once leaves the upper one standing: 10 In = 1 000 A above a
// D40's 20 In = 800 A). Two modular breakers of overlapping bands (a C25's
// 125-250 A above a C20's 100-200 A) do not grade by their trips, and the
// examples claim no more of them than their ratings in order.
inline std::optional<QString> Selectivity(const Line& l, const QList<Line>& lines)
{
    if (l.What == Kind::TrunkSegment || !l.Guard || l.Upstream < 0 || !lines[l.Upstream].Guard)
        return std::nullopt;
    const Device& up = *lines[l.Upstream].Guard;
    if (up.Rated <= l.Guard->Rated)
        return QStringLiteral("%1 после %2: номинал не меньше").arg(l.Guard->Name, up.Name);
    const bool oneSetting = up.Release > 0.0 && up.Lower == up.Release;
    if (oneSetting && l.Guard->Release > 0.0 && up.Release <= l.Guard->Release)
        return QStringLiteral("%1 после %2 не избирателен: уставка %3 A не выше %4 A")
            .arg(l.Guard->Name, up.Name, num(up.Release, 0), num(l.Guard->Release, 0));
    return QString();
}

// A line's cable is sized for the line: at least the smallest of its mark
// and cores in the normative catalogue whose permissible current carries
// the line's design current, its guard's rating (ПУЭ 3.1.11) and, on an
// input, its transformer's rated current, shared by the parallel cables
// (what the automatic choice lays), and at most two sizes above it, which
// a long line takes for its voltage loss or for its single-phase fault to
// reach a D breaker's trip. Guards cables sized for a breaker the line no
// longer has (the feeder's default ВА 3P 250А laid 150 mm² on a line of 60 A).
inline std::optional<QString> CableSize(const Line& l, const QList<Line>&)
{
    if (l.What == Kind::BoardInput || l.Mark.isEmpty() || l.Veins == 0)
        return std::nullopt;
    const double need = std::max({l.Ip, l.DeviceNeed, l.TransformerRated}) / l.Count;
    TTable* catalogue = MainData->EWireTable;
    catalogue->OpenIfClosed();
    catalogue->SetIndexFieldNames(QStringLiteral("id"));
    QMap<double, QString> fitting;  // the catalogue's cables that carry the need, by permissible current
    for (catalogue->First(); !catalogue->Eof(); catalogue->Next()) {
        const auto f = [catalogue](const char* name) { return catalogue->FieldByName(QLatin1String(name)); };
        const double carries = f("PossibleLongCurrent")->AsFloat();
        if (f("Name")->AsString().section(QLatin1Char(' '), 0, 0) == l.Mark && f("AmountVeins")->AsInteger() == l.Veins
            && f("AmountVeinsPEN")->AsInteger() == l.VeinsPen && carries >= need && !fitting.contains(carries))
            fitting.insert(carries, f("Name")->AsString());
    }
    if (fitting.isEmpty())
        return QStringLiteral("в каталоге нет кабеля «%1» на %2 A").arg(l.Mark, num(need));
    const auto keys = fitting.keys();
    const qsizetype above = std::count_if(keys.cbegin(), keys.cend(), [&](double k) { return k < l.PerCable; });
    if (l.PerCable < need || above > 2)
        return QStringLiteral("кабель на %1 A при нужных %2 A: достаточно «%3» (%4 A)")
            .arg(num(l.PerCable, 0), num(need), fitting.first(), num(fitting.firstKey(), 0));
    return QString();
}

// Every element that feeds flats carries the load SP 31-110-2003 gives it:
// its flats at table 6.1's specific load for their number (6.2), times
// their area factors, beside the other loads it feeds, within 10 %: a
// flat's line, a line to a board and the board it ends at (its own
// section), each run of a trunk and its board, an input.
inline std::optional<QString> FlatsByCount(const Line& l, const QList<Line>&)
{
    if (l.Flats == 0 && l.EndBoardFlats == 0)
        return std::nullopt;
    const auto check = [&](const QString& what, double p, int flats, double equivalent, double other) -> QString {
        if (flats == 0)
            return QString();
        const std::optional<double> specific = SpecificLoadTable61(l.FlatsTable, flats);
        if (!specific)
            return QStringLiteral("%1: нет таблицы 6.1 «%2»").arg(what, l.FlatsTable);
        const double expected = *specific * equivalent + other;
        if (std::abs(p - expected) <= 0.1 * expected)
            return QString();
        return QStringLiteral("%1: Pp %2 кВт, по табл. 6.1 %3 кв. × %4 кВт%5 = %6 кВт")
            .arg(what, num(p), QString::number(flats), num(*specific, 3),
                 other > 0.0 ? QStringLiteral(" + прочие %1 кВт").arg(num(other)) : QString(), num(expected));
    };
    QString broken = check(QStringLiteral("линия"), l.P, l.Flats, l.FlatEquivalent, l.OtherP);
    if (broken.isEmpty() && l.EndBoard != 0)
        broken = check(QStringLiteral("щит «%1»").arg(field(l.EndBoard, "Alias").toString()), l.EndBoardP,
                       l.EndBoardFlats, l.EndBoardEquivalent, l.EndBoardOtherP);
    return broken;
}

}  // namespace FeederRules
