#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxVerticalGrid;

class TLightingForm : public TForm {
    Q_OBJECT
public:
    explicit TLightingForm(QWidget* owner = nullptr);

    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
};

extern TLightingForm* LightingForm;
