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

    // Closes the gaps in the panel positions of every switchgear; waits for
    // the switchgear editor's own work and does nothing yet.
    void RenumberAllDevices();

protected:
    // The structure editor takes its board from this window's tree while
    // it shows.
    void showEvent(class QShowEvent* event) override;
    void hideEvent(class QHideEvent* event) override;
};

extern TAShieldsUnitForm* AShieldsUnitForm;
