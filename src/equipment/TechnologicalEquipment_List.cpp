// The list commands of the technological-equipment editor: add, delete
// (refused for an item a group of the project uses), move, import of
// another project's list (all rows or none), and the utilisation-factor
// window. Every change of the list marks the project modified.
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"

#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowHost.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QSet>

using namespace TechnoCaptions;

// --- Add ---

void TATechnologicalEquipment::ToolButton2Click()
{
    TTreeNode* root = TreeView1->GetFirstNode();
    if (root == nullptr)
        root = TreeView1->AddChild(nullptr, Root);
    TTreeNode* node = TreeView1->AddChild(root, NewItem);
    node->SetData(std::make_unique<TechnoItemData>(0));
    node->Select();  // no item yet: the selection shows nothing
    AppendDefaultItem();
    BuildNewItemRows();
}

void TATechnologicalEquipment::AppendDefaultItem()
{
    TClientDataSet* items = TechnologicalClient;
    if (!items->Active())
        items->Open();
    items->Append();
    const std::pair<const char*, double> values[] = {
        {"idConsumerTable", 0}, {"TypeEquipment", 1}, {"Power", 1}, {"Voltage", 380},
        {"CountPhase", 3}, {"Cos", 1}, {"CosConsumer", 1}, {"Ku", 1},
        {"Kpd", 1}, {"KIpyckEngine", 1}, {"PVEngine", 0.6}, {"StateWorkingEngine", 1},
        {"NominalRotationEngine", 1}, {"SynchronousRotationEngine", 1}, {"ActivateMomenToNominalMoment", 1},
        {"KEngineMechanism", 0.1}, {"ConditionStarting", 1},
    };
    for (const auto& [field, value] : values)
        items->FieldByName(QString::fromLatin1(field))->SetValue(value);
    items->Post();
    openingMark_.MarkOwnChange();
    if (TTreeNode* node = TreeView1->Selected(); node && node->Data<TechnoItemData>())
        node->Data<TechnoItemData>()->id = items->FieldByName(QStringLiteral("id"))->AsInteger();
}

// --- Delete ---

bool TATechnologicalEquipment::ItemInUse(const QString& idText)
{
    // A group is tied to a copy of the item in TechnoEquipment; the copy
    // keeps the item's designation, the key the coefficient editor uses too.
    TTable* copies = ProjectBaseTable(QStringLiteral("TechnoEquipment"));
    TDataSet* rows = ModelBDEClient();
    if (copies == nullptr || rows == nullptr || !rows->Active())
        return false;
    copies->OpenIfClosed();
    QSet<int> copyIds;
    for (copies->First(); !copies->Eof(); copies->Next())
        if (copies->FieldByName(QStringLiteral("idText"))->AsString() == idText)
            copyIds.insert(copies->FieldByName(QStringLiteral("id"))->AsInteger());
    if (copyIds.isEmpty())
        return false;
    const QString index = rows->IndexFieldNames();
    bool used = false;
    for (rows->First(); !rows->Eof() && !used; rows->Next())
        used = rows->FieldByName(QStringLiteral("Type"))->AsInteger() == ElementType::TechnoGroup
               && copyIds.contains(rows->FieldByName(QStringLiteral("idConsumerTable"))->AsInteger());
    rows->SetIndexFieldNames(index);
    return used;
}

void TATechnologicalEquipment::ToolButton4Click()
{
    TTreeNode* node = TreeView1->Selected();
    if (node != nullptr && node->Data<TechnoItemData>() != nullptr && LocateSelectedItem()) {
        const QString idText = TechnologicalClient->FieldByName(QStringLiteral("IdText"))->AsString();
        if (ItemInUse(idText)) {
            Dialogs::MessageBox(InUse, QString(), Dialogs::mbOK, Dialogs::mtNone);
            return;
        }
        if (!LocateSelectedItem())
            return;
        TechnologicalClient->Delete();
        openingMark_.MarkOwnChange();
        node->Delete();
    }
    if (TTreeNode* root = TreeView1->GetFirstNode()) {
        if (TreeView1->Selected() != root)
            root->Select();
        else
            cxVerticalGrid1->ClearRows();
    }
}

// --- Move ---

void TATechnologicalEquipment::MoveNodeUp(TTreeView* tree)
{
    TTreeNode* node = tree->Selected();
    if (node == nullptr || node->HasChildren())
        return;
    TTreeNode* before = node->GetPrev();
    if (before == nullptr || before->HasChildren())
        return;
    TTreeNode* parent = node->Parent();
    if (parent == nullptr || before->Parent() != parent)
        return;
    const bool blocked = tree->blockSignals(true);
    const int at = before->Index();
    QTreeWidgetItem* taken = parent->takeChild(node->Index());
    parent->insertChild(at, taken);
    tree->blockSignals(blocked);
    tree->SetSelected(node);
}

void TATechnologicalEquipment::MoveNodeDown(TTreeView* tree)
{
    TTreeNode* node = tree->Selected();
    if (node == nullptr || node->HasChildren())
        return;
    TTreeNode* after = node->GetNextSibling();
    TTreeNode* parent = node->Parent();
    if (after == nullptr || parent == nullptr)
        return;
    const bool blocked = tree->blockSignals(true);
    const int target = after->Index();  // the place after `after` once node is taken
    QTreeWidgetItem* taken = parent->takeChild(node->Index());
    parent->insertChild(target, taken);
    tree->blockSignals(blocked);
    tree->SetSelected(node);
}

void TATechnologicalEquipment::ToolButton8Click() { MoveNodeUp(TreeView1); }

void TATechnologicalEquipment::ToolButton6Click() { MoveNodeDown(TreeView1); }

// --- Import ---

bool TATechnologicalEquipment::AppendImportedItems(QString& failure)
{
    TClientDataSet* items = TechnologicalClient;
    TClientDataSet* source = ImportClient;
    const int marker = items->SavePoint();
    int row = 0;
    try {
        source->SetIndexFieldNames(QStringLiteral("id"));
        for (source->First(); !source->Eof(); source->Next()) {
            ++row;
            items->Append();
            // Every field but the id, which the list's counter gives.
            for (int i = 1; i < items->FieldCount(); ++i)
                items->Fields(i)->SetValue(source->Fields(i)->Value());
            items->Post();
        }
        items->SetIndexFieldNames(QStringLiteral("id"));
    } catch (const Exception& e) {
        items->SetSavePoint(marker);
        items->SetIndexFieldNames(QStringLiteral("id"));
        failure = QStringLiteral("Оборудование не импортировано: строка %1 файла не читается (%2).")
                      .arg(row)
                      .arg(e.Message());
        return false;
    }
    return true;
}

void TATechnologicalEquipment::ImportButtonClick()
{
    const QString path =
        Dialogs::OpenFileName(this, QStringLiteral("Импорт технологического оборудования"), QString(), OpenDialog1Filter);
    if (path.isEmpty()) {
        close();
        return;
    }
    try {
        ImportClient->Close();
        ImportClient->LoadFromFile(path);
    } catch (const Exception& e) {
        // A damaged packet: refused before anything is imported.
        Dialogs::MessageBox(e.Message(), QString(), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    if (!TechnologicalClient->Active())
        TechnologicalClient->Open();
    const QList<TFieldDef>& own = TechnologicalClient->FieldDefs();
    const QList<TFieldDef>& theirs = ImportClient->FieldDefs();
    bool same = theirs.size() >= own.size();
    for (int i = 0; same && i < own.size(); ++i)
        same = own[i].Name == theirs[i].Name;
    if (!same) {
        Dialogs::MessageBox(NotTechnoFile, QString(), Dialogs::mbOK, Dialogs::mtNone);
        return;
    }
    QString failure;
    if (!AppendImportedItems(failure)) {
        Dialogs::MessageBox(failure, QString(), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    if (ImportClient->RecordCount() > 0)
        openingMark_.MarkOwnChange();
    close();
}

void TATechnologicalEquipment::ToolButton11Click()
{
    WindowHost().ShowKiBase();
}
