// "OK" of the switchboard chooser. Wizard mode (Tag 1): the placement of
// this wizard run goes first, then the chosen record is checked, copied into
// the project base, placed in the project and the network model, and the
// wizard's rows for inputs, name, cable length and load coefficients follow.
// Panel mode (Tag 2): the chosen board becomes a panel of the switchgear open
// in the switchgear editor.
#include "boards/Shields.h"
#include "widgets/GridRows.h"

#include "boards/Fider.h"
#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"
#include "boards/ShieldsUnit.h"
#include "editing/EquipmentForm.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "data/BaseData.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"

namespace {

const QString kNotAdded = QStringLiteral(
    "Не возможно добавить распределительное устройство!\n Нет защитных устройств или не определена марка "
    "защитного устройства.");

bool flagOf(TTable* table, const char* field)
{
    TField* f = table->FindField(QString::fromLatin1(field));
    return f && !f->IsNull() && f->AsBoolean();
}

// A text row turned into a read-only button row whose button runs the handler.
void addInputRow(TcxCustomRow* parent, const QString& caption, void (TAMasterShield::*handler)(const TcxEditSender&, int))
{
    TcxEditorRow* row = AddTextRow(AMasterShield->cxVerticalGrid1, parent, caption, QString(), true);
    TcxEditProperties* props = row->SetEditorKind(TcxEditorKind::Button);
    props->ReadOnly = true;
    props->OnButtonClick = [handler](const TcxEditSender& sender, int index) { (AMasterShield->*handler)(sender, index); };
}

}  // namespace

void TShieldsForm::Button1Click()
{
    const int savedId = BaseData->CurrentId;
    const QString savedTable = BaseData->CurrentTableName;
    QString refusal;
    if (Tag == 1) {
        refusal = PlaceChosenShield();
    } else if (Tag == 2) {
        const TTreeNode* node = TreeView1->Selected();
        if (const RecData* record = node ? node->Data<RecData>() : nullptr)
            refusal = AShieldsUnitForm->AddChosenPanel(record->Id, record->TableName);
    }
    BaseData->CurrentId = savedId;
    BaseData->CurrentTableName = savedTable;
    if (!refusal.isEmpty()) {
        RefuseBoard(refusal);
        return;  // the chooser stays open for another choice
    }
    CloseModal(mrOk);
}

bool TShieldsForm::ChosenRecordAccepted(const QString& tableName)
{
    TTable* record = MainData->Table1;
    BaseData->BDEClient->OpenIfClosed();
    const bool error = flagOf(record, "isError");
    if (BaseData->BDEClient->RecordCount() == 0 && tableName != QStringLiteral("EKpy"))
        return !error && !flagOf(record, "isErrorInFider");
    return !error;
}

QString TShieldsForm::PlaceChosenShield()
{
    // A board placed earlier in this run goes first. The rows start empty
    // whatever happened before (a phase refusal keeps them shown with what
    // was typed for the board it removed): a refused or empty choice leaves
    // the wizard with no board.
    TcxVerticalGrid* grid = AMasterShield->cxVerticalGrid1;
    AMasterShield->UndoAddedShield();
    // A placement outside a started run still gets its point, before the
    // copy, so that it can be taken back whole.
    if (!AMasterShield->HasRestorePoint())
        AMasterShield->MarkRestorePoint();
    for (const QString& caption : {MasterShieldCaption::Choice, MasterShieldCaption::Input1,
                                   MasterShieldCaption::Input2,
                                   MasterShieldCaption::Name, MasterShieldCaption::Length})
        if (auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption)))
            row->ClearValue();
    RemoveCoefficientRows(grid);
    const TTreeNode* node = TreeView1->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!record || !IsChooserTable(record->TableName))
        return {};
    const QString table = record->TableName;
    if (!BaseData->OpenTableIndexed(MainData->Table1, table, 0, -1) || !MainData->Table1->FindKey({record->Id}))
        return {};
    if (!ChosenRecordAccepted(table))
        return kNotAdded;

    bool sectioned = false;
    ChosenTableName = table;
    if (table == QStringLiteral("EKpy")) {
        ChosenId = CopyKpyToProjectBase(TreeView1, 0);
        sectioned = ChosenId != 0 && KpyIsSection();
    } else {
        ChosenId = CopyItemToProjectBase(TreeView1, nullptr);
    }
    if (ChosenId == 0)
        return {};

    // The run's restore point (taken when the wizard started) also takes
    // back the copy above when the placement fails.
    try {
        Equipment->AddShield(100, 20);
        AMasterShield->NotePlacedShield(Equipment->CurrentShieldId);
        if (const TTreeNode* placed = ProjectBS->TreeView1->Selected())
            if (const auto* project = placed->Data<RecDataProject>())
                AddShieldToModel(project->idShield);
    } catch (const Exception& e) {
        AMasterShield->UndoAddedShield();
        Dialogs::MessageBox(e.Message(), QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
        return {};
    }

    const bool twoSections = PFider->ChosenShieldHasTwoInputs() || sectioned;
    TcxCustomRow* general = AMasterShield->GeneralDataRow();
    const auto missing = [grid](const QString& caption) { return grid->RowByCaption(caption) == nullptr; };
    if (missing(MasterShieldCaption::Input1))
        addInputRow(general, MasterShieldCaption::Input1, &TAMasterShield::Input1ButtonClick);
    if (twoSections && missing(MasterShieldCaption::Input2))
        addInputRow(general, MasterShieldCaption::Input2, &TAMasterShield::Input2ButtonClick);
    // A board of one input after one of two: no second input to connect.
    if (!twoSections)
        grid->RemoveRow(grid->RowByCaption(MasterShieldCaption::Input2));
    for (const QString& caption : {MasterShieldCaption::Name, MasterShieldCaption::Length})
        if (missing(caption))
            AddTextRow(grid, general, caption, QString(), false);

    // One set of coefficient rows stands: the set of an earlier choice goes.
    RemoveCoefficientRows(grid);
    if (twoSections) {
        AddSection1CoefficientRows(general);
        AddSection2CoefficientRows(general);
    } else {
        AddShieldCoefficientRows(general);
    }
    if (ProjectBS->ConnectByTrunk)
        Equipment->ConnectNewShieldInput(100);
    return {};
}
