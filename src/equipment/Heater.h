#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxVerticalGrid;
struct TcxEditSender;

class THeaterForm : public TForm {
    Q_OBJECT
public:
    explicit THeaterForm(QWidget* owner = nullptr);

    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    void PhaseCountChange(const TcxEditSender& sender, int index);
};

extern THeaterForm* HeaterForm;
