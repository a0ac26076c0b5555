// The project-tree node of a consumer group just added: a record with the
// group's table, kind, row and feeder row under the current node, which it
// then becomes.
#include "model/AEquipment_Groups.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"

#include <memory>

namespace {

struct TGroupNode {
    int CatalogueId = 0;
    int FiderRowId = 0;
    int PoleCount = 0;
    QString TableName;
    int Type = 0;
    int RowId = 0;
};

// Adds the node; an empty text takes the default, which the group keeps.
void addGroupNode(const TGroupNode& n, QString& text, const QString& defaultText)
{
    if (ProjectBS == nullptr)
        return;
    auto record = std::make_unique<RecDataProject>();
    record->idTable = n.CatalogueId;
    record->idConnectionToFider = n.FiderRowId;
    record->CountPhase = n.PoleCount;
    record->TableName = n.TableName;
    record->Type = n.Type;
    record->idConsumer = n.RowId;
    if (text.isEmpty())
        text = defaultText;
    if (ProjectBS->AddElementNode(text, std::move(record)) == nullptr)
        return;
    ProjectBS->ConsumerAdded = true;
    ++ProjectBS->ConsumerCounter;
}

const QString kGroupText = QStringLiteral("Гр.");

}  // namespace

void TERozetka::AddTreeNode()
{
    addGroupNode({idConsumerTable, FiderRowId, GetPoleCount(), QStringLiteral("TWallPlug"), 7, id}, Caption,
                 kGroupText);
}

void TELamp::AddTreeNode()
{
    addGroupNode({idConsumerTable, FiderRowId, GetPoleCount(), QStringLiteral("MdbLighting"), 5, id}, Caption,
                 kGroupText);
}

void TETechno::AddTreeNode()
{
    addGroupNode({idConsumerTable, FiderRowId, GetPoleCount(), QStringLiteral("TechnoEquipment"), 4, id}, Caption,
                 kGroupText);
}

void TEShieldPower::AddTreeNode()
{
    addGroupNode({0, FiderRowId, GetPoleCount(), QStringLiteral("None"), 8, id}, Name, QStringLiteral("Щит"));
}
