#pragma once
#include "platform/Forms.h"

class TAMasterShield : public TForm {
    Q_OBJECT
public:
    explicit TAMasterShield(QWidget* owner = nullptr);

    // Starts the switchboard installation wizard on the selected project-tree node.
    void Start();
};

extern TAMasterShield* AMasterShield;
