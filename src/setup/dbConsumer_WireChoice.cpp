// The cable of a feeder's line chosen in the set-up wizard: the cable
// chooser's tree (a cache by feeder type and phase count), the chosen cable
// put on the line by the cable writer (LineCableWriter::Put by hand) and a
// trunk's runs by the trunk's chain step, then the calculations and the
// grid (the scheme follows: FollowRows); and the trunk cables forgotten when a
// feeder that feeds a trunk head changes its phase count.
#include "setup/dbConsumer.h"
#include "editing/ResultsGate.h"
#include "data/BaseData.h"

#include "boards/Shields.h"
#include "calc/LineCableWriter.h"
#include "editing/EquipmentForm.h"
#include "model/ModelRows.h"
#include "normbase/AddBase.h"
#include "data/MainBaseData.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "equipment/Wire.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/NetworkModel.h"
#include "normbase/ImportForm.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer_Rows.h"

#include <algorithm>
#include <functional>

using namespace ModelRows;

namespace {

TEFider* selectedFider(const TAdjustmentParameter* wizard)
{
    TEEShield* element = wizard->SelectedElement();
    return element != nullptr && element->NodeKind != 1 ? dynamic_cast<TEFider*>(element) : nullptr;
}

}  // namespace

// --- Trunk cable reset ---

void TAdjustmentParameter::ResetMagistralCable(int fiderId)
{
    // The caller shows the page again once its choice is written (the
    // device choice after the line's calculations, the pair's OK through
    // the gate as the rows moved): a selection made here would run the
    // whole calculation half-way through the choice.
    LineCableWriter::TakeOff({fiderId}, LineCableWriter::TTakeOff::TrunkCables);
    table()->SetIndexFieldNames(QStringLiteral("id"));
    locateRow(fiderId);
}

// --- Cable chooser ---

void TAdjustmentParameter::FiderCableButtonClick()
{
    TEFider* fider = selectedFider(this);
    if (fider == nullptr || WireForm == nullptr || FormBase == nullptr || MainData == nullptr)
        return;
    QString key = GetFiderTypeText(fider->GetRowId());
    const int phases = fider->GetCountPhaseText().toInt();
    // A feeder that feeds a switchboard directly gets the input's cables.
    if (locateRow(fider->GetRowId()) && intOf("TypeFider") == FiderPurpose::Outgoing && locateRow(intOf("idChild"))
        && intOf("Type") == ElementType::Shield)
        key = QStringLiteral("Вводной");
    table()->SetIndexFieldNames(QStringLiteral("id"));
    const bool baseChanged = TBaseData::WiresChanged || (AddBaseForm != nullptr && AddBaseForm->BaseChanged)
                             || TImportBaseForm::WiresChanged;
    if (CableTreePhaseCount != phases || CableTreeKey != key || baseChanged) {
        TTreeView* tree = WireForm->TreeView1;
        tree->Clear();
        TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База данных"));
        const bool lighting = GetConnectedObjectType(fider->GetRowId()) == ElementType::LightingGroup;
        FormBase->AddCablePickerNodes(tree, root, key, lighting, phases, MainData->EWireTable);
        FormBase->AddCablePickerNodes(tree, root, key, lighting, phases, MainData->PWireTable);
        if (phases == 3) {
            FormBase->AddBusWirePickerNodes(tree, root, MainData->BusWireTable);
            FormBase->AddBusPickerNodes(tree, root, MainData->BusTable);
        }
        CableTreePhaseCount = phases;
        ++CableTreeBuilds;
        TBaseData::WiresChanged = false;
        if (AddBaseForm != nullptr)
            AddBaseForm->BaseChanged = false;
        TImportBaseForm::WiresChanged = false;
    }
    CableTreeKey = key;
    // The chooser opens at the line's present conductor, found by its name
    // (the project holds a copy of the catalogue record under an id of its own).
    QString presentTable;
    QString presentName;
    if (locateRow(fider->GetRowId())) {
        presentTable = textOf("TableName");
        const int presentId = intOf("idWireTable");
        if (TTable* present = AdjustmentRows::IsCableTable(presentTable) && Equipment != nullptr
                                  ? Equipment->PositionedCable(presentTable, presentId)
                                  : nullptr)
            presentName = textOf(present, "Name");
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
    WireForm->OpenAtPresent(presentTable, presentName);
    WireForm->ShowModal();
}

// --- A chosen cable on the line ---

void TAdjustmentParameter::RefreshAfterLineCable(TEFider* fider)
{
    // Every row the choice writes is written by now: what the line's cable
    // can move (the line and below it) worked as a run works it, then the
    // page read from what it stored. What the run refuses reads as not
    // known on the page and is told at «ОК», as after every other edit.
    const int R = fider->GetRowId();
    RecalculateLine(R, LineScope::TChange::Line);
    ShowPageFiguresAgain();
    locateRow(R);
}

bool TAdjustmentParameter::TakeOffWireChoice(const QString& lineTable)
{
    TEFider* fider = selectedFider(this);
    if (fider == nullptr || Equipment == nullptr)
        return false;
    const int R = fider->GetRowId();
    table()->OpenIfClosed();
    LineCableWriter::TakeOff({R, fider}, LineCableWriter::TTakeOff::HandChoice, lineTable);
    RefreshAfterLineCable(fider);
    table()->SetIndexFieldNames(QStringLiteral("id"));
    locateRow(R);
    return true;
}

void TAdjustmentParameter::ApplyWireChoice(const std::function<void()>& lastRowWrites)
{
    // Before the choice writes: it runs its line itself.
    const ResultsGate::TLineEdit lineEdit;
    TEFider* fider = selectedFider(this);
    if (fider == nullptr || Equipment == nullptr || ShieldsForm == nullptr)
        return;
    const int R = fider->GetRowId();
    table()->OpenIfClosed();
    if (!locateRow(R) || intOf("Type") != ElementType::Fider)
        return;
    const QString newTable = ShieldsForm->ChosenTableName;
    const int newId = ShieldsForm->ChosenId;
    const LineCableWriter::TLinePut put =
        LineCableWriter::Put({R, fider}, {newTable, newId}, LineCableWriter::TPutBy::Hand);
    if (put.Put && put.FeedsTrunkHead) {
        // The bill takes each run's own cable off before the runs take the new one.
        Equipment->AddChainWiresToSpecification(R, put.OldId, newTable, newId, put.OldTable);
        Equipment->UpdateChainWires(R, newId, newTable);
        Equipment->WriteChainJournalRows(R, newId, newTable);
    }
    // The caller's writes (the chooser's count of one cable, which a
    // riser's runs and boards take) come before anything is worked out.
    if (lastRowWrites)
        lastRowWrites();
    RefreshAfterLineCable(fider);
    table()->SetIndexFieldNames(QStringLiteral("id"));
    locateRow(R);
}
