#pragma once
#include "platform/Forms.h"

class TTreeView;
class TcxEditorRow;
class TcxVerticalGrid;

class TSwitchForm : public TForm {
    Q_OBJECT
public:
    explicit TSwitchForm(QWidget* owner = nullptr);

    // The device tree (record nodes carry the normative base's RecData) and
    // the grid the record grid builds a device's rows into.
    TTreeView* TreeViewSwitch = nullptr;
    TcxVerticalGrid* cxVerticalGridSwitch = nullptr;
    // Set by the release-choice callback while this window shows; the end
    // of the edit rebuilds the release-scale row and clears it.
    bool EditPending = false;
    void cxVerticalGridSwitchEdited(TcxEditorRow* row);
};

extern TSwitchForm* SwitchForm;
