#pragma once
#include "data/SpTables.h"
#include "loads/SpGroupDialog.h"

#include <QString>

// The group-parameter dialog of lighting groups (SP 31-110-2003); the
// tables it offers and every lookup in them are TSpTables'.
class TSpParameterForm : public TSpGroupDialog, public TSpTables {
    Q_OBJECT
public:
    explicit TSpParameterForm(QWidget* owner = nullptr);

    // What the group-parameter dialogs accepted last (TSpGroupDialog holds
    // the dialog's own state).
    QString GroupCategory;
    double GroupCos = 1.0;

protected:
    void StoreAccepted(const QString& category, double cos) override;
};

extern TSpParameterForm* SpParameterForm;
