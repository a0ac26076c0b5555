#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxVerticalGrid;
struct TcxEditSender;

class TAShieldsUnitForm : public TForm {
    Q_OBJECT
public:
    explicit TAShieldsUnitForm(QWidget* owner = nullptr);

    TTreeView* TreeView = nullptr;
    TcxVerticalGrid* cxVerticalGrid = nullptr;
};

extern TAShieldsUnitForm* AShieldsUnitForm;
