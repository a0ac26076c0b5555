#pragma once
#include "widgets/Forms.h"

#include <QString>
#include <memory>

class QFrame;
class QPushButton;
class QToolBar;
class TEFider;
class TTreeNode;
class TTreeView;
class TcxEditorRow;
struct RecData;
class TcxVerticalGrid;

class TSwitchForm : public TForm {
    Q_OBJECT
public:
    explicit TSwitchForm(QWidget* owner = nullptr);

    // The device tree (record nodes carry the normative base's RecData) and
    // the grid the record grid builds a device's rows into.
    QFrame* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    TTreeView* TreeViewSwitch = nullptr;
    TcxVerticalGrid* cxVerticalGridSwitch = nullptr;
    // "OK" and "Отмена".
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // The chooser's state (the switching-device chooser work fills its use).
    QString ChosenName;
    // The device the feeder has now, set by the caller before a list is
    // filled: the list opens with its node selected (used once; empty: none).
    QString PresentName;
    bool Cancelled = false;
    bool SuppressChange = false;
    // False while the second device of a pair is still to be chosen: OK
    // and the title bar then keep the window open.
    bool MayClose = true;
    int ChosenId = 0;
    // Set by the release-choice callback while this window shows; the end
    // of the edit rebuilds the release-scale row and clears it.
    bool EditPending = false;
    QString OldSeries;
    QString ItemName;

    // Writes a device to the set-up wizard's selected feeder and runs the
    // wizard's applier of its kind (0 breaker, 1 RCD, 2 knife switch).
    void ApplyDeviceToFider(int deviceId, int phaseCount, const QString& tableName, const QString& idFieldName,
                            int kind);

    // --- The window (Switch.cpp) ---
    // 580 × 430; tree and grid side by side over the buttons.
    void FormCreate();
    void FormResize();
    // Image 1 for a node with children or the tree's only node, else 0.
    void TreeViewSwitchGetImageIndex(TTreeNode* node);
    void TreeViewSwitchGetSelectedIndex(TTreeNode* node);
    // An item node becomes the pick (ChosenId, ChosenName) and is shown in
    // the grid; a group node clears the grid.
    void TreeViewSwitchChange(TTreeNode* node);
    // "OK": the structure editor's pole-count check, or the set-up wizard's
    // copy, kind check, applier and pair steps; a refused pick keeps the
    // window open.
    void Button1Click();
    // "Отмена" (the title bar's close too): the editor's names back, the
    // wizard's half-applied pair put back.
    void Button2Click();
    // True when the structure editor's feeder refuses the picked device's
    // pole count (the message shown, the editor's names put back).
    bool CheckPoleCount();
    // Marks the choice cancelled and gives the editor's device names back.
    void RevertFiderDevices();
    // The feeder selected in the set-up wizard's tree while the wizard
    // shows, else none.
    static TEFider* WizardFider();

    // --- Edits of the picked record (Switch_Edits.cpp) ---
    void cxVerticalGridSwitchEditing(TcxEditorRow* row, bool& allow);
    void cxVerticalGridSwitchEdited(TcxEditorRow* row);
    // The four device tables the chooser lists; any other name reaches no base.
    static bool IsDeviceTable(const QString& tableName);

    // Catalogue trees group items as category > series > item. These keep
    // such a tree in order when an item is added or changes its series; every
    // catalogue window (choosers, switchboard editors, the base editor) uses them.
    static QString CategoryCaption(const QString& tableName);
    static std::unique_ptr<RecData> NewItemNodeData(int id, const QString& tableName, const QString& itemText,
                                                    const QString& series);
    // The new item node, or null when the tree has no node of the category
    // (the record is then dropped).
    static TTreeNode* AddItemNode(TTreeView* tree, std::unique_ptr<RecData> record, const QString& series,
                                  const QString& itemText, const QString& tableName);
    // The same under a given group node (the chooser's pole groups are
    // captioned by more than the category).
    static TTreeNode* AddItemUnder(TTreeView* tree, TTreeNode* group, std::unique_ptr<RecData> record,
                                   const QString& series, const QString& itemText);
    // Removes the item node and its series node when that is left empty.
    static void DeleteItemNode(TTreeNode* item, const QString& series);

protected:
    // Answers MayClose; a close that no button asked for is "Отмена".
    void FormCloseQuery(bool& canClose) override;
    void resizeEvent(class QResizeEvent* event) override;
    // Each showing is centred over the window it is opened from (PlaceOverOpener).
    void showEvent(class QShowEvent* event) override;

private:
    // The set-up wizard's OK (Switch_Wizard.cpp): false when the pick was
    // refused and the window stays open.
    bool WizardOk(TEFider* fider);
    // The set-up wizard's "Отмена": the half of a pair already applied goes back.
    void WizardCancel(TEFider* fider);
    // Puts back the previous device of the half of a pair already applied
    // (the breaker, or the other half: the RCD or knife switch flag given)
    // and clears both halves; nothing while neither or both are done.
    void WizardPutBack(bool& otherDone);
    // "Отмена"'s steps without the close.
    void CancelChoice();
    // A button, not the title bar, closes the window.
    bool buttonClose_ = false;
    void CloseBy(int result);
};

extern TSwitchForm* SwitchForm;
