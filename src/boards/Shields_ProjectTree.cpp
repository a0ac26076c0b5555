// The project tree rebuilt from the project's element table when a project
// is opened; while the project stays open the tree is kept node by node.
#include "boards/Shields.h"

#include "data/ApplicationBases.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "data/BaseData.h"
#include "model/GroupCatalog.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "scheme/ProjectTreeRows.h"

#include <vector>

void TShieldsForm::BuildProjectTree(TTreeView* tree)
{
    TClientDataSet* bde = BaseData->BDEClient;
    ProjectTreeRows::Walk walk = ProjectTreeRows::Collect(bde);
    for (ProjectTreeRows::ElementNode& node : walk.Nodes) {
        RecDataProject& record = *node.Record;
        if (record.MainShield) {
            TransformerName(ApplicationData->ElTransformerTable, record.idShield, 0, record.NameTransformer1);
            TransformerName(ApplicationData->ElTransformerTable, record.idShield, 1, record.NameTransformer2);
        }
    }
    // The transformer look-ups moved the table; it ends past its last row as
    // the walk left it.
    bde->SetIndexFieldNames(QStringLiteral("id"));
    bde->Last();
    bde->Next();

    tree->BeginUpdate();
    TProjectBS::AddFixedNodes(tree, OpenProject().Name);
    TTreeNode* equipment = tree->Item(TProjectBS::EquipmentIndex);
    std::vector<TTreeNode*> made;
    made.reserve(walk.Nodes.size());
    for (ProjectTreeRows::ElementNode& node : walk.Nodes) {
        TTreeNode* parent = node.Parent < 0 ? equipment : made[node.Parent];
        const RecDataProject& record = *node.Record;
        // A technological group is named by its line's name, as when it was added.
        const QString text = record.Type == ElementType::TechnoGroup ? TechnoLineName(record.Alias, record.Name)
                                                                      : record.Alias;
        TTreeNode* added = TProjectBS::AddNode(tree, parent, text);
        added->SetData(std::move(node.Record));
        made.push_back(added);
    }
    tree->FullExpand();
    tree->EndUpdate();
    tree->SetSelected(tree->Item(TProjectBS::MainShieldIndex));

    // The next default switchboard name never repeats one the project has.
    if (ProjectBS && tree == ProjectBS->TreeView1)
        ProjectBS->ShieldCounter = walk.LargestShieldNumber;
}

void TShieldsForm::TransformerName(TTable* transformers, int shieldId, int input, QString& name)
{
    TClientDataSet* bde = BaseData->BDEClient;
    name.clear();
    bde->SetIndexFieldNames(QStringLiteral("IndexTransformer;Type"));
    if (bde->FindKey({input, ElementType::Transformer})) {
        const int id = bde->FieldByName(QStringLiteral("idTransformerTable"))->AsInteger();
        name = BaseData->GetFieldById(transformers, QStringLiteral("Name"), id);
    }
    bde->SetIndexFieldNames(QStringLiteral("id"));
    bde->FindKey({shieldId});
}
