#pragma once
#include "data/SpGroupDialog.h"
#include "platform/Forms.h"

class QPushButton;
class QResizeEvent;
class TcxEditorRow;
class TcxVerticalGrid;

// The dialog "Групповые характеристики ТО (СП-31-110)" of a technological
// group: its category and group power factor, stored on acceptance in
// SpParameterForm's GroupCategory and GroupCos.
class TSpTechnoParameterForm : public TForm {
    Q_OBJECT
public:
    explicit TSpTechnoParameterForm(QWidget* owner = nullptr);

    bool CategoryChosen = false;
    bool CosEdited = false;
    bool Confirmed = false;

    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    TcxEditorRow* cxVerticalGrid1EditorRow1 = nullptr;  // "Коэффициенты спроса (Кс)"
    TcxEditorRow* cxVerticalGrid1EditorRow2 = nullptr;  // "Групповой коэффициент мощности (Cos)"
    QPushButton* Button1 = nullptr;                     // "OK"

    void cxVerticalGrid1EditorRow1EditPropertiesChange();
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);
    void cxVerticalGrid1Edited();
    void Button1Click();
    void FormCloseQuery(bool& canClose) override;
    void FormResize();

protected:
    // The controls as the shared handlers take them.
    SpGroupDialog::Controls Dialog() const;
    void resizeEvent(QResizeEvent* e) override;
};

extern TSpTechnoParameterForm* SpTechnoParameterForm;
