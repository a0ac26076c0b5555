// The project-tree node of a consumer group just added: the group's table,
// kind, row and feeder row, put under the tree's current node by the window
// that shows the tree (ModelHost).
#include "model/AEquipment_Groups.h"
#include "model/GroupCatalog.h"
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

// Named by its line's name, as the reopened tree names it; the group's own
// Caption stays the user's.
void TETechno::AddTreeNode()
{
    QString text = TechnoLineName(Caption, GetDisplayName());
    ModelHost().AddGroupNode(
        {idConsumerTable, FiderRowId, GetPoleCount(), QStringLiteral("TechnoEquipment"), 4, id}, text,
        kGroupText);
}

void TEShieldPower::AddTreeNode()
{
    ModelHost().AddGroupNode({0, FiderRowId, GetPoleCount(), QStringLiteral("None"), 8, id}, Name,
                             QStringLiteral("Щит"));
}
