// The project-tree node of a consumer group just added: the group's table,
// kind, row and feeder row, put under the tree's current node by the window
// that shows the tree (ModelHost).
#include "model/AEquipment_Groups.h"
#include "model/ModelHost.h"

namespace {

const QString kGroupText = QStringLiteral("Гр.");

}  // namespace

void TERozetka::AddTreeNode()
{
    ModelHost().AddGroupNode({idConsumerTable, FiderRowId, GetPoleCount(), QStringLiteral("TWallPlug"), 7, id},
                             Caption, kGroupText);
}

void TELamp::AddTreeNode()
{
    ModelHost().AddGroupNode({idConsumerTable, FiderRowId, GetPoleCount(), QStringLiteral("MdbLighting"), 5, id},
                             Caption, kGroupText);
}

void TETechno::AddTreeNode()
{
    ModelHost().AddGroupNode(
        {idConsumerTable, FiderRowId, GetPoleCount(), QStringLiteral("TechnoEquipment"), 4, id}, Caption,
        kGroupText);
}

void TEShieldPower::AddTreeNode()
{
    ModelHost().AddGroupNode({0, FiderRowId, GetPoleCount(), QStringLiteral("None"), 8, id}, Name,
                             QStringLiteral("Щит"));
}
