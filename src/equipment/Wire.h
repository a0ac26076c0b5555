#pragma once
#include "equipment/ChooserFrame.h"

#include <QString>
#include <memory>

class TTreeNode;
class TTreeView;
class TcxVerticalGrid;
class TTable;
struct RecData;
struct TcxEditSender;

// "База данных (проводники)": cables and wires (ElWire, PWire) by mark and
// core count and, for three-phase lines, bus ducts and busbars. The set-up
// wizard fills the tree for the feeder it opens the window from; "OK" puts
// the conductor on that feeder as a single cable and corrects the bill of
// materials and the cable journal.
class TWireForm : public TChooserFrame {
    Q_OBJECT
public:
    explicit TWireForm(QWidget* owner = nullptr);

    // Change callbacks the record grid gives the cable combos while this
    // window shows: the core counts limit each other and are stored at once;
    // another mark drops the mark's rows for the end of the edit to rebuild.
    void AmountVeinsChange(const TcxEditSender& sender, int index);
    void AmountVeinsPENChange(const TcxEditSender& sender, int index);
    void WireMarkChange(const TcxEditSender& sender, int index);
    void LimitCores(const TcxEditSender& sender, const char* chosen, const char* otherCaption, double holds,
                    const char* becomes, const char* otherField);
    bool MarkChanged = false;
    bool CoresChanged = false;
    bool PenCoresChanged = false;
    bool EditPending = false;

    // Keep the normative-base window in step with an edit made in a chooser
    // or a switchboard editor: a row of its grid (nothing when absent), and a
    // record's node text (only when the tree has a selection) with the panel
    // name of every switchgear row that names the record.
    void SetBaseGridValue(const QString& caption, const QString& value);
    void RenameCatalogueItem(TTreeView* tree, int id, const QString& newName, const QString& tableName);

    // Opens the tree at the conductor of that table and name (the record
    // a feeder's line has now: selected, its parents expanded, shown in the
    // grid), or at no record when the tree has none of it.
    void OpenAtPresent(const QString& tableName, const QString& name);

    // --- The tree by mark and core count (Wire.cpp) ---
    // 1 "Одножильный" … 5 "Пятижильный", any other count "".
    static QString CoreCountText(int count);
    static std::unique_ptr<RecData> NewWireNodeData(int id, int cores, const QString& mark, const QString& name,
                                                    const QString& tableName);
    // Inserts the record node under its section, mark group and core-count
    // group (groups made when missing): in this window's tree (ownTree) or
    // the normative-base window's. The new node, or null without a section.
    static TTreeNode* AddWireItemNode(TTreeView* tree, std::unique_ptr<RecData> data, int cores, bool ownTree,
                                      const QString& tableName, const QString& name, const QString& mark);
    // Whether AddWireItemNode finds a place for a record of that table and mark.
    static bool CanHoldWire(TTreeView* tree, bool ownTree, const QString& tableName, const QString& mark);
    // Deletes the record node, then its core-count group and mark group
    // when each is left empty.
    static void RemoveWireItemNode(TTreeNode* node, const QString& mark, const QString& coreText);

    // --- Handlers (Wire_Edits.cpp) ---
    void TreeView1Change(TTreeNode* node) override;
    void cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow) override;
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);
    void cxVerticalGrid1Edited(TcxEditorRow* row) override;

    // --- "OK" (Wire_Choice.cpp) ---
    void Button1Click() override;
    // A conductor with a resistance not given (−1, or nothing held) among
    // those the loss and short-circuit calculations read, which would take
    // an empty one as 0 Ohm; any of the four conductor tables.
    static bool ResistanceMissing(int id, const QString& tableName);

private:
    // Moves the record's node (in this window's tree and, by its data, in
    // the normative-base window's) under the mark and core count given;
    // false when this window's tree had no place for it.
    bool MoveWireNode(int id, const QString& tableName, const QString& name, const QString& mark, int cores);
    // "OK" past the refusal: the copy, the wizard's applier and this
    // window's corrections of the line, all or nothing.
    void ApplyChoice(const QString& tableName);
    // On the feeder row: one cable, the journal row, the trunk or the bill
    // of materials.
    void CorrectFeederLine(int rowId, int oldCables);
};

extern TWireForm* WireForm;
