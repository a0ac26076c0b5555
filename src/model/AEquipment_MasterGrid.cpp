// The rows a socket or lighting group adds to the equipment wizard's grid
// once its catalogue type is chosen: the group's name, its cable length and
// one count row per phase its feeder carries.
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "model/AEquipment_Groups.h"
#include "platform/VerticalGrid.h"
#include "scheme/ProjectBase.h"

namespace {

// Phases of a phase code (1 A, 2 B, 3 C, 12, 13, 23, 123); none for another code.
QList<int> PhasesOf(int phaseCode)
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

// Name and length rows, then the count rows; nothing without "Общие данные".
void AddGroupRows(const QStringList& countRows, const QList<int>& phases)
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

}  // namespace

void TERozetka::FillMasterGrid(int phaseCode)
{
    using namespace MasterCaptions;
    // A three-phase socket on all three phases is counted once for all.
    if (phaseCode == 123 && GetPhaseCount() == 3) {
        AddGroupRows({Sockets}, {0});
        return;
    }
    AddGroupRows({SocketsA, SocketsB, SocketsC}, PhasesOf(phaseCode));
}

void TELamp::FillMasterGrid(int phaseCode)
{
    using namespace MasterCaptions;
    AddGroupRows({LampsA, LampsB, LampsC}, PhasesOf(phaseCode));
}
