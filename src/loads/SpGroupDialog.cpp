/*
 * Runs a two-row dialog that takes a category and a power factor and hands them on only when both
 * pass. Picking a category locks its row. A change of the factor is first marked by
 * cxVerticalGrid1EditValueChanged and then checked in cxVerticalGrid1Edited. Button1Click repeats
 * the check, passes the values to the derived class through StoreAccepted and closes the window.
 */
#include "loads/SpGroupDialog.h"

#include "platform/DataSet.h"
#include "widgets/VerticalGrid.h"

#include <QPushButton>

#include <cmath>

TSpGroupDialog::TSpGroupDialog(QWidget* owner, const QString& caption, const QStringList& categories)
    : TForm(owner)
{
    SetCaption(caption);
    resize(419, 200);
    setMinimumSize(250, 120);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->SetHeaderWidth(206);
    TcxCategoryRow* category = cxVerticalGrid1->AddCategory();
    category->SetCaption(QStringLiteral("Хфрактеристики"));
    cxVerticalGrid1EditorRow1 = cxVerticalGrid1->AddEditor(category);
    cxVerticalGrid1EditorRow1->SetCaption(kCategoryCaption);
    cxVerticalGrid1EditorRow1->SetEditorKind(TcxEditorKind::Combo)->Items = categories;
    cxVerticalGrid1EditorRow2 = cxVerticalGrid1->AddEditor(category);
    cxVerticalGrid1EditorRow2->SetCaption(kCosCaption);
    // A typed power factor that is no number in (0; 1] is refused naming
    // the row, and the row keeps the factor it held.
    cxVerticalGrid1->NumberOf = [](const TcxEditorRow* row) {
        // Rows are told apart by caption, here and in cxVerticalGrid1EditValueChanged, so both
        // rely on the row keeping kCosCaption.
        return row->Caption() == kCosCaption ? NumberRules::Factor : TcxNumber::None;
    };
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(75, 25);

    cxVerticalGrid1EditorRow1->EditProperties()->OnChange = KnownComboTextOnly([this](const TcxEditSender&, int) {
        cxVerticalGrid1EditorRow1EditPropertiesChange();
    });
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow*) { cxVerticalGrid1Edited(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// The parsed number is written to value even when it is out of range: "1.2" returns false but
// stores 1.2. Text that does not parse leaves value untouched, so callers must go by the result.
bool TSpGroupDialog::IsGoodCos(const QString& text, double* value)
{
    double cos = 0;
    try {
        cos = ParseReal(text.trimmed());
    } catch (...) {
        return false;
    }
    if (value)
        *value = cos;
    return std::isfinite(cos) && cos > 0 && cos <= 1;
}

bool TSpGroupDialog::ResetBadCos(TcxEditorRow* cosRow)
{
    if (IsGoodCos(cosRow->Value()))
        return false;
    // A typed text that is no number is told before it becomes 1; a number
    // out of range and an emptied cell are not.
    if (!cosRow->Value().trimmed().isEmpty())
        ParseTypedReal(cosRow->Value());
    cosRow->SetValue(QStringLiteral("1"));
    return true;
}

void TSpGroupDialog::cxVerticalGrid1EditorRow1EditPropertiesChange()
{
    CategoryChosen = true;
    // From here the category can no longer be changed through its editor in this dialog.
    cxVerticalGrid1EditorRow1->EditProperties()->ReadOnly = true;
    cxVerticalGrid1->setFocus();
}

void TSpGroupDialog::cxVerticalGrid1EditValueChanged(TcxEditorRow* row)
{
    if (row && row->Caption() == kCosCaption)
        CosEdited = true;
}

void TSpGroupDialog::cxVerticalGrid1Edited()
{
    if (!CosEdited)
        return;
    // Cleared before the check, so the mark is gone however the check ends.
    CosEdited = false;
    ResetBadCos(cxVerticalGrid1EditorRow2);
}

void TSpGroupDialog::Button1Click()
{
    Confirmed = false;
    // Tested before ResetBadCos, which would otherwise turn an empty factor into 1.
    if (cxVerticalGrid1EditorRow1->Value().isEmpty() || cxVerticalGrid1EditorRow2->Value().isEmpty())
        return;
    // A replaced factor keeps the window open, so the user sees the 1 and has to press OK again to
    // accept it.
    if (ResetBadCos(cxVerticalGrid1EditorRow2))
        return;
    double cos = 1;
    IsGoodCos(cxVerticalGrid1EditorRow2->Value(), &cos);
    // Stored before closing, so the values are in place when the modal call returns.
    StoreAccepted(cxVerticalGrid1EditorRow1->Value(), cos);
    Confirmed = true;
    CloseModal(mrOk);
}

void TSpGroupDialog::FormCloseQuery(bool& canClose)
{
    // The pending consumer group of the equipment wizard is taken back by
    // the wizard's own roll-back; closing is always allowed.
    canClose = true;
}

// All divisions truncated.
void TSpGroupDialog::FormResize()
{
    const int button = Button1->height();
    // With the button 25 high and the window 419 × 200, the grid is 419 - 8 = 411 wide and 200 -
    // 100 = 100 high. The button then stands at x = 209 - 37 = 172, y = 125, and the header
    // becomes 205 wide.
    cxVerticalGrid1->setGeometry(4, 0, width() - button / 3, height() - 4 * button);
    Button1->move(width() / 2 - Button1->width() / 2, cxVerticalGrid1->height() + button);
    cxVerticalGrid1->SetHeaderWidth(cxVerticalGrid1->width() / 2);
    update();
}

void TSpGroupDialog::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}
