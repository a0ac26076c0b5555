// A new route length or cable count of a cable line, carried to every row
// that holds it: the line's feeder, the row at its other end, the switchboard
// it feeds and that board's input, the model objects; then the journal row
// and the bill of materials, which takes off what it counted for the old
// values and adds what it counts for the new ones.
#include "setup/dbConsumer.h"

#include "calc/BdeRows.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/EquipmentElectrics.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "equipment/TechnologicalEquipment.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer_Rows.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "setup/dbConsumer_Captions.h"

namespace Caption = AdjustmentCaption;
using namespace BdeRows;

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
    TClientDataSet* bom = FormBase->SpecificationClient;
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

void setModelCableCount(TEFider* fider, int count)
{
    if (auto* in = dynamic_cast<TEInFider*>(fider))
        in->CountCable = count;
    else if (auto* out = dynamic_cast<TEOutFider*>(fider))
        out->CountCable = count;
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
    bde()->OpenIfClosed();
    if (!locateRow(w))
        return;
    const bool mainTrunk = boolOf(bde(), "isMainMagistral");
    const bool trunk = mainTrunk || boolOf(bde(), "isMagistral");
    QString tableName;
    int wireId = 0;
    if (trunk && Equipment != nullptr)
        wireId = Equipment->GetMagistralWire(tableName);
    if (!locateRow(w))
        return;
    const bool mainShield = boolOf(bde(), "MainShield");
    const int parentShield = intOf(bde(), "ParentShield");
    const int indexConnection = intOf(bde(), "IndexConnectionFider");

    if (fider == nullptr) {
        if (element->IsSection() && element->IsMainShield()) {
            const int k = caption == Caption::LengthRoute + Caption::Section1   ? 0
                          : caption == Caption::LengthRoute + Caption::Section2 ? 1
                                                                                : -1;
            if (k < 0 || !locateKey("Parent;IndexInFider", {w, k}))
                return;
            f = intOf(bde(), "id");
        } else {
            f = locateKey("Parent;IndexInFider", {w, 0}) ? intOf(bde(), "id") : w;
        }
    }
    if (!locateRow(f))
        return;
    const int typeFider = intOf(bde(), "TypeFider");
    const bool boardRow = intOf(bde(), "Type") == ElementType::Shield;
    const int parent = intOf(bde(), "Parent");
    const int child = intOf(bde(), "idChild");
    const int otherEnd = intOf(bde(), "idConnectionToFider");

    // The journal row of the line: a cable that feeds a board other than
    // the main one is keyed by that board, any other by its feeder.
    int journalKey = 0;
    if (boardRow)
        journalKey = f;
    else if (typeFider == 1)
        journalKey = mainShield ? f : parent;
    else if (typeFider == 2)
        journalKey = locateRow(child) && intOf(bde(), "Type") == ElementType::Shield ? child : f;

    // The row that carries the cable and takes the length first: the line's
    // feeder, or for a board without inputs the outgoing feeder that feeds it.
    int lineRow = f;
    if (boardRow && locateKey("idChild;TypeFider", {f, 2}))
        lineRow = intOf(bde(), "id");
    if (!trunk && locateRow(lineRow)) {
        wireId = intOf(bde(), "idWireTable");
        tableName = textOf(bde(), "TableName");
    }
    TTable* cable = lineCable(tableName, wireId);
    const qint64 before = countedQuantity(cable, lineRow);

    writeLength(lineRow, length);
    setModelLength(lineRow, length);
    if (typeFider == 1) {
        setModelLength(f, length);
        writeLength(w, length);
    } else if (typeFider == 2 && locateRow(lineRow)) {
        const int connected = intOf(bde(), "idConnectionToFider");
        const int fed = intOf(bde(), "idChild");
        if (locateRow(connected)) {
            writeLength(connected, length);
            // Only a board's input carries its board: a group's Parent is
            // the board the feeder leaves, whose own route is another line.
            if (intOf(bde(), "TypeFider") == 1)
                writeLength(intOf(bde(), "Parent"), length);
        }
        if (locateRow(fed) && intOf(bde(), "Type") == ElementType::Shield)
            writeLength(fed, length);
    }
    if (mainTrunk && locateKey("Parent;IndexOutFider", {parentShield, indexConnection}))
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
    bde()->SetIndexFieldNames(QStringLiteral("id"));
}

bool TAdjustmentParameter::EditCableCount(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return true;
    ATechnologicalEquipment->ValidatePositiveInt(row->HasValue() ? row->Value() : QString(), row);
    const int count = row->Value().trimmed().toInt();
    const int rowId = fider->GetRowId();
    const int shieldId = fider->GetShieldId();
    TEEShield* shield = FindShield(shieldId);
    if (shield == nullptr)
        return false;

    int journalKey = rowId;
    bool trunkHead = false;
    if (GetFiderType(rowId) == 1) {
        setModelCableCount(fider, count);
        if (locateRow(shieldId) && !boolOf(bde(), "MainShield")) {
            journalKey = shieldId;
            editRow({{"CountCable", count}});
            shield->CountCable = count;
            if (locateKey("idChild;TypeFider", {shieldId, 2})) {
                if (TEOutFider* source = FindOutFiderToInFider(fider))
                    source->CountCable = count;
                editRow({{"CountCable", count}});
            }
        }
    }
    if (locateRow(rowId) && intOf(bde(), "TypeFider") == 2) {
        setModelCableCount(fider, count);
        const int child = intOf(bde(), "idChild");
        if (locateRow(child) && intOf(bde(), "Type") == ElementType::Shield) {
            journalKey = child;
            TEEShield* fed = FindShield(child);
            if (fed != nullptr)
                fed->CountCable = count;
            editRow({{"CountCable", count}});
            if (locateKey("Parent;IndexInFider", {child, 0})) {
                if (fed != nullptr)
                    setModelCableCount(FindFider(fed, intOf(bde(), "id")), count);
                editRow({{"CountCable", count}});
            }
        }
        trunkHead = TEquipmentCalculations::IsChildMainMagistral(rowId);
    }

    if (locateRow(rowId)) {
        const QString tableName = textOf(bde(), "TableName");
        const int wireId = intOf(bde(), "idWireTable");
        const int oldCount = intOf(bde(), "CountCable");
        TTable* cable = lineCable(tableName, wireId);
        const qint64 before = countedQuantity(cable, rowId);
        editRowById(rowId, {{"CountCable", count}});
        if (cable != nullptr) {
            // A bus line's journal row does not depend on the cable count.
            if (tableName == QLatin1String("ElWire") || tableName == QLatin1String("PWire"))
                UpdateCableJournalLine(cable, rowId, journalKey);
            // A trunk's cables are counted by the chain step below.
            if (!trunkHead && (cable = lineCable(tableName, wireId)) != nullptr)
                moveSpecificationQuantity(cable, rowId, before, countedQuantity(cable, rowId));
        }

        if (TECustomWire* wire = GetFiderWire(fider))
            AdjustmentRows::SetValue(cxVerticalGrid1, Caption::Fider, FiderCableText(wire, fider));
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::PermissibleCurrent,
                                 AdjustmentRows::Text(GetLineWirePermissibleCurrent(fider) * GetLineCableCount(fider)));
        const double permissible = AdjustmentRows::Number(cxVerticalGrid1, Caption::PermissibleCurrent);
        const double design = AdjustmentRows::Number(cxVerticalGrid1, Caption::DesignCurrent);
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::CheckCableCurrent,
                                 AdjustmentRows::YesNo(permissible >= design && permissible != 0));
        ApplyRouteLengthEdit(AdjustmentRows::Find(cxVerticalGrid1, Caption::PermissibleCurrent));

        if (trunkHead && Equipment != nullptr && locateRow(rowId) && locateRow(intOf(bde(), "idChild"))
            && boolOf(bde(), "isMainMagistral")) {
            QString trunkTable;
            const int trunkWire = Equipment->GetMagistralWire(trunkTable);
            Equipment->UpdateChainCableMarking(rowId, oldCount, count, trunkWire, trunkTable);
            TEquipmentElectrics::CalcDisposableLossVoltages();
            locateRow(rowId);
            Equipment->WriteChainJournalRows(rowId, trunkWire, trunkTable);
        }
    }
    return true;
}
