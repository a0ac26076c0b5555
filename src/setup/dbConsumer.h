#pragma once
#include "widgets/Forms.h"
#include "data/DatasetOpening.h"
#include "data/OpenProject.h"
#include "setup/AdjustmentCalculations.h"
#include "setup/CatalogueCopies.h"
#include "calc/CableJournalLine.h"
#include "calc/LineScope.h"
#include "model/RowsWatch.h"
#include "model/RunSeal.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QFrame;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QToolBar;
class TECustomSwitch;
class TECustomWire;
class TEEShield;
class TEFider;
class TEInFider;
class TTable;
class TTreeNode;
class TTreeView;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
struct TNumberRule;
using TcxNumber = TNumberRule;
struct TcxEditSender;

// The pole counts the device chooser is asked to offer for a feeder: none
// (it does not open), every count from 1 to 4, or one or two counts, the
// first root first (0: no root).
struct TSwitchChooserPoles {
    bool Opens = false;
    bool AllPoles = false;
    int First = 0;
    int Second = 0;
};

// The network set-up wizard "мастер настройки сети": the network model as a
// tree on the left, the page of the selected switchboard or feeder in the
// property grid on the right. Modeless, on top of the other windows. The
// window (dbConsumer.cpp), its pages (_Pages.cpp), the device rows and
// checks (_Devices.cpp), the feeder checks and short-circuit rows
// (_Checks.cpp) and the transformer choice (_Transformer.cpp). Row captions
// are the keys of every page (dbConsumer_Captions.h).
class TAdjustmentParameter : public TForm, public TAdjustmentCalculations, public TRowsWatcher {
    Q_OBJECT
public:
    explicit TAdjustmentParameter(QWidget* owner = nullptr);
    ~TAdjustmentParameter() override;

    static constexpr int HelpContext = 1014;

    // The panel over the client area with the empty tool bar, the tree, the
    // grid and "ОК".
    QFrame* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    // The network tree: one node per switchboard, under it its feeders; each
    // node points at its model object (a switchboard or panel has NodeKind 1).
    TTreeView* TreeView1 = nullptr;
    // The property grid of the element chosen in the tree.
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    QPushButton* Button1 = nullptr;

    // --- The window (dbConsumer.cpp) ---
    // 580 × 430, then the layout.
    void FormCreate();
    // Tree and grid side by side, "ОК" centred below them.
    void FormResize();
    // The page of the selected element (one of the two builders acts),
    // built of results current for the rows (ResultsGate).
    void TreeView1Change(TTreeNode* node);
    // The rows moved (another window's edit, a run, the wizard's own edit):
    // the page and the scheme follow once the writer is done (FollowRows).
    void RowsMoved() override;
    // Once the event loop comes back (the writer's steps done), FollowRows;
    // asked as the rows move and after every edit of the wizard, whose
    // device settings move the project base, not the rows.
    void FollowRowsLater();
    // What an open wizard shows after the rows or the base moved, nothing
    // while it is hidden or takes its own edits back: the page through the
    // gate (ShowPageThroughGate), then the scheme drawn whole when stale
    // (RedrawSchemeIfStale): the whole redraw is the one writer of the
    // scheme's labels, the wizard's edits draw none in place.
    void FollowRows();
    // The open page shown again of results current for the rows as they
    // stand, when they or the method moved since it was last shown.
    void ShowPageThroughGate();
    // Image 1 for a node with children, 0 otherwise (selected the same).
    void TreeView1GetImageIndex(TTreeNode* node);
    // Records the row's value when an edit begins: FiderTextBeforeEdit and
    // the three setting flags. Never refuses.
    void cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow);
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);
    // The end of an edit. The edits that store go with the edit dispatcher
    // ("Фаза" is read-only: a feeder's phase is chosen in its structure).
    void cxVerticalGrid1Edited(TcxEditorRow* row);
    // The number a row's typed text must be: lengths, short-circuit powers,
    // the planned loss and the factors are numbers, the cable count a whole one.
    static TcxNumber RowNumber(const TcxEditorRow* row);
    // "ОК": a pending edit is applied, the loads recalculated when phase
    // loads moved (then the scheme redrawn), the disposable losses always;
    // the window hides.
    void Button1Click();
    // Change callback of "Самозапуск двигателя" and "Система заземления":
    // the first change ends the edit at once and the editor takes no more.
    void ComboChanged(const TcxEditSender& sender);
    // Callbacks of the setting-current combos and of the device and cable
    // buttons; the catalogue-choice work fills them.
    void SettingCurrentChanged(const TcxEditSender& sender);
    void AutomatButtonClick();
    void UzoButtonClick();
    void KnifeSwitchButtonClick();
    void FuzeButtonClick();
    void FiderCableButtonClick();

    // The device choice carried between the wizard and the device chooser:
    // the kind the open chooser serves (a device button sets its own flag and
    // clears the others), the feeder's phase count and present device ids at
    // the chooser's OK, and the pair follow-up flags. The appliers put the
    // device ApplicationData->Table1 stands on onto the selected feeder.
    bool ChooseAutomat = false;
    bool ChooseUzo = false;
    bool ChooseKnifeSwitch = false;
    bool ChooseFuze = false;
    int FiderPhaseCount = 0;
    int SavedAutomatId = 0;
    int SavedUzoId = 0;
    int SavedKnifeSwitchId = 0;
    bool PhaseCountChanged = false;
    bool AutomatFirst = false;
    bool UzoFirst = false;
    bool KnifeSwitchFirst = false;
    void ApplyAutomatChoice();
    void ApplyUzoChoice();
    void ApplyKnifeSwitchChoice();
    void ApplyFuzeChoice();

    // --- Device and cable choosers (dbConsumer_DeviceChoice.cpp, _WireChoice.cpp) ---
    // The pole counts the chooser may offer for the selected feeder: every
    // count when the network lets the feeder change its phase count, else
    // those of its phase count (an RCD: 2 or 4 poles only); none for another
    // phase count or without a selected feeder.
    TSwitchChooserPoles SwitchChooserPoles(bool uzoRule) const;
    // Fills the device chooser with the devices of the table the rules allow
    // and shows it.
    void OpenSwitchChooser(const QString& caption, const QString& tableName, bool uzoRule);
    // What the device chooser was last asked to offer.
    TSwitchChooserPoles LastChooserPoles;
    // The cable chooser's tree is built for a feeder-type text and a phase
    // count, and built again only when either changes or a cable table did.
    QString CableTreeKey;
    int CableTreePhaseCount = -1;
    // How often the cable chooser's tree was built (it is a cache).
    int CableTreeBuilds = 0;
    // A feeder that feeds the head of a main trunk and changes its phase
    // count loses its cable, and so does every switchboard down the trunk
    // with its first input (LineCableWriter::TakeOff, TTakeOff::TrunkCables); BDEClient is
    // left on the feeder's row.
    void ResetMagistralCable(int fiderId);

    // The model object of the selected node while it is still in the model;
    // nullptr without a selection or for an object that has gone.
    TEEShield* SelectedElement() const;

    // --- Pages (dbConsumer_Pages.cpp) ---
    // The page of a switchboard node (NodeKind 1); anything else is left alone.
    void ShowShieldParameters(TTreeView* tree, TcxVerticalGrid* grid);
    // The page of a feeder node; anything else is left alone. Also rebuilds
    // the page after a device choice.
    void ShowFiderParameters(TTreeView* tree, TcxVerticalGrid* grid);
    // The six cable rows under the parent.
    void AddCableRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomWire* wire, TEFider* fider);
    // 1 "Вводной", 2 "Отходящий", 3 "Секционный", else "".
    static QString FiderTypeText(int code);
    // "A" 1, "B" 2, "C" 3, "AB" 12, "AC" 13, "BC" 23, "ABC" 123 (exact,
    // Latin capitals), else 0.
    static int PhaseCode(const QString& text);
    // "TN_C" 1, "TN_S" 2, "TN_C_S" 3, "TT" 4, "IT" 5, else 0.
    static int EarthSystemCode(const QString& text);

    // --- Device rows and checks (dbConsumer_Devices.cpp) ---
    // Each block under the "Аппаратура управления" row: the device's name
    // (its chooser button), rated, setting and release currents and, for a
    // motor or complex load, the reliability factor.
    void AddAutomatRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device, TEFider* fider);
    void AddUzoRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device, TEFider* fider);
    void AddKnifeSwitchRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device, TEFider* fider);
    void AddFuzeRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device, TEFider* fider);
    void AddAutomatUzoRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device, TEFider* fider);
    void AddKnifeSwitchAutomatRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                   TEFider* fider);
    void AddKnifeSwitchFuseRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                TEFider* fider);
    // The single-phase current the page's row shows, as calculated, with the
    // text the row shows it as: the checks against a trip compare the
    // calculated current while the row shows it (0,157 kA is below a 160 A
    // trip though it reads 0,16); a row that reads otherwise is taken as
    // it reads.
    struct TShownCurrent {
        QString Text;
        double Value = 0.0;
    };
    std::optional<TShownCurrent> ShortCircuit1Shown;
    // Shows the single-phase current of the feeder in the row that is there
    // and keeps what it shows.
    void ShowShortCircuit1(TcxVerticalGrid* grid, TEFider* fider);
    // The check rows of one device kind under "Проверки".
    void AddAutomatChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    void AddUzoChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    void AddFuzeChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    void AddKnifeSwitchChecks(TcxVerticalGrid* grid, TcxCustomRow* parent);
    // The same checks computed again into the rows that are there (the
    // reliability-factor checks excepted).
    void RefreshAutomatChecks(TcxVerticalGrid* grid);
    void RefreshUzoChecks(TcxVerticalGrid* grid);
    void RefreshFuzeChecks(TcxVerticalGrid* grid);
    void RefreshKnifeSwitchChecks(TcxVerticalGrid* grid);

    // --- Feeder checks, short circuit, route length (dbConsumer_Checks.cpp) ---
    // The group "Проверки" at the end of the grid (the parent is not used).
    void AddInFiderChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    void AddOutFiderChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    // "U%сумм <= U%располагаемая" computed again, when the row is there.
    void RefreshLossVoltageCheck(TcxVerticalGrid* grid);
    // "Sном.транс > Sрас" computed again, when the row is there.
    void RefreshTransformerPowerCheck(TcxVerticalGrid* grid);
    // The short-circuit calculation of the row, its seven currents written
    // into the rows of the page that show them; a current without a value
    // leaves its row empty.
    void RefreshShortCircuitRows(int rowId);
    // After a route length was stored: the line's calculations
    // (RecalculateLine), then the page's figures again.
    void ApplyRouteLengthEdit(TcxEditorRow* row);

    // --- The refresh after a change (dbConsumer_Refresh.cpp) ---
    // The calculations a run makes of a line whose route, count, cable or
    // device changed (TEquipmentElectrics::CalcLossVoltagesAfterLineChange):
    // after a route, a count or a cable (`Line`) what the change can move —
    // the line, its far end, every board below it —, after a device
    // (`Devices`, the default: the automatic choice may take the cables
    // above the line again) the line's branch; a refused line left without
    // results; then the motor starts. The page is not shown again, nor the
    // run's refusals: the page shows what was refused as not known, «ОК»
    // tells the message.
    void RecalculateLine(int rowId, LineScope::TChange change = LineScope::TChange::Devices);
    // Every row of the selected element's page shown again as the page's
    // builder shows it now (the edited row as it stands): after the
    // calculations, so each figure and check is what a run of the same rows
    // shows, «—» where a figure is not known. Rows keep their place and the
    // focus; a page whose rows changed is built anew.
    void ShowPageFiguresAgain(const TcxEditorRow* edited = nullptr);

    // --- Edits of the grid's rows (dbConsumer_Edits.cpp, _Route.cpp) ---
    // A new route length L of the selected element's line (the caption tells
    // the section input of a sectioned main board): the rows at both ends,
    // the switchboard rows, the model objects, the journal Length and the
    // bill of materials, which takes off what it counted for the old length
    // and adds what it counts for the new one.
    // (LineRoute::SetLineRoute, the rule the switchboard editor's length
    // asks too).
    void PropagateRouteLength(const QString& caption, double length);

    // --- Transformer choice (dbConsumer_Transformer.cpp) ---
    // The button of "Оборудование" of a transformer-fed input: the
    // transformer catalogue, for the set-up wizard (chooser tag 3).
    void TransformerButtonClick();
    // Applies the transformer ApplicationData->Table1 stands on (just copied
    // into the project base) to the selected input: its row, model object,
    // bill of materials, tree, page, calculations and scheme label.
    void ApplyTransformerChoice();
    // Puts the cable the conductor chooser just copied into the project base
    // (ShieldsForm's ChosenId/ChosenTableName) on the selected feeder's line;
    // nothing without a selected feeder. `lastRowWrites` makes the caller's
    // own writes of the line after the cable's and before the calculations
    // and the page, so the page shows the rows as the choice leaves them.
    void ApplyWireChoice(const std::function<void()>& lastRowWrites = {});
    // Takes the cable the chooser put on the selected feeder's line off it
    // again (LineCableWriter::TakeOff, TTakeOff::HandChoice: the line had none), the line
    // left naming `lineTable`, and refreshes the calculations and checks as
    // ApplyWireChoice does, a trunk's runs the chain step carried it to as
    // well; false without a selected feeder.
    bool TakeOffWireChoice(const QString& lineTable);

    // Deletes every node of the network tree (TreeView1) and every row of the
    // property grid (cxVerticalGrid1); the nodes carry model objects, so the
    // network model calls this whenever it frees them.
    void ClearNetworkTree();
    // Deletes the nodes (with their children) of the network tree whose model
    // object is one that goes; the model calls it before it frees them.
    void RemoveTreeNodesOf(const std::function<bool(const TEEShield*)>& goes);
    // Fills a tree view with the network model (NetworkTreeNodes), each node
    // pointing at its model object; the property grid is emptied first.
    void FillNetworkTree(TTreeView* treeView);

    // Writes the cable journal row of one cable line (dbConsumer_Journal.cpp):
    // the cable table stands on the cable's record; rowId is the BDEClient row
    // that carries the cable and becomes the row's id.
    void WriteCableJournalRecord(TTable* cableTable, int beginId, int endId, int rowId,
                                 const QString& beginText, const QString& endText);
    // The same row from the cable's record read before.
    void WriteCableJournalRecord(const TJournalCable& cable, int beginId, int endId, int rowId,
                                 const QString& beginText, const QString& endText);
    // The Length (and for a cable or wire the count-section-voltage texts)
    // of the journal row journalKey computed again from the route, cable
    // count and phases of the line's row, as WriteCableJournalRecord writes
    // them; the cable table stands on the line's cable record.
    static void UpdateCableJournalLine(TTable* cableTable, int lineRowId, int journalKey);

    // Loads were moved between phases: the load calculation runs again when
    // the wizard closes.
    bool LoadsChanged = false;
    // A cell value changed since the last applied edit.
    bool ValueChanged = false;
    // Which setting-current row the last edit began on.
    bool EditingAutomatSetting = false;
    bool EditingUzoSetting = false;
    bool EditingFuzeSetting = false;
    // The "Фидер" row's value when its edit began (empty for any other row);
    // the automatic cable choice stores the chosen cable's name here. The
    // cable labels size their white box over the old label by it.
    QString FiderTextBeforeEdit;
    // The Name of the trunk cable whose labels the automatic cable choice
    // wrote last; the next trunk labels are as wide as it needs.
    QString LastMagistralWireName;

    // A typed edit stored into the project (dbConsumer_Edits.cpp): the
    // value its row held when the edit began is kept, once per row of an
    // element, as the value Esc and the title bar's close put back.
    void NoteOpeningValue(const TcxEditorRow* row, TEEShield* element);
    // A catalogue choice confirmed in its chooser is about to change the
    // selected element: a part of its switching device (the table chosen
    // from: ElAutomat, ElUzo, ElKnifeSwitch, ElFuze), its line's cable, or
    // an input's transformer. What the element had is kept, once per
    // element and kind, as what the cancel chooses again through the same
    // applier; the project is marked changed (the choice changes it). Called
    // by the choosers' OK before their applier.
    void NoteOpeningDevice(const QString& tableName);
    void NoteOpeningCable();
    void NoteOpeningTransformer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Every edit is stored at once, so the cancel (Esc, the title bar's
    // close) stores each edited row's opening value again through the same
    // edits, after «Отменить изменения?»; "ОК" keeps them.
    void OpeningMarked() override;
    bool ChangedSinceOpening() override { return !openingValues_.isEmpty(); }
    void RestoreOpening() override;

private:
    // What the page on screen was last shown for (the rows' seal, the
    // method and the gate's run whose results it shows; a page shown while
    // a run was under way shows the rows half-way): a move of any since
    // sends it through the gate again.
    struct TPageShown {
        RunSeal::TState Rows;
        TCalcMethodSwitches Method;
        quint64 GateRun = 0;
        bool operator==(const TPageShown&) const = default;
    };
    static TPageShown PageStateNow();
    std::optional<TPageShown> pageShownFor_;
    // FollowRows waits for the event loop.
    bool followPending_ = false;
    // The cancel selects its elements again: their pages show no figures of
    // their own, so they are not sent through the gate one by one.
    bool restoring_ = false;
    // A row of an element, or a catalogue choice's record, as the window
    // found it; the element is only compared by address (the model drops it
    // from here when it frees it).
    enum class TOpeningKind { Row, Device, Cable, Transformer };
    // A riser run that held a cable of its own (its first input's record)
    // when the wizard opened, with its cable journal row's fields: the
    // trunk's cable chosen for the riser's feed replaces it, and taking that
    // cable off again leaves the run bare unless it is given back.
    struct TRunOwnCable {
        int Member = 0;
        QString Table;
        int WireId = 0;
        QList<QPair<QString, QVariant>> JournalRow;
    };
    struct TOpeningValue {
        const TEEShield* Element = nullptr;
        TOpeningKind Kind = TOpeningKind::Row;
        // A row's caption; a choice's table (the device's, the cable's).
        QString Caption;
        // A row's value.
        std::optional<QString> Value;
        // A choice's project-base record; a line's cable count and whether
        // its two ends held a cable chosen by hand.
        int Id = 0;
        int CableCount = 1;
        bool ByHand = false;
        int OtherEnd = 0;
        bool OtherEndByHand = false;
        // A line feeding a riser's head: the runs below it with their own cables.
        QList<TRunOwnCable> OwnRuns{};
    };
    QList<TOpeningValue> openingValues_;
    // The project's unsaved-changes mark at the opening: every change the
    // window makes marks the project through it.
    TOpeningMark openingMark_;
    // The project base's tables as the opening found them: the cancel
    // removes the catalogue copies the choices left that nothing names.
    CatalogueCopies::TMark openingCopies_;
    void RemoveCatalogueCopies();
    static QList<TRunOwnCable> RunsWithOwnCables(int fiderId);
    static void GiveRunsTheirCables(const QList<TRunOwnCable>& runs);
    // The project's datasets and its base (a working copy's image) as the
    // opening found them. Taking an edit back recalculates what the edit
    // recalculated, and a sum worked out again in another order than the
    // one that wrote it differs in its last digits; when the cancel took
    // everything back and nothing else changed the project meanwhile, rows
    // and base return to these together, so a save writes what the last
    // one wrote.
    TDatasetOpening openingRows_;
    QByteArray openingBase_;
    bool ReturnRowsAndBase();
    // Keeps the opening value unless one of that element and key is kept.
    void NoteOpening(TOpeningValue opening);
    // Selects the element's node (its page shows); false when it has none.
    bool SelectElementAgain(const TEEShield* element);
    // Chooses the element's opening record again through the choice's own
    // applier (ApplicationData->Table1 on the project-base record, as the
    // chooser leaves it); a cable takes back its count and hand marks too.
    bool ChooseAgain(const TOpeningValue& opening);
    bool ChooseDeviceAgain(const TOpeningValue& opening);
    bool ChooseCableAgain(const TOpeningValue& opening);
    bool ChooseTransformerAgain(const TOpeningValue& opening);
    // The calculations (RecalculateLine), then the page's figures and checks
    // (ShowPageFiguresAgain), after every row of a cable choice is written.
    void RefreshAfterLineCable(TEFider* fider);
    // The row whose edit is open and the value it held when the edit began.
    const TcxEditorRow* editBeganRow_ = nullptr;
    std::optional<QString> editBeganValue_;
    // Stores the value in the selected element's row of that caption as a
    // typed edit would; false when its page has no such row.
    bool StoreAgain(const TOpeningValue& opening);
    // Removes every row of the property grid (cxVerticalGrid1).
    void ClearPropertyGrid();
    // The feeder page's rows after "Фидер" and the devices, by class.
    void AddInFiderRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    void AddOutFiderRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    void AddShortCircuitRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider, bool threePhase);
    void AddDeviceRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device, TEFider* fider);
    void AddDeviceChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider);
    // The edits the dispatcher runs, by caption (dbConsumer_Edits.cpp).
    void EditName(TcxEditorRow* row, TEEShield* element);
    void EditRouteLength(TcxEditorRow* row);
    void EditSystemEarth(TcxEditorRow* row, TEEShield* element);
    void EditShortCircuitPower(TcxEditorRow* row, TEEShield* element);
    void EditPlannedLoss(TcxEditorRow* row, TEEShield* element);
    void EditMarking(TcxEditorRow* row, TEEShield* element);
    // False when the feeder's switchboard is not in the model: the
    // dispatcher then ends at once.
    bool EditCableCount(TcxEditorRow* row, TEEShield* element);
    // The grid's refusal of a count of parallel conductors other than 1 on
    // the page of a line laid with a bus duct or a busbar: such a line is one
    // conductor on its journal, its bill and its runs, so its count is too.
    // Empty for any other row or line.
    QString CountRefusal(const TcxEditorRow* row, const QString& text) const;
    // Motor start rows (dbConsumer_MotorEdits.cpp).
    void EditReliabilityFactor(TcxEditorRow* row, TEEShield* element);
    void EditMechanismTorque(TcxEditorRow* row, TEEShield* element);
    void EditSelfStart(TcxEditorRow* row, TEEShield* element);
    // The "Фидер" row's text of the feeder's line (dbConsumer_Pages.cpp).
    static QString FiderCableText(TECustomWire* wire, TEFider* fider);
};

extern TAdjustmentParameter* AdjustmentParameter;
