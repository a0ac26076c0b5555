#pragma once
#include "widgets/Forms.h"

#include <QIcon>
#include <QList>

class QPushButton;
class QToolBar;
class QToolButton;
class TTable;
class TTreeNode;
class TTreeView;
class TcxEditorRow;
class TcxVerticalGrid;
struct TcxEditSender;

// The editor of the panels of one complete switchgear of the normative base
// ("Структура комплектных распределительных устройств "): EKpy and its
// EShields rows, each panel a board of the catalogue with a purpose (line,
// input, sectional), kept in position order without gaps. Every command is
// one transaction of the normative base: whole or not at all.
class TAShieldsUnitForm : public TForm {
    Q_OBJECT
public:
    explicit TAShieldsUnitForm(QWidget* owner = nullptr);

    // Root = the switchgear's name (no record), one node per panel in
    // IndexShield order carrying a RecData (ParentId = the switchgear).
    TTreeView* TreeView = nullptr;
    TcxVerticalGrid* cxVerticalGrid = nullptr;
    QToolBar* ToolBar1 = nullptr;
    // Tool bar, in order: add, delete, down, up, drawing; "Выход".
    QToolButton* Button3 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QToolButton* ToolButton9 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QPushButton* Button2 = nullptr;
    QList<QIcon> ImageList1;
    static constexpr int HelpContext = 1009;

    // The purpose combo is being reset by program: its change only clears this.
    bool PurposeChangeLocked = false;
    // The switchgear open in the editor (FormBase's current id when it was shown).
    int KpyId = 0;
    // "Серия" and "Название" when an edit of the board's rows began.
    QString OldSeries;
    QString EditedItemName;

    void FormCreate();
    void FormResize();
    void TreeViewGetImageIndex(TTreeNode* node);
    void TreeViewGetSelectedIndex(TTreeNode* node);
    // "Свойство РУ" with "Назначение панели", then the board's own rows.
    void TreeViewChange(TTreeNode* node);
    void PanelPurposeChange(const TcxEditSender& sender, int index);
    void cxVerticalGridEditing(TcxEditorRow* row, bool& allow);
    void cxVerticalGridEdited(TcxEditorRow* row);

    // --- Panels (ShieldsUnit_Panels.cpp) ---
    // "Добавить новое устройство": the chooser in panel mode.
    void Button3Click();
    // The chooser's "OK" in panel mode with the board of its selected node:
    // the refusal to show ("" when the panel was added or nothing could be).
    QString AddChosenPanel(int boardId, const QString& boardTable);
    // The EShields row of the panel selected in this tree (just added), at
    // the next position, and its "РУ  n" row under "Устройство КРУ" of the grid.
    void AddPanelToKpy(TcxVerticalGrid* grid);
    // "Удалить устройство".
    void ToolButton6Click();
    void DeletePanel(TTreeView* tree, TcxVerticalGrid* grid);

    // --- Order and numbering (ShieldsUnit_Order.cpp) ---
    int CountKpyPanels(int kpyId);
    // The input panel standing first carries input number 0.
    void OrderInputPanels(int kpyId);
    void ToolButton7Click();
    void ToolButton9Click();
    void MovePanelDown();
    void MovePanelUp();
    // Positions 0 … without gaps, in panel order; the grid's "РУ  n" rows
    // (when given) follow.
    void RenumberKpyPanels(TcxVerticalGrid* grid, int kpyId);
    // The child rows of the grid's "Устройство КРУ" captioned "РУ  " + their
    // place, each with the ShieldName of the panel at that position.
    void SyncPanelRows(TcxVerticalGrid* grid, int kpyId);
    // RenumberKpyPanels without grid for every switchgear.
    void RenumberAllDevices();

    // --- Drawing (ShieldsUnit_Drawing.cpp) ---
    // "Структура щита": the switchgear panel by panel in the drawing window.
    void ToolButton2Click();

    // "Выход".
    void Button2Click();

protected:
    // The structure editor takes its board from this window's tree while
    // it shows; each showing is centred over the window it is opened from.
    void showEvent(class QShowEvent* event) override;
    void hideEvent(class QHideEvent* event) override;
    // Leaving runs the composition check of the switchgear once.
    void closeEvent(class QCloseEvent* event) override;
    void resizeEvent(class QResizeEvent* event) override;

private:
    void CreateControls();
    void MovePanel(bool down);
    // The selected panel node and its record, or null.
    TTreeNode* SelectedPanel() const;
    // FormBase's current record from its own selected node (when it has one).
    static void CurrentFromBaseTree();
    // The other two trees show their selected record again.
    static void ReselectOtherTrees();
    // A failed write: the base is as it was, the user is told.
    static void ReportWriteFailure(const class Exception& e);
};

extern TAShieldsUnitForm* AShieldsUnitForm;
