#include "model/NetworkModel.h"

#include "data/ProjectDatasets.h"
#include "model/AEquipment_Groups.h"
#include "model/GroupCatalog.h"
#include "model/LineConductors.h"
#include "model/KeptFaultSums.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"

#include <QPair>
#include <QSet>

#include <limits>

namespace {
// The element table's one reader (model/ModelRows.h).
using ModelRows::boolOf;
using ModelRows::floatOf;
using ModelRows::intOf;
using ModelRows::locateRow;
using ModelRows::table;
using ModelRows::textOf;

// A row without a Type is of no kind: a null must not read as 0, the complete
// switchgear, so such a row is never taken for a switchboard.
constexpr int NoType = std::numeric_limits<int>::min();

// The Type of the current row, NoType when it has none.
int typeField()
{
    TField* type = table()->FieldByName(QStringLiteral("Type"));
    return type->IsNull() ? NoType : type->AsInteger();
}

// The Type of a row; found is false for a missing row.
int rowType(int rowId, bool* found)
{
    *found = locateRow(rowId);
    return *found ? typeField() : NoType;
}

bool isKpyShieldRow(int rowId)
{
    bool found = false;
    const int type = rowType(rowId, &found);
    return found && type == ElementType::Kpy;
}

// The rows at positions 0 .. count-1 under an index whose leading fields are
// keyed by `prefix` and whose last field is the position, as (position, row
// id) pairs in ascending position: for each position the row that FindKey
// on (prefix, position) would find. One walk over the keyed rows, so a
// damaged count cannot make the build search positions that no row has.
QList<QPair<int, int>> rowsAtPositions(const QString& index, const QVariantList& prefix, int count)
{
    QList<QPair<int, int>> rows;
    if (count <= 0)
        return rows;
    TDataSet* t = table();
    t->SetIndexFieldNames(index);
    const QStringList fields = index.split(';');
    if (prefix.isEmpty())
        t->First();
    else if (!t->FindKey(prefix))
        return rows;
    TField* position = t->FieldByName(fields.last());
    TField* idField = t->FieldByName(QStringLiteral("id"));
    QList<TField*> keyFields;
    for (int i = 0; i < prefix.size(); ++i)
        keyFields.append(t->FieldByName(fields[i]));
    for (; !t->Eof(); t->Next()) {
        bool sameKey = true;
        for (int i = 0; i < keyFields.size() && sameKey; ++i)
            sameKey = !keyFields[i]->IsNull() && keyFields[i]->AsInteger() == prefix[i].toLongLong();
        if (!sameKey)
            break;
        if (position->IsNull())
            continue;
        const int p = position->AsInteger();
        if (p < 0 || (!rows.isEmpty() && rows.last().first == p))
            continue;
        if (p >= count)
            break;
        rows.append({p, idField->AsInteger()});
    }
    return rows;
}

// The device of a feeder by the row's dcComutation (one algorithm for both
// feeder classes): 0 breaker, 1 RCD, 2 knife switch, 3 fuse, 4 breaker with
// RCD, 5 knife switch with breaker, 6 knife switch with fuse, 7 none.
template <class Fider>
void loadSwitches(Fider* f)
{
    if (f == nullptr || !locateRow(f->RowId))
        return;
    const int idFiderTable = intOf("idFiderTable");
    const int kind = intOf("dcComutation");
    const std::optional<TFiderSwitchIds> ids = ModelCatalog().FiderSwitches(idFiderTable);
    if (!ids)
        return;
    auto automat = [&] { auto d = std::make_unique<TEAutomat>(); d->SafeAutomat = ids->SafeAutomat; return d; };
    auto uzo = [&] { auto d = std::make_unique<TEUzo>(); d->Uzo = ids->Uzo; return d; };
    auto knife = [&] { auto d = std::make_unique<TEKnifeSwitch>(); d->KnifeSwitch = ids->KnifeSwitch; return d; };
    auto fuze = [&] { auto d = std::make_unique<TEFuze>(); d->SafeFuse = ids->SafeFuse; return d; };
    switch (kind) {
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

// A cable or wire filled from its catalogue record and its mark.
template <class Wire>
std::unique_ptr<Wire> makeWire(const QString& tableName, int idWireTable, int fiderRowId)
{
    auto w = std::make_unique<Wire>();
    w->idWireTable = idWireTable;
    w->FiderRowId = fiderRowId;
    const std::optional<TWireCatalogRecord> record = ModelCatalog().WireRecord(tableName, idWireTable);
    if (!record)
        return w;
    w->AmountVeins = record->AmountVeins;
    const std::optional<TWireMarkRecord> mark = ModelCatalog().WireMark(record->wireMark);
    w->ConductorCount = LineNeeds::RecordCores(tableName, record->AmountVeins, record->AmountVeinsPEN)
                            .ConductorCount([fiderRowId] { return LineNeeds::RowConductors(fiderRowId); },
                                            record->SectionVein, mark && mark->Copper);
    w->PossibleLongCurrent = record->PossibleLongCurrent;
    w->Name = record->Name;
    w->CountAndSection = record->CountAndSection;
    if (mark) {
        w->Voltage = mark->Voltage;
        w->markName = mark->markName;
    }
    return w;
}

template <class Fider>
void loadCable(Fider* f)
{
    if (f == nullptr || f->idWireTable == 0)
        return;
    const QString& name = f->TableName;  // compared exactly, case included
    if (name == QLatin1String("ElWire")) {
        f->ElWire = makeWire<TELWire>(name, f->idWireTable, f->RowId);
    } else if (name == QLatin1String("PWire")) {
        f->PWire = makeWire<TEPWire>(name, f->idWireTable, f->RowId);
    } else if (name == QLatin1String("EBusWire")) {
        f->EBusWire = std::make_unique<TEEBusWire>();
        f->EBusWire->idWireTable = f->idWireTable;
    } else if (name == QLatin1String("EBus")) {
        f->EBus = std::make_unique<TEBus>();
        f->EBus->idWireTable = f->idWireTable;
        // Its bars, as the bill counted them, so that a walk replacing it
        // takes them off again.
        f->EBus->ConductorCount = LineNeeds::BusbarBars(LineNeeds::RowConductors(f->RowId).Phases);
    }
}

// The consumer-group marker of a connected row's Type, or none.
std::unique_ptr<TLEquipment> consumerOfType(int type)
{
    switch (type) {
    case ElementType::LightingGroup:
        return std::make_unique<TELamp>();
    case ElementType::SocketGroup:
        return std::make_unique<TERozetka>();
    case ElementType::TechnoGroup:
        return std::make_unique<TETechno>();
    case ElementType::PowerShield:
        return std::make_unique<TEShieldPower>();
    default:
        return nullptr;
    }
}

// The transformer an input row is connected to, or none.
std::unique_ptr<TETransformer> transformerOfInput(int rowId)
{
    if (!locateRow(rowId))
        return nullptr;
    const int connectedId = intOf("idConnectionToFider");
    const int indexInFider = intOf("IndexInFider");
    if (!locateRow(connectedId) || typeField() != ElementType::Transformer)
        return nullptr;
    auto transformer = std::make_unique<TETransformer>();
    transformer->RowId = connectedId;
    transformer->Text = TETransformer::TextForInput(indexInFider);
    transformer->idTransformerTable = intOf("idTransformerTable");
    return transformer;
}

// A switchboard's copies of the line that feeds it (BoardCableCopies): the
// cable id and the count of parallel cables, which a trunk's runs are
// divided by. A count the row leaves empty or at 0 reads 1, one cable.
void readShieldLine(TEEShield* s)
{
    s->idWireTable = intOf("idWireTable");
    s->CountCable = std::max(1, intOf("CountCable"));
}

// What a feeder's line reads from its current row.
template <class Fider>
void readFiderLine(Fider* f)
{
    f->CountCable = intOf("CountCable");
    f->LengthRoute = floatOf("LengthRoute");
    f->XConnect = intOf("XConnect");
    f->YConnect = intOf("YConnect");
    f->idWireTable = intOf("idWireTable");
    f->TableName = textOf("TableName");
}

// Steps of one switchboard shared by the build and AddShieldToModel.
void loadShieldContent(TEEShield* s, int& counter)
{
    LoadInFiders(s, counter);
    for (TEInFider* f : s->InFiders)
        f->ShieldId = s->id;

    // The panels of the complete switchgear are loaded once; a second Type 0
    // row (which the program never writes) would otherwise load them twice.
    if (isKpyShieldRow(s->id)) {
        LoadKpyInFiders(s);
        if (NetworkRoot->KpyShields.IsEmpty()) {
            LoadKpySubShields();
            for (TEEShield* k : NetworkRoot->KpyShields) {
                LoadKpyInFiders(k);
                for (TEInFiderShieldKpy* f : k->KpyInFiders)
                    f->ShieldId = k->id;
                LoadKpyOutFiders(k, counter);
                for (TEOutFiderShieldKpy* f : k->KpyOutFiders)
                    f->ShieldId = k->id;
            }
        }
    }

    LoadOutFiders(s, counter);
    for (TEOutFider* f : s->OutFiders) {
        f->ShieldId = s->id;
        f->Shield = s;
    }
}

// Second pass: the parent switchboard and the switchboards the outgoing feeders feed.
void linkShield(TEEShield* s)
{
    if (!locateRow(s->id))
        return;
    s->ParentShield = FindShield(intOf("ParentShield"));
    for (TEOutFider* f : s->OutFiders) {
        if (!locateRow(f->RowId))
            continue;
        const int connectedId = intOf("idConnectionToFider");
        if (!locateRow(connectedId))
            continue;
        const int type = typeField();
        int target;
        if (type == ElementType::Fider)
            target = intOf("Parent");
        else if (type == ElementType::Shield)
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

void BuildNetworkModel()
{
    // A model left from before would otherwise be lost with everything it owns.
    if (NetworkRoot != nullptr)
        ClearNetworkModel();
    KeptFaultSums::Clear();
    NetworkRoot = new TEShields;
    // SP unless the Equipment object has its switch off.
    const std::optional<TCalcMethodSwitches> method = ModelHost().CalcMethod();
    NetworkRoot->CalcMethod = (!method || method->Sp) ? 1 : 0;
    // Every feeder asks its device and line records again; one search each.
    TKeptModelCatalogScope keptCatalog;
    int counter = 0;
    LoadShields();
    for (TEEShield* s : NetworkRoot->Shields)
        loadShieldContent(s, counter);
    for (TEEShield* s : NetworkRoot->Shields)
        linkShield(s);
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
    NetworkRoot = nullptr;
    TNetworkModelPtr built;
    try {
        BuildNetworkModel();
    } catch (...) {
        built.reset(NetworkRoot);
        NetworkRoot = inPlace;
        throw;
    }
    built.reset(NetworkRoot);
    NetworkRoot = inPlace;
    return built;
}

void AddShieldToModel(int rowId)
{
    // Only a switchboard row not yet in the model: a second object for one
    // row would shift the project file's switchboard blocks.
    if (NetworkRoot == nullptr || FindShield(rowId) != nullptr)
        return;
    bool found = false;
    const int type = rowType(rowId, &found);
    if (!found || (type != ElementType::Shield && type != ElementType::Kpy))
        return;
    TEEShield* s = LoadShield(rowId);
    if (s == nullptr)
        return;
    int counter = 0;
    loadShieldContent(s, counter);
}

void LoadShields()
{
    ActivateModelBDEClient();
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("id"));
    QList<int> ids;
    TField* type = t->FieldByName(QStringLiteral("Type"));
    TField* id = t->FieldByName(QStringLiteral("id"));
    for (t->First(); !t->Eof(); t->Next()) {
        if (type->IsNull())
            continue;
        const int kind = type->AsInteger();
        if (kind == ElementType::Shield || kind == ElementType::Kpy)
            ids.append(id->AsInteger());
    }
    for (int rowId : ids)
        LoadShield(rowId);
}

TEEShield* LoadShield(int rowId)
{
    if (NetworkRoot == nullptr || !locateRow(rowId))
        return nullptr;
    auto s = std::make_unique<TEEShield>();
    s->id = rowId;
    s->NodeKind = 1;
    s->IsKpySubShield = false;
    ReadShieldPlacement(s.get());
    readShieldLine(s.get());
    return NetworkRoot->Shields.Add(std::move(s));
}

void ReadShieldPlacement(TEEShield* shield)
{
    shield->X = intOf("X");
    shield->Y = intOf("Y");
    shield->XConnect = intOf("XConnect");
    shield->YConnect = intOf("YConnect");
    shield->isMagistral = boolOf("isMagistral");
    shield->isMainMagistral = boolOf("isMainMagistral");
}

void LoadInFiders(TEEShield* shield, int& counter)
{
    if (shield == nullptr || !locateRow(shield->id))
        return;
    const int count = intOf("CountInFider");
    const auto rows = rowsAtPositions(QStringLiteral("Parent;IndexInFider"), {shield->id}, count);
    for (const auto& row : rows)
        LoadInFider(shield, row.second, counter);
}

void LoadInFider(TEEShield* shield, int rowId, int& counter)
{
    auto f = std::make_unique<TEInFider>();
    f->RowId = rowId;
    f->Shield = shield;
    if (shield != nullptr && locateRow(shield->id))
        f->ShieldAlias = textOf("Alias");

    if (locateRow(rowId)) {
        LoadInFiderSwitches(f.get());
        locateRow(rowId);
        readFiderLine(f.get());
        loadCable(f.get());
    }
    f->Number = ++counter;

    f->Transformer = transformerOfInput(rowId);
    if (shield != nullptr)
        shield->InFiders.Add(std::move(f));
}

void LoadInFiderSwitches(TEInFider* fider) { loadSwitches(fider); }
void LoadOutFiderSwitches(TEOutFider* fider) { loadSwitches(fider); }
void LoadFiderCable(TEInFider* fider) { loadCable(fider); }
void LoadFiderCable(TEOutFider* fider) { loadCable(fider); }

void LoadKpySubShields()
{
    if (NetworkRoot == nullptr)
        return;
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("MainShield"));
    if (!t->FindKey({true}) || typeField() != ElementType::Kpy)
        return;
    const int count = ModelCatalog().KpyShieldCount(intOf("idShieldTable"));
    const auto panels = rowsAtPositions(QStringLiteral("IndexShield"), {}, count);
    for (const auto& panel : panels) {
        // A panel counts only when it has an outgoing feeder row.
        t->SetIndexFieldNames(QStringLiteral("ParentShield;TypeFider"));
        if (t->FindKey({panel.second, FiderPurpose::Outgoing}))
            AddKpySubShield(panel.second);
    }
}

TEEShield* AddKpySubShield(int rowId)
{
    if (NetworkRoot == nullptr)
        return nullptr;
    auto k = std::make_unique<TEEShield>();
    k->id = rowId;
    k->IsKpySubShield = true;
    k->NodeKind = 1;
    return NetworkRoot->KpyShields.Add(std::move(k));
}

bool LoadKpyInFiders(TEEShield* owner)
{
    if (owner == nullptr)
        return false;
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("ParentShield;TypeFider"));
    if (!t->FindKey({owner->id, FiderPurpose::Input}))
        return false;
    AddKpyInFider(owner, intOf("id"));
    return true;
}

void AddKpyInFider(TEEShield* owner, int rowId)
{
    auto f = std::make_unique<TEInFiderShieldKpy>();
    f->RowId = rowId;
    owner->KpyInFiders.Add(std::move(f));
}

bool LoadKpyOutFiders(TEEShield* owner, int& counter)
{
    if (owner == nullptr)
        return false;
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("id"));
    TField* parent = t->FieldByName(QStringLiteral("ParentShield"));
    TField* typeFider = t->FieldByName(QStringLiteral("TypeFider"));
    TField* id = t->FieldByName(QStringLiteral("id"));
    bool found = false;
    for (t->First(); !t->Eof(); t->Next()) {
        if (parent->IsNull() || typeFider->IsNull())
            continue;
        if (parent->AsInteger() == owner->id && typeFider->AsInteger() == FiderPurpose::Outgoing) {
            AddKpyOutFider(owner, id->AsInteger(), counter);
            found = true;
        }
    }
    return found;
}

void AddKpyOutFider(TEEShield* owner, int rowId, int& counter)
{
    auto f = std::make_unique<TEOutFiderShieldKpy>();
    f->RowId = rowId;
    f->Number = ++counter;
    owner->KpyOutFiders.Add(std::move(f));
}

void LoadOutFiders(TEEShield* shield, int& counter)
{
    if (shield == nullptr || !locateRow(shield->id))
        return;
    const int count = intOf("CountOutFider");
    const auto rows = rowsAtPositions(QStringLiteral("Parent;IndexOutFider"), {shield->id}, count);
    for (const auto& row : rows)
        LoadOutFider(shield, row.second, row.first, counter);
}

void LoadOutFider(TEEShield* shield, int rowId, int index, int& counter)
{
    if (shield == nullptr || !locateRow(rowId))
        return;
    auto owned = std::make_unique<TEOutFider>();
    TEOutFider* f = owned.get();
    f->RowId = rowId;
    f->Shield = shield;
    f->IndexOutFider = index;
    LoadOutFiderSwitches(f);
    locateRow(rowId);
    readFiderLine(f);
    loadCable(f);
    f->Number = ++counter;
    shield->OutFiders.Add(std::move(owned));

    locateRow(rowId);
    const int connectedId = intOf("idConnectionToFider");
    bool found = false;
    const int type = rowType(connectedId, &found);
    if (!found)
        return;
    f->Consumer = consumerOfType(type);
    // A technological group's line keeps the name it was given (the
    // journal's end when its cable is chosen again).
    if (type == ElementType::TechnoGroup)
        static_cast<TETechno*>(f->Consumer.get())->Caption = TechnoLineName(textOf("Alias"), textOf("Name"));
    if (type == ElementType::LightingGroup) {
        // The feeder takes the lighting group's cos for both methods.
        const double cosMain = floatOf("CosMain");
        if (locateRow(rowId)) {
            TDataSet* t = table();
            t->Edit();
            t->FieldByName(QStringLiteral("SpCos"))->SetAsFloat(cosMain);
            t->FieldByName(QStringLiteral("RtmCos"))->SetAsFloat(cosMain);
            t->Post();
        }
    }
}

// --- The model follows its rows ---

namespace {

// The build's cable object of a kind and the one in place agree on
// everything the build writes into it: a cable's and a wire's record texts
// and ratings alike.
template <class CableOrWire>
bool sameWire(const CableOrWire* a, const CableOrWire* b)
{
    return a->idWireTable == b->idWireTable && a->FiderRowId == b->FiderRowId && a->AmountVeins == b->AmountVeins
           && a->ConductorCount == b->ConductorCount && a->PossibleLongCurrent == b->PossibleLongCurrent
           && a->Name == b->Name && a->CountAndSection == b->CountAndSection && a->Voltage == b->Voltage
           && a->markName == b->markName;
}
bool sameWire(const TEEBusWire* a, const TEEBusWire* b) { return a->idWireTable == b->idWireTable; }
bool sameWire(const TEBus* a, const TEBus* b)
{
    return a->idWireTable == b->idWireTable && a->ConductorCount == b->ConductorCount;
}

template <class Wire>
bool sameSlot(const std::unique_ptr<Wire>& present, const std::unique_ptr<Wire>& built)
{
    if (!present || !built)
        return !present && !built;
    return sameWire(present.get(), built.get());
}

// The four cable slots of a feeder as the build fills them (loadCable),
// without a feeder object around them.
struct TCableSlots {
    int RowId = 0;
    int idWireTable = 0;
    QString TableName;
    std::unique_ptr<TELWire> ElWire;
    std::unique_ptr<TEPWire> PWire;
    std::unique_ptr<TEEBusWire> EBusWire;
    std::unique_ptr<TEBus> EBus;
};

// The feeder's cable slots as the build fills them from its row now; the
// objects in place are kept where they agree (a window may hold one), else
// the build's take their place.
template <class Fider>
void rereadCable(Fider* f)
{
    TCableSlots built;
    built.RowId = f->RowId;
    built.idWireTable = f->idWireTable;
    built.TableName = f->TableName;
    loadCable(&built);
    if (sameSlot(f->ElWire, built.ElWire) && sameSlot(f->PWire, built.PWire)
        && sameSlot(f->EBusWire, built.EBusWire) && sameSlot(f->EBus, built.EBus))
        return;
    f->ElWire = std::move(built.ElWire);
    f->PWire = std::move(built.PWire);
    f->EBusWire = std::move(built.EBusWire);
    f->EBus = std::move(built.EBus);
}

void rereadInFider(TEInFider* f)
{
    if (!locateRow(f->RowId))
        return;
    readFiderLine(f);
    rereadCable(f);
    // The object in place takes the row's values: a page may show it.
    std::unique_ptr<TETransformer> transformer = transformerOfInput(f->RowId);
    if (transformer && f->Transformer) {
        f->Transformer->RowId = transformer->RowId;
        f->Transformer->idTransformerTable = transformer->idTransformerTable;
        f->Transformer->Text = transformer->Text;
    } else {
        f->Transformer = std::move(transformer);
    }
    if (f->Shield != nullptr && locateRow(f->Shield->id))
        f->ShieldAlias = textOf("Alias");
}

// The consumer marker follows the kind of the connected row; one of the
// same kind stays (a building keeps the defaults its addition worked out).
void rereadConsumer(TEOutFider* f)
{
    if (!locateRow(f->RowId))
        return;
    bool found = false;
    const int type = rowType(intOf("idConnectionToFider"), &found);
    std::unique_ptr<TLEquipment> built = found ? consumerOfType(type) : nullptr;
    const bool sameKind = built && f->Consumer && built->ClassName() == f->Consumer->ClassName();
    if (!sameKind && (built || f->Consumer))
        f->Consumer = std::move(built);
    if (type == ElementType::TechnoGroup && f->Consumer)
        static_cast<TETechno*>(f->Consumer.get())->Caption = TechnoLineName(textOf("Alias"), textOf("Name"));
}

void rereadOutFider(TEOutFider* f)
{
    if (!locateRow(f->RowId))
        return;
    readFiderLine(f);
    rereadCable(f);
    rereadConsumer(f);
    f->DownShield = nullptr;
    f->DownInFider = nullptr;
}

// The model's switchboards whose rows are gone or no longer a switchboard's.
QList<QPair<int, bool>> shieldsWithoutRows()
{
    QList<QPair<int, bool>> gone;
    for (TEEShield* s : NetworkRoot->Shields) {
        bool found = false;
        const int type = rowType(s->id, &found);
        if (!found || (type != ElementType::Shield && type != ElementType::Kpy))
            gone.append({s->id, !s->KpyInFiders.IsEmpty()});
    }
    return gone;
}

}  // namespace

void RereadNetworkModel()
{
    if (NetworkRoot == nullptr || !ModelBDEClient() || !table()->Active())
        return;
    ModelRows::KeepPosition keep;
    TKeptModelCatalogScope keptCatalog;
    for (const auto& [id, isKpy] : shieldsWithoutRows())
        RemoveShieldFromModel(id, isKpy);
    for (TEEShield* s : NetworkRoot->Shields) {
        if (!locateRow(s->id))
            continue;
        ReadShieldPlacement(s);
        readShieldLine(s);
        s->ParentShield = nullptr;
        for (TEInFider* f : s->InFiders)
            rereadInFider(f);
        for (TEOutFider* f : s->OutFiders)
            rereadOutFider(f);
    }
    for (TEEShield* s : NetworkRoot->Shields)
        linkShield(s);
    NetworkModelLinksChanged();
}

void RereadModelRow(int rowId)
{
    if (NetworkRoot == nullptr || !ModelBDEClient() || !table()->Active())
        return;
    ModelRows::KeepPosition keep;
    if (TEEShield* s = FindShield(rowId)) {
        if (locateRow(rowId)) {
            ReadShieldPlacement(s);
            readShieldLine(s);
        }
        return;
    }
    TKeptModelCatalogScope keptCatalog;
    TEFider* f = FindFiderInModel(rowId);
    if (auto* in = dynamic_cast<TEInFider*>(f)) {
        rereadInFider(in);
    } else if (auto* out = dynamic_cast<TEOutFider*>(f)) {
        rereadOutFider(out);
        if (out->Shield != nullptr)
            linkShield(out->Shield);
        NetworkModelLinksChanged();
    }
}
