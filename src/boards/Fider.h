#pragma once
#include "platform/Forms.h"

class QPushButton;
class TTreeView;
class TcxVerticalGrid;

class TPFider : public TForm {
    Q_OBJECT
public:
    explicit TPFider(QWidget* owner = nullptr);

    // Which window the editor's board comes from: 0 the switchboard chooser,
    // 1 the switchgear editor, 2 neither (FormBase's tree).
    int HostMode = 2;

    // PoleCount of the first input feeder of a normative board (EKpy too),
    // 0 without one; reads only.
    int GetInputPoleCount(int boardId, const QString& boardTable);
    // Deletes the normative board's feeder rows at positions 0 .. count-1.
    void DeleteShieldFiders(int boardId, const QString& boardTable);
    // Deletes the first panel row of a normative switchgear; false when the
    // switchgear or every panel position is missing.
    bool DeleteFirstKpyPanel(int kpyId);
    // The board's feeders (root = the board's caption, one node per feeder
    // carrying a RecDataFider) and the grid of the selected feeder.
    TTreeView* TreeViewFider = nullptr;
    TcxVerticalGrid* cxVerticalGridFider = nullptr;
    // "Добавить новое устройство".
    QPushButton* Button3 = nullptr;
    // A feeder added and not yet saved (Button3 then disabled), and a feeder
    // name edited whose node caption is still to be refreshed.
    bool NewFiderPending = false;
    bool FiderNameEdited = false;
    // The devices chosen for the selected feeder.
    QString ChosenAutomat;
    QString ChosenUzo;
    QString ChosenKnifeSwitch;
    QString ChosenFuse;
};

extern TPFider* PFider;
