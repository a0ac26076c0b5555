#include "equipment/Wire.h"

#include "data/MainBaseData.h"
#include "data/RecData.h"
#include "data/dbBase.h"
#include "platform/Table.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TWireForm* WireForm = nullptr;

TWireForm::TWireForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("WireForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}

void TWireForm::SetBaseGridValue(const QString& caption, const QString& value)
{
    if (!FormBase || !FormBase->cxVerticalG)
        return;
    if (auto* row = dynamic_cast<TcxEditorRow*>(FormBase->cxVerticalG->RowByCaption(caption)))
        row->SetValue(value);
}

void TWireForm::RenameCatalogueItem(TTreeView* tree, int id, const QString& newName, const QString& tableName)
{
    if (tree && tree->Selected())
        for (TTreeNode* node = tree->GetFirstNode(); node; node = node->GetNext())
            if (const RecData* record = node->Data<RecData>();
                record && record->Id == id && record->TableName == tableName) {
                node->SetText(newName);
                break;
            }
    // A board may stand in several switchgears: every panel row naming it is renamed.
    TTable* panels = MainData ? MainData->EShieldsTable : nullptr;
    if (!panels)
        return;
    panels->OpenIfClosed();
    const QString oldIndex = panels->IndexFieldNames();
    panels->SetIndexFieldNames(QStringLiteral("idShield;TableNameShield"));
    if (panels->FindKey({id, tableName}))
        for (; !panels->Eof() && panels->FieldByName(QStringLiteral("idShield"))->AsInteger() == id &&
               panels->FieldByName(QStringLiteral("TableNameShield"))->AsString() == tableName;
             panels->Next()) {
            panels->Edit();
            panels->FieldByName(QStringLiteral("ShieldName"))->SetAsString(newName);
            panels->Post();
        }
    panels->SetIndexFieldNames(oldIndex);
}
