// A new route length or cable count of a cable line, carried to every row
// that holds it: the line's feeder, the row at its other end, the switchboard
// it feeds and that board's input, the model objects; then the journal row
// and the bill of materials, which takes off what it counted for the old
// values and adds what it counts for the new ones.
#include "setup/dbConsumer.h"

#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/EquipmentElectrics.h"
#include "calc/LineNeeds.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "model/BoardCableCopies.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer_Rows.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "platform/TypedNumber.h"
#include "setup/dbConsumer_Captions.h"

namespace Caption = AdjustmentCaption;
using namespace ModelRows;

namespace {

// The catalogue record of the line's cable, only from the four cable tables.
TTable* lineCable(const QString& tableName, int wireId)
{
    if (Equipment == nullptr || !AdjustmentRows::IsCableTable(tableName))
        return nullptr;
    return Equipment->PositionedCable(tableName, wireId);
}

// What the bill of materials counts for the line of that row.
qint64 countedQuantity(TTable* cable, int lineRowId)
{
    return cable != nullptr && locateRow(lineRowId) ? Equipment->OccurrenceQuantity(cable) : 0;
}

// Moves the cable's row of the bill of materials by the difference; a row at
// 0 or below goes, a missing row is added as the line counts it now.
void moveSpecificationQuantity(TTable* cable, int lineRowId, qint64 before, qint64 after)
{
    if (cable == nullptr || before == after)
        return;
    const QString name = cable->FieldByName(QStringLiteral("Name"))->AsString();
    TClientDataSet* bom = BaseData->SpecificationClient;
    bom->OpenIfClosed();
    bom->SetIndexFieldNames(QStringLiteral("Name"));
    if (!bom->FindKey({name})) {
        if (after > 0 && locateRow(lineRowId))
            Equipment->AddToSpecification(cable, name, SpecificationGroup::Cables);
        return;
    }
    SubtractNamedFromSpecification(name, before - after);
}

void writeLength(int rowId, double length) { editRowById(rowId, {{"LengthRoute", length}}); }

// The model object of a feeder row that carries a route length follows it.
void setModelLength(int rowId, double length)
{
    TEFider* object = FindFiderInModel(rowId);
    if (auto* in = dynamic_cast<TEInFider*>(object))
        in->LengthRoute = length;
    else if (auto* out = dynamic_cast<TEOutFider*>(object))
        out->LengthRoute = length;
}


}  // namespace

void TAdjustmentParameter::PropagateRouteLength(const QString& caption, double length)
{
    TEEShield* element = SelectedElement();
    if (element == nullptr)
        return;
    auto* fider = dynamic_cast<TEFider*>(element);
    int w = element->id;
    int f = 0;
    if (fider != nullptr) {
        if (!dynamic_cast<TEInFider*>(element) && !dynamic_cast<TEOutFider*>(element)
            && !dynamic_cast<TEOutFiderShieldKpy*>(element))
            return;
        w = fider->GetShieldId();
        f = fider->GetRowId();
    }
    table()->OpenIfClosed();
    if (fider == nullptr) {
        if (element->IsSection() && element->IsMainShield()) {
            const int k = caption == Caption::LengthRoute + Caption::Section1   ? 0
                          : caption == Caption::LengthRoute + Caption::Section2 ? 1
                                                                                : -1;
            if (k < 0 || !locate("Parent;IndexInFider", {w, k}))
                return;
            f = intOf("id");
        } else {
            f = locate("Parent;IndexInFider", {w, 0}) ? intOf("id") : w;
        }
    }
    PropagateLineLength(w, f, length);
}

void TAdjustmentParameter::PropagateLineLength(int w, int f, double length)
{
    table()->OpenIfClosed();
    if (!locateRow(w))
        return;
    const bool mainTrunk = boolOf("isMainMagistral");
    const bool trunk = mainTrunk || boolOf("isMagistral");
    QString tableName;
    int wireId = 0;
    if (trunk && Equipment != nullptr)
        wireId = Equipment->GetMagistralWire(tableName);
    if (!locateRow(w))
        return;
    const bool mainShield = boolOf("MainShield");
    const int parentShield = intOf("ParentShield");
    const int indexConnection = intOf("IndexConnectionFider");

    if (!locateRow(f))
        return;
    const int typeFider = intOf("TypeFider");
    const bool boardRow = intOf("Type") == ElementType::Shield;
    const int parent = intOf("Parent");
    const int child = intOf("idChild");
    const int otherEnd = intOf("idConnectionToFider");

    // The journal row of the line: a cable that feeds a board other than
    // the main one is keyed by that board, any other by its feeder.
    int journalKey = 0;
    if (boardRow)
        journalKey = f;
    else if (typeFider == 1)
        journalKey = mainShield ? f : parent;
    else if (typeFider == 2)
        journalKey = locateRow(child) && intOf("Type") == ElementType::Shield ? child : f;

    // The row that carries the cable and takes the length first: the line's
    // feeder, or for a board without inputs the outgoing feeder that feeds it.
    int lineRow = f;
    if (boardRow && locate("idChild;TypeFider", {f, 2}))
        lineRow = intOf("id");
    if (!trunk && locateRow(lineRow)) {
        wireId = intOf("idWireTable");
        tableName = textOf("TableName");
    }
    TTable* cable = lineCable(tableName, wireId);
    const qint64 before = countedQuantity(cable, lineRow);

    writeLength(lineRow, length);
    setModelLength(lineRow, length);
    if (typeFider == 1) {
        setModelLength(f, length);
        writeLength(w, length);
    } else if (typeFider == 2 && locateRow(lineRow)) {
        const int connected = intOf("idConnectionToFider");
        const int fed = intOf("idChild");
        if (locateRow(connected)) {
            writeLength(connected, length);
            // Only a board's input carries its board: a group's Parent is
            // the board the feeder leaves, whose own route is another line.
            if (intOf("TypeFider") == 1)
                writeLength(intOf("Parent"), length);
        }
        if (locateRow(fed) && intOf("Type") == ElementType::Shield)
            writeLength(fed, length);
    }
    if (mainTrunk && locate("Parent;IndexOutFider", {parentShield, indexConnection}))
        editRow({{"LengthRoute", length}});
    if (!trunk && otherEnd != 0 && locateRow(otherEnd)) {
        writeLength(otherEnd, length);
        setModelLength(otherEnd, length);
    }

    if (cable != nullptr) {
        moveSpecificationQuantity(cable, lineRow, before, countedQuantity(cable, lineRow));
        if (journalKey != 0 && (cable = lineCable(tableName, wireId)) != nullptr)
            UpdateCableJournalLine(cable, journalKey, journalKey);
    }
    BoardCableCopies::RefreshOfLine(lineRow);
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

bool TAdjustmentParameter::EditCableCount(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return true;
    // The grid refused every text the rule does not take; one that reads
    // otherwise changes nothing.
    const std::optional<double> typed =
        ReadTypedNumber(row->Caption(), row->HasValue() ? row->Value() : QString(), NumberRules::Count).value;
    if (!typed)
        return true;
    const int count = int(*typed);
    const int rowId = fider->GetRowId();
    const int shieldId = fider->GetShieldId();
    if (FindShield(shieldId) == nullptr)
        return false;
    const QString labelBefore = LineLabelText(rowId);

    // The journal row of the line: one that feeds a board other than the
    // main one is keyed by that board.
    int journalKey = rowId;
    bool trunkHead = false;
    if (GetFiderType(rowId) == 1 && locateRow(shieldId) && !boolOf("MainShield"))
        journalKey = shieldId;
    if (locateRow(rowId) && intOf("TypeFider") == 2) {
        const int child = intOf("idChild");
        if (locateRow(child) && intOf("Type") == ElementType::Shield)
            journalKey = child;
        trunkHead = TEquipmentCalculations::IsChildMainMagistral(rowId);
    }
    if (!locateRow(rowId))
        return true;
    const QString tableName = textOf("TableName");
    const int wireId = intOf("idWireTable");
    const int oldCount = intOf("CountCable");
    TTable* cable = lineCable(tableName, wireId);
    const qint64 before = countedQuantity(cable, rowId);
    LineEdits::SetLineCableCount(rowId, count);
    if (cable != nullptr) {
        // A bus line's journal row does not depend on the cable count.
        if (CableCatalogue::IsLineKind(tableName))
            UpdateCableJournalLine(cable, rowId, journalKey);
        // A trunk's cables are counted by the chain step below.
        if (!trunkHead && (cable = lineCable(tableName, wireId)) != nullptr)
            moveSpecificationQuantity(cable, rowId, before, countedQuantity(cable, rowId));
    }

    if (TECustomWire* wire = GetFiderWire(fider))
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::Fider, FiderCableText(wire, fider));
    AdjustmentRows::SetValue(cxVerticalGrid1, Caption::PermissibleCurrent,
                             AdjustmentRows::Text(GetLineWirePermissibleCurrent(fider) * GetLineCableCount(fider)));
    AdjustmentRows::SetValue(cxVerticalGrid1, Caption::CheckCableCurrent,
                             AdjustmentRows::YesNo(LineNeeds::LineCableMeetsNeed(fider)));
    ApplyRouteLengthEdit(AdjustmentRows::Find(cxVerticalGrid1, Caption::PermissibleCurrent));

    if (trunkHead && Equipment != nullptr && locateRow(rowId) && locateRow(intOf("idChild"))
        && boolOf("isMainMagistral")) {
        QString trunkTable;
        const int trunkWire = Equipment->GetMagistralWire(trunkTable);
        Equipment->UpdateChainCableMarking(rowId, oldCount, count, trunkWire, trunkTable);
        TEquipmentElectrics::CalcLossVoltagesAfterLineChange(rowId);
        locateRow(rowId);
        Equipment->WriteChainJournalRows(rowId, trunkWire, trunkTable);
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
    // The count is part of the line's label («2(4x120)»): the labels follow
    // it in place, as the next full redraw draws them.
    RedrawLineLabels(rowId, labelBefore);
    return true;
}
