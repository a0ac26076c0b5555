#pragma once
// Steps of building a project through the program's own placement: boards
// placed below tree nodes, inputs connected to a parent's feeders, and the
// rows and nodes read back. Needs the global objects and a bound project base.
#include "editing/EquipmentForm.h"
#include "boards/Shields.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "support/BdeClientRows.h"

#include <QList>
#include <QPair>

#include <algorithm>

namespace PlacementSteps {

inline QVariant get(int id, const char* field) { return BdeClientRows::Get(id, field); }
inline int getInt(int id, const char* field) { return get(id, field).toInt(); }

// Feeder rows of a board by purpose, in position order, as ids.
inline QList<int> fiders(int board, int purpose)
{
    const char* index = purpose == 1 ? "IndexInFider" : "IndexOutFider";
    TClientDataSet* rows = BdeClientRows::Rows();
    QList<QPair<int, int>> found;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName("Parent")->AsInteger() == board && rows->FieldByName("TypeFider")->AsInteger() == purpose)
            found.append({rows->FieldByName(QLatin1String(index))->AsInteger(), rows->FieldByName("id")->AsInteger()});
    std::sort(found.begin(), found.end());
    QList<int> ids;
    for (const auto& p : found)
        ids.append(p.second);
    return ids;
}

inline TTreeNode* networkNode() { return ProjectBS->TreeView1->Item(TProjectBS::NetworkIndex); }

// Places the board (table, project-base id) below the tree node.
inline int place(const QString& table, int id, TTreeNode* under, bool trunk = false)
{
    ShieldsForm->ChosenTableName = table;
    ShieldsForm->ChosenId = id;
    ProjectBS->CurrentNode = under;
    ProjectBS->TreeView1->SetSelected(under);
    ProjectBS->ConnectByTrunk = trunk;
    Equipment->AddShield(100, 20);
    return Equipment->CurrentShieldId;
}

inline TTreeNode* nodeOf(int shieldId)
{
    TTreeView* tree = ProjectBS->TreeView1;
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
        if (const RecDataProject* r = n->Data<RecDataProject>(); r && r->idShield == shieldId)
            return n;
    return nullptr;
}

// Connects input 1 (tag 4) or 2 (tag 5) of the switchboard to the parent's
// feeder row as the dialog's OK does.
inline void connectTo(int shieldId, int parentFiderRow, int tag)
{
    ProjectBS->TreeView1->SetSelected(nodeOf(shieldId));
    Equipment->Tag = tag;
    Equipment->ChosenFiderId = getInt(parentFiderRow, "idFiderTable");
    Equipment->ChosenFiderName = get(parentFiderRow, "Name").toString();
    Equipment->ConnectShieldInput(100, 0);
}

}  // namespace PlacementSteps
