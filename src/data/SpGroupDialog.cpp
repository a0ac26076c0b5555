/*
 * Builds the controls of a window that asks for a category and a power factor, and supplies the
 * behaviour behind them. The functions keep no state: the caller holds the Controls and the two
 * flags and passes them in, so Build has to run before the rest. ValueChanged marks a power-factor
 * edit, Edited checks it and clears the mark, and Accept checks once more before handing the
 * values out.
 */
#include "data/SpGroupDialog.h"

#include "platform/DataSet.h"
#include "platform/VerticalGrid.h"

#include <QPushButton>

#include <cmath>

namespace SpGroupDialog {

Controls Build(QWidget* window, const QString& caption, const QStringList& categories)
{
    window->setWindowTitle(caption);
    window->resize(419, 200);
    window->setMinimumSize(250, 120);
    window->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    Controls c;
    c.Grid = new TcxVerticalGrid(window, QStringLiteral("cxVerticalGrid1"));
    c.Grid->SetHeaderWidth(206);
    TcxCategoryRow* category = c.Grid->AddCategory();
    category->SetCaption(QStringLiteral("Хфрактеристики"));
    c.CategoryRow = c.Grid->AddEditor(category);
    c.CategoryRow->SetCaption(kCategoryCaption);
    c.CategoryRow->SetEditorKind(TcxEditorKind::Combo)->Items = categories;
    c.CosRow = c.Grid->AddEditor(category);
    c.CosRow->SetCaption(kCosCaption);
    c.Button = new QPushButton(QStringLiteral("OK"), window);
    c.Button->setObjectName(QStringLiteral("Button1"));
    c.Button->resize(75, 25);
    return c;
}

// Any text that parses is written to value, even when out of range: "1.5" stores 1.5 and returns
// false. Text that ParseReal rejects leaves value untouched.
bool IsGoodCos(const QString& text, double* value)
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

bool ResetBadCos(TcxEditorRow* cosRow)
{
    if (IsGoodCos(cosRow->Value()))
        return false;
    cosRow->SetValue(QStringLiteral("1"));
    return true;
}

void CategoryChosen(const Controls& c, bool& categoryChosen)
{
    categoryChosen = true;
    c.CategoryRow->EditProperties()->ReadOnly = true;
    c.Grid->setFocus();
}

void ValueChanged(TcxEditorRow* row, bool& cosEdited)
{
    if (row && row->Caption() == kCosCaption)
        cosEdited = true;
}

void Edited(const Controls& c, bool& cosEdited)
{
    // The end of an edit in another row leaves the power-factor cell alone.
    if (!cosEdited)
        return;
    cosEdited = false;
    ResetBadCos(c.CosRow);
}

bool Accept(const Controls& c, QString& category, double& cos)
{
    if (c.CategoryRow->Value().isEmpty() || c.CosRow->Value().isEmpty())
        return false;
    // A replaced factor refuses this press, so the user sees the 1 before confirming it with
    // another; category and cos stay unwritten.
    if (ResetBadCos(c.CosRow))
        return false;
    category = c.CategoryRow->Value();
    IsGoodCos(c.CosRow->Value(), &cos);
    return true;
}

void Layout(QWidget* window, const Controls& c)
{
    // At 419 × 200 with a button 25 high, the grid is 411 × 100 and the button sits at 172, 125.
    const int button = c.Button->height();
    c.Grid->setGeometry(4, 0, window->width() - button / 3, window->height() - 4 * button);
    c.Button->move(window->width() / 2 - c.Button->width() / 2, c.Grid->height() + button);
    c.Grid->SetHeaderWidth(c.Grid->width() / 2);
    window->update();
}

}  // namespace SpGroupDialog
