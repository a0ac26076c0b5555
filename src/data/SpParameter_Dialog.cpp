// The group-parameter dialog of a lighting group: its SP 31-110-2003
// category and group power factor.
#include "data/SpGroupDialog.h"
#include "data/SpParameter.h"
#include "platform/DataSet.h"
#include "platform/VerticalGrid.h"

#include <QPushButton>

void TSpParameterForm::BuildDialog()
{
    const SpGroupDialog::Controls c = SpGroupDialog::Build(
        this, QStringLiteral("Групповые характеристики освещения (СП-31-110)"), LightingCategories());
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

void TSpParameterForm::cxVerticalGrid1EditorRow1EditPropertiesChange()
{
    SpGroupDialog::CategoryChosen(Dialog(), CategoryChosen);
}

void TSpParameterForm::cxVerticalGrid1EditValueChanged(TcxEditorRow* row)
{
    SpGroupDialog::ValueChanged(row, CosEdited);
}

void TSpParameterForm::cxVerticalGrid1Edited()
{
    SpGroupDialog::Edited(Dialog(), CosEdited);
}

// The category and power factor are stored only once both have passed.
void TSpParameterForm::Button1Click()
{
    Confirmed = false;
    QString category;
    double cos = 1;
    if (!SpGroupDialog::Accept(Dialog(), category, cos))
        return;
    this->GroupCategory = category;
    this->GroupCos = cos;
    Confirmed = true;
    CloseModal(mrOk);
}

SpGroupDialog::Controls TSpParameterForm::Dialog() const
{
    return {cxVerticalGrid1, cxVerticalGrid1EditorRow1, cxVerticalGrid1EditorRow2, Button1};
}

void TSpParameterForm::FormCloseQuery(bool& canClose)
{
    // The pending consumer group of the equipment wizard is taken back by
    // the wizard's own roll-back when it lands; closing is always allowed.
    canClose = true;
}

void TSpParameterForm::FormResize()
{
    SpGroupDialog::Layout(this, Dialog());
}

void TSpParameterForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}
