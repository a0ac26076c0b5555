// The rows a socket, lighting or technological group adds to the equipment
// wizard's grid once its catalogue type is chosen: the group's name, its
// cable length and one count row per phase its feeder carries, or for
// technological equipment the SP 31-110 demand-factor choice preset from the
// switchboard's first technological group; and the texts shown beside them.
#include "data/ProjectDatasets.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/TechnologicalEquipment.h"
#include "model/AEquipment_Groups.h"
#include "model/GroupCatalog.h"
#include "model/ModelRows.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"

#include <optional>

QList<int> PhasesOfCode(int phaseCode)
{
    switch (phaseCode) {
    case 1: return {0};
    case 2: return {1};
    case 3: return {2};
    case 12: return {0, 1};
    case 13: return {0, 2};
    case 23: return {1, 2};
    case 123: return {0, 1, 2};
    default: return {};
    }
}

void AddMasterGroupRows(const QStringList& countRows, const QList<int>& phases)
{
    TcxVerticalGrid* grid = AMasterEquipment->cxVerticalGrid1;
    TcxCustomRow* general = grid->RowByCaption(MasterCaptions::General);
    if (general == nullptr)
        return;
    ProjectBS->AddTextRow(grid, general, MasterCaptions::GroupName, QString(), false);
    ProjectBS->AddTextRow(grid, general, MasterCaptions::CableLength, QString(), false);
    for (const int phase : phases)
        ProjectBS->AddTextRow(grid, general, countRows[phase], QString(), false);
}

namespace {

QString recordName(const char* table, int id)
{
    TTable* t = ProjectBaseRecord(QLatin1String(table), id);
    return t != nullptr ? t->FieldByName(QStringLiteral("Name"))->AsString() : QString();
}

// Leaves the element table on the index and row it had.
class KeepIndexAndRow {
public:
    KeepIndexAndRow() : index_(ModelRows::table()->IndexFieldNames()), rowId_(ModelRows::currentRowId()) {}
    ~KeepIndexAndRow()
    {
        if (rowId_ != 0)
            ModelRows::locateRow(rowId_);
        ModelRows::table()->SetIndexFieldNames(index_);
    }
    KeepIndexAndRow(const KeepIndexAndRow&) = delete;
    KeepIndexAndRow& operator=(const KeepIndexAndRow&) = delete;

private:
    QString index_;
    int rowId_;
};

// Positions the element table on the first technological group connected to
// an outgoing feeder of the switchboard, feeders taken once each in position
// order; false when there is none. A board cannot have more feeders than the
// table has rows, so a damaged CountOutFider cannot make the walk spin.
bool locateFirstTechnoGroup(int shieldId)
{
    using namespace ModelRows;
    if (!locateRow(shieldId))
        return false;
    const qint64 count = std::min<qint64>(intOf("CountOutFider"), table()->RecordCount());
    for (int i = 0; i < count; ++i) {
        if (!locate("Parent;IndexOutFider", {shieldId, i}) || !boolOf("isConnectionFider"))
            continue;
        if (locateRow(intOf("idConnectionToFider")) && intOf("Type") == ElementType::TechnoGroup)
            return true;
    }
    return false;
}

}  // namespace

QString TERozetka::GetFiderName() { return recordName("ElFider", idFiderTable); }
QString TELamp::GetFiderName() { return recordName("ElFider", idFiderTable); }
QString TETechno::GetFiderName() { return recordName("ElFider", idFiderTable); }

QString TERozetka::GetTypeName()
{
    Name = recordName("TWallPlug", idConsumerTable);
    return Name;
}

QString TELamp::GetTypeName()
{
    Name = recordName("MdbLighting", idConsumerTable);
    return Name;
}

QString TETechno::FindShieldTechnoSpTable()
{
    KeepIndexAndRow keep;
    return locateFirstTechnoGroup(ShieldId) ? ModelRows::textOf("SpTableName") : QString();
}

double TETechno::FindShieldTechnoKc()
{
    KeepIndexAndRow keep;
    return locateFirstTechnoGroup(ShieldId) ? ModelRows::floatOf("Kc") : 1.0;
}

int TETechno::GetCountPhase()
{
    TClientDataSet* items = ATechnologicalEquipment ? ATechnologicalEquipment->TechnologicalClient : nullptr;
    if (items == nullptr || !items->Active())
        return 0;
    items->SetIndexFieldNames(QStringLiteral("id"));
    return items->FindKey({TechnoRecordId}) ? items->FieldByName(QStringLiteral("CountPhase"))->AsInteger() : 0;
}

void TERozetka::FillMasterGrid(int phaseCode)
{
    using namespace MasterCaptions;
    // A three-phase socket on all three phases is counted once for all.
    if (phaseCode == 123 && GetPhaseCount() == 3) {
        AddMasterGroupRows({Sockets}, {0});
        return;
    }
    AddMasterGroupRows({SocketsA, SocketsB, SocketsC}, PhasesOfCode(phaseCode));
}

void TELamp::FillMasterGrid(int phaseCode)
{
    using namespace MasterCaptions;
    AddMasterGroupRows({LampsA, LampsB, LampsC}, PhasesOfCode(phaseCode));
}

void TETechno::FillMasterGrid()
{
    using namespace MasterCaptions;
    TcxVerticalGrid* grid = AMasterEquipment->cxVerticalGrid1;
    if (grid->RowByCaption(General) == nullptr)
        return;
    AddMasterGroupRows({}, {});
    TcxCustomRow* general = grid->RowByCaption(General);
    TcxEditorRow* useTables = ProjectBS->AddComboRow(grid, general, UseTechnoSpTables, QString(), {Yes, No}, false);
    // Only "Нет" asks for the typed factor: any other text takes the tables.
    useTables->EditProperties()->OnChange = [](const TcxEditSender& sender, int index) {
        AMasterEquipment->TechnoSpTablesChange(sender, index);
    };
    QString file = FindShieldTechnoSpTable();
    if (file == QStringLiteral("None")) {
        // The board's technological equipment has a hand-entered factor.
        useTables->SetValue(No);
        const double k = FindShieldTechnoKc();
        ProjectBS->AddTextRow(grid, useTables, TechnoKc, FormatReal(k), false);
        SpTableName = file;
        Kc = k;
        UseSpTable = false;
        return;
    }
    useTables->SetValue(Yes);
    TcxEditorRow* tables = AMasterEquipment->AddTechnoCategoryRow(useTables);
    // A stored file the category list cannot show counts as none: a new group
    // never takes a table its combo does not offer.
    if (TAMasterEquipment::GetPowerCategoryCaption(file).isEmpty())
        file = TAMasterEquipment::GetPowerTableFile(0);
    SpTableName = file;
    tables->SetValue(TAMasterEquipment::GetPowerCategoryCaption(file));
}
