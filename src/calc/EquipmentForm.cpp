#include "calc/EquipmentForm.h"

#include "boards/Fider.h"
#include "data/ApplicationBases.h"
#include "data/RecDataFider.h"
#include "data/SpParameter.h"
#include "data/SpTechnoParameter.h"
#include "data/dbBase.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

TEquipment* Equipment = nullptr;

namespace {
// The window keeps its layout in FormResize at every size change.
class ResizeFilter : public QObject {
public:
    explicit ResizeFilter(TEquipment* form) : QObject(form), form_(form) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_ && event->type() == QEvent::Resize)
            form_->FormResize();
        return false;
    }

private:
    TEquipment* form_;
};
}  // namespace

TEquipment::TEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Equipment"));
    SetCaption(QStringLiteral("Оборудование"));
    setMinimumSize(250, 250);
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    TreeView1->setIndentation(19);
    cxEquipment = new TcxVerticalGrid(this, QStringLiteral("cxEquipment"));
    cxEquipment->SetHeaderWidth(139);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    installEventFilter(new ResizeFilter(this));
    FormCreate();
}

// The result trees free themselves through the function their calculation gave.
TEquipment::~TEquipment() = default;

void TEquipment::FormCreate()
{
    SetClientSize(580, 430);
    FormResize();
}

void TEquipment::FormResize()
{
    const int buttonHeight = Button1->sizeHint().height();
    const int buttonWidth = Button1->sizeHint().width();
    const int middle = width() / 2;
    const int side = middle - buttonHeight / 3;
    const int height = this->height() - 4 * buttonHeight;
    TreeView1->setGeometry(2, 0, side, height);
    cxEquipment->setGeometry(middle + 2, 0, side, height);
    const int buttonTop = height + 2 * buttonHeight;
    Button1->setGeometry(middle - 2 - buttonWidth, buttonTop, buttonWidth, buttonHeight);
    Button2->setGeometry(middle + 2, buttonTop, Button2->sizeHint().width(), buttonHeight);
    cxEquipment->SetHeaderWidth(side / 2);
}

void TEquipment::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (!event->spontaneous())
        CenterOnScreen();
}

void TEquipment::TreeView1Change(TTreeNode*)
{
    FiderChosen = false;
    TTreeNode* node = TreeView1->Selected();
    const RecDataFider* record = node ? node->Data<RecDataFider>() : nullptr;
    if (record == nullptr)
        return;
    TreeView1->BeginUpdate();
    if (Tag == 4 || Tag == 5) {
        PFider->SelectedFiderId = record->idFiderTable;
        TTable* fiders = ApplicationData->ElFiderTable;
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        if (fiders->FindKey({record->idFiderTable})) {
            FiderChosen = true;
            ChosenFiderId = fiders->FieldByName(QStringLiteral("id"))->AsInteger();
            ChosenFiderName = fiders->FieldByName(QStringLiteral("Name"))->AsString();
            cxEquipment->ClearRows();
            PFider->FillFiderGrid(cxEquipment, node->Text(), 0, node->Index());
        }
    }
    TreeView1->EndUpdate();
}

void TEquipment::TreeView1GetImageIndex(TTreeNode* node)
{
    node->ImageIndex = node->HasChildren() ? 1 : 0;
    node->SelectedIndex = node->ImageIndex;
}

void TEquipment::Button1Click()
{
    if (Tag == 4 || Tag == 5) {
        if (!FiderChosen) {
            Dialogs::MessageBox(QStringLiteral("Подключите ввод."), QString(), Dialogs::mbOK, Dialogs::mtNone);
            return;
        }
        try {
            ConnectShieldInput(100, 0);
        } catch (const std::exception& e) {
            // The connection has been taken back whole; the dialog stays for another choice.
            Dialogs::MessageBox(QString::fromUtf8(e.what()), QString(), Dialogs::mbOK, Dialogs::mtError);
            return;
        }
    }
    CloseModal(mrOk);
}

void TEquipment::Button2Click()
{
    SpParameterForm->Confirmed = false;
    SpTechnoParameterForm->Confirmed = false;
    CloseModal(mrCancel);
}
