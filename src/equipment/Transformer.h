#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxVerticalGrid;
struct TcxEditSender;

class TTransformerForm : public TForm {
    Q_OBJECT
public:
    explicit TTransformerForm(QWidget* owner = nullptr);

    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
};

extern TTransformerForm* TransformerForm;
