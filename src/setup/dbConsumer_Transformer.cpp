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
#include "platform/Canvas.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer_Rows.h"
#include "scheme/SchemePicture.h"

#include <algorithm>

namespace Caption = AdjustmentCaption;

namespace {
// The transformer catalogue's tag that sends its OK back to this wizard.
constexpr int kChooserTag = 3;
// The grid step of the scheme the label is placed by.
constexpr int kStep = 100;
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

    QString previousName;
    if (ModelRows::locateRow(transformerRow)) {
        previousName = ModelRows::textOf("Name");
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
    DrawTransformerLabel(fider, previousName);
}

// The new name in a white box over the old label at the input's connection
// point; the box is as wide as the widest of the name before the edit, the
// name the row had and the new name, so no letter of the old label stays.
void TAdjustmentParameter::DrawTransformerLabel(TEInFider* fider, const QString& previousName)
{
    if (SchemePicture == nullptr || DrawingShield == nullptr)
        return;
    if (!ModelRows::locateRow(fider->GetRowId()))
        return;
    const int x = ModelRows::intOf("XConnect");
    if (!ModelRows::locateRow(fider->GetShieldId()))
        return;
    const int y = ModelRows::intOf("Y");
    const QString text = fider->GetEquipmentText();
    const TCanvas* canvas = SchemePicture->Canvas();
    const int width = std::max({canvas->TextWidth(EquipmentTextBeforeEdit), canvas->TextWidth(previousName),
                                canvas->TextWidth(text)});
    const int top = y + kStep / 5 - 2 * kStep;
    DrawingShield->DrawLabelBox(SchemePicture, x + kStep / 10, top, x + 2 * (kStep / 10) + width, top + kStep / 6,
                                text);
}

