/*
 * Asks for an equipment category and a power factor for a group and hands both to SpParameterForm.
 * SpGroupDialog builds the grid, its two rows and the button; the grid handlers here forward each
 * event to it, along with the form's controls and the CategoryChosen or CosEdited state.
 * Button1Click is the one path that yields a result: it checks the input, stores both values, sets
 * Confirmed and closes with mrOk.
 */
#include "data/SpTechnoParameter.h"

#include "data/SpGroupDialog.h"
#include "data/SpParameter.h"
#include "platform/DataSet.h"
#include "platform/VerticalGrid.h"

#include <QPushButton>

TSpTechnoParameterForm* SpTechnoParameterForm = nullptr;

TSpTechnoParameterForm::TSpTechnoParameterForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SpTechnoParameterForm"));
    const SpGroupDialog::Controls c = SpGroupDialog::Build(
        this, QStringLiteral("Групповые характеристики ТО (СП-31-110)"), TSpParameterForm::PowerEquipmentCategories());
    cxVerticalGrid1 = c.Grid;
    cxVerticalGrid1EditorRow1 = c.CategoryRow;
    cxVerticalGrid1EditorRow2 = c.CosRow;
    Button1 = c.Button;
    cxVerticalGrid1EditorRow1->EditProperties()->OnChange = [this](const TcxEditSender&, int) {
        cxVerticalGrid1EditorRow1EditPropertiesChange();
    };
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow*) { cxVerticalGrid1Edited(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TSpTechnoParameterForm::cxVerticalGrid1EditorRow1EditPropertiesChange()
{
    SpGroupDialog::CategoryChosen(Dialog(), CategoryChosen);
}

void TSpTechnoParameterForm::cxVerticalGrid1EditValueChanged(TcxEditorRow* row)
{
    SpGroupDialog::ValueChanged(row, CosEdited);
}

void TSpTechnoParameterForm::cxVerticalGrid1Edited()
{
    SpGroupDialog::Edited(Dialog(), CosEdited);
}

// The category and power factor are stored only once both have passed.
void TSpTechnoParameterForm::Button1Click()
{
    // Cleared first, so a refused attempt leaves it false even if an earlier OK on the same form
    // had set it.
    Confirmed = false;
    QString category;
    double cos = 1;
    if (!SpGroupDialog::Accept(Dialog(), category, cos))
        return;
    SpParameterForm->GroupCategory = category;
    SpParameterForm->GroupCos = cos;
    Confirmed = true;
    CloseModal(mrOk);
}

SpGroupDialog::Controls TSpTechnoParameterForm::Dialog() const
{
    // The braces fill Controls by position, so this order must follow its declaration: grid,
    // category row, power factor row, button.
    return {cxVerticalGrid1, cxVerticalGrid1EditorRow1, cxVerticalGrid1EditorRow2, Button1};
}

void TSpTechnoParameterForm::FormCloseQuery(bool& canClose)
{
    // The pending consumer group of the equipment wizard is taken back by
    // the wizard's own roll-back when it lands; closing is always allowed.
    canClose = true;
}

void TSpTechnoParameterForm::FormResize()
{
    SpGroupDialog::Layout(this, Dialog());
}

void TSpTechnoParameterForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}
