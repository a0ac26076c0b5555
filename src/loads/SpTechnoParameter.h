#pragma once
#include "loads/SpGroupDialog.h"

// The dialog "Групповые характеристики ТО (СП-31-110)" of a technological
// group: its category and group power factor, stored on acceptance in
// SpParameterForm's GroupCategory and GroupCos.
class TSpTechnoParameterForm : public TSpGroupDialog {
    Q_OBJECT
public:
    explicit TSpTechnoParameterForm(QWidget* owner = nullptr);

protected:
    void StoreAccepted(const QString& category, double cos) override;
};

extern TSpTechnoParameterForm* SpTechnoParameterForm;
