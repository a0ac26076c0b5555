#include "model/NetworkModel.h"

#include "data/ProjectDatasets.h"
#include "model/AEquipment_Groups.h"
#include "model/GroupCatalog.h"
#include "model/LineConductors.h"
#include "model/KeptFaultSums.h"
#include "model/ModelHost.h"
#include "model/ModelReadSeal.h"
#include "model/ElementRows.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"

#include <QList>
#include <QPair>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace {
// The element table's lookups (model/ModelRows.h); its rows are read by ElementRows.
using ModelRows::intOf;
using ModelRows::locateRow;
using ModelRows::table;

// A row without a Type is of no kind: a null must not read as 0, the complete
// switchgear, so such a row is never taken for a switchboard.
constexpr int NoType = std::numeric_limits<int>::min();

// The Type of the current row, NoType when it has none.
int typeField()
{
    TField* type = table()->FieldByName(QStringLiteral("Type"));
    return type->IsNull() ? NoType : type->AsInteger();
}

// --- The rows a build reads ---

using Col = ElementColumn;

// The Type of a row, NoType when it has none.
int typeOf(const ElementRow& r) { return r.IsNull(Col::Type) ? NoType : r.Type; }

// Whether the row stands at a place under a switchboard (a feeder).
bool hasPlace(const ElementRow& r)
{
    return !r.IsNull(Col::Parent) && (!r.IsNull(Col::IndexInFider) || !r.IsNull(Col::IndexOutFider));
}

// What the build and the reread take of a row beside its id, kind and place
// under its switchboard: a switchboard's place on the scheme, trunk flags
// and line; a feeder's device, line and connection; what a connected row
// gives its feeder (a technological group's names and machine, a
// transformer's record). A column the table lacks is an error only where a
// row needs it, as a read by name is.
ColumnSet neededByBuild(const ElementRow& r)
{
    ColumnSet need;
    const int type = typeOf(r);
    if (type == ElementType::Shield || type == ElementType::Kpy)
        need = need
               | ColumnSet{Col::X,           Col::Y,          Col::XConnect,     Col::YConnect,
                           Col::isMagistral, Col::isMainMagistral, Col::idWireTable, Col::CountCable,
                           Col::CountInFider, Col::CountOutFider, Col::ParentShield, Col::Alias};
    if (hasPlace(r))
        need = need
               | ColumnSet{Col::idFiderTable, Col::dcComutation, Col::idConnectionToFider, Col::CountPhase,
                           Col::CountCable,   Col::LengthRoute,  Col::XConnect,            Col::YConnect,
                           Col::idWireTable,  Col::TableName};
    if (type == ElementType::TechnoGroup)
        need = need | ColumnSet{Col::Alias, Col::Name, Col::idConsumerTable};
    if (type == ElementType::Transformer)
        need.Add(Col::idTransformerTable);
    return need;
}

// Every row's id and kind are read by name; a place under a switchboard only
// where the table holds its columns (none: the row stands at no place).
// The complete switchgear's panels and their feeders are found by
// IndexShield and (ParentShield, TypeFider) where the table holds them.
const ElementColumns kBuildColumns{{Col::id, Col::Type},
                                   {Col::Parent, Col::IndexInFider, Col::IndexOutFider, Col::IndexShield,
                                    Col::ParentShield, Col::TypeFider},
                                   neededByBuild};

// The Type of the row of that id, NoType for a missing one.
int typeOfRow(const ElementRows& rows, int id)
{
    const ElementRow* r = rows.Find(id);
    return r != nullptr ? typeOf(*r) : NoType;
}

// The switchboards' ids, ascending (a repeated id as often as it stands).
std::vector<int> shieldIds(const ElementRows& rows)
{
    std::vector<int> ids;
    for (const ElementRow& r : rows.Rows())
        if (typeOf(r) == ElementType::Shield || typeOf(r) == ElementType::Kpy)
            ids.push_back(r.id);
    std::stable_sort(ids.begin(), ids.end());
    return ids;
}

// The conductors of the line of that row (LineNeeds::RowConductors over these rows).
LineNeeds::TConductors conductorsOf(const ElementRows& rows, int rowId)
{
    const ElementRow* r = rows.Find(rowId);
    if (r == nullptr)
        return {};
    const int phases = r->CountPhase;
    const ElementRow* far = rows.Find(r->idConnectionToFider);
    if (far == nullptr)
        return LineNeeds::LineConductors(phases, std::nullopt);
    const int farType = far->Type;
    return LineNeeds::LineConductors(
        phases, LineNeeds::TFarEnd{farType, farType == ElementType::TechnoGroup ? far->idConsumerTable : 0});
}

// --- What the build makes of the rows ---

// The device of a feeder by the row's dcComutation (one algorithm for both
// feeder classes): 0 breaker, 1 RCD, 2 knife switch, 3 fuse, 4 breaker with
// RCD, 5 knife switch with breaker, 6 knife switch with fuse, 7 none.
template <class Fider>
void loadSwitches(Fider* f, int idFiderTable, int dcComutation)
{
    f->idFiderTable = idFiderTable;
    f->dcComutation = dcComutation;
    const std::optional<TFiderSwitchIds> ids = ModelCatalog().FiderSwitches(idFiderTable);
    if (!ids)
        return;
    auto automat = [&] { auto d = std::make_unique<TEAutomat>(); d->SafeAutomat = ids->SafeAutomat; return d; };
    auto uzo = [&] { auto d = std::make_unique<TEUzo>(); d->Uzo = ids->Uzo; return d; };
    auto knife = [&] { auto d = std::make_unique<TEKnifeSwitch>(); d->KnifeSwitch = ids->KnifeSwitch; return d; };
    auto fuze = [&] { auto d = std::make_unique<TEFuze>(); d->SafeFuse = ids->SafeFuse; return d; };
    switch (dcComutation) {
    case Comutation::Automat:
        f->Automat = automat();
        break;
    case Comutation::Uzo:
        f->Uzo = uzo();
        break;
    case Comutation::KnifeSwitch:
        f->KnifeSwitch = knife();
        break;
    case Comutation::Fuze:
        f->Fuze = fuze();
        break;
    case Comutation::AutomatUzo: {
        auto d = std::make_unique<TEAutomatUzo>();
        d->Automat = automat();
        d->Uzo = uzo();
        f->AutomatUzo = std::move(d);
        break;
    }
    case Comutation::KnifeSwitchAutomat: {
        auto d = std::make_unique<TEKnifeSwitchAutomat>();
        d->KnifeSwitch = knife();
        d->Automat = automat();
        f->KnifeSwitchAutomat = std::move(d);
        break;
    }
    case Comutation::KnifeSwitchFuze: {
        auto d = std::make_unique<TEKnifeSwitchFuse>();
        d->KnifeSwitch = knife();
        d->Fuze = fuze();
        f->KnifeSwitchFuse = std::move(d);
        break;
    }
    default:
        break;
    }
}

// What a cable or wire object takes from its catalogue record and mark.
struct WireFill {
    int AmountVeins = 0;
    int ConductorCount = 0;
    double PossibleLongCurrent = 0.0;
    QString Name;
    QString CountAndSection;
    double Voltage = 0.0;
    QString markName;
    int wireMark = 0;
};

// The record's part of a cable or wire of a feeder's line; conductorsOf
// gives the line's conductors (asked for a single-core record only).
template <class ConductorsOf>
WireFill wireFill(const QString& tableName, int idWireTable, ConductorsOf conductorsOf)
{
    WireFill w;
    const std::optional<TWireCatalogRecord> record = ModelCatalog().WireRecord(tableName, idWireTable);
    if (!record)
        return w;
    w.AmountVeins = record->AmountVeins;
    w.wireMark = record->wireMark;
    const std::optional<TWireMarkRecord> mark = ModelCatalog().WireMark(record->wireMark);
    w.ConductorCount = LineNeeds::RecordCores(tableName, record->AmountVeins, record->AmountVeinsPEN)
                           .ConductorCount(conductorsOf, record->SectionVein, mark && mark->Copper);
    w.PossibleLongCurrent = record->PossibleLongCurrent;
    w.Name = record->Name;
    w.CountAndSection = record->CountAndSection;
    if (mark) {
        w.Voltage = mark->Voltage;
        w.markName = mark->markName;
    }
    return w;
}

// A cable or wire filled from its catalogue record and its mark.
template <class Wire, class ConductorsOf>
std::unique_ptr<Wire> makeWire(const QString& tableName, int idWireTable, int fiderRowId, ConductorsOf conductorsOf)
{
    auto w = std::make_unique<Wire>();
    w->idWireTable = idWireTable;
    w->FiderRowId = fiderRowId;
    WireFill fill = wireFill(tableName, idWireTable, conductorsOf);
    w->AmountVeins = fill.AmountVeins;
    w->ConductorCount = fill.ConductorCount;
    w->PossibleLongCurrent = fill.PossibleLongCurrent;
    w->Name = std::move(fill.Name);
    w->CountAndSection = std::move(fill.CountAndSection);
    w->Voltage = fill.Voltage;
    w->markName = std::move(fill.markName);
    w->wireMark = fill.wireMark;
    return w;
}

// Whether a cable or wire object in place is what the build makes of its record.
template <class CableOrWire>
bool sameWire(const CableOrWire& a, int idWireTable, int fiderRowId, const WireFill& b)
{
    return a.idWireTable == idWireTable && a.FiderRowId == fiderRowId && a.AmountVeins == b.AmountVeins
           && a.ConductorCount == b.ConductorCount && a.PossibleLongCurrent == b.PossibleLongCurrent
           && a.Name == b.Name && a.CountAndSection == b.CountAndSection && a.Voltage == b.Voltage
           && a.markName == b.markName && a.wireMark == b.wireMark;
}

// The slot a feeder's TableName names ("ElWire", "PWire", "EBusWire",
// "EBus", compared exactly, case included); none without a cable id.
enum class CableSlot { None, ElWire, PWire, EBusWire, EBus };
CableSlot slotOf(const QString& name, int idWireTable)
{
    if (idWireTable == 0)
        return CableSlot::None;
    if (name == QLatin1String("ElWire"))
        return CableSlot::ElWire;
    if (name == QLatin1String("PWire"))
        return CableSlot::PWire;
    if (name == QLatin1String("EBusWire"))
        return CableSlot::EBusWire;
    if (name == QLatin1String("EBus"))
        return CableSlot::EBus;
    return CableSlot::None;
}

template <class Fider, class ConductorsOf>
void loadCable(Fider* f, ConductorsOf conductorsOf)
{
    if (f == nullptr)
        return;
    switch (slotOf(f->TableName, f->idWireTable)) {
    case CableSlot::ElWire:
        f->ElWire = makeWire<TELWire>(f->TableName, f->idWireTable, f->RowId, conductorsOf);
        break;
    case CableSlot::PWire:
        f->PWire = makeWire<TEPWire>(f->TableName, f->idWireTable, f->RowId, conductorsOf);
        break;
    case CableSlot::EBusWire:
        f->EBusWire = std::make_unique<TEEBusWire>();
        f->EBusWire->idWireTable = f->idWireTable;
        break;
    case CableSlot::EBus:
        f->EBus = std::make_unique<TEBus>();
        f->EBus->idWireTable = f->idWireTable;
        // Its bars, as the bill counted them, so that a walk replacing it
        // takes them off again.
        f->EBus->ConductorCount = LineNeeds::BusbarBars(conductorsOf().Phases);
        break;
    case CableSlot::None:
        break;
    }
}

// Whether the feeder's cable slots hold what loadCable would put in them.
template <class Fider, class ConductorsOf>
bool cableAsBuilt(const Fider* f, ConductorsOf conductorsOf)
{
    const CableSlot slot = slotOf(f->TableName, f->idWireTable);
    if (bool(f->ElWire) != (slot == CableSlot::ElWire) || bool(f->PWire) != (slot == CableSlot::PWire)
        || bool(f->EBusWire) != (slot == CableSlot::EBusWire) || bool(f->EBus) != (slot == CableSlot::EBus))
        return false;
    switch (slot) {
    case CableSlot::ElWire:
        return sameWire(*f->ElWire, f->idWireTable, f->RowId, wireFill(f->TableName, f->idWireTable, conductorsOf));
    case CableSlot::PWire:
        return sameWire(*f->PWire, f->idWireTable, f->RowId, wireFill(f->TableName, f->idWireTable, conductorsOf));
    case CableSlot::EBusWire:
        return f->EBusWire->idWireTable == f->idWireTable;
    case CableSlot::EBus:
        return f->EBus->idWireTable == f->idWireTable
               && f->EBus->ConductorCount == LineNeeds::BusbarBars(conductorsOf().Phases);
    case CableSlot::None:
        break;
    }
    return true;
}

// The consumer-group marker of a connected row's Type: its class, made by make.
struct ConsumerKind {
    int Type;
    QLatin1String Class;
    std::unique_ptr<TLEquipment> (*Make)();
};
const ConsumerKind* consumerKindOf(int type)
{
    static const ConsumerKind kinds[] = {
        {ElementType::LightingGroup, QLatin1String("TELamp"), [] { return std::unique_ptr<TLEquipment>(new TELamp); }},
        {ElementType::SocketGroup, QLatin1String("TERozetka"),
         [] { return std::unique_ptr<TLEquipment>(new TERozetka); }},
        {ElementType::TechnoGroup, QLatin1String("TETechno"), [] { return std::unique_ptr<TLEquipment>(new TETechno); }},
        {ElementType::PowerShield, QLatin1String("TEShieldPower"),
         [] { return std::unique_ptr<TLEquipment>(new TEShieldPower); }},
    };
    for (const ConsumerKind& kind : kinds)
        if (kind.Type == type)
            return &kind;
    return nullptr;
}
std::unique_ptr<TLEquipment> consumerOfType(int type)
{
    const ConsumerKind* kind = consumerKindOf(type);
    return kind != nullptr ? kind->Make() : nullptr;
}

// The transformer an input row is connected to: its row, record and text.
struct InputTransformer {
    int RowId = 0;
    int idTransformerTable = 0;
    QString Text;
};
std::optional<InputTransformer> transformerOfInput(ElementRows& rows, int rowId)
{
    const ElementRow* input = rows.Find(rowId);
    if (input == nullptr)
        return std::nullopt;
    const ElementRow* connected = rows.Find(input->idConnectionToFider);
    if (connected == nullptr || typeOf(*connected) != ElementType::Transformer)
        return std::nullopt;
    // IndexInFider as a field read of it gives it (0 for a null).
    return InputTransformer{input->idConnectionToFider, connected->idTransformerTable,
                            TETransformer::TextForInput(input->IndexInFider)};
}
std::unique_ptr<TETransformer> makeTransformer(const std::optional<InputTransformer>& t)
{
    if (!t)
        return nullptr;
    auto transformer = std::make_unique<TETransformer>();
    transformer->RowId = t->RowId;
    transformer->Text = t->Text;
    transformer->idTransformerTable = t->idTransformerTable;
    return transformer;
}

// A switchboard's place on the scheme and its trunk flags.
void readShieldPlacement(TEEShield* shield, const ElementRow& row)
{
    shield->X = row.X;
    shield->Y = row.Y;
    shield->XConnect = row.XConnect;
    shield->YConnect = row.YConnect;
    shield->isMagistral = row.isMagistral;
    shield->isMainMagistral = row.isMainMagistral;
}

// A switchboard's copies of the line that feeds it (BoardCableCopies): the
// cable id and the count of parallel cables, which a trunk's runs are
// divided by. A count the row leaves empty or at 0 reads 1, one cable.
void readShieldLine(TEEShield* s, const ElementRow& row)
{
    s->idWireTable = row.idWireTable;
    s->CountCable = std::max(1, row.CountCable);
}

// What a feeder's line reads from its row.
template <class Fider>
void readFiderLine(Fider* f, const ElementRow& row)
{
    f->CountCable = row.CountCable;
    f->LengthRoute = row.LengthRoute;
    f->XConnect = row.XConnect;
    f->YConnect = row.YConnect;
    f->idWireTable = row.idWireTable;
    f->TableName = row.TableName;
}

TEEShield* loadShield(const ElementRow& row)
{
    auto s = std::make_unique<TEEShield>();
    s->id = row.id;
    s->NodeKind = 1;
    s->IsKpySubShield = false;
    readShieldPlacement(s.get(), row);
    readShieldLine(s.get(), row);
    return NetworkRoot->Shields.Add(std::move(s));
}

void loadInFider(ElementRows& rows, TEEShield* shield, const ElementRow& row, int& counter)
{
    auto f = std::make_unique<TEInFider>();
    f->RowId = row.id;
    f->Shield = shield;
    if (const ElementRow* board = rows.Find(shield->id))
        f->ShieldAlias = board->Alias;
    loadSwitches(f.get(), row.idFiderTable, row.dcComutation);
    readFiderLine(f.get(), row);
    loadCable(f.get(), [&rows, &row] { return conductorsOf(rows, row.id); });
    f->Number = ++counter;
    f->Transformer = makeTransformer(transformerOfInput(rows, row.id));
    shield->InFiders.Add(std::move(f));
}

void loadOutFider(ElementRows& rows, TEEShield* shield, const ElementRow& row, int index, int& counter)
{
    auto owned = std::make_unique<TEOutFider>();
    TEOutFider* f = owned.get();
    f->RowId = row.id;
    f->Shield = shield;
    f->IndexOutFider = index;
    loadSwitches(f, row.idFiderTable, row.dcComutation);
    readFiderLine(f, row);
    loadCable(f, [&rows, &row] { return conductorsOf(rows, row.id); });
    f->Number = ++counter;
    shield->OutFiders.Add(std::move(owned));

    const ElementRow* connected = rows.Find(row.idConnectionToFider);
    if (connected == nullptr)
        return;
    f->Consumer = consumerOfType(typeOf(*connected));
    // A technological group's line keeps the name it was given (the
    // journal's end when its cable is chosen again).
    if (typeOf(*connected) == ElementType::TechnoGroup)
        static_cast<TETechno*>(f->Consumer.get())->Caption = TechnoLineName(connected->Alias, connected->Name);
}

void loadInFiders(ElementRows& rows, TEEShield* shield, const ElementRow& board, int& counter)
{
    for (const auto& [position, placed] : rows.AtPositions(shield->id, ElementRows::Side::Inputs, board.CountInFider))
        if (const ElementRow* row = rows.Find(placed->id))
            loadInFider(rows, shield, *row, counter);
}

void loadOutFiders(ElementRows& rows, TEEShield* shield, const ElementRow& board, int& counter)
{
    for (const auto& [position, placed] : rows.AtPositions(shield->id, ElementRows::Side::Outgoing, board.CountOutFider))
        if (const ElementRow* row = rows.Find(placed->id))
            loadOutFider(rows, shield, *row, position, counter);
}

// The complete switchgear's panels, read from the table (one switchgear a
// project, a few rows).
TEEShield* addKpySubShield(int rowId)
{
    auto k = std::make_unique<TEEShield>();
    k->id = rowId;
    k->IsKpySubShield = true;
    k->NodeKind = 1;
    return NetworkRoot->KpyShields.Add(std::move(k));
}

// The panels count only when they have an outgoing feeder row.
void loadKpySubShields(const ElementRows& rows)
{
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("MainShield"));
    if (!t->FindKey({true}) || typeField() != ElementType::Kpy)
        return;
    const int count = ModelCatalog().KpyShieldCount(intOf("idShieldTable"));
    t->SetIndexFieldNames(QStringLiteral("id"));
    if (count <= 0)
        return;
    rows.Need(ElementColumn::IndexShield);
    for (const auto& [position, panel] : rows.PanelsAt(count))
        if (!rows.OfPanel(panel->id, FiderPurpose::Outgoing).empty())
            addKpySubShield(panel->id);
}

void loadKpyInFiders(const ElementRows& rows, TEEShield* owner)
{
    const std::vector<const ElementRow*> inputs = rows.OfPanel(owner->id, FiderPurpose::Input);
    if (inputs.empty())
        return;
    auto f = std::make_unique<TEInFiderShieldKpy>();
    f->RowId = inputs.front()->id;
    owner->KpyInFiders.Add(std::move(f));
}

// A panel's outgoing feeders in the order of their ids.
void loadKpyOutFiders(const ElementRows& rows, TEEShield* owner, int& counter)
{
    for (const ElementRow* row : rows.OfPanel(owner->id, FiderPurpose::Outgoing, ElementRows::Order::ById)) {
        auto f = std::make_unique<TEOutFiderShieldKpy>();
        f->RowId = row->id;
        f->Number = ++counter;
        owner->KpyOutFiders.Add(std::move(f));
    }
}

// Steps of one switchboard shared by the build and AddShieldToModel.
void loadShieldContent(ElementRows& rows, TEEShield* s, int& counter)
{
    const ElementRow* board = rows.Find(s->id);
    if (board == nullptr)
        return;
    loadInFiders(rows, s, *board, counter);
    for (TEInFider* f : s->InFiders)
        f->ShieldId = s->id;

    // The panels of the complete switchgear are loaded once; a second Type 0
    // row (which the program never writes) would otherwise load them twice.
    if (typeOf(*board) == ElementType::Kpy) {
        // The panels' feeders are found by these columns; a table without
        // them fails here as a search on them would.
        rows.Need(ElementColumn::ParentShield);
        rows.Need(ElementColumn::TypeFider);
        loadKpyInFiders(rows, s);
        if (NetworkRoot->KpyShields.IsEmpty()) {
            loadKpySubShields(rows);
            for (TEEShield* k : NetworkRoot->KpyShields) {
                loadKpyInFiders(rows, k);
                for (TEInFiderShieldKpy* f : k->KpyInFiders)
                    f->ShieldId = k->id;
                loadKpyOutFiders(rows, k, counter);
                for (TEOutFiderShieldKpy* f : k->KpyOutFiders)
                    f->ShieldId = k->id;
            }
        }
    }

    loadOutFiders(rows, s, *board, counter);
    for (TEOutFider* f : s->OutFiders) {
        f->ShieldId = s->id;
        f->Shield = s;
    }
}

// Second pass: the parent switchboard and the switchboards the outgoing feeders feed.
void linkShield(ElementRows& rows, TEEShield* s)
{
    const ElementRow* board = rows.Find(s->id);
    if (board == nullptr)
        return;
    s->ParentShield = FindShield(board->ParentShield);
    for (TEOutFider* f : s->OutFiders) {
        const ElementRow* row = rows.Find(f->RowId);
        if (row == nullptr)
            continue;
        const int connectedId = row->idConnectionToFider;
        const ElementRow* connected = rows.Find(connectedId);
        if (connected == nullptr)
            continue;
        int target;
        if (typeOf(*connected) == ElementType::Fider)
            target = connected->Parent;  // 0 for a null, as a field read of it gives it
        else if (typeOf(*connected) == ElementType::Shield)
            target = connectedId;
        else
            continue;
        TEEShield* down = FindShield(target);
        if (down == nullptr)
            continue;
        f->DownShield = down;
        // Only an incoming feeder can be fed; a link to any other feeder is left out.
        f->DownInFider = dynamic_cast<TEInFider*>(FindFider(down, connectedId));
    }
}
}  // namespace

TEShields* NetworkRoot = nullptr;

namespace {
// The rows and the catalogue a model was read from, whole or in part: the
// element table and its ChangeMark, the installed catalogue and its
// Generation. Only the model read last is sealed.
struct ReadSeal {
    const TEShields* Root = nullptr;
    const TDataSet* Table = nullptr;
    const TModelCatalog* Catalogue = nullptr;
    qint64 Rows = 0;
    qint64 Generation = 0;
};
ReadSeal readSeal;

// The seal of the model in place as its rows and catalogue stand now; taken
// before a reading, so a row a reading posts is read again next time. A
// table that cannot tell its changes (mark 0) seals nothing.
ReadSeal sealNow()
{
    TDataSet* t = ModelBDEClient();
    if (NetworkRoot == nullptr || t == nullptr || t->ChangeMark() == 0)
        return {};
    return ReadSeal{NetworkRoot, t, &ModelCatalog(), t->ChangeMark(), ModelCatalog().Generation()};
}
}  // namespace

void ModelReadSeal::Forget(const TEShields* root)
{
    if (readSeal.Root == root)
        readSeal = {};
}

void BuildNetworkModel()
{
    // A model left from before would otherwise be lost with everything it owns.
    if (NetworkRoot != nullptr)
        ClearNetworkModel();
    KeptFaultSums::Clear();
    NetworkRoot = new TEShields;
    ActivateModelBDEClient();
    const ReadSeal seal = sealNow();
    // Every feeder asks its device and line records again; one search each.
    TKeptModelCatalogScope keptCatalog;
    // Each row read once: a search per feeder and a read of each field by
    // its name took most of the build.
    ElementRows rows = ElementRows::Whole(kBuildColumns);
    for (int id : shieldIds(rows))
        loadShield(*rows.Find(id));
    int counter = 0;
    for (TEEShield* s : NetworkRoot->Shields)
        loadShieldContent(rows, s, counter);
    for (TEEShield* s : NetworkRoot->Shields)
        linkShield(rows, s);
    readSeal = seal;
}

namespace {
// Every row has an integer id that no other row has.
void checkRowIds(TDataSet* rows)
{
    const QString what = QStringLiteral("Таблица элементов проекта");
    TField* id = rows->FindField(QStringLiteral("id"));
    if (id == nullptr)
        throw EDatabaseError(what + QStringLiteral(": нет поля id."));
    rows->SetIndexFieldNames(QString());
    QSet<int> seen;
    int number = 0;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        ++number;
        if (id->IsNull())
            throw EDatabaseError(what + QStringLiteral(": в строке %1 нет значения id.").arg(number));
        int value = 0;
        try {
            value = id->AsInteger();
        } catch (const EConvertError&) {
            throw EDatabaseError(what + QStringLiteral(": значение id \"%1\" в строке %2 не является целым числом.")
                                            .arg(id->AsString())
                                            .arg(number));
        }
        if (seen.contains(value))
            throw EDatabaseError(what + QStringLiteral(": значение id %1 повторяется (строка %2).").arg(value).arg(number));
        seen.insert(value);
    }
}
}  // namespace

TNetworkModelPtr BuildCheckedNetworkModel(TDataSet* rows)
{
    // The switchboards' count does not depend on the catalogue.
    TEmptyModelCatalog catalog;
    return BuildCheckedNetworkModel(rows, catalog);
}

TNetworkModelPtr BuildCheckedNetworkModel(TDataSet* rows, TModelCatalog& catalog)
{
    checkRowIds(rows);
    TModelSourcesScope sources(rows, &catalog);
    TEShields* const inPlace = NetworkRoot;
    // The model in place keeps its seal; the built one, handed out, has none.
    const ReadSeal inPlaceSeal = readSeal;
    NetworkRoot = nullptr;
    TNetworkModelPtr built;
    try {
        BuildNetworkModel();
    } catch (...) {
        built.reset(NetworkRoot);
        NetworkRoot = inPlace;
        readSeal = inPlaceSeal;
        throw;
    }
    built.reset(NetworkRoot);
    NetworkRoot = inPlace;
    readSeal = inPlaceSeal;
    return built;
}

void AddShieldToModel(int rowId)
{
    // Only a switchboard row not yet in the model: a second object for one
    // row would shift the project file's switchboard blocks.
    if (NetworkRoot == nullptr || FindShield(rowId) != nullptr)
        return;
    ElementRows rows = ElementRows::Whole(kBuildColumns);
    const ElementRow* row = rows.Find(rowId);
    if (row == nullptr || (typeOf(*row) != ElementType::Shield && typeOf(*row) != ElementType::Kpy))
        return;
    TEEShield* s = loadShield(*row);
    int counter = 0;
    loadShieldContent(rows, s, counter);
    // Its links and the feeds into it come with the next whole reread.
    ModelReadSeal::Forget(NetworkRoot);
}

void LoadFiderCable(TEInFider* fider) { loadCable(fider, [fider] { return LineNeeds::RowConductors(fider->RowId); }); }
void LoadFiderCable(TEOutFider* fider) { loadCable(fider, [fider] { return LineNeeds::RowConductors(fider->RowId); }); }

// --- The model follows its rows ---

namespace {

// The feeder's cable slots as the build fills them from its row now; the
// objects in place are kept where they agree (a window may hold one), else
// the build's take their place. The objects are made only where they differ.
template <class Fider>
void rereadCable(ElementRows& rows, Fider* f)
{
    auto conductors = [&rows, f] { return conductorsOf(rows, f->RowId); };
    if (cableAsBuilt(f, conductors))
        return;
    f->ElWire.reset();
    f->PWire.reset();
    f->EBusWire.reset();
    f->EBus.reset();
    loadCable(f, conductors);
}

// Whether two feeders hold device objects of the same kinds, part by part.
template <class Fider, class Slots>
bool switchKindsAgree(const Fider& a, const Slots& b)
{
    const auto same = [](const auto& x, const auto& y) { return !x == !y; };
    const auto pair = [&same](const auto& x, const auto& y, auto first, auto second) {
        return same(x, y) && (!x || (same((*x).*first, (*y).*first) && same((*x).*second, (*y).*second)));
    };
    return same(a.Automat, b.Automat) && same(a.Uzo, b.Uzo) && same(a.KnifeSwitch, b.KnifeSwitch)
           && same(a.Fuze, b.Fuze) && pair(a.AutomatUzo, b.AutomatUzo, &TEAutomatUzo::Automat, &TEAutomatUzo::Uzo)
           && pair(a.KnifeSwitchAutomat, b.KnifeSwitchAutomat, &TEKnifeSwitchAutomat::KnifeSwitch,
                   &TEKnifeSwitchAutomat::Automat)
           && pair(a.KnifeSwitchFuse, b.KnifeSwitchFuse, &TEKnifeSwitchFuse::KnifeSwitch, &TEKnifeSwitchFuse::Fuze);
}

// The record id of a device object onto one of the same kind.
void takeSwitchId(TEAutomat* to, const TEAutomat* from) { if (to) to->SafeAutomat = from->SafeAutomat; }
void takeSwitchId(TEUzo* to, const TEUzo* from) { if (to) to->Uzo = from->Uzo; }
void takeSwitchId(TEKnifeSwitch* to, const TEKnifeSwitch* from) { if (to) to->KnifeSwitch = from->KnifeSwitch; }
void takeSwitchId(TEFuze* to, const TEFuze* from) { if (to) to->SafeFuse = from->SafeFuse; }

// Every device object's id of `from` onto `to`, whose kinds agree.
template <class Fider, class Slots>
void takeSwitchIds(Fider& to, const Slots& from)
{
    takeSwitchId(to.Automat.get(), from.Automat.get());
    takeSwitchId(to.Uzo.get(), from.Uzo.get());
    takeSwitchId(to.KnifeSwitch.get(), from.KnifeSwitch.get());
    takeSwitchId(to.Fuze.get(), from.Fuze.get());
    if (to.AutomatUzo) {
        takeSwitchId(to.AutomatUzo->Automat.get(), from.AutomatUzo->Automat.get());
        takeSwitchId(to.AutomatUzo->Uzo.get(), from.AutomatUzo->Uzo.get());
    }
    if (to.KnifeSwitchAutomat) {
        takeSwitchId(to.KnifeSwitchAutomat->KnifeSwitch.get(), from.KnifeSwitchAutomat->KnifeSwitch.get());
        takeSwitchId(to.KnifeSwitchAutomat->Automat.get(), from.KnifeSwitchAutomat->Automat.get());
    }
    if (to.KnifeSwitchFuse) {
        takeSwitchId(to.KnifeSwitchFuse->KnifeSwitch.get(), from.KnifeSwitchFuse->KnifeSwitch.get());
        takeSwitchId(to.KnifeSwitchFuse->Fuze.get(), from.KnifeSwitchFuse->Fuze.get());
    }
}

// A feeder's device slots alone: what loadSwitches fills, made for a
// comparison without a whole feeder object.
struct SwitchSlots {
    int idFiderTable = 0;
    int dcComutation = 0;
    std::unique_ptr<TEAutomat> Automat;
    std::unique_ptr<TEUzo> Uzo;
    std::unique_ptr<TEKnifeSwitch> KnifeSwitch;
    std::unique_ptr<TEFuze> Fuze;
    std::unique_ptr<TEAutomatUzo> AutomatUzo;
    std::unique_ptr<TEKnifeSwitchAutomat> KnifeSwitchAutomat;
    std::unique_ptr<TEKnifeSwitchFuse> KnifeSwitchFuse;
};

// A feeder's device objects as the build makes them from its row. Objects
// of the same kinds stay and take the record's ids (a wizard page may hold
// one while its record is edited); a change of kind puts the build's in
// their place (a choice taken back leaves no device of its own).
template <class Fider>
void rereadSwitches(Fider* f, int idFiderTable, int dcComutation)
{
    SwitchSlots built;
    loadSwitches(&built, idFiderTable, dcComutation);
    f->idFiderTable = idFiderTable;
    f->dcComutation = dcComutation;
    if (switchKindsAgree(*f, built)) {
        takeSwitchIds(*f, built);
        return;
    }
    f->Automat = std::move(built.Automat);
    f->Uzo = std::move(built.Uzo);
    f->KnifeSwitch = std::move(built.KnifeSwitch);
    f->Fuze = std::move(built.Fuze);
    f->AutomatUzo = std::move(built.AutomatUzo);
    f->KnifeSwitchAutomat = std::move(built.KnifeSwitchAutomat);
    f->KnifeSwitchFuse = std::move(built.KnifeSwitchFuse);
}

void rereadInFider(ElementRows& rows, TEInFider* f)
{
    const ElementRow* row = rows.Find(f->RowId);
    if (row == nullptr)
        return;
    readFiderLine(f, *row);
    rereadSwitches(f, row->idFiderTable, row->dcComutation);
    rereadCable(rows, f);
    // The object in place takes the row's values: a page may show it.
    const std::optional<InputTransformer> transformer = transformerOfInput(rows, f->RowId);
    if (transformer && f->Transformer) {
        f->Transformer->RowId = transformer->RowId;
        f->Transformer->idTransformerTable = transformer->idTransformerTable;
        f->Transformer->Text = transformer->Text;
    } else {
        f->Transformer = makeTransformer(transformer);
    }
    if (f->Shield != nullptr)
        if (const ElementRow* board = rows.Find(f->Shield->id))
            f->ShieldAlias = board->Alias;
}

// The consumer marker follows the kind of the connected row; one of the
// same kind stays (a building keeps the defaults its addition worked out).
void rereadConsumer(ElementRows& rows, TEOutFider* f, const ElementRow& row)
{
    const ElementRow* connected = rows.Find(row.idConnectionToFider);
    const int type = connected != nullptr ? typeOf(*connected) : NoType;
    const ConsumerKind* kind = connected != nullptr ? consumerKindOf(type) : nullptr;
    const bool sameKind = kind != nullptr && f->Consumer && f->Consumer->ClassName() == kind->Class;
    if (!sameKind && (kind != nullptr || f->Consumer))
        f->Consumer = kind != nullptr ? kind->Make() : nullptr;
    if (type == ElementType::TechnoGroup && f->Consumer)
        static_cast<TETechno*>(f->Consumer.get())->Caption = TechnoLineName(connected->Alias, connected->Name);
}

void rereadOutFider(ElementRows& rows, TEOutFider* f)
{
    const ElementRow* row = rows.Find(f->RowId);
    if (row == nullptr)
        return;
    readFiderLine(f, *row);
    rereadSwitches(f, row->idFiderTable, row->dcComutation);
    rereadCable(rows, f);
    rereadConsumer(rows, f, *row);
}

// An outgoing feeder's feeds, to be linked again from its row (linkShield).
void forgetFeeds(TEOutFider* f)
{
    f->DownShield = nullptr;
    f->DownInFider = nullptr;
}

// The model's switchboards whose rows are gone or no longer a switchboard's.
QList<QPair<int, bool>> shieldsWithoutRows(ElementRows& rows)
{
    QList<QPair<int, bool>> gone;
    for (TEEShield* s : NetworkRoot->Shields) {
        const int type = typeOfRow(rows, s->id);
        if (type != ElementType::Shield && type != ElementType::Kpy)
            gone.append({s->id, !s->KpyInFiders.IsEmpty()});
    }
    return gone;
}

void readWhole()
{
    // A feeder's device too: a choice taken back returns its row alone.
    ElementRows rows = ElementRows::Whole(kBuildColumns);
    for (const auto& [id, isKpy] : shieldsWithoutRows(rows))
        RemoveShieldFromModel(id, isKpy);
    for (TEEShield* s : NetworkRoot->Shields) {
        const ElementRow* board = rows.Find(s->id);
        if (board == nullptr)
            continue;
        readShieldPlacement(s, *board);
        readShieldLine(s, *board);
        s->ParentShield = nullptr;
        for (TEInFider* f : s->InFiders)
            rereadInFider(rows, f);
        for (TEOutFider* f : s->OutFiders) {
            rereadOutFider(rows, f);
            forgetFeeds(f);
        }
    }
    for (TEEShield* s : NetworkRoot->Shields)
        linkShield(rows, s);
    NetworkModelLinksChanged();
}

// --- What an edit of rows asks of the model ---

using Columns = ColumnSet;

// Columns that place the rows in the model: which rows are boards and
// feeders, where a feeder stands and what it feeds, a board's parent and
// the complete switchgear's panels. An edit of one is read whole.
constexpr Columns kStructure{Col::id,           Col::Type,         Col::Parent,       Col::IndexInFider,
                             Col::IndexOutFider, Col::IndexShield,  Col::ParentShield, Col::TypeFider,
                             Col::idConnectionToFider, Col::CountInFider, Col::CountOutFider, Col::MainShield};
// Columns the objects of their own row copy: a board's place, trunk flags,
// line and alias (its inputs' ShieldAlias); a feeder's line, devices and
// cable (its phases count its conductors).
constexpr Columns kOwn{Col::X,           Col::Y,          Col::XConnect,   Col::YConnect,    Col::isMagistral,
                       Col::isMainMagistral, Col::idWireTable, Col::CountCable, Col::Alias,    Col::idFiderTable,
                       Col::dcComutation, Col::CountPhase,  Col::LengthRoute, Col::TableName};
// Columns of a row that a feeder connected to it copies: a technological
// group's names and machine (its line's consumer and conductors), a
// transformer's record (its input's transformer).
constexpr Columns kTechnoForFeeder{Col::Alias, Col::Name, Col::idConsumerTable};
constexpr Columns kTransformerForInput{Col::idTransformerTable};

// What an edit of those columns of a row asks of the model.
enum class EditReach { None, Own, Whole };
EditReach reachOf(Columns changed, const ElementRow* row)
{
    if (!(changed & kStructure).Empty())
        return EditReach::Whole;
    const int type = row != nullptr ? typeOf(*row) : NoType;
    if ((type == ElementType::TechnoGroup && !(changed & kTechnoForFeeder).Empty())
        || (type == ElementType::Transformer && !(changed & kTransformerForInput).Empty()))
        return EditReach::Whole;
    return (changed & kOwn).Empty() ? EditReach::None : EditReach::Own;
}
// The table's field of each column an edit can ask of the model, found as
// the readings find it (by name).
using ColumnFields = std::vector<std::pair<int, ElementColumn>>;
ColumnFields fieldsOfColumns(TDataSet& t)
{
    ColumnFields out;
    (kStructure | kOwn | kTechnoForFeeder | kTransformerForInput).ForEach([&](ElementColumn c) {
        if (const TField* field = t.FindField(QLatin1String(ElementColumnName(c))))
            out.emplace_back(field->Index(), c);
    });
    return out;
}
// The columns of those fields; a field the model reads by no column is none.
Columns columnsOfFields(const ColumnFields& columnFields, const std::vector<int>& fields)
{
    Columns columns;
    for (const auto& [field, column] : columnFields)
        if (std::find(fields.begin(), fields.end(), field) != fields.end())
            columns.Add(column);
    return columns;
}

// The objects of one edited row read again: a board's own copies and its
// inputs' (their ShieldAlias), or every feeder object of the row on its
// board. The feeds are not: no column that links them moved.
void rereadOwn(ElementRows& rows, const ElementRow& row)
{
    const TOwnedList<TEEShield>& shields = NetworkRoot->Shields;
    if (TEEShield* first = FindShield(row.id)) {
        // A repeated id stands as often as it has rows, side by side.
        for (int i = shields.IndexOf(first); i < shields.Count() && shields[i]->id == row.id; ++i) {
            readShieldPlacement(shields[i], row);
            readShieldLine(shields[i], row);
            for (TEInFider* f : shields[i]->InFiders)
                rereadInFider(rows, f);
        }
    }
    TEEShield* board = hasPlace(row) ? FindShield(row.Parent) : nullptr;
    if (board == nullptr)
        return;
    for (TEInFider* f : board->InFiders)
        if (f->RowId == row.id)
            rereadInFider(rows, f);
    for (TEOutFider* f : board->OutFiders)
        if (f->RowId == row.id)
            rereadOutFider(rows, f);
}

// What moved since the model was read last (readSeal) that its objects
// copy: the rows edited, with the columns changed, and the feeder sets
// (ElFider records) written. Not told (nullopt) when the edits cannot be:
// the model, the table or the catalogue is not the one sealed, rows were
// added or removed, a save point returned to, too many rows edited, a
// structure column among the changes, a catalogue write not told record by
// record or of a record read otherwise than by the feeders naming it.
struct Edited {
    int Id;
    Columns Changed;
};
struct Moved {
    std::vector<Edited> Rows;
    QSet<int> Sets;
    bool Empty() const { return Rows.empty() && Sets.isEmpty(); }
};

// Every input and outgoing feeder of the model, each given to `visit`.
template <class Visit>
void forEachFider(Visit visit)
{
    for (TEEShield* s : NetworkRoot->Shields) {
        for (TEInFider* f : s->InFiders)
            visit(f);
        for (TEOutFider* f : s->OutFiders)
            visit(f);
    }
}

// The row of every feeder of the model `reads` tells.
template <class Reads>
void addFeedersThatRead(Reads reads, Moved& moved)
{
    forEachFider([&](const auto* f) {
        if (reads(*f))
            moved.Rows.push_back({f->RowId, Columns{Col::idWireTable}});
    });
}

// Whether a feeder's cable or wire object was made from that record, or
// read that mark.
template <class Fider>
bool cableOfRecord(const Fider& f, const QString& tableName, int idWireTable)
{
    return f.idWireTable == idWireTable && f.TableName == tableName;
}
template <class Fider>
bool cableOfMark(const Fider& f, int wireMark)
{
    return (f.ElWire && f.ElWire->wireMark == wireMark) || (f.PWire && f.PWire->wireMark == wireMark);
}

// The catalogue records written since the seal, as what the model reads
// again: a feeder set's devices on every feeder naming it; a cable
// record's or a mark's lines, each line's row read again as its own
// (whatever the record or mark, a line that reads neither reads nothing
// of it: a record added for a line names it in that line's row, which the
// row's edit reads); a switchgear record (read for the boards' places) is
// not told.
bool addCatalogueWrites(qint64 sealed, Moved& moved)
{
    using Table = TModelCatalog::TTableRead;
    const std::optional<std::vector<TModelCatalog::TRecordWrite>> writes = ModelCatalog().WritesSince(sealed);
    if (!writes)
        return false;
    for (const TModelCatalog::TRecordWrite& w : *writes) {
        switch (w.Table) {
        case Table::Fider:
            moved.Sets.insert(w.Id);
            break;
        case Table::ElWire:
        case Table::PWire: {
            const QString table = w.Table == Table::ElWire ? QStringLiteral("ElWire") : QStringLiteral("PWire");
            addFeedersThatRead([&](const auto& f) { return cableOfRecord(f, table, w.Id); }, moved);
            break;
        }
        case Table::WireMark:
            addFeedersThatRead([&](const auto& f) { return cableOfMark(f, w.Id); }, moved);
            break;
        case Table::Kpy:
            return false;
        }
    }
    return true;
}

std::optional<Moved> movedSinceSeal(const ReadSeal& now)
{
    const ReadSeal& last = readSeal;
    if (last.Root == nullptr || last.Root != now.Root || last.Table != now.Table || last.Catalogue != now.Catalogue)
        return std::nullopt;
    TDataSet* t = ModelBDEClient();
    TField* id = t->FindField(QStringLiteral("id"));
    if (id == nullptr)
        return std::nullopt;
    // Beyond a quarter of the rows, one walk of the table reads them sooner.
    const int most = std::max(16, t->RecordCount() / 4);
    const std::optional<std::vector<TDataSet::TRecordEdit>> edits = t->EditsSince(last.Rows, id->Index(), most);
    if (!edits)
        return std::nullopt;
    Moved moved;
    const ColumnFields columnFields = fieldsOfColumns(*t);
    for (const TDataSet::TRecordEdit& edit : *edits) {
        const Columns changed = columnsOfFields(columnFields, edit.Fields);
        if (changed.Empty())
            continue;
        if (!(changed & kStructure).Empty())
            return std::nullopt;
        bool isInt = false;
        const int rowId = edit.Key.toInt(&isInt);
        if (isInt)
            moved.Rows.push_back({rowId, changed});
    }
    if (last.Generation != now.Generation && !addCatalogueWrites(last.Generation, moved))
        return std::nullopt;
    if (moved.Rows.size() > size_t(most))
        return std::nullopt;
    return moved;
}

// Those rows read into the model when each asks its own objects alone
// (their records asked one by one); false, with nothing read, when one
// asks the whole model.
bool rereadEditedRows(const std::vector<Edited>& edited)
{
    ElementRows rows = ElementRows::OneByOne(kBuildColumns);
    for (const Edited& e : edited)
        if (reachOf(e.Changed, rows.Find(e.Id)) == EditReach::Whole)
            return false;
    for (const Edited& e : edited)
        if (const ElementRow* row = rows.Find(e.Id); row != nullptr && reachOf(e.Changed, row) == EditReach::Own)
            rereadOwn(rows, *row);
    return true;
}

// The devices of every feeder made from one of those sets, from the
// set's record (each record read once for all its feeders).
void rereadSwitchesOfSets(const QSet<int>& sets)
{
    if (sets.isEmpty())
        return;
    TKeptModelCatalogScope keptCatalog;
    forEachFider([&sets](auto* f) {
        if (sets.contains(f->idFiderTable))
            rereadSwitches(f, f->idFiderTable, f->dcComutation);
    });
}
}  // namespace

TModelReread RereadNetworkModel()
{
    if (NetworkRoot == nullptr || !ModelBDEClient() || !table()->Active())
        return TModelReread::Nothing;
    const ReadSeal now = sealNow();
    const std::optional<Moved> moved = movedSinceSeal(now);
    // Nothing the model copies moved since it was read: nothing to read.
    if (moved && moved->Empty()) {
        readSeal = now;
        return TModelReread::Nothing;
    }
    ModelRows::KeepPosition keep;
    TModelReread reread = TModelReread::EditedRows;
    if (moved && rereadEditedRows(moved->Rows)) {
        rereadSwitchesOfSets(moved->Sets);
    } else {
        // Every feeder asks its records: each asked once, kept for the reading.
        TKeptModelCatalogScope keptCatalog;
        readWhole();
        reread = TModelReread::Whole;
    }
    readSeal = now;
    return reread;
}

void RereadModelRow(int rowId)
{
    if (NetworkRoot == nullptr || !ModelBDEClient() || !table()->Active())
        return;
    ModelRows::KeepPosition keep;
    // The rows of one feeder and its board's feeds, each read when asked.
    ElementRows rows = ElementRows::OneByOne(kBuildColumns);
    if (TEEShield* s = FindShield(rowId)) {
        if (const ElementRow* board = rows.Find(rowId)) {
            readShieldPlacement(s, *board);
            readShieldLine(s, *board);
        }
        return;
    }
    TKeptModelCatalogScope keptCatalog;
    TEFider* f = FindFiderInModel(rowId);
    if (auto* in = dynamic_cast<TEInFider*>(f)) {
        rereadInFider(rows, in);
    } else if (auto* out = dynamic_cast<TEOutFider*>(f)) {
        rereadOutFider(rows, out);
        if (out->Shield != nullptr)
            linkShield(rows, out->Shield);
        NetworkModelLinksChanged();
    }
}

