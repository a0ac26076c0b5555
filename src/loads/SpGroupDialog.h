#pragma once
// What the two SP 31-110-2003 group-parameter dialogs (lighting groups in
// SpParameterForm, technological groups in SpTechnoParameterForm) share:
// their grid of a category and a group power factor, "OK", the power-factor
// check and the layout.
#include "widgets/Forms.h"

#include <QString>
#include <QStringList>

class QPushButton;
class QResizeEvent;
class TcxEditorRow;
class TcxVerticalGrid;

class TSpGroupDialog : public TForm {
    Q_OBJECT
public:
    // Window 419 × 200 (at least 250 × 120) with the caption, the grid
    // (category row "Хфрактеристики", the category combo with the items,
    // the power-factor text row, both empty) and "OK".
    TSpGroupDialog(QWidget* owner, const QString& caption, const QStringList& categories);

    static inline const QString kCategoryCaption = QStringLiteral("Коэффициенты спроса (Кс)");
    static inline const QString kCosCaption = QStringLiteral("Групповой коэффициент мощности (Cos)");

    bool CategoryChosen = false;  // a category was picked in this dialog
    bool CosEdited = false;       // the power-factor cell changed and awaits its check
    bool Confirmed = false;       // closed with an accepted "OK"

    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    TcxEditorRow* cxVerticalGrid1EditorRow1 = nullptr;  // "Коэффициенты спроса (Кс)"
    TcxEditorRow* cxVerticalGrid1EditorRow2 = nullptr;  // "Групповой коэффициент мощности (Cos)"
    QPushButton* Button1 = nullptr;                     // "OK"

    // A power factor is good when it is a finite number above 0 and not above 1.
    static bool IsGoodCos(const QString& text, double* value = nullptr);
    // Anything but a good power factor in the cell (0, negative, above 1,
    // not a number, empty) becomes 1; true when the cell was replaced. A
    // text that is no number gets the conversion message first.
    static bool ResetBadCos(TcxEditorRow* cosRow);

    // Event handlers.
    // The category was picked: it stays as picked, the focus goes to the grid.
    void cxVerticalGrid1EditorRow1EditPropertiesChange();
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);
    void cxVerticalGrid1Edited();
    // "OK": nothing while the category or the power factor is empty, or
    // while the power factor is bad (its cell then becomes 1); otherwise the
    // checked values are stored and the window closes.
    void Button1Click();
    void FormCloseQuery(bool& canClose) override;
    void FormResize();

protected:
    // Where an accepted category and power factor go.
    virtual void StoreAccepted(const QString& category, double cos) = 0;
    void resizeEvent(QResizeEvent* e) override;
};
