#pragma once
// What the two SP 31-110-2003 group-parameter dialogs (lighting groups in
// SpParameterForm, technological groups in SpTechnoParameterForm) share:
// their grid of a category and a group power factor, the "OK" button, the
// power-factor check and the layout.
#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;
class TcxEditorRow;
class TcxVerticalGrid;

namespace SpGroupDialog {

inline const QString kCategoryCaption = QStringLiteral("Коэффициенты спроса (Кс)");
inline const QString kCosCaption = QStringLiteral("Групповой коэффициент мощности (Cos)");

// The dialog's controls, built into the window.
struct Controls {
    TcxVerticalGrid* Grid = nullptr;
    TcxEditorRow* CategoryRow = nullptr;  // cxVerticalGrid1EditorRow1
    TcxEditorRow* CosRow = nullptr;       // cxVerticalGrid1EditorRow2
    QPushButton* Button = nullptr;        // Button1 "OK"
};

// Window 419 × 200 (at least 250 × 120) with the caption, the grid (category
// row "Хфрактеристики", the category combo with the items, the power-factor
// text row, both empty) and "OK".
Controls Build(QWidget* window, const QString& caption, const QStringList& categories);

// A power factor is good when it is a finite number above 0 and not above 1.
bool IsGoodCos(const QString& text, double* value = nullptr);

// The power-factor cell after an edit or at "OK": anything but a good power
// factor (0, negative, above 1, not a number, empty) becomes 1. True when
// the cell was replaced.
bool ResetBadCos(TcxEditorRow* cosRow);

// The handlers both dialogs share.
// The category was picked: it stays as picked, the focus goes to the grid.
void CategoryChosen(const Controls& controls, bool& categoryChosen);
// A changed power-factor cell awaits its check at the end of its edit.
void ValueChanged(TcxEditorRow* row, bool& cosEdited);
void Edited(const Controls& controls, bool& cosEdited);
// "OK": false, with the window to stay open, when the category or the power
// factor is empty, or when the power factor is bad (its cell then becomes
// 1); otherwise the category and the power factor, both checked.
bool Accept(const Controls& controls, QString& category, double& cos);

// Grid and button placed after the window's size (all divisions truncated).
void Layout(QWidget* window, const Controls& controls);

}  // namespace SpGroupDialog
