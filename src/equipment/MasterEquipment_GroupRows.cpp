// The rows a socket, lighting or technological group adds to the equipment
// wizard's grid once its catalogue type is chosen: the group's name, its
// cable length and one count row per phase its feeder carries, or for
// technological equipment the SP 31-110 demand-factor choice preset from
// the switchboard's first technological group; and the phase count of the
// chosen item of the technological list.
#include "equipment/MasterEquipment_GroupRows.h"
#include "data/BaseData.h"
#include "widgets/GridRows.h"

#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "platform/ClientDataSet.h"
#include "widgets/VerticalGrid.h"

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
    AddTextRow(grid, general, MasterCaptions::GroupName, QString(), false);
    AddTextRow(grid, general, MasterCaptions::CableLength, QString(), false);
    for (const int phase : phases)
        AddTextRow(grid, general, countRows[phase], QString(), false);
}

int GetCountPhase(const TETechno& group)
{
    TClientDataSet* items = BaseData ? BaseData->TechnologicalClient : nullptr;
    if (items == nullptr || !items->Active())
        return 0;
    items->SetIndexFieldNames(QStringLiteral("id"));
    return items->FindKey({group.TechnoRecordId}) ? items->FieldByName(QStringLiteral("CountPhase"))->AsInteger() : 0;
}

void FillMasterGrid(TERozetka& group, int phaseCode)
{
    using namespace MasterCaptions;
    // A three-phase socket on all three phases is counted once for all.
    if (phaseCode == 123 && group.GetPhaseCount() == 3) {
        AddMasterGroupRows({Sockets}, {0});
        return;
    }
    AddMasterGroupRows({SocketsA, SocketsB, SocketsC}, PhasesOfCode(phaseCode));
}

void FillMasterGrid(TELamp&, int phaseCode)
{
    using namespace MasterCaptions;
    AddMasterGroupRows({LampsA, LampsB, LampsC}, PhasesOfCode(phaseCode));
}

void FillMasterGrid(TETechno& group)
{
    using namespace MasterCaptions;
    TcxVerticalGrid* grid = AMasterEquipment->cxVerticalGrid1;
    if (grid->RowByCaption(General) == nullptr)
        return;
    AddMasterGroupRows({}, {});
    TcxCustomRow* general = grid->RowByCaption(General);
    TcxEditorRow* useTables = AddComboRow(grid, general, UseTechnoSpTables, QString(), {Yes, No}, false);
    // Only "Нет" asks for the typed factor: any other text takes the tables.
    useTables->EditProperties()->OnChange = [](const TcxEditSender& sender, int index) {
        AMasterEquipment->TechnoSpTablesChange(sender, index);
    };
    QString file = group.FindShieldTechnoSpTable();
    if (file == QStringLiteral("None")) {
        // The board's technological equipment has a hand-entered factor.
        useTables->SetValue(No);
        const double k = group.FindShieldTechnoKc();
        AddTextRow(grid, useTables, TechnoKc, FormatReal(k), false);
        group.SpTableName = file;
        group.Kc = k;
        group.UseSpTable = false;
        return;
    }
    useTables->SetValue(Yes);
    TcxEditorRow* tables = AMasterEquipment->AddTechnoCategoryRow(useTables);
    // A stored file the category list cannot show counts as none: a new group
    // never takes a table its combo does not offer.
    if (TAMasterEquipment::GetPowerCategoryCaption(file).isEmpty())
        file = TAMasterEquipment::GetPowerTableFile(0);
    group.SpTableName = file;
    tables->SetValue(TAMasterEquipment::GetPowerCategoryCaption(file));
}
