#pragma once
#include "calc/LineCableWriter.h"
#include "calc/ConsumerMarking.h"
#include "model/DefaultCoefficients.h"
#include "model/EquipmentCalculations.h"
#include "calc/EquipmentElectrics.h"
#include "widgets/Forms.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

struct SpList;
class QPushButton;
class TTreeNode;
class TTreeView;
class TcxVerticalGrid;
class TTable;
class TDataSet;
class TDataSource;
class TTreeView;
struct RTMList;
class TEOutFider;
class TELWire;
class TEPWire;
class QFrame;
class QPushButton;
class QToolBar;

// Result tree of a load calculation: the list of root records. The
// calculation that builds a tree hands over the function that frees it,
// so the Equipment object can release a tree whose records it does not know.
template <class Record>
using TResultTree = std::unique_ptr<QList<Record*>, void (*)(QList<Record*>*)>;

// The Equipment object: the library of scheme operations and calculations,
// and the small dialog in which an outgoing feeder of the parent switchboard
// is chosen for an input of a newly placed switchboard. The calculations
// that need no window come from TEquipmentCalculations (trunks, loads) and
// TEquipmentElectrics (short circuit, voltage loss); the marking of consumer
// switchboards before a load calculation from TConsumerMarking.
class TEquipment : public TForm, public TEquipmentCalculations, public TEquipmentElectrics, public TConsumerMarking {
    Q_OBJECT
public:
    explicit TEquipment(QWidget* owner = nullptr);
    ~TEquipment() override;

    void FormCreate();

    // The dialog's tree of free feeders and its grid.
    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxEquipment = nullptr;
    // The panel over the client area holding the tool bar, the tree, the
    // grid and the buttons "OK" and "Отмена".
    QFrame* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // Tree and grid of equal size side by side, the buttons 4 px apart
    // around the middle.
    void FormResize();
    // Frees both result trees and the F202-90 cells (also at destruction).
    void FormDestroy();

    // Design loads of the open project after SP 31-110-2003 and after
    // RTM 36.18.32.4-92; the load-calculation subsystem fills them.
    void CalcLoadsSp();
    void CalcLoadsRtm();

    // Row id of the switchboard placed last; its feeder rows and the
    // transformer rows connected to it take it as Parent.
    int CurrentShieldId = 0;
    // Name and catalogue id of the feeder chosen last in the dialog's tree.
    QString ChosenFiderName;
    int ChosenFiderId = 0;
    // A switchboard has been placed by the running installation wizard.
    bool ShieldPlaced = false;
    // The project's calculation method is the open project's
    // (OpenProject().Method).
    // Result trees of the last RTM 36.18.32.4-92 and SP 31-110-2003
    // calculations; absent until the first calculation.
    TResultTree<RTMList> RtmResults{nullptr, nullptr};
    TResultTree<SpList> SpResults{nullptr, nullptr};
    // The coefficients the last SP 31-110-2003 calculation took as defaults
    // for want of a table row; the result window names them.
    TDefaultCoefficients SpDefaults;
    // Cell texts of form F202-90 built from the current results, six a
    // row, and the positions of its blocks' name items.
    QStringList F20290Cells;
    QSet<int> F20290NameAt;

    // --- Result tables and form F202-90 (EquipmentForm_Reports.cpp) ---
    // Fill the result window of the method from its result tree and show it
    // modally; without a tree the grid keeps only its headings and one
    // empty line and nothing is shown. Nothing is written into the tree.
    void FillSpReportGrid();
    void FillRtmReportGrid();
    // Append the document's cell list of the result tree (nothing without
    // one); captionAt receives the positions of the blocks' titles.
    void BuildSpReportRows(QStringList& list, QSet<int>* captionAt = nullptr);
    void BuildRtmReportRows(QStringList& list, QSet<int>* captionAt = nullptr);
    // Rebuild form F202-90 into the list (callers pass F20290Cells) and
    // F20290NameAt. False, with the message shown, when a value of a section
    // cannot be formed; the list is then left as it was.
    bool BuildF20290RowsSp(QStringList& list);
    bool BuildF20290RowsRtm(QStringList& list);
    // Fills F20290Form's grid from the list, six items a row.
    void FillF20290Grid(const QStringList& list);

    // --- Copying catalogue records between bases (EquipmentForm_Copy.cpp) ---
    // Points both tables at the table, indexed on "id"; whether the source
    // holds the id (it then stands on it).
    bool OpenTablesAndFind(TTable* source, TTable* target, int id, const QString& tableName);
    // Copies the source's current row into the table of that name under the
    // target's highest id + 1 and returns that id; 0 when it could not be
    // written (the reason in LastCopyError). Fields match by name.
    int CopyRecordToTable(TDataSet* source, TTable* target, int id, const QString& tableName);
    QString LastCopyError;
    // Appends the technological-equipment record the source stands on to
    // TechnoEquipment (fields by name) and returns its new id; errors pass on.
    int AppendTechnoRecord(TDataSet* source, TTable* target);
    // Writes the source's current id into the field of the target's current row.
    void CopyIdToField(TTable* source, TTable* target, const QString& fieldName);
    // Copies the row of the lookup table that the master's current record
    // names in masterField, adds its node to the trees; 1 when copied, else 0.
    int CopyWireRecord(TTreeView* treeA, TTreeView* treeB, const QString& masterField, TDataSource* master,
                       TTable* target, TTable* lookup);

    // --- Bill-of-materials upkeep and trunk cables (EquipmentForm_SpecificationRows.cpp) ---
    // The project-base table of a catalogue name (ElWire, ElFuze, ...), or nullptr.
    TTable* TableByName(const QString& tableName);
    // The cable table of that name opened and standing on the cable wireId;
    // nullptr when the name is unknown or the table does not hold the cable.
    TTable* PositionedCable(const QString& tableName, int wireId);
    // Counts one occurrence of the record the table stands on, its quantity
    // read from BDEClient's current row, into the bill of materials row of that name.
    void AddToSpecification(TTable* table, const QString& itemName, int group);
    // Takes one occurrence of the record `id` of the table back out; a row
    // counted down to 0 or below goes. Nothing when the table is null.
    void RemoveFromSpecification(TTable* table, int id);
    // Takes out one occurrence of each device (dcComutation kind 0..6) of the
    // feeder type `fiderTypeId` of ApplicationData's ElFiderTable.
    void RemoveFiderDevicesFromSpecification(int kind, int fiderTypeId);
    // Counts one occurrence of each device of the feeder type (kind 0..6) in
    // group 2; BDEClient stands on the feeder row (a fuse counts its poles).
    void AddFiderDevicesToSpecification(int kind, int fiderTypeId);
    // Rated and setting currents of the feeder type's devices: first nominal,
    // first setting, second nominal, second setting. Outputs a kind does not
    // name, or of a device not found, keep what the caller put in them.
    void GetFiderDeviceCurrents(int kind, int fiderTypeId, float& firstNominal, float& firstSetting,
                                float& secondNominal, float& secondSetting);
    // With BDEClient on a trunk switchboard: the cable id of the feeder that
    // feeds its trunk (0 when none) and, through tableName, its table.
    int GetMagistralWire(QString& tableName);
    // The trunk headed by the switchboard the feeder supplies: a journal row
    // and a bill of materials quantity for every switchboard after the head.
    void WriteChainJournalRows(int fiderId, int wireId, const QString& tableName);
    void WriteChainJournalRowsFrom(int shieldId, int wireId, const QString& tableName);
    void AddChainCableToSpecification(int fiderId, int wireId, const QString& tableName);
    void AddChainCableFrom(int shieldId, int wireId, const QString& tableName);
    // The cable of the run into a trunk member (LineCableWriter::RunCable).
    using TRunCable = LineCableWriter::TCable;
    static TRunCable RunCableInto(int member, const QString& chainTable, int chainWireId);
    // The quantity one occurrence of the record the table stands on counts
    // from BDEClient's current row (a cable line its route times its runs,
    // rounded up to the metre).
    static qint64 OccurrenceQuantity(TTable* table);

    // --- Propagation along trunk chains (EquipmentForm_Chains.cpp) ---
    // Every walk keeps the switchboards it passed and ends on a repeat.

    // The switchboard the feeder is connected to takes the phase count,
    // unless its first input already has one.
    void SetPhaseCountFromFider(int countPhase, int fiderId);
    // The trunk headed by the feeder's child takes the phase count (members
    // whose first input has one keep their own).
    void SetChildChainPhaseCount(int countPhase, int fiderId);
    void SetChainPhaseCount(int countPhase, int shieldId);
    // Replaces the trunk cable by the new one in the bill of materials,
    // member by member, below the head the feeder supplies: each run's own
    // cable (RunCableInto; old table and id where its input holds none)
    // goes, so it is called before the runs take the new cable.
    void AddChainWiresToSpecification(int fiderId, int oldWireId, const QString& newTable, int newWireId,
                                      const QString& oldTable);
    void ReplaceChainWiresFrom(int shieldId, int oldWireId, const QString& newTable, int newWireId,
                               const QString& oldTable);
    // Gives a single-phase branch the phase code (1-3, 123) in its feeder
    // sets and moves its technological and lighting loads onto that phase;
    // cursor non-zero tells that a trunk is being followed.
    void ApplyPhaseToBranch(int& cursor, int shieldId, int phaseCode);

    // Loads of one phase on BDEClient's current row: the last of the A, B, C
    // values that is not 0 (an out value is kept when all are 0); the set
    // writes them onto phase 1-3 and zeroes the two others (another phase
    // writes nothing).
    static void ReadGroupPhaseLoad(double& current, double& power);
    static void SetGroupPhaseLoad(int phase, double power, double current);
    static void ReadLightingPhaseLoad(int& lampCount, double& current, double& power);
    static void SetLightingPhaseLoad(int lampCount, int phase, double power, double current);
    // Moves the load of the group row BDEClient stands on onto phase 1-3
    // with the pairs above; true for a technological or lighting group
    // (the only rows that carry phases), false for any other row.
    static bool MoveGroupLoadToPhase(int phaseCode);
    // Writes the phase code into the feeder set (ElFider) with that id;
    // false when there is none.
    static bool SetFiderSetPhase(int idFiderTable, int phaseCode);

    // --- Phase choice of a feeder (EquipmentForm_PhaseDistribution.cpp) ---
    // Applies a phase text ("A" ... "ABC") to the feeder selected in the
    // set-up wizard's tree: its feeder set, name and phase count, the fuse's
    // bill-of-materials quantity, the loads behind it. False, with nothing
    // changed, when no feeder is selected or the choice is refused.
    bool ApplyFiderPhaseCount(const QString& phaseText);

    // --- Start currents up the supply chain (EquipmentForm_MotorStart.cpp) ---
    // Adds dI to the start current (I_StartEngine) of the feeder row (when
    // `first`, and only an input) and of every input up the chain, each
    // supplying outgoing feeder mirroring the input it feeds; a row takes
    // part only when its StartItseftEngine is set. The whole-chain form
    // changes the rows up the chain whatever their flag. A repeated row ends
    // the walk.
    void AddSelfStartCurrentToChain(int fiderId, bool first, float dI);
    void AddStartCurrentToWholeChain(int fiderId, bool first, float dI);

    // --- Start of one motor (EquipmentForm_MotorStart.cpp) ---
    // Whether the motor of TechnoEquipment record `technoId` starts against
    // the mechanism's counter-torque kMechanism when fed through a supply
    // path of x and r milliohm (the path sums, with the transformer; the
    // system's reactance of the main switchboard is added) whose voltage
    // loss before it is lossVoltage percent. False when the path is unknown (both 0), the catalogue has no
    // such motor or its data give no number; no message, BDEClient untouched.
    bool CheckEngineSelfStart(int technoId, double kMechanism, double x, double r, double lossVoltage);

    // --- Group self-start, section by section (EquipmentForm_MotorStart.cpp) ---
    // Relative voltages of the 380 V base; 0 when a section's input, its
    // cable table or cable record is missing, a resistance is not given (−1),
    // the transformer's data give no loss or the numbers no voltage (every
    // motor of such a section, and below it, is then marked unable to
    // self-start). No message. BDEClient is left on the switchboard's row,
    // index "id".

    // Start currents of the self-starting technological groups on the
    // section's outgoing feeders, A.
    double SumSelfStartCurrents(int shieldId, int section);
    // The residual voltage of a main-switchboard section, from its
    // transformer and input line.
    double MainSectionStartVoltage(int mainShieldId, int section, double ownCurrent);
    // The residual voltage of a section supplied at uup.
    double SectionStartVoltage(int shieldId, int section, double uup, double ownCurrent);
    // Writes PossibilityStartItseftEngine of the section's motor feeders.
    void MarkSelfStartPossibility(int shieldId, int section, double u);
    // The walk from the main switchboard's sections 0 and 1 down to the last
    // switchboards; each switchboard is visited once.
    void CalcEngineStart();
    void CalcEngineStartDownstream(int shieldId, int section, double supplyVoltage);

    // --- Chain cable updates (EquipmentForm_ChainCables.cpp) ---
    // A new trunk cable for the head the feeder supplies and every member:
    // rows, input rows, the inputs' cable objects and the two cable labels
    // per switchboard on the scheme. Nothing happens while the set-up
    // wizard's tree has no selected feeder (the labels come from it).
    void UpdateChainWires(int fiderId, int wireId, const QString& tableName);
    void UpdateChainWiresBelow(int shieldId, int wireId, const QString& tableName);
    // A new number of parallel trunk cables down the chain: rows, model
    // objects, journal texts and the bill of materials quantity.
    void UpdateChainCableMarking(int fiderId, int oldCount, int newCount, int wireId, const QString& tableName);
    void UpdateChainCableMarkingBelow(int shieldId, int oldCount, int newCount, int wireId,
                                      const QString& tableName);

    // --- Automatic cable choice up to the transformer (EquipmentForm_CableWalk.cpp) ---
    // After a group was connected to (or a device changed on) outgoing feeder
    // fiderRowId of switchboard shieldId: its line, then every line up to the
    // transformer, each the smallest cable meeting its need (calc/LineNeeds.h;
    // a hand choice stays unless its device forces it out, told). Lines between
    // switchboards are cables ("ElWire") or wires ("PWire"); the consumer
    // line's kind is the project setting's. No cable for the consumer: a message
    // and nothing changes. A line above without a fit keeps its cable, named.
    void SelectCableForFider(int shieldId, int fiderRowId, double minCurrent, int consumerMark, int shieldMark);
    void SelectWireForFider(int shieldId, int fiderRowId, double minCurrent, int consumerMark, int shieldMark);
    // The consumer line of the feeder: PossibleLongCurrent of its cable (or
    // of a hand choice kept), 0 when none fits (nothing is then written).
    double SelectConsumerLine(TEOutFider* fider, int consumerMark, int shieldMark);
    // The line of the outgoing feeder BDEClient stands on, chosen anew for its
    // need and at least the carried and minimum currents per cable, then the
    // trunks above; answers the feeder's switchboard id.
    int ReselectFiderCable(double& carried, int consumerMark, double minCurrent, int shieldMark);
    int ReselectFiderWire(double& carried, int consumerMark, double minCurrent, int shieldMark);
    // The line feeding the trunk chain of switchboard shieldId, re-chosen;
    // shieldId becomes the feeding switchboard and the carried current 0.
    // Answers the feeding feeder's object of the kind (none when no line
    // was found), with the name and core count of the cable it had.
    TELWire* ReselectMagistralCable(int& shieldId, int shieldMark, int consumerMark, double& carried,
                                    QString& previousName, int& previousVeins);
    TEPWire* ReselectMagistralWire(int& shieldId, int shieldMark, int consumerMark, double& carried,
                                   QString& previousName, int& previousVeins);
    // Writes the trunk cable to switchboard shieldId and every member above
    // it up to the chain's head (rows, first inputs, journal, bill of
    // materials, labels).
    void ApplyMagistralCable(int shieldId, TELWire* wire, int previousVeins, const QString& previousName,
                             const QString& kindWord);
    void ApplyMagistralWire(int shieldId, TEPWire* wire, int previousVeins, const QString& previousName,
                            const QString& kindWord);
    // The outgoing feeder that feeds the trunk chain of the switchboard: its
    // row id and its switchboard; false when there is none.
    bool FindMagistralFider(int shieldId, int& fiderRowId, int& fiderShieldId);

    // --- The feeder-choice dialog "Оборудование" (EquipmentForm.cpp) ---
    // 4: the chosen feeder feeds input 1 of the switchboard selected in the
    // project tree, 5: input 2; any other value only closes the dialog.
    int Tag = 0;
    // The tree's selection names a feeder row of the project base.
    bool FiderChosen = false;
    void TreeView1Change(TTreeNode* node);
    // Image 1 for a node with children, 0 for a leaf (selected the same).
    void TreeView1GetImageIndex(TTreeNode* node);
    void Button1Click();
    void Button2Click();
    // The equipment wizard's rows of the lighting or socket group selected
    // in the project tree on the feeder chosen in this tree: name, length,
    // one count per phase of the feeder's phase code, and for sockets the
    // SP 31-110 simultaneity choice ("Да") (equipment/MasterEquipment_SpRows.cpp).
    void FillGroupRows(TTreeView* tree);

    // --- Placing a switchboard (EquipmentForm_Shields.cpp) ---
    // Places the board chosen in ShieldsForm (already in the project base)
    // below the project tree's selected switchboard: its node, its row, the
    // panel rows of a switchgear, one row per catalogue feeder, the bill of
    // materials, first coordinates from the grid step s and abscissa x0.
    // A failure on the way leaves BDEClient, the bill and the tree as before.
    void AddShield(int s, int x0);

    // --- Inputs and transformers (EquipmentForm_ShieldsConnect.cpp) ---
    // The transformer chosen in ShieldsForm ("ElTransformer") on input 1 or 2
    // (AMasterShield's Tag 1 or 2) of the switchboard placed last.
    void ConnectTransformer();
    // Input 1 of the selected switchboard into its parent's trunk.
    void ConnectNewShieldInput(int s);
    // Input 1 or 2 (Tag 4 or 5) of the selected switchboard on the feeder
    // chosen in the dialog (ChosenFiderId among the parent's feeders), then
    // the rows arranged. The flag is not used.
    void ConnectShieldInput(int step, int unused);
    // Id of the feeder row (TypeFider 1 or 2) of the parent at that input or
    // outgoing position; -1 when none.
    static int FindFiderRowId(int position, int fiderType, int parentId);
    // ConnectionToPhase of the feeder set of the switchboard's input or
    // outgoing feeder at that index; 0 when the row or its set is missing.
    static int GetInFiderConnectionToPhase(int shieldId, int index);
    static int GetOutFiderConnectionToPhase(int shieldId, int index);
    // Writes the phase code into the feeder sets of every outgoing feeder and
    // of input 1 of the switchboard; nothing for a missing switchboard.
    static void SetShieldConnectionPhase(int shieldId, int phaseCode);

    // --- Arrangement of scheme rows (EquipmentForm_ShieldsArrange.cpp) ---
    // Every walk keeps the switchboards it passed and ends on a repeat.
    // Puts the switchboard below its parent's feeder fiderIndex (or below the
    // next connected branch) and moves down by dy what must make room.
    void ArrangeShieldRows(int shieldId, int fiderIndex, int dy, int step);
    // The feeders of the switchboard row BDEClient stands on, laid out
    // around it; the second value is not used.
    void PlaceShieldFiders(int step, int unused);
    // The consumer groups of the switchboard row BDEClient stands on, one
    // step below it.
    void PlaceShieldConsumers(int step);
    // Moves the switchboards hanging below the switchboard by dy.
    void ShiftShieldBranch(int shieldId, int step, int dy);
    // Moves the trunk members of main branch m found from the start row on.
    void ShiftMagistralShields(int startId, int mainFiderIndex, int dy, int step);
    // The largest Y of the switchboards hanging on the parent's feeder
    // fiderIndex (the parent's own Y at least); 0 for index -1 or no parent.
    int GetBranchBottomY(int shieldId, int parentId, int unused, int fiderIndex);
    // The common step of the shifts: the row's Y by dy, its feeders and
    // consumer groups laid out again.
    void MoveShieldRow(int shieldId, int dy, int step);

protected:
    // The dialog opens in the middle of the screen.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ShiftShieldBranchFrom(int shieldId, int step, int dy, QSet<int>& passed);
};

extern TEquipment* Equipment;
