#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxVerticalGrid;
struct TcxEditSender;

class TComplexForm : public TForm {
    Q_OBJECT
public:
    explicit TComplexForm(QWidget* owner = nullptr);

    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    void PhaseCountChange(const TcxEditSender& sender, int index);
};

extern TComplexForm* ComplexForm;
