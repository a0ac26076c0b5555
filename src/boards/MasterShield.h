#pragma once
#include "platform/Forms.h"

class TAMasterShield : public TForm {
    Q_OBJECT
public:
    explicit TAMasterShield(QWidget* owner = nullptr);

    // Starts the switchboard installation wizard on the selected project-tree node.
    void Start();

    // 1 when the text is no number in the user's locale, or not a finite
    // number above zero ("inf", "nan", "1e999" included); else 0.
    static int IsBadNumber(const QString& text);
};

extern TAMasterShield* AMasterShield;
