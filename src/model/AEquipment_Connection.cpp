// Connecting a consumer group to its outgoing feeder: the switchboard counts
// the consumer, the feeder row is marked connected to the group, the group
// row takes its place on the scheme and, for sockets and lighting, the SP
// 31-110-2003 parameters of the feeder's input section. Also the catalogue
// readers of the groups and the alignment of neighbouring groups' SP
// parameters after an addition.
#include "model/AEquipment_Groups.h"
#include "model/GroupCategories.h"
#include "model/GroupCatalog.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <functional>

using namespace ModelRows;

namespace {

// What differs between the four kinds of group in a connection.
struct TConnectPlan {
    TConnectPlan(int groupRowId, int shieldId, int idFiderTable, double lengthRoute, int yStep)
        : GroupRowId(groupRowId), ShieldId(shieldId), IdFiderTable(idFiderTable), LengthRoute(lengthRoute), YStep(yStep)
    {
    }
    int GroupRowId = 0;
    int ShieldId = 0;
    int IdFiderTable = 0;
    double LengthRoute = 0.0;
    int YStep = 0;
    // Technological groups need the switchboard object before any write,
    // building loads only after the rows are written.
    enum class ShieldCheck { First, AfterFeeder, Last } Check = ShieldCheck::AfterFeeder;
    // Sockets and lighting: copy the set of the section (0 or 1) into the group.
    std::function<void(const SpGroupParameters&)> CopySet;
    // Kind's fields of the group row and of the feeder row, written inside Edit/Post.
    std::function<void()> WriteGroupRow;
    std::function<void()> WriteFiderRow;
};

struct TConnectResult {
    bool Connected = false;
    int FiderRowId = 0;
    int ParentInFiderIndex = 0;
};

void addOne(const char* name) { field(name)->SetAsInteger(intOf(name) + 1); }

TConnectResult connectGroup(const TConnectPlan& plan)
{
    using Check = TConnectPlan::ShieldCheck;
    TConnectResult result;
    ActivateModelBDEClient();
    TDataSet* t = table();
    if (!locateRow(plan.ShieldId))
        return result;
    TEEShield* shield = nullptr;
    if (plan.Check == Check::First && (shield = FindShield(plan.ShieldId)) == nullptr)
        return result;
    const int shieldY = intOf("Y");
    const bool mainShield = boolOf("MainShield");
    if (!mainShield) {
        t->Edit();
        field("isConsumer")->SetAsBoolean(true);
        addOne("CountConnectConsumer");
        t->Post();
    }
    if (!locate("idFiderTable;Parent", {plan.IdFiderTable, plan.ShieldId}))
        return result;
    t->Edit();
    field("isConnectionFider")->SetAsBoolean(true);
    field("idConnectionToFider")->SetAsInteger(plan.GroupRowId);
    field("idChild")->SetAsInteger(plan.GroupRowId);
    t->Post();
    const int fiderX = intOf("XConnect");
    result.FiderRowId = intOf("id");
    const int indexOutFider = intOf("IndexOutFider");
    result.ParentInFiderIndex = intOf("ParentInFiderIndex");
    if (plan.Check == Check::AfterFeeder && (shield = FindShield(plan.ShieldId)) == nullptr)
        return result;
    // Only the two sections have a set; any other value keeps the group's own values.
    if (shield != nullptr && plan.CopySet && (result.ParentInFiderIndex == 0 || result.ParentInFiderIndex == 1))
        plan.CopySet(shield->GetSpGroupParameters(result.ParentInFiderIndex));
    if (mainShield && locate("Parent;IndexInFider", {plan.ShieldId, result.ParentInFiderIndex})) {
        t->Edit();
        addOne("CountConnectConsumer");
        t->Post();
    }
    if (locateRow(plan.GroupRowId)) {
        t->Edit();
        field("IndexConnectionFider")->SetAsInteger(indexOutFider);
        field("idConnectionToFider")->SetAsInteger(result.FiderRowId);
        field("XConnect")->SetAsInteger(fiderX);
        field("YConnect")->SetAsInteger(shieldY + plan.YStep);
        if (plan.WriteGroupRow)
            plan.WriteGroupRow();
        t->Post();
    }
    if (locateRow(result.FiderRowId)) {
        t->Edit();
        // The feeder row holds the route as typed, as the group row and the
        // model do: the journal rebuilt on open, the calculations reading the
        // row and the bill of materials all take it from here.
        field("LengthRoute")->SetAsFloat(plan.LengthRoute);
        if (plan.WriteFiderRow)
            plan.WriteFiderRow();
        t->Post();
    }
    if (plan.Check == Check::Last && (shield = FindShield(plan.ShieldId)) == nullptr)
        return result;
    // The feeder's copies (its route, its consumer marker) are read from the
    // rows just written, by the build's reader.
    RereadModelRow(result.FiderRowId);
    result.Connected = true;
    return result;
}

void setFloat(const char* name, double value) { field(name)->SetAsFloat(value); }
void setText(const char* name, const QString& value) { field(name)->SetAsString(value); }

// Kc of the row: 1 while the table gives it, else the group's own.
double rowKc(bool useTable, double kc) { return useTable ? 1.0 : kc; }

// The switchboard's connected outgoing feeders: calls back with the feeder's
// section and the id of the row connected to it.
void forConnectedFiders(int shieldId, const std::function<void(int section, int rowId)>& visit)
{
    if (!locateRow(shieldId))
        return;
    const int n = intOf("CountOutFider");
    for (int i = 0; i < n; ++i) {
        if (!locate("Parent;IndexOutFider", {shieldId, i}) || !boolOf("isConnectionFider"))
            continue;
        visit(intOf("ParentInFiderIndex"), intOf("idConnectionToFider"));
    }
}

}  // namespace

// --- Catalogue readers ---

int TERozetka::GetConnectionToPhase() { return ModelCatalog().FiderConnectionToPhase(idFiderTable).value_or(0); }
int TELamp::GetConnectionToPhase() { return ModelCatalog().FiderConnectionToPhase(idFiderTable).value_or(0); }
int TETechno::GetPoleCount() { return GroupCatalog().FiderPoleCount(idFiderTable).value_or(0); }
int TEShieldPower::GetPoleCount() { return GroupCatalog().FiderPoleCount(idFiderTable).value_or(0); }

QString TETechno::GetDisplayName()
{
    const std::optional<TTechnoRatings> r = GroupCatalog().TechnoRecord(idConsumerTable);
    return r ? TechnoItemTitle(r->IdText, r->Name, r->Mark) : QString();
}

double TETechno::GetCosConsumer()
{
    const std::optional<TTechnoRatings> r = GroupCatalog().TechnoRecord(idConsumerTable);
    return r ? r->CosConsumer : 1.0;
}

double TETechno::GetCos()
{
    const std::optional<TTechnoRatings> r = GroupCatalog().TechnoRecord(idConsumerTable);
    return r ? r->Cos : 1.0;
}

double TETechno::GetKu()
{
    const std::optional<TTechnoRatings> r = GroupCatalog().TechnoRecord(idConsumerTable);
    return r ? r->Ku : 1.0;
}

int TETechno::GetTypeEquipment()
{
    const std::optional<TTechnoRatings> r = GroupCatalog().TechnoRecord(idConsumerTable);
    return r ? r->TypeEquipment : -1;
}

// --- Connections ---

bool TERozetka::ConnectToFider(int yStep)
{
    TConnectPlan plan{id, ShieldId, idFiderTable, LengthRoute, yStep};
    plan.CopySet = [this](const SpGroupParameters& p) {
        SpTableName = p.SocketsTable;
        UseSpTable = p.SocketsByTable;
        SpCos = p.SocketsSpCos;
        RtmCos = p.SocketsRtmCos;
        Kc = p.SocketsKc;
        Ku = p.SocketsKu;
    };
    plan.WriteGroupRow = [this] {
        setFloat("SpCos", SpCos);
        setFloat("RtmCos", RtmCos);
        setFloat("Ku", Ku);
        setText("SpTableName", SpTableName);
        setFloat("Kc", rowKc(UseSpTable, Kc));
    };
    plan.WriteFiderRow = [this] {
        field("idConsumerTable")->SetAsInteger(idConsumerTable);
        setFloat("SpCos", SpCos);
        setFloat("RtmCos", RtmCos);
    };
    const TConnectResult r = connectGroup(plan);
    FiderRowId = r.FiderRowId;
    return r.Connected;
}

bool TELamp::ConnectToFider(int yStep)
{
    TConnectPlan plan{id, ShieldId, idFiderTable, LengthRoute, yStep};
    plan.CopySet = [this](const SpGroupParameters& p) {
        SpTableName = p.LightingTable;
        UseSpTable = p.LightingByTable;
        SpCos = p.LightingSpCos;
        RtmCos = p.LightingRtmCos;
        Kc = p.LightingKc;
        Ku = p.LightingKu;
    };
    plan.WriteGroupRow = [this] {
        setFloat("SpCos", SpCos);
        setFloat("RtmCos", RtmCos);
        setFloat("CosMain", CosMain);
        setFloat("Ku", Ku);
        setText("SpTableName", SpTableName);
        setText("SpName", GroupCategories::LightingCaption(SpTableName));
        setFloat("Kc", rowKc(UseSpTable, Kc));
    };
    plan.WriteFiderRow = [this] { field("idConsumerTable")->SetAsInteger(idConsumerTable); };
    const TConnectResult r = connectGroup(plan);
    FiderRowId = r.FiderRowId;
    if (r.FiderRowId != 0)
        ParentInFiderIndex = r.ParentInFiderIndex;
    return r.Connected;
}

bool TETechno::ConnectToFider(int yStep)
{
    TConnectPlan plan{id, ShieldId, idFiderTable, LengthRoute, yStep};
    plan.Check = TConnectPlan::ShieldCheck::First;
    plan.WriteFiderRow = [this] { field("idConsumerTable")->SetAsInteger(idConsumerTable); };
    const TConnectResult r = connectGroup(plan);
    FiderRowId = r.FiderRowId;
    return r.Connected;
}

bool TEShieldPower::ConnectToFider(int yStep)
{
    TConnectPlan plan{id, ShieldId, idFiderTable, LengthRoute, yStep};
    plan.Check = TConnectPlan::ShieldCheck::Last;
    plan.WriteGroupRow = [this] { setText("Alias", Name); };
    const TConnectResult r = connectGroup(plan);
    FiderRowId = r.FiderRowId;
    return r.Connected;
}

// --- Propagation of SP parameters ---

void TELamp::PropagateSpParameters()
{
    ActivateModelBDEClient();
    TDataSet* t = table();
    forConnectedFiders(ShieldId, [&](int section, int rowId) {
        // A section without its input row on the switchboard has no set.
        if (!locate("Parent;IndexInFider", {ShieldId, section}))
            return;
        if (!locateRow(rowId) || intOf("Type") != 5 || ParentInFiderIndex != section)
            return;
        t->Edit();
        setText("SpTableName", SpTableName);
        setFloat("Kc", Kc);
        setFloat("SpCos", SpCos);
        t->Post();
    });
}

void TETechno::PropagateSpParameters()
{
    ActivateModelBDEClient();
    TDataSet* t = table();
    const QString displayName = GetDisplayName();
    const double cos = GetCos();
    forConnectedFiders(ShieldId, [&](int, int rowId) {
        if (!locateRow(rowId) || intOf("Type") != 4 || textOf("SpTableName") != SpTableName
            || floatOf("SpCos") != cos || textOf("Name") != displayName)
            return;
        t->Edit();
        setText("SpTableName", SpTableName);
        setFloat("Kc", Kc);
        setFloat("SpCos", cos);
        t->Post();
    });
}
