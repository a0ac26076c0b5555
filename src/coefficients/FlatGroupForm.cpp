#include "coefficients/FlatGroupForm.h"

#include "normbase/RecDataFider.h"
#include "equipment/MasterEquipment.h"
#include "model/AEquipment_Groups.h"
#include "model/NetworkModel.h"
#include "platform/TypedNumber.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kCountCaption = QStringLiteral("Количество квартир");

QLineEdit* AddEdit(QWidget* owner, const char* name, int top)
{
    auto* edit = new QLineEdit(QStringLiteral("1"), owner);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(16, top, 257, 21);
    return edit;
}

QLabel* AddLabel(QWidget* owner, const char* name, const QString& text, int top)
{
    auto* label = new QLabel(text, owner);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(16, top, 257, 16);
    return label;
}

QPushButton* AddButton(QWidget* owner, const char* name, const QString& text, int left, int top)
{
    auto* button = new QPushButton(text, owner);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, 75, 25);
    return button;
}

}  // namespace

TFlatGroupForm::TFlatGroupForm(QWidget* owner, const QString& name, const QString& valueCaption,
                               const QString& valuePrefix, const QString& countPrefix)
    : TForm(owner), valuePrefix_(valuePrefix), countPrefix_(countPrefix)
{
    setObjectName(name);
    // No caption and the system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Label1 = AddLabel(this, "Label1", valueCaption, 8);
    Edit1 = AddEdit(this, "Edit1", 24);
    Label2 = AddLabel(this, "Label2", kCountCaption, 56);
    Edit2 = AddEdit(this, "Edit2", 72);
    Button1 = AddButton(this, "Button1", QStringLiteral("OK"), 16, 112);
    Button2 = AddButton(this, "Button2", QStringLiteral("Удапить"), 198, 112);
    SetClientSize(289, 150);
}

TcxVerticalGrid* TFlatGroupForm::WizardGrid()
{
    return AMasterEquipment ? AMasterEquipment->cxVerticalGrid1 : nullptr;
}

TEShieldPower* TFlatGroupForm::FindBuilding()
{
    if (AMasterEquipment == nullptr)
        return nullptr;
    return dynamic_cast<TEShieldPower*>(AMasterEquipment->PendingGroup());
}

std::optional<TFlatGroupForm::FlatRows> TFlatGroupForm::FocusedFlatRows() const
{
    TcxVerticalGrid* grid = WizardGrid();
    TcxCustomRow* focused = grid ? grid->FocusedRow() : nullptr;
    if (focused == nullptr)
        return std::nullopt;
    const int tag = int(focused->Tag);
    const QString suffix = QString::number(tag);
    if (focused->Name != valuePrefix_ + suffix && focused->Name != countPrefix_ + suffix)
        return std::nullopt;
    FlatRows rows;
    rows.Tag = tag;
    rows.Value = dynamic_cast<TcxEditorRow*>(grid->RowByName(valuePrefix_ + suffix));
    rows.Count = dynamic_cast<TcxEditorRow*>(grid->RowByName(countPrefix_ + suffix));
    if (rows.Value == nullptr || rows.Count == nullptr)
        return std::nullopt;
    return rows;
}

std::optional<double> TFlatGroupForm::ReadField(const QLineEdit* edit, const QLabel* label, const TNumberRule& rule)
{
    return TakeTypedNumber(label->text(), edit->text(), rule);
}

std::optional<int> TFlatGroupForm::ReadFlatCount() const
{
    const std::optional<double> count = ReadField(Edit2, Label2, NumberRules::Count);
    return count ? std::optional<int>(int(*count)) : std::nullopt;
}

TEShieldPower* TFlatGroupForm::ActingBuilding()
{
    TEShieldPower* building = FindBuilding();
    if (building != nullptr && WizardGrid()->FocusedRow() == nullptr) {
        close();
        return nullptr;
    }
    return building;
}

void TFlatGroupForm::ApplyToFocusedGroup()
{
    TEShieldPower* building = ActingBuilding();
    if (building == nullptr)
        return;
    if (!ReadFields())
        return;
    const std::optional<FlatRows> rows = FocusedFlatRows();
    if (rows && HasGroup(building, rows->Tag)) {
        WriteGroup(building, rows->Tag);
        rows->Value->SetValue(Edit1->text().trimmed());
        rows->Count->SetValue(Edit2->text().trimmed());
    }
    close();
}

void TFlatGroupForm::DeleteFocusedGroup()
{
    TEShieldPower* building = ActingBuilding();
    if (building == nullptr)
        return;
    TcxVerticalGrid* grid = WizardGrid();
    const std::optional<FlatRows> rows = FocusedFlatRows();
    if (!rows || !HasGroup(building, rows->Tag)) {
        close();
        return;
    }
    if (Dialogs::MessageBox(QStringLiteral("Удалить квартиры"), QString(), Dialogs::mbYesNo) != mrYes)
        return;
    FreeGroups(building, rows->Tag);
    // The count row goes with the value row it hangs under; a count row
    // standing elsewhere goes on its own.
    TcxEditorRow* count = rows->Count;
    const bool countUnderValue = count->Parent() == rows->Value;
    grid->RemoveRow(rows->Value);
    if (!countUnderValue)
        grid->RemoveRow(count);
    close();
}
