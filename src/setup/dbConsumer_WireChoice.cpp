// The cable of a feeder's line chosen in the set-up wizard: the cable
// chooser's tree (a cache by feeder type and phase count), the chosen cable
// put on the line (bill of materials, model objects at both ends, rows,
// journal, trunk, calculations, grid and the labels on the scheme), and the
// trunk cables forgotten when a feeder that feeds a trunk head changes its
// phase count.
#include "setup/dbConsumer.h"
#include "data/BaseData.h"

#include "boards/Shields.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/CableJournalLine.h"
#include "calc/CableJournalRows.h"
#include "calc/LineCableWriter.h"
#include "calc/LineNeeds.h"
#include "calc/EquipmentElectrics.h"
#include "editing/EquipmentForm.h"
#include "model/BoardCableCopies.h"
#include "model/FiderWires.h"
#include "model/GroupCatalog.h"
#include "model/LineConductors.h"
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
#include "widgets/Image.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer_CableLabels.h"
#include "setup/dbConsumer_Rows.h"
#include "scheme/SchemePicture.h"

#include <QSet>

#include <algorithm>

namespace Caption = AdjustmentCaption;
using namespace ModelRows;

namespace {

TEFider* selectedFider(const TAdjustmentParameter* wizard)
{
    TEEShield* element = wizard->SelectedElement();
    return element != nullptr && element->NodeKind != 1 ? dynamic_cast<TEFider*>(element) : nullptr;
}

// The cable fields of a line row cleared; a switchboard row keeps TableName.
void clearCableFields(bool withTableName)
{
    editRow({{"idWireTable", 0}, {"CountCable", 1}, {"MarkingCable", QString()}, {"RDirect", 0.0},
             {"XDirect", 0.0}, {"RNull", 0.0}, {"XNull", 0.0}});
    if (withTableName)
        editRow({{"TableName", QString()}});
}

// Every model object that names the row gets the cable. Each end of a line
// owns a cable object of its own, so replacing one never leaves the other
// end pointing at a freed object.
void giveCable(int rowId, int wireId, const QString& tableName)
{
    TEFider* object = FindFiderInModel(rowId);
    if (auto* in = dynamic_cast<TEInFider*>(object))
        FiderWires::Give(in, wireId, tableName);
    else if (auto* out = dynamic_cast<TEOutFider*>(object))
        FiderWires::Give(out, wireId, tableName);
}

}  // namespace

// --- Trunk cable reset ---

void TAdjustmentParameter::ResetMagistralCable(int fiderId)
{
    table()->SetIndexFieldNames(QStringLiteral("id"));
    if (locateRow(fiderId) && locateRow(intOf("idChild")) && boolOf("isMainMagistral")) {
        const int head = intOf("id");
        locateRow(fiderId);
        clearCableFields(true);
        giveCable(fiderId, 0, QString());
        locateRow(head);
        ClearShieldCable(head);
        ClearTrunkChainCables(head);
        // The page shows the feeder's line again, now without its cable.
        if (TTreeNode* node = TreeView1->Selected()) {
            TreeView1->SetSelected(nullptr);
            TreeView1->SetSelected(node);
        }
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
    locateRow(fiderId);
}

void TAdjustmentParameter::ClearShieldCable(int shieldId)
{
    clearCableFields(false);
    if (TEEShield* shield = FindShield(shieldId))
        shield->CountCable = 1;
    if (locate("Parent;IndexInFider", {shieldId, 0})) {
        const int input = intOf("id");
        clearCableFields(true);
        giveCable(input, 0, QString());
    }
}

void TAdjustmentParameter::ClearTrunkChainCables(int shieldId)
{
    QSet<int> passed;
    for (int member = memberBelow(shieldId, passed); member != 0; member = memberBelow(member, passed)) {
        if (intOf("Type") != ElementType::Shield)
            return;
        ClearShieldCable(member);
    }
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
    if (locateRow(fider->GetRowId()) && intOf("TypeFider") == 2 && locateRow(intOf("idChild"))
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

namespace {

// Whether the line's labels are drawn again once the rows are written.
struct LineEnds {
    bool Drawn = false;
};

void refreshLine(TAdjustmentParameter* wizard, int rowId)
{
    TEquipmentElectrics::CalcLossVoltage(rowId);
    wizard->RefreshShortCircuitRows(rowId);
}

QPoint connectPoint() { return QPoint(intOf("XConnect"), intOf("YConnect")); }

// Where the labels of line R stand, as its rows hold them now: the ends of
// an input's line and its board, an outgoing line's ends, whether it runs on
// a trunk (not where it feeds a board or heads a trunk) or to a group.
TCableLabelLine labelLineOf(int R)
{
    TCableLabelLine line;
    const KeepPosition keep;
    if (!locateRow(R))
        return line;
    line.TypeFider = intOf("TypeFider");
    const int child = intOf("idChild");
    const int C = intOf("idConnectionToFider");
    const QPoint own = connectPoint();
    int boardY = 0;
    if (locateRow(intOf("Parent"))) {
        line.Main = boolOf("MainShield");
        boardY = intOf("Y");
        line.Trunk = boolOf("isMagistral") || boolOf("isMainMagistral");
    }
    if (line.TypeFider == 1) {
        line.Downstream = own;
        line.Board = QPoint(own.x(), boardY);
        if (locateRow(C))
            line.Upstream = connectPoint();
    } else if (line.TypeFider == 2) {
        line.Upstream = own;
        if (locateRow(child) && (intOf("Type") == ElementType::Shield || boolOf("isMainMagistral")))
            line.Trunk = false;
        if (locateRow(C))
            line.Downstream = connectPoint();
    }
    line.Consumer = ElementType::IsConsumerGroup(GetConnectedObjectType(R));
    return line;
}

}  // namespace

QString TAdjustmentParameter::LineLabelText(int rowId)
{
    const KeepPosition keep;
    QString size;
    QString mark;
    if (DrawingShield != nullptr && locateRow(rowId))
        DrawingShield->CableTexts(textOf("TableName"), intOf("idWireTable"), rowId, size, mark);
    return size;
}

void TAdjustmentParameter::RedrawLineLabels(int rowId, const QString& before)
{
    if (SchemePicture == nullptr || DrawingShield == nullptr)
        return;
    QString size;
    QString mark;
    {
        const KeepPosition keep;
        if (!locateRow(rowId) || !AdjustmentRows::IsCableTable(textOf("TableName")))
            return;
        DrawingShield->CableTexts(textOf("TableName"), intOf("idWireTable"), rowId, size, mark);
    }
    const TCableLabelLine line = labelLineOf(rowId);
    if (line.TypeFider != 1 && line.TypeFider != 2)
        return;
    TImage* image = SchemePicture;
    const int m = std::max(image->Canvas()->TextWidth(before), image->Canvas()->TextWidth(size));
    for (const TCableLabelBox& box : CableLabels::Boxes(line, size, mark, m))
        DrawingShield->DrawLabelBox(image, box.Left, box.Top, box.Right, box.Bottom, box.Text);
}

void TAdjustmentParameter::ApplyWireChoice()
{
    TEFider* fider = selectedFider(this);
    if (fider == nullptr || Equipment == nullptr || ShieldsForm == nullptr)
        return;
    const int R = fider->GetRowId();
    const int S = fider->GetShieldId();
    table()->OpenIfClosed();
    if (!locateRow(R) || intOf("Type") != ElementType::Fider)
        return;
    const bool connected = boolOf("isConnectionFider");
    const QString newTable = ShieldsForm->ChosenTableName;
    const int newId = ShieldsForm->ChosenId;
    LineEnds ends;

    // The choice is checked before anything moves: an unknown table or
    // record changes nothing.
    if (connected && AdjustmentRows::IsCableTable(newTable) && Equipment->PositionedCable(newTable, newId) != nullptr) {
        locateRow(R);
        const int oldId = intOf("idWireTable");
        const QString oldTable = textOf("TableName");
        if (AdjustmentRows::IsCableTable(oldTable))
            LineCableWriter::TakeOffOccurrence(R, oldTable, oldId);
        LineCableWriter::AddOccurrence(R, newTable, newId);
        giveCable(R, newId, newTable);

        locateRow(R);
        const int typeFider = intOf("TypeFider");
        const int child = intOf("idChild");
        const int C = intOf("idConnectionToFider");
        bool main = false;
        bool trunk = false;
        QString boardText;
        int boardId = 0;
        if (locateRow(intOf("Parent"))) {
            boardId = intOf("id");
            main = boolOf("MainShield");
            trunk = boolOf("isMagistral") || boolOf("isMainMagistral");
            boardText = textOf("Alias");
        }
        editRowById(R, {{"TableName", newTable}, {"idWireTable", newId}});
        // The user's choice: the automatic choice keeps it at both ends of the line.
        LineNeeds::SetChosenByHand(R, true);
        if (GetFiderType(C) != 0)
            LineNeeds::SetChosenByHand(C, true);
        int journalKey = 0;
        if (typeFider == 1)
            journalKey = main ? R : S;
        else if (typeFider == 2 && locateRow(child))
            journalKey = intOf("Type") == ElementType::Shield ? child : R;
        // The feeder's own board supplies an outgoing line and is supplied by an input's.
        if (journalKey != 0 && typeFider == 1)
            WriteCableJournalRecord(Equipment->PositionedCable(newTable, newId), 0, boardId, journalKey, QString(),
                                    boardText);
        else if (journalKey != 0)
            WriteCableJournalRecord(Equipment->PositionedCable(newTable, newId), boardId, 0, journalKey, boardText,
                                    QString());

        bool consumer = false;
        if (typeFider == 1) {
            refreshLine(this, R);
            // The line begins where the rebuild after an open begins it: on a
            // trunk the input's connection names the next member, not the supply.
            const TJournalLineEnd supply = InputSupply(S, intOfRow(R, "IndexInFider", 0), C);
            CableJournalLine::SetEnd(journalKey, supply.Text, supply.Id, true);
            if (locateRow(C)) {
                if (!trunk)
                    editRowById(C, {{"idWireTable", newId}});
                if (locateRow(C) && intOf("TypeFider") == 2) {
                    // The feeding feeder is the line's other end (a trunk
                    // head's too): it names the new record by its table and
                    // its id together, never the new table with the old id.
                    giveCable(C, newId, newTable);
                    editRowById(C, {{"TableName", newTable}, {"idWireTable", newId}});
                    refreshLine(this, C);
                } else {
                    RefreshShortCircuitRows(R);
                }
            }
        } else if (typeFider == 2) {
            refreshLine(this, R);
            if (locateRow(child)) {
                if (boolOf("isMainMagistral")) {
                    // The bill takes each run's own cable off before the runs take the new one.
                    Equipment->AddChainWiresToSpecification(R, oldId, newTable, newId, oldTable);
                    Equipment->UpdateChainWires(R, newId, newTable);
                    Equipment->WriteChainJournalRows(R, newId, newTable);
                }
            }
            if (locateRow(C)) {
                const int type = intOf("Type");
                consumer = ElementType::IsConsumerGroup(type);
                // A technological group's line is named by its item where
                // the group was given no name.
                QString endText = ConsumerLineName(type, textOf("Alias"), textOf("Name"));
                int endId = C;
                const int parent = intOf("Parent");
                if (type == ElementType::Fider && locateRow(parent)) {
                    endText = textOf("Alias");
                    endId = parent;
                }
                int key = C;
                if (consumer)
                    key = R;
                else if (locateRow(parent))
                    key = parent;
                CableJournalLine::SetEnd(key, endText, endId, false);
                if (locateRow(C) && intOf("TypeFider") == 1) {
                    giveCable(C, newId, newTable);
                    editRowById(C, {{"TableName", newTable}});
                }
                editRowById(C, {{"idWireTable", newId}});
                TEquipmentElectrics::CalcLossVoltage(C);
            }
        }
        consumer = ElementType::IsConsumerGroup(GetConnectedObjectType(R));
        if (!consumer)
            TEquipmentElectrics::CalcLossVoltagesAfterLineChange(R);
        ends.Drawn = typeFider == 1 || typeFider == 2;
        BoardCableCopies::RefreshOfLine(R);
    }

    if (connected) {
        const std::optional<double> loss = TEquipmentElectrics::CalcLossVoltage(R);
        TEquipmentElectrics::CalcShortCircuit(R);
        if (loss.has_value())
            AdjustmentRows::SetValue(cxVerticalGrid1, Caption::TotalLoss, AdjustmentRows::Text(RoundTo2(*loss)));
    }
    if (AdjustmentRows::Find(cxVerticalGrid1, Caption::CheckCableCurrent) != nullptr)
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::CheckCableCurrent,
                                 AdjustmentRows::YesNo(LineNeeds::LineCableMeetsNeed(fider)));
    RefreshAutomatChecks(cxVerticalGrid1);
    RefreshUzoChecks(cxVerticalGrid1);
    RefreshFuzeChecks(cxVerticalGrid1);
    RefreshKnifeSwitchChecks(cxVerticalGrid1);
    RefreshLossVoltageCheck(cxVerticalGrid1);
    Equipment->CalcEngineStart();
    if (locateRow(R))
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::CheckSelfStart,
                                 AdjustmentRows::YesNo(boolOf("PossibilityStartItseftEngine")));

    // The labels by the scheme's one rule, as the next full redraw draws them.
    if (ends.Drawn && GetFiderWire(fider) != nullptr)
        RedrawLineLabels(R, FiderTextBeforeEdit);
    table()->SetIndexFieldNames(QStringLiteral("id"));
    locateRow(R);
}
