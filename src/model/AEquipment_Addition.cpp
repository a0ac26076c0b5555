// Adding a consumer group to the project: its row in BDEClient, the
// connection to its feeder, its loads, its cable when the project settings
// choose cables automatically, the SP parameters of its neighbours and its
// bill-of-materials item. An addition is all or nothing: when a step is
// refused or fails, the element table, the bill of materials, the cable
// journal, the project base and the model are left as they were before it.
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Groups.h"
#include "model/GroupCategories.h"
#include "model/GroupCatalog.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Table.h"
#include "model/LoadFormulas.h"

#include <cmath>
#include <functional>
#include <optional>

using namespace ModelRows;

namespace {

const QString kRefusalCaption = QStringLiteral("Добавление потребителя");

// Save points of every dataset an addition writes and a project-base
// transaction; Rollback puts them all back and the model reads its copies
// again from the rows as they were (the feeder's route, cable and consumer
// marker, the boards a chosen cable reached), Commit keeps the changes.
class TAdditionScope {
public:
    TAdditionScope()
    {
        note(dynamic_cast<TClientDataSet*>(ModelBDEClient()));
        if (BaseData != nullptr) {
            note(BaseData->SpecificationClient);
            note(BaseData->CableJournalClient);
        }
        if (ApplicationData != nullptr && ApplicationData->Database1 != nullptr
            && ApplicationData->Database1->Connected())
            transaction_.emplace(ApplicationData->Database1);
    }
    ~TAdditionScope()
    {
        if (!committed_)
            Rollback();
    }
    void Commit()
    {
        if (transaction_)
            transaction_->Commit();
        committed_ = true;
    }
    void Rollback()
    {
        for (const auto& [set, marker] : marks_)
            set->SetSavePoint(marker);
        marks_.clear();
        // A dataset the addition opened is closed again: closed it held nothing.
        for (TClientDataSet* set : closed_)
            if (set->Active())
                set->Close();
        closed_.clear();
        transaction_.reset();
        RereadNetworkModel();
        committed_ = true;
    }

private:
    void note(TClientDataSet* set)
    {
        if (set == nullptr)
            return;
        if (set->Active())
            marks_.append({set, set->SavePoint()});
        else
            closed_.append(set);
    }
    QList<QPair<TClientDataSet*, int>> marks_;
    QList<TClientDataSet*> closed_;
    std::optional<TTransaction> transaction_;
    bool committed_ = false;
};

void refuse(const QString& text) { Messages::MessageBox(text, kRefusalCaption, Messages::mbOK, Messages::mtError); }

// Runs the steps of an addition inside one scope: the group's row, its
// connection (step 100), then `rest`. An error of a later step is shown with
// its reason. Either way nothing of the addition remains, and the wizard
// stays open on the feeder for another try.
template <class Group>
bool runAddition(Group& g, const std::function<void()>& rest)
{
    ActivateModelBDEClient();
    TAdditionScope scope;
    try {
        g.AppendProjectRow();
        if (!g.ConnectToFider(100)) {
            scope.Rollback();
            return false;
        }
        rest();
    } catch (const std::exception& e) {
        scope.Rollback();
        refuse(QStringLiteral("Потребитель не добавлен.\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    scope.Commit();
    return true;
}

// Sockets and lighting: at least one item on each phase the feeder carries.
template <class Group>
void seedPhases(Group& g)
{
    const int poles = g.GetPoleCount();
    if (poles == 3) {
        for (int* n : {&g.CountLampA, &g.CountLampB, &g.CountLampC})
            if (*n == 0)
                *n = 1;
    } else if (poles == 1) {
        const int code = g.GetConnectionToPhase();
        if (code == 1 && g.CountLampA == 0)
            g.CountLampA = 1;
        else if (code == 2 && g.CountLampB == 0)
            g.CountLampB = 1;
        else if (code == 3 && g.CountLampC == 0)
            g.CountLampC = 1;
    }
}

// The common head of a new group row; the caller writes its own fields and posts.
void appendRowHead(const QString& alias, const QString& tableName, int shieldId, int type, double lengthRoute)
{
    TDataSet* t = table();
    t->Append();
    field("Alias")->SetAsString(alias);
    field("TableName")->SetAsString(tableName);
    field("Parent")->SetAsInteger(shieldId);
    field("Type")->SetAsInteger(type);
    field("IndexConnectionFider")->SetAsInteger(-1);
    field("isConnectionFider")->SetAsBoolean(false);
    field("idChild")->SetAsInteger(0);
    field("idConnectionToFider")->SetAsInteger(0);
    field("LengthRoute")->SetAsFloat(lengthRoute);
}

int postRow()
{
    table()->Post();
    return intOf("id");
}

template <class Group>
int appendCountedRow(Group& g, const QString& tableName, int type)
{
    seedPhases(g);
    if (g.LengthRoute == 0.0)
        g.LengthRoute = 1.0;
    appendRowHead(g.Caption, tableName, g.ShieldId, type, g.LengthRoute);
    field("Name")->SetAsString(g.Name);
    field("idConsumerTable")->SetAsInteger(g.idConsumerTable);
    field("CountLampA")->SetAsInteger(g.CountLampA);
    field("CountLampB")->SetAsInteger(g.CountLampB);
    field("CountLampC")->SetAsInteger(g.CountLampC);
    g.id = postRow();
    return g.id;
}

// The group's type counted in the bill of materials; the group's row stays
// current, as the count of luminaires and sockets is read from it.
void addItem(int groupRowId, TTable* catalogue, int idConsumerTable, int kind)
{
    if (!ModelHost().KeepsSpecification() || catalogue == nullptr || !locateRow(groupRowId))
        return;
    catalogue->OpenIfClosed();
    catalogue->SetIndexFieldNames(QStringLiteral("id"));
    if (!catalogue->FindKey({idConsumerTable}))
        return;
    ModelHost().AddToSpecification(catalogue, catalogue->FieldByName(QStringLiteral("Name"))->AsString(), kind);
}

TTable* projectTable(TTable* TApplicationData::*member)
{
    return ApplicationData != nullptr ? ApplicationData->*member : nullptr;
}

// A cos, efficiency or voltage of 0 gives no load: such an item is refused
// before anything is written, with the item named.
bool refuseZero(double value, const QString& what)
{
    if (value > 0.0)
        return false;
    refuse(QStringLiteral("Потребитель не добавлен: %1 равен 0.").arg(what));
    return true;
}

// Sockets and lighting: loads, cable, then `afterCable`, then the item.
template <class Group>
bool addCountedGroup(Group& g, const QString& kind, const std::function<void()>& afterCable)
{
    ModelHost().AdditionStarting();
    if (refuseZero(g.CosMain, QStringLiteral("cos φ %1 «%2»").arg(kind, g.Caption)))
        return false;
    return runAddition(g, [&g, &afterCable] {
        g.CalcLoads();
        ModelHost().ChooseGroupCable(g.ShieldId, g.FiderRowId);
        afterCable();
        g.AddItemToSpecification();
    });
}

}  // namespace

// --- Sockets ---

int TERozetka::AppendProjectRow()
{
    return appendCountedRow(*this, QLatin1String(ElementType::ConsumerTable(ElementType::SocketGroup)),
                            ElementType::SocketGroup);
}

void TERozetka::AddItemToSpecification()
{
    addItem(id, projectTable(&TApplicationData::ElWallPlugTable), idConsumerTable, 7);
}

bool TERozetka::AddToProject() { return addCountedGroup(*this, QStringLiteral("группы розеток"), [] {}); }

// --- Lighting ---

int TELamp::AppendProjectRow()
{
    return appendCountedRow(*this, QLatin1String(ElementType::ConsumerTable(ElementType::LightingGroup)),
                            ElementType::LightingGroup);
}

void TELamp::AddItemToSpecification()
{
    addItem(id, projectTable(&TApplicationData::ElLampsTable), idConsumerTable, 5);
}

bool TELamp::AddToProject()
{
    return addCountedGroup(*this, QStringLiteral("группы освещения"), [this] { PropagateSpParameters(); });
}

// --- Technological equipment ---

int TETechno::AppendProjectRow()
{
    if (LengthRoute == 0.0)
        LengthRoute = 1.0;
    const double cos = GetCos();
    appendRowHead(Caption, QLatin1String(ElementType::ConsumerTable(ElementType::TechnoGroup)), ShieldId,
                  ElementType::TechnoGroup, LengthRoute);
    field("Name")->SetAsString(GetDisplayName());
    field("idConsumerTable")->SetAsInteger(idConsumerTable);
    field("SpCos")->SetAsFloat(cos);
    field("RtmCos")->SetAsFloat(cos);
    field("CosMain")->SetAsFloat(GetCosConsumer());
    field("Ku")->SetAsFloat(GetKu());
    field("SpTableName")->SetAsString(SpTableName);
    field("SpName")->SetAsString(GroupCategories::PowerCaption(SpTableName));
    field("Kc")->SetAsFloat(UseSpTable ? 1.0 : Kc);
    id = postRow();
    // The calculating sub-object of the type. The wizard hangs this group on
    // the feeder it chose, so the group itself is that feeder's consumer.
    Engine.reset();
    Heater.reset();
    Complex.reset();
    switch (GetTypeEquipment()) {
    case 1:
        Engine = std::make_unique<TETechnoEngine>();
        Engine->GroupRowId = id;
        break;
    case 2:
        Heater = std::make_unique<TETechnoHeater>();
        Heater->GroupRowId = id;
        break;
    case 3:
        Complex = std::make_unique<TETechnoComplex>();
        Complex->GroupRowId = id;
        break;
    default:
        break;
    }
    return id;
}

// A technological item is counted as what it is (its type and power) under
// the mark of its machine; its machine (the motor chosen for it) under the
// machine's own catalogue name only where that mark does not name it, so the
// machine is billed once.
void TETechno::AddItemToSpecification()
{
    const std::optional<TTechnoRatings> r = GroupCatalog().TechnoRecord(idConsumerTable);
    if (!r || !ModelHost().KeepsSpecification() || !locateRow(id))
        return;
    if (TTable* items = projectTable(&TApplicationData::TechnoTable)) {
        items->OpenIfClosed();
        items->SetIndexFieldNames(QStringLiteral("id"));
        if (items->FindKey({idConsumerTable}))
            ModelHost().AddToSpecification(items, TechnoBillMark(r->Mark),
                                           SpecificationGroup::Techno);
    }
    const QString table = TechnoMachineTable(r->TypeEquipment);
    // Looked up after the item: counting it may have moved the shared table.
    if (table.isEmpty() || r->MachineId == 0 || !locateRow(id))
        return;
    if (TTable* machine = ProjectBaseRecord(table, r->MachineId)) {
        const QString name = machine->FieldByName(QStringLiteral("Name"))->AsString();
        if (TechnoMachineBilledApart(r->Mark, name))
            ModelHost().AddToSpecification(machine, name, SpecificationGroup::Techno);
    }
}

bool TETechno::AddToProject()
{
    ModelHost().AdditionStarting();
    if (const std::optional<TTechnoRatings> r = GroupCatalog().TechnoRecord(idConsumerTable)) {
        const QString item = GetDisplayName();
        if (!TechnoRatingsUsable(*r)) {
            refuse(QStringLiteral("Потребитель не добавлен: у оборудования «%1» КПД, cos φ или напряжение "
                                  "равны 0.")
                       .arg(item));
            return false;
        }
    }
    return runAddition(*this, [this] {
        if (FindFider(FindShield(ShieldId), FiderRowId) != nullptr) {
            if (Engine)
                Engine->CalcEquipmentLoad();
            else if (Heater)
                Heater->CalcEquipmentLoad();
            else if (Complex)
                Complex->CalcEquipmentLoad();
        }
        ModelHost().ChooseGroupCable(ShieldId, FiderRowId);
        PropagateSpParameters();
        AddItemToSpecification();
    });
}

// --- Switchboard with a connected building ---

int TEShieldPower::AppendProjectRow()
{
    if (LengthRoute == 0.0)
        LengthRoute = 1.0;
    appendRowHead(Name, QStringLiteral("None"), ShieldId, 8, LengthRoute);
    id = postRow();
    return id;
}

namespace {

// The first item of the building whose cos is 0, named; empty when none.
QString zeroCosItem(TEShieldPower& b)
{
    if (b.IsResidential) {
        if (b.HasFlats && !b.Houses.IsEmpty() && b.FlatsCos <= 0.0)
            return QStringLiteral("cos φ квартир");
        if (b.HasEliteFlats && !b.EliteHouses.IsEmpty() && b.EliteFlatsCos <= 0.0)
            return QStringLiteral("cos φ квартир повышенной комфортности");
        if (b.Sanitary && b.Sanitary->Cos <= 0.0)
            return QStringLiteral("cos φ сантехнического оборудования");
    } else if (b.PublicBuildings) {
        if (b.PublicBuildings->LightingNetwork && b.PublicBuildings->LightingNetwork->Cos <= 0.0)
            return QStringLiteral("cos φ рабочего освещения");
        if (b.PublicBuildings->WallPlugNetwork && b.PublicBuildings->WallPlugNetwork->Cos <= 0.0)
            return QStringLiteral("cos φ розеточной сети");
        for (const int category : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
            const auto& line = b.PublicBuildings->Lines[std::size_t(TEPublicBuildings::LineIndex(category))];
            if (line && line->GetCos() <= 0.0)
                return QStringLiteral("cos φ электроприемников категории %1").arg(category);
        }
    }
    if (b.Lfts12 && b.Lfts12->Cos <= 0.0)
        return QStringLiteral("cos φ лифтов (до 12 этажей)");
    if (b.Lfts13 && b.Lfts13->Cos <= 0.0)
        return QStringLiteral("cos φ лифтов (12 и более этажей)");
    return QString();
}

}  // namespace

bool TEShieldPower::AddToProject()
{
    const QString zero = zeroCosItem(*this);
    if (!zero.isEmpty()) {
        refuseZero(0.0, zero);
        return false;
    }
    double P = 0.0, Q = 0.0;
    try {
        SumDesignLoad(P, Q);
    } catch (const std::exception& e) {
        refuse(QStringLiteral("Потребитель не добавлен.\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    // A building without load is not added; the wizard stays open for it.
    if (P == 0.0 || !std::isfinite(P) || !std::isfinite(Q))
        return false;
    double cos = LoadFormulas::CosPhiOfTan(Q / P);
    if (cos == 0.0)
        cos = 1.0;
    ModelHost().AdditionStarting();
    // The makeup on the row holds the defaults behind the load too, for the
    // SP run to name (a refused addition leaves the row, and so the
    // defaults of the load it still holds).
    return runAddition(*this, [this, P, cos] {
        if (locateRow(id)) {
            table()->Edit();
            field("Pp")->SetAsFloat(P);
            field("CosMain")->SetAsFloat(cos);
            field("SpName")->SetAsString(
                DesignMakeup.IsEmpty() && DesignMakeup.Defaults.IsEmpty() ? QString() : DesignMakeup.ToText());
            table()->Post();
        }
        CalcLoads();
        ModelHost().ChooseGroupCable(ShieldId, FiderRowId);
    });
}
