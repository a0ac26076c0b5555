#pragma once
#include "widgets/Forms.h"

#include <optional>

class QPushButton;
class QToolBar;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
struct TNumberRule;
using TcxNumber = TNumberRule;
class TTreeNode;
struct TcxEditSender;

class TAMasterShield : public TForm {
    Q_OBJECT
public:
    explicit TAMasterShield(QWidget* owner = nullptr);

    // Starts the switchboard installation wizard on the selected project-tree
    // node; a new run keeps no restore point of an earlier one.
    void Start();

    // 1 when the text is no number (either decimal separator), or not a finite
    // number above zero ("inf", "nan", "1e999" included); else 0.
    static int IsBadNumber(const QString& text);
    // The number a row's typed text must be: the cable length and the
    // group coefficients are numbers.
    static TcxNumber RowNumber(const TcxEditorRow* row);

    // Opens the board chooser in installation mode (its Tag 1).
    void ChooseShieldButtonClick(const TcxEditSender& sender, int buttonIndex);
    // "Отмена" (and Esc): after «Отменить изменения?» when the run placed
    // a board, the run is taken back and the window closes.
    void CanselButtonClick();
    // "OK": completes the installation (MasterShield_Ok.cpp).
    void Button1Click();
    // A value of the grid changed: the focus goes to "Общие данные" so the
    // end-of-edit handler follows at once.
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);
    // The end of an edit: name, cable length, coefficients (MasterShield_Edits.cpp).
    void cxVerticalGrid1Edited(TcxEditorRow* row);
    void FormResize();

    // An input connection removed the board again for want of a feeder of
    // its phase count; input 1 only repeats the refusal until a new choice.
    bool PhaseRefused = false;
    // A grid value changed since the last end of edit was handled.
    bool ValueChanged = false;
    // "OK" completed the run; the close query keeps everything.
    bool ClosedByOk = false;
    // 1 or 2 while input 1 or 2 is being connected to a transformer.
    int Tag = 0;

    QWidget* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QPushButton* Button1 = nullptr;       // "OK"
    QPushButton* CanselButton = nullptr;  // "Отмена"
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

    // --- Handlers the chooser installs on the wizard's rows ---
    // Input connections (MasterShield_Inputs.cpp).
    void Input1ButtonClick(const TcxEditSender& sender, int buttonIndex);
    void Input2ButtonClick(const TcxEditSender& sender, int buttonIndex);
    // SP 31-110 table switches (MasterShield_Tables.cpp). Section 0 is a
    // board of one section: its rows have plain captions and, like section
    // 1 (captions ending " (секция № 1)"), write parameter set 1; section 2
    // (" (секция № 2)") writes set 2.
    void LightingTablesSwitchChange(const TcxEditSender& sender, int index, int section);
    void LightingTableChange(const TcxEditSender& sender, int index, int section);
    // Makes LightingTableChange of the section the building-kind row's
    // change event. Any text has a table: one that is none of the kinds
    // stores the empty one.
    void HandleBuildingKindRow(TcxEditorRow* kind, int section);
    void SocketTablesSwitchChange(const TcxEditSender& sender, int index, int section);

protected:
    void FormCloseQuery(bool& canClose) override;
    void resizeEvent(QResizeEvent* event) override;
    // The run changed the project once it wrote anything after its restore
    // point (a board placed, a length, a name); the cancel takes it back.
    bool ChangedSinceOpening() override;
    void RestoreOpening() override { UndoAddedShield(); }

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

    // --- The run (MasterShield.cpp) ---
    static constexpr int HelpContext = 1011;
    // The project base's level of the run's restore point (its depth), 0
    // when the run holds none.
    int runDepth_ = 0;
    // The base's generation at that level: unchanged, nothing to take back.
    qint64 runGeneration_ = 0;
    // "OK" completed the run: its end keeps what the run wrote.
    bool runKept_ = false;
    void FormCreate();
    // Start's checks of the parent switchboard node; false when refused.
    bool ParentMayFeed(TTreeNode* node);
    // Empties the grid down to "Общие данные" and "Выбор щитов".
    void BuildStartRows();
    // Ends the run after the window hid: kept after "OK", else taken back;
    // no transaction of the run stays open either way.
    void FinishRun();
    // The project base back to the run's restore point, the point kept.
    void RollBackProjectBase();
    // "OK" (MasterShield_Ok.cpp): the checks before anything is written
    // (false when the wizard must stay open) and the writes.
    bool RequiredRowsFilled() const;
    bool InstallationChecked(int shieldId, bool& trunk, QString& wireTable, int& wireId);

    // --- Helpers of the input, edit and table handlers (MasterShield_Inputs.cpp,
    // MasterShield_Edits.cpp, MasterShield_Tables.cpp) ---
    // The model object of the switchboard the selected project-tree node
    // stands for, with the combo's in-place edit ended; none: nothing to apply.
    class TEEShield* ShieldOfComboChange();
    // Input 0 or 1 of the switchboard placed by this run fed from a
    // transformer: the chooser opened on "Трансформаторы"; the transformer
    // chosen earlier for that input goes once a new one is connected.
    void ConnectInputToTransformer(int input);
    // Opens the feeder dialog on the parent's free feeders of that pole
    // count (-1: any); tag 4 connects input 1, 5 input 2.
    void ShowParentFiders(int parentRowId, int poleCount, int tag);
    // Points the board chooser's record at the selected node's board again.
    void ChooseSelectedBoard();
    // The end of an edit of the cable length, the name or a coefficient row.
    void WriteCableLength(TcxEditorRow* row, int shieldId, bool trunk);
    // The row's number as its rule (RowNumber) takes it, shown as the
    // program writes numbers; none for a text the rule refuses (the grid
    // told the user and kept the row), and then nothing is written.
    static std::optional<double> TypedNumber(TcxEditorRow* row);
    void WriteShieldName(int shieldId);
    void WriteCoefficient(TcxEditorRow* row, class TEEShield* shield);
};

extern TAMasterShield* AMasterShield;
