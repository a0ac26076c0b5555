#include "boards/MasterShield.h"

#include "boards/Shields.h"
#include "calc/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "data/dbBase.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"

#include <QLocale>

#include <cmath>
#include <utility>

TAMasterShield* AMasterShield = nullptr;

TAMasterShield::TAMasterShield(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterShield"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };
}

// The rest of the run's start waits for the wizard to be built.
void TAMasterShield::Start()
{
    DropRestorePoint();
}


void TAMasterShield::SetRowValue(const QString& caption, const QString& value)
{
    if (auto* row = dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(caption)))
        row->SetValue(value);
}

TcxCustomRow* TAMasterShield::GeneralDataRow()
{
    if (TcxCustomRow* row = cxVerticalGrid1->RowByCaption(QStringLiteral("Общие данные")))
        return row;
    TcxCategoryRow* row = cxVerticalGrid1->AddCategory();
    row->SetCaption(QStringLiteral("Общие данные"));
    return row;
}

void TAMasterShield::MarkRestorePoint()
{
    restore_ = {};
    restore_.Held = true;
    for (TClientDataSet* d : {FormBase->BDEClient, FormBase->SpecificationClient, FormBase->CableJournalClient})
        d->OpenIfClosed();
    restore_.Elements = FormBase->BDEClient->SavePoint();
    restore_.Specification = FormBase->SpecificationClient->SavePoint();
    restore_.Journal = FormBase->CableJournalClient->SavePoint();
    restore_.Counter = ProjectBS->ShieldCounter;
    restore_.ShieldAdded = ProjectBS->ShieldAdded;
    restore_.CurrentNode = ProjectBS->CurrentNode;
    restore_.Selected = ProjectBS->TreeView1->Selected();
}

void TAMasterShield::NotePlacedShield(int rowId)
{
    restore_.PlacedId = rowId;
}

void TAMasterShield::DropRestorePoint()
{
    restore_ = {};
}

void TAMasterShield::UndoAddedShield()
{
    TTreeView* tree = ProjectBS->TreeView1;
    TTreeNode* node = tree->Selected();
    const RecDataProject* record = node ? node->Data<RecDataProject>() : nullptr;
    // Only the switchboard this run placed, and only while it is the one selected.
    if (!record || !Equipment->ShieldPlaced || !restore_.Held || restore_.PlacedId == 0
        || record->idShield != restore_.PlacedId)
        return;
    const RestorePoint point = restore_;
    restore_ = {};
    // The model object goes while its row still tells its kind; links other
    // objects hold to it (the parent's feeder) are cleared with it.
    RemoveShieldFromModel(point.PlacedId);
    for (const auto& [dataset, marker] : {std::pair{FormBase->BDEClient, point.Elements},
                                          std::pair{FormBase->SpecificationClient, point.Specification},
                                          std::pair{FormBase->CableJournalClient, point.Journal}})
        if (dataset->Active())
            dataset->SetSavePoint(marker);
    node->Delete();
    ProjectBS->ShieldCounter = point.Counter;
    ProjectBS->ShieldAdded = point.ShieldAdded;
    if (TShieldsForm::TreeHasNode(tree, point.Selected))
        tree->SetSelected(point.Selected);
    ProjectBS->CurrentNode = TShieldsForm::TreeHasNode(tree, point.CurrentNode) ? point.CurrentNode : nullptr;
    Equipment->ShieldPlaced = false;
    for (const QString& caption : {QStringLiteral("Подключение, ввод № 1"), QStringLiteral("Подключение, ввод № 2"),
                                   QStringLiteral("Название щита"), QStringLiteral("Длина кабеля, м")})
        if (auto* row = dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(caption)))
            row->ClearValue();
    TShieldsForm::RemoveCoefficientRows(cxVerticalGrid1);
}

// Filled with the window's layout.
void TAMasterShield::ChooseShieldButtonClick(const TcxEditSender&, int) {}
void TAMasterShield::CanselButtonClick() {}
void TAMasterShield::cxVerticalGrid1EditValueChanged(TcxEditorRow*) {}
void TAMasterShield::FormResize() {}
void TAMasterShield::FormCloseQuery(bool& canClose) { canClose = true; }
void TAMasterShield::resizeEvent(QResizeEvent* event) { TForm::resizeEvent(event); }
