#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxVerticalGrid;

class TRozetkaForm : public TForm {
    Q_OBJECT
public:
    explicit TRozetkaForm(QWidget* owner = nullptr);

    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
};

extern TRozetkaForm* RozetkaForm;
