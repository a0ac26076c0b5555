#pragma once
#include "platform/Forms.h"

class TcxCustomRow;
class TcxVerticalGrid;
class TTreeNode;
struct TcxEditSender;

class TAMasterShield : public TForm {
    Q_OBJECT
public:
    explicit TAMasterShield(QWidget* owner = nullptr);

    // Starts the switchboard installation wizard on the selected project-tree
    // node; a new run keeps no restore point of an earlier one.
    void Start();

    // 1 when the text is no number in the user's locale, or not a finite
    // number above zero ("inf", "nan", "1e999" included); else 0.
    static int IsBadNumber(const QString& text);

    // 1 or 2 while input 1 or 2 is being connected to a transformer.
    int Tag = 0;
    // The wizard's grid: "Выбор щитов", "Подключение, ввод № 1",
    // "Подключение, ввод № 2" and the rows of the board's data.
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    // Gives the grid's row of that caption the value; nothing when the grid
    // has no such row.
    void SetRowValue(const QString& caption, const QString& value);
    // The category row "Общие данные" (added at the end when missing).
    TcxCustomRow* GeneralDataRow();

    // --- The run's restore point (one undo for the chooser and the wizard) ---
    // Marks the three project datasets, the tree counter and the tree's
    // current and selected nodes just before a switchboard is placed.
    void MarkRestorePoint();
    // The row id of the switchboard placed after the mark.
    void NotePlacedShield(int rowId);
    void DropRestorePoint();
    bool HasRestorePoint() const { return restore_.Held; }
    // Takes back the switchboard this run placed when the project tree's
    // selected node is that switchboard and Equipment's placement flag is
    // set: the model object, the datasets as they stood at the mark (rows,
    // cables, devices, bill of materials, journal), its node and the tree
    // counter; the wizard's input, name and length rows are emptied and the
    // coefficient rows removed.
    void UndoAddedShield();

    // --- Handlers the chooser installs on the wizard's rows (the wizard's
    // own work fills them) ---
    void Input1ButtonClick(const TcxEditSender& sender, int buttonIndex);
    void Input2ButtonClick(const TcxEditSender& sender, int buttonIndex);
    void LightingTableChange(const TcxEditSender& sender, int index);
    void LightingTable1Change(const TcxEditSender& sender, int index);
    void LightingTable2Change(const TcxEditSender& sender, int index);
    void BuildingKindChange(const TcxEditSender& sender, int index);
    void BuildingKind2Change(const TcxEditSender& sender, int index);
    void SocketTableChange(const TcxEditSender& sender, int index);
    void SocketTable1Change(const TcxEditSender& sender, int index);
    void SocketTable2Change(const TcxEditSender& sender, int index);

private:
    struct RestorePoint {
        bool Held = false;
        int Elements = 0;
        int Specification = 0;
        int Journal = 0;
        int Counter = 0;
        bool ShieldAdded = false;
        TTreeNode* CurrentNode = nullptr;
        TTreeNode* Selected = nullptr;
        int PlacedId = 0;
    };
    RestorePoint restore_;
};

extern TAMasterShield* AMasterShield;
