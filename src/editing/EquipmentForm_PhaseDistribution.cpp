// The phase choice of the feeder selected in the set-up wizard: its feeder
// set, name and phase count, the fuse quantity of the bill of materials and
// the loads behind it. Every refusal is decided before the first write.
#include "editing/EquipmentForm.h"

#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "calc/BillOfMaterials.h"
#include "data/BaseData.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Records.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"

namespace {

using ModelRows::table;
using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::locateRow;
using ModelRows::textOf;

// The feeder the wizard's tree has selected; nullptr when none.
TEFider* selectedFider()
{
    if (AdjustmentParameter == nullptr || AdjustmentParameter->TreeView1 == nullptr)
        return nullptr;
    TTreeNode* node = AdjustmentParameter->TreeView1->Selected();
    // The cast gives nullptr for a node without an object or with one of another class, so callers
    // need a single check.
    return node != nullptr ? dynamic_cast<TEFider*>(node->Object<TEEShield>()) : nullptr;
}

// Moves the group the row connects to onto the phase, when there is one.
void moveConnectedGroup(int connectedId, int phaseCode)
{
    // The order of the conditions matters: MoveGroupLoadToPhase gets no id, so the group's row
    // must be the current one first. The loads are marked as changed only when the move reports
    // success.
    if (locateRow(connectedId) && TEquipment::MoveGroupLoadToPhase(phaseCode) && AdjustmentParameter != nullptr)
        AdjustmentParameter->LoadsChanged = true;
}

// A fuse is counted once per pole: its quantity follows the phase count.
void recountFuse(TTable* sets, int oldPhases, int phases)
{
    // An old count other than 1 or 3, such as an unset 0, gives no number of poles to take back,
    // so the quantity is left alone.
    if (!sets->FieldByName(QStringLiteral("IsSafeFuse"))->AsBoolean() || phases == oldPhases
        || (oldPhases != 1 && oldPhases != 3) || ApplicationData->FuzeTable == nullptr)
        return;
    TTable* fuses = ApplicationData->FuzeTable;
    fuses->Close();
    fuses->Open();
    fuses->SetIndexFieldNames(QStringLiteral("id"));
    if (!fuses->FindKey({sets->FieldByName(QStringLiteral("SafeFuse"))->AsInteger()}))
        return;
    if (!BillOfMaterials::LocateRow(fuses->FieldByName(QStringLiteral("Name"))->AsString()))
        return;
    TClientDataSet* bom = BaseData->SpecificationClient;
    bom->Edit();
    TField* count = bom->FieldByName(QStringLiteral("Count"));
    // The quantity covers the fuses of other feeders too, so only the difference is applied: 7
    // pieces become 7 - 1 + 3 = 9 when this feeder goes from one phase to three.
    count->SetAsInteger(count->AsInteger() - oldPhases + phases);
    bom->Post();
}

void showPhaseCount(int phases)
{
    if (AdjustmentParameter == nullptr || AdjustmentParameter->cxVerticalGrid1 == nullptr)
        return;
    if (auto* row = dynamic_cast<TcxEditorRow*>(
            AdjustmentParameter->cxVerticalGrid1->RowByCaption(QStringLiteral("Количество фаз"))))
        row->SetValue(QString::number(phases));
}

}  // namespace

// False means no feeder or a refused choice, with nothing written. True means the choice was
// accepted, even if the feeder set was not found and only the branch below was handled.
bool TEquipment::ApplyFiderPhaseCount(const QString& phaseText)
{
    TEFider* fider = selectedFider();
    if (fider == nullptr)
        return false;
    const int shieldId = fider->GetShieldId();
    const int fiderId = fider->GetRowId();

    bool onTrunk = false;
    int trunkPhases = 0;
    if (locateRow(shieldId) && (boolOf("isMainMagistral") || boolOf("isMagistral"))) {
        onTrunk = true;
        int code = 0;
        trunkPhases = GetMagistralPhaseCount(code);
    }
    // The row readers work on the current project row, so every group of reads has its own locate.
    // The board is located again because the trunk count may have moved the cursor.
    const int shieldPhases = locateRow(shieldId) ? intOf("CountPhase") : 0;
    if (!locateRow(fiderId))
        return false;
    const int purpose = intOf("TypeFider");
    const int oldPhases = intOf("CountPhase");
    const bool connected = boolOf("isConnectionFider");
    // A connected three-phase feeder takes no change, a connected one-phase feeder cannot become
    // ABC, and a one-phase feeder stays as it is on a one-phase board. An input of a board on a
    // three-phase trunk is exempt from all three.
    const bool refused = (connected && oldPhases == 3) || (connected && oldPhases == 1 && phaseText == "ABC")
                         || (oldPhases == 1 && shieldPhases == 1);
    if (refused && !(onTrunk && trunkPhases == 3 && purpose == FiderPurpose::Input))
        return false;

    // These values are read now, while the feeder's row is current; the locates and edits below
    // move the cursor.
    const int setId = intOf("idFiderTable");
    const int connectedId = intOf("idConnectionToFider");
    const QString name1 = textOf("NameFider1");
    const QString name2 = textOf("NameFider2");
    const int code = TAdjustmentParameter::PhaseCode(phaseText);
    TTable* sets = ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr;
    if (sets != nullptr) {
        sets->OpenIfClosed();
        sets->SetIndexFieldNames(QStringLiteral("id"));
    }
    if (sets != nullptr && sets->FindKey({setId})) {
        // Code 123 is the three-phase choice; any other code counts as one phase.
        const int phases = code == 123 ? 3 : 1;
        // With device texts A and B and one phase the name ends in "-1Ф)(A+B)"; without a second
        // text it ends in "-1Ф)(A)".
        const QString name = QStringLiteral("(%1-%2Ф)(%3)")
                                 .arg(GetFiderTypeText(fiderId))
                                 .arg(phases)
                                 .arg(name2.isEmpty() ? name1 : name1 + QStringLiteral("+") + name2);
        sets->Edit();
        sets->FieldByName(QStringLiteral("Name"))->SetAsString(name);
        sets->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(code);
        sets->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(phases);
        sets->Post();
        // Must run while the set's row is current, as the fuse is read from it. The old count
        // comes from the project row, because PoleCount has just been overwritten.
        recountFuse(sets, oldPhases, phases);
        showPhaseCount(phases);
        if (locateRow(fiderId)) {
            table()->Edit();
            table()->FieldByName(QStringLiteral("CountPhase"))->SetAsInteger(phases);
            table()->FieldByName(QStringLiteral("Name"))->SetAsString(name);
            table()->Post();
        }
        if (TTreeNode* node = AdjustmentParameter->TreeView1->Selected())
            node->SetText(fider->GetRouteText());
        // A one-phase input puts the whole board on that phase, so the groups connected to its
        // outgoing feeders follow. The feeder count is read before the loop, whose locates move
        // the cursor.
        if (phases == 1 && purpose == FiderPurpose::Input) {
            TEquipment::SetShieldConnectionPhase(shieldId, code);
            const int outs = locateRow(shieldId) ? intOf("CountOutFider") : 0;
            for (int i = 0; i < outs; ++i)
                if (locate("Parent;IndexOutFider", {shieldId, i}) && boolOf("isConnectionFider"))
                    moveConnectedGroup(intOf("idConnectionToFider"), code);
        }
        if (connected && phases == 1)
            moveConnectedGroup(connectedId, code);
    }
    if (locateRow(fiderId)) {
        int child = intOf("idChild");
        // Only a connected one-phase outgoing feeder of a three-phase board passes its phase on to
        // its branch. ABC was refused above for such a feeder, so the code here is a single phase.
        if (oldPhases == 1 && purpose == FiderPurpose::Outgoing && shieldPhases == 3 && connected) {
            int cursor = 0;
            ApplyPhaseToBranch(cursor, child, TAdjustmentParameter::PhaseCode(phaseText));
        }
    }
    return true;
}
