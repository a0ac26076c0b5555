// Change callbacks that the record grid gives the combos of the catalogue
// windows while they show: the cable window's core counts and mark, and the
// phase count of the consumer catalogues (motors, complex loads, heaters,
// luminaires and sockets). Each makes its
// combo read-only, updates the rows it governs, stores what it changed into
// the selected record at once and moves the focus to "Общие данные".
#include "normbase/dbBase.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/Rozetka.h"
#include "equipment/Wire.h"
#include "platform/DataSet.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

namespace {

TcxEditorRow* editorRow(TcxVerticalGrid* grid, const char* caption)
{
    TcxCustomRow* row = grid->RowByCaption(QString::fromUtf8(caption));
    return row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

bool rowHolds(TcxEditorRow* row, double number)
{
    try {
        return row && ParseReal(row->Value()) == number;
    } catch (const EConvertError&) {
        return false;
    }
}

void focusGeneral(TcxVerticalGrid* grid)
{
    if (TcxCustomRow* general = grid->RowByCaption(QStringLiteral("Общие данные")))
        grid->SetFocusedRow(general);
}

// The phase-count rule of the consumer catalogues.
void phaseCountChange(TChooserFrame* chooser, const TcxEditSender& sender)
{
    TTreeView* tree = chooser->TreeView1;
    TcxVerticalGrid* grid = chooser->cxVerticalGrid1;
    sender.Properties->ReadOnly = true;
    TcxEditorRow* voltage = editorRow(grid, "Ном. напряжение, В");
    if (!voltage)
        return;
    if (sender.Text == QStringLiteral("1") || sender.Text == QStringLiteral("3")) {
        voltage->SetValue(sender.Text == QStringLiteral("1") ? QStringLiteral("220") : QStringLiteral("380"));
        grid->SetFocusedRow(voltage);
    }
    FormBase->StoreChooserVoltage(tree, voltage->Value());
    chooser->activateWindow();
}

}  // namespace

// One core count limits the other: when the combo chose `chosen` and the
// other row holds `holds`, that row becomes `becomes` and is stored at once.
void TWireForm::LimitCores(const TcxEditSender& sender, const char* chosen, const char* otherCaption, double holds,
                           const char* becomes, const char* otherField)
{
    sender.Properties->ReadOnly = true;
    TcxEditorRow* other = editorRow(cxVerticalGrid1, otherCaption);
    if (sender.Text == QLatin1String(chosen) && rowHolds(other, holds)) {
        other->SetValue(QString::fromLatin1(becomes));
        FormBase->StoreSelectedField(TreeView1, QString::fromLatin1(otherField), other->Value());
    }
    EditPending = true;
    focusGeneral(cxVerticalGrid1);
}

void TWireForm::AmountVeinsChange(const TcxEditSender& sender, int)
{
    CoresChanged = true;
    LimitCores(sender, "5", "Количество тонких жил", 1, "0", "AmountVeinsPEN");
}

void TWireForm::AmountVeinsPENChange(const TcxEditSender& sender, int)
{
    PenCoresChanged = true;
    LimitCores(sender, "1", "Количество жил", 5, "4", "AmountVeins");
}

void TWireForm::WireMarkChange(const TcxEditSender& sender, int)
{
    if (FormBase->MarkRowsRebuilding)
        return;
    sender.Properties->ReadOnly = true;
    FormBase->RemoveMarkDetailRows(cxVerticalGrid1);
    MarkChanged = true;
    EditPending = true;
    focusGeneral(cxVerticalGrid1);
}

void TEngineForm::PhaseCountChange(const TcxEditSender& sender, int) { phaseCountChange(this, sender); }

void TComplexForm::PhaseCountChange(const TcxEditSender& sender, int) { phaseCountChange(this, sender); }

void THeaterForm::PhaseCountChange(const TcxEditSender& sender, int) { phaseCountChange(this, sender); }

void TLightingForm::PhaseCountChange(const TcxEditSender& sender, int) { phaseCountChange(this, sender); }

void TRozetkaForm::PhaseCountChange(const TcxEditSender& sender, int) { phaseCountChange(this, sender); }
