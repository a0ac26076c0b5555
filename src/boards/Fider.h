#pragma once
#include "platform/Forms.h"

class QPushButton;
class TTreeView;
class TcxEditorRow;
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
    // --- Feeder queries for other subsystems (Fider_Queries.cpp) ---
    // ConnectionToPhase of the row with that id, 0 without one; the table is
    // left indexed on id (on the row when found).
    int GetConnectionToPhase(class TTable* table, int rowId);
    // Whether FormBase's current board has input number k (from 0) among its
    // positions; MainData's ElFider is then on that input's row.
    bool HasInputFiderAt(int k);
    // PoleCount of the feeder at the position, 0 without one: of FormBase's
    // current board (normative true) or of ShieldsForm's chosen board.
    int GetFiderPoleCount(int position, bool normative);
    // Project-base id of the chosen board's feeder at the position, 0 without one.
    int GetChosenShieldFiderId(int position);
    // More than one input among the chosen board's positions; a gap in the
    // positions answers false.
    bool ChosenShieldHasTwoInputs();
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

    // --- Feeder property grid of the project base (Fider_Grid.cpp) ---
    // The ElFider id whose properties the grid shows.
    int SelectedFiderId = 0;
    // Names of the shown feeder's devices.
    QString AutomatName;
    QString UzoName;
    QString FuzeName;
    QString KnifeSwitchName;
    // Clears the grid and fills it, read-only, with the properties of the
    // project-base feeder SelectedFiderId: "Свойство фидера", "Комплектация"
    // and a row per device with its catalogue values. The node text, flag
    // and node index are not used.
    void FillFiderGrid(TcxVerticalGrid* grid, const QString& nodeText, int flag, int nodeIndex);
    // The catalogue values and release scales of the device record
    // ApplicationData's Table1 stands on, under the device row, collapsed.
    void AddProjectDeviceRows(TcxVerticalGrid* grid, TcxEditorRow* deviceRow, int deviceId, const QString& text);
};

extern TPFider* PFider;
