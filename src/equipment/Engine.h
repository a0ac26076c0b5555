#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxVerticalGrid;
struct TcxEditSender;

class TEngineForm : public TForm {
    Q_OBJECT
public:
    explicit TEngineForm(QWidget* owner = nullptr);

    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    // The rated voltage follows the phase count, also in the record.
    void PhaseCountChange(const TcxEditSender& sender, int index);
};

extern TEngineForm* EngineForm;
