// The input rows of the switchboard installation wizard: each input is
// connected to a transformer (the main switchboard) or to a free outgoing
// feeder of the parent switchboard. The handlers prepare and open the
// chooser; its confirmation writes the connection and the row's text.
#include "boards/MasterShield.h"

#include "boards/MasterShield_Captions.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "normbase/dbBase.h"
#include "equipment/Transformer.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"

using namespace MasterShieldCaption;
using namespace ModelRows;

namespace {

const QString kPhaseRefusal =
    QStringLiteral("Невозможно подключить щит. Нет подходящего по количеству фаз защитного устройства.");
// Tags of the feeder dialog: the chosen feeder feeds input 1 or 2.
constexpr int kFeedsInput1 = 4;
constexpr int kFeedsInput2 = 5;


void refusePhase() { Dialogs::MessageBox(kPhaseRefusal, QString(), Dialogs::mbOK, Dialogs::mtNone); }

const RecDataProject* selectedRecord()
{
    const TTreeNode* node = ProjectBS->TreeView1->Selected();
    return node ? node->Data<RecDataProject>() : nullptr;
}

// The board being installed is the main switchboard: the node that follows
// "Оборудование" in the tree's walk, the main switchboard's, has nothing
// below it yet.
bool fedFromTransformer()
{
    const TTreeNode* equipment = ProjectBS->TreeView1->Item(TProjectBS::EquipmentIndex);
    const TTreeNode* main = equipment ? equipment->GetNext() : nullptr;
    return main != nullptr && main->Data<RecDataProject>() != nullptr && !main->HasChildren();
}

// No board has been chosen in this run.
bool nothingChosen(TcxVerticalGrid* grid)
{
    const auto* choice = dynamic_cast<const TcxEditorRow*>(grid->RowByCaption(Choice));
    return choice != nullptr && choice->Value().isEmpty();
}

// The parent's board record becomes the chooser's record, for the feeder lists.
void chooseParentBoard()
{
    ShieldsForm->ChosenId = intOf("idShieldTable");
    ShieldsForm->ChosenTableName = table()->FieldByName(QStringLiteral("TableName"))->AsString();
}

}  // namespace

void TAMasterShield::ChooseSelectedBoard()
{
    if (const RecDataProject* record = selectedRecord()) {
        ShieldsForm->ChosenId = record->idTable;
        ShieldsForm->ChosenTableName = record->TableName;
    }
}

void TAMasterShield::ShowParentFiders(int parentRowId, int poleCount, int tag)
{
    if (poleCount < 0)
        ShieldsForm->FillFreeFiderTree(Equipment->TreeView1, Equipment->cxEquipment, parentRowId);
    else
        ShieldsForm->FillFreeFiderTreeByPoles(parentRowId, poleCount);
    Equipment->Tag = tag;
    Equipment->ShowModal();
}

void TAMasterShield::ConnectInputToTransformer(int input)
{
    TransformerForm->ShowTransformersNode();
    const RecDataProject* record = selectedRecord();
    const int shieldId = record ? record->idShield : 0;
    // The transformer chosen before for this input of the main switchboard.
    int previous = 0;
    int previousCatalogueId = 0;
    if (locateRow(shieldId) && boolOf("MainShield")) {
        if (locate("Parent;Type;IndexTransformer", {shieldId, ElementType::Transformer, input})) {
            previous = intOf("id");
            previousCatalogueId = intOf("idTransformerTable");
        }
    }
    Tag = input + 1;
    TransformerForm->ShowModal();
    // It goes once another one feeds the input: a chooser closed without a
    // choice leaves the input on the transformer it had.
    if (previous != 0 && locate("Parent;IndexInFider", {shieldId, input}) && intOf("idConnectionToFider") != previous
        && locateRow(previous)) {
        Equipment->RemoveFromSpecification(ApplicationData->ElTransformerTable, previousCatalogueId);
        locateRow(previous);
        table()->Delete();
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

void TAMasterShield::Input1ButtonClick(const TcxEditSender&, int)
{
    table()->OpenIfClosed();
    if (PhaseRefused) {
        refusePhase();
        return;
    }
    if (nothingChosen(cxVerticalGrid1)) {
        // The close query takes back whatever this run placed, node included.
        close();
        return;
    }
    // Input 1 of a trunk member is connected by the trunk when it is placed.
    if (ProjectBS->ConnectByTrunk)
        return;
    // The input rows stay read-only: a typed text would pass for a
    // connection that was never made, and "OK" would take it.

    const RecDataProject* record = selectedRecord();
    if (fedFromTransformer()) {
        ConnectInputToTransformer(0);
    } else if (record != nullptr && locateRow(record->idShield)) {
        const int shieldId = record->idShield;
        const int parentId = intOf("ParentShield");
        // The phase count the feeder must have; 0 lets any free feeder do.
        const int phases = intOf("CountInFider") != 0   ? Equipment->GetInputPhaseCount(shieldId)
                           : Equipment->TestOutFiderPhases(shieldId) ? 3
                                                                     : 0;
        if (!locateRow(parentId)) {
            refusePhase();
            return;
        }
        chooseParentBoard();
        if (phases == 0) {
            ShowParentFiders(parentId, -1, kFeedsInput1);
        } else if (ShieldsForm->HasFreeOutFider(parentId, phases)) {
            ShowParentFiders(parentId, phases, kFeedsInput1);
        } else {
            // No feeder of the parent can take the board: it goes again.
            UndoAddedShield();
            PhaseRefused = true;
            refusePhase();
            return;
        }
    }
    ChooseSelectedBoard();
}

void TAMasterShield::Input2ButtonClick(const TcxEditSender&, int)
{
    table()->OpenIfClosed();
    if (nothingChosen(cxVerticalGrid1)) {
        close();
        return;
    }
    const RecDataProject* record = selectedRecord();
    if (fedFromTransformer()) {
        ConnectInputToTransformer(1);
    } else if (record != nullptr && locateRow(record->idShield)) {
        const int parentId = intOf("ParentShield");
        if (locateRow(parentId)) {
            chooseParentBoard();
            ShowParentFiders(parentId, -1, kFeedsInput2);
        }
    }
    ChooseSelectedBoard();
}
