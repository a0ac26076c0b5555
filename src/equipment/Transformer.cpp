/*
 * Shows the transformer table as a tree and, on confirmation, copies the selected record into the
 * project base and passes it to the window that asked. The new id and the table name travel
 * through ShieldsForm, so both are set before a receiver is called. ShowTransformersNode prepares
 * the tree before a showing.
 */
#include "equipment/Transformer.h"

#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "normbase/ImportForm.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"

TTransformerForm* TransformerForm = nullptr;

TTransformerForm::TTransformerForm(QWidget* owner)
    : TChooserFrame(owner, {.objectName = "TransformerForm",
                            .caption = QStringLiteral("База данных (трансформаторы)"),
                            .tables = {QStringLiteral("ElTransformer")},
                            .centred = true})
{
}

void TTransformerForm::Button1Click()
{
    int id = 0;
    QString tableName;
    if (SelectedRecord(id, tableName)) {
        const int newId = ShieldsForm->CopyItemToProjectBase(TreeView1, nullptr);
        // Stored even when it is 0, so no earlier choice is left standing. The receivers are then
        // skipped, yet the window still closes with mrOk.
        ShieldsForm->ChosenId = newId;
        if (newId != 0) {
            ShieldsForm->ChosenTableName = QStringLiteral("ElTransformer");
            // Without the switchboard wizard the tag counts as 0 and neither receiver is called.
            const int tag = AMasterShield ? AMasterShield->Tag : 0;
            if (tag == 1 || tag == 2)
                Equipment->ConnectTransformer();
            else if (tag == 3) {
                AdjustmentParameter->NoteOpeningTransformer();
                AdjustmentParameter->ApplyTransformerChoice();
            }
            if (AdjustmentParameter && AdjustmentParameter->SelectedElement())
                AdjustmentParameter->RefreshTransformerPowerCheck(AdjustmentParameter->cxVerticalGrid1);
        }
    }
    CloseModal(mrOk);
}

void TTransformerForm::ShowTransformersNode()
{
    // Rebuilt first: a rebuild after the selection would lose it.
    if (TImportBaseForm::TransformersChanged && FormBase != nullptr && MainData != nullptr) {
        TreeView1->Clear();
        cxVerticalGrid1->ClearRows();
        FormBase->BuildTablePickerTree(MainData->Table1, TreeView1, QStringLiteral("ElTransformer"));
        // Cleared only after a rebuild, so while FormBase or MainData is absent the next showing
        // tries again.
        TImportBaseForm::TransformersChanged = false;
    }
    TreeView1->FullCollapse();
    if (TTreeNode* node = TShieldsForm::FindNodeByText(TreeView1, QStringLiteral("Трансформаторы"))) {
        TreeView1->SetSelected(node);
        node->Expand(true);
    }
}
