// The transformer of an input chosen in the transformer catalogue: opening
// the catalogue for the wizard and applying the choice everywhere it shows.
#include "setup/dbConsumer.h"

#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "equipment/Transformer.h"
#include "model/AEquipment_Lookups.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "setup/dbConsumer_Rows.h"

namespace Caption = AdjustmentCaption;

namespace {
// The transformer catalogue's tag that sends its OK back to this wizard.
constexpr int kChooserTag = 3;
}  // namespace

void TAdjustmentParameter::TransformerButtonClick()
{
    if (TransformerForm == nullptr)
        return;
    TransformerForm->ShowTransformersNode();
    if (AMasterShield != nullptr)
        AMasterShield->Tag = kChooserTag;
    TransformerForm->ShowModal();
}

void TAdjustmentParameter::ApplyTransformerChoice()
{
    auto* fider = dynamic_cast<TEInFider*>(SelectedElement());
    TTable* chosen = ApplicationData != nullptr ? ApplicationData->Table1 : nullptr;
    if (fider == nullptr || chosen == nullptr || !chosen->Active() || chosen->IsEmpty())
        return;
    const int chosenId = chosen->FieldByName(QStringLiteral("id"))->AsInteger();
    const QString chosenName = chosen->FieldByName(QStringLiteral("Name"))->AsString();
    const double chosenPower = chosen->FieldByName(QStringLiteral("Power"))->AsFloat();
    const std::unique_ptr<TETransformer> previous = GetFiderTransformer(fider);

    ActivateModelBDEClient();
    const int rowId = fider->GetRowId();
    if (!ModelRows::locateRow(rowId))
        return;
    const int transformerRow = ModelRows::intOf("idConnectionToFider");
    if (previous != nullptr && Equipment != nullptr)
        Equipment->RemoveFromSpecification(ApplicationData->ElTransformerTable, previous->idTransformerTable);

    if (ModelRows::locateRow(transformerRow)) {
        TDataSet* rows = ModelRows::table();
        rows->Edit();
        rows->FieldByName(QStringLiteral("Name"))->SetAsString(chosenName);
        rows->FieldByName(QStringLiteral("idTransformerTable"))->SetAsInteger(chosenId);
        rows->Post();
        // The input's transformer is the model's copy of the rows just written.
        RereadModelRow(rowId);
        if (Equipment != nullptr)
            Equipment->AddToSpecification(chosen, chosenName, SpecificationGroup::Transformers);

        if (TTreeNode* node = TreeView1->Selected())
            node->SetText(fider->GetRouteText());
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::Connection, fider->GetConnectionText());
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::Equipment, fider->GetEquipmentText());
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::TransformerPower, AdjustmentRows::Text(chosenPower));

        // The transformer is on every path of its section: the whole run
        // and the motor starts first, then the page reads them.
        TEquipmentElectrics::CalcDisposableLossVoltages();
        if (Equipment != nullptr)
            Equipment->CalcEngineStart();
        ShowPageFiguresAgain();
    }
}

