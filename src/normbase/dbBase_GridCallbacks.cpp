// The change callbacks of the record grid's combos. Each makes the firing
// combo read-only, does its own work on the other rows and moves the focus
// to "Общие данные", which ends the edit. The rows live in FormBase's grid
// or, while a chooser shows the same record, in that chooser's grid.
#include "normbase/dbBase.h"

#include "boards/Shields.h"
#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "equipment/Transformer.h"
#include "platform/DataSet.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

namespace {

const QString kGeneral = QStringLiteral("Общие данные");
const QString kVoltage = QStringLiteral("Ном. напряжение, В");

bool showing(const QWidget* window)
{
    return window && window->isVisible();
}

// Target grids: S the device chooser's, Sh the switchboard chooser's,
// T the transformer chooser's, each while it shows; FormBase's otherwise.
TcxVerticalGrid* gridS()
{
    return showing(SwitchForm) ? SwitchForm->cxVerticalGridSwitch : FormBase->cxVerticalG;
}

TcxVerticalGrid* gridSh()
{
    return showing(ShieldsForm) ? ShieldsForm->cxVerticalGrid1 : FormBase->cxVerticalG;
}

TcxVerticalGrid* gridSSh()
{
    return showing(SwitchForm) ? SwitchForm->cxVerticalGridSwitch : gridSh();
}

TcxVerticalGrid* gridT()
{
    if (showing(TransformerForm))
        return TransformerForm->cxVerticalGrid1;
    return gridSh();
}

TcxEditorRow* editorRow(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCustomRow* row = grid ? grid->RowByCaption(caption) : nullptr;
    return row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

// Steps 1 and 3 common to every callback around its own work.
void beginChange(const TcxEditSender& sender)
{
    if (sender.Properties)
        sender.Properties->ReadOnly = true;
}

void focusGeneral(TcxVerticalGrid* grid)
{
    if (!grid)
        return;
    if (TcxCustomRow* general = grid->RowByCaption(kGeneral))
        grid->SetFocusedRow(general);
}

// The row's value read as a number; false when it is none.
bool rowHolds(TcxEditorRow* row, double number)
{
    if (!row)
        return false;
    try {
        return ParseReal(row->Value()) == number;
    } catch (const EConvertError&) {
        return false;
    }
}

}  // namespace

// Rated voltage of a switching device from its pole count: the row of the
// device chooser's grid while it shows (and then also into the device's
// record and FormBase's grid when that shows the same device), else of
// FormBase's grid.
void TFormBase::ApplyPoleVoltage(const QString& poles, const QString& forTwoPoles)
{
    TcxVerticalGrid* grid = gridS();
    TcxEditorRow* voltage = editorRow(grid, kVoltage);
    if (!voltage)
        return;
    QString text;
    if (poles == QStringLiteral("1"))
        text = QStringLiteral("220");
    else if (poles == QStringLiteral("2"))
        text = forTwoPoles;
    else if (poles == QStringLiteral("3") || poles == QStringLiteral("4"))
        text = QStringLiteral("380");
    if (!text.isEmpty()) {
        voltage->SetValue(text);
        grid->SetFocusedRow(voltage);
    }
    if (showing(SwitchForm))
        StoreChooserVoltage(SwitchForm->TreeViewSwitch, voltage->Value());
}

void TFormBase::OnUzoPoleCountChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    // An RCD has two or four poles; a single pole is no choice of it.
    if (sender.Text == QStringLiteral("2") || sender.Text == QStringLiteral("4"))
        ApplyPoleVoltage(sender.Text, QStringLiteral("220"));
    else
        ApplyPoleVoltage(QString(), QString());
    focusGeneral(gridS());
}

void TFormBase::OnAutomatPoleCountChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    ApplyPoleVoltage(sender.Text, QStringLiteral("220"));
    focusGeneral(gridS());
}

void TFormBase::OnPhaseCountChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    TcxEditorRow* voltage = editorRow(cxVerticalG, kVoltage);
    const QString text = sender.Text == QStringLiteral("1")   ? QStringLiteral("220")
                         : sender.Text == QStringLiteral("3") ? QStringLiteral("380")
                                                              : QString();
    if (voltage && !text.isEmpty()) {
        voltage->SetValue(text);
        cxVerticalG->SetFocusedRow(voltage);
    }
    focusGeneral(cxVerticalG);
}

void TFormBase::OnAmountVeinsChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    if (sender.Text == QStringLiteral("5"))
        if (TcxEditorRow* thin = editorRow(cxVerticalG, QStringLiteral("Количество тонких жил")))
            thin->SetValue(QStringLiteral("0"));
    focusGeneral(cxVerticalG);
}

void TFormBase::OnAmountVeinsPenChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    if (sender.Text == QStringLiteral("1")) {
        TcxEditorRow* cores = editorRow(cxVerticalG, QStringLiteral("Количество жил"));
        if (rowHolds(cores, 5))
            cores->SetValue(QStringLiteral("4"));
    }
    focusGeneral(cxVerticalG);
}

void TFormBase::OnConnectingSchemeChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridT());
}

void TFormBase::OnHasAbpChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridSh());
}

void TFormBase::OnThermalScaleChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridS());
}

void TFormBase::OnReleaseChoiceChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    // The end of the edit rebuilds the release-scale row for the method.
    if (showing(SwitchForm))
        SwitchForm->EditPending = true;
    else
        RebuildPending = true;
    focusGeneral(gridS());
}

void TFormBase::OnReleaseScaleChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridS());
}

void TFormBase::OnLookupComboChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridSSh());
}

void TFormBase::OnIsolationMaterialChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridSSh());
}

void TFormBase::OnWireArmorChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridSSh());
}

void TFormBase::OnCoreMaterialChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    focusGeneral(gridSSh());
}

void TFormBase::OnWireMarkChange(const TcxEditSender& sender, int)
{
    beginChange(sender);
    RemoveMarkDetailRows(cxVerticalG);
    // The end of the edit builds the new mark's rows.
    RebuildPending = true;
    focusGeneral(cxVerticalG);
}

void TFormBase::RemoveMarkDetailRows(TcxVerticalGrid* grid)
{
    TcxCustomRow* mark = grid ? grid->RowByCaption(QStringLiteral("Марка")) : nullptr;
    if (!mark)
        return;
    mark->Expand();
    while (mark->Count() > 0)
        grid->RemoveRow(mark->Rows(mark->Count() - 1));
}
