#pragma once
#include "platform/Forms.h"

#include <functional>

class TTreeView;

class TShieldsForm : public TForm {
    Q_OBJECT
public:
    explicit TShieldsForm(QWidget* owner = nullptr);

    // Redraws the whole network scheme; the scheme-drawing subsystem fills it.
    void RedrawScheme(int step, int smallStep, const QString& text);
    // Rebuilds the project tree panel's tree from BDEClient; the project-tree subsystem fills it.
    void BuildProjectTree();

    // The catalogue tree of the chooser (nodes carry RecData).
    TTreeView* TreeView1 = nullptr;

    // --- The chosen board of the project base ---
    int ChosenId = 0;
    QString ChosenTableName;

    // Board structure queries on the chosen board (EKpy maps to KpyParent).
    QString FiderParentField() const;
    QString FiderParentIndexField() const;
    int CountShieldFiders();
    int CountFidersOfType2();
    int CountFidersBeforeType3();
    bool HasFiderType3();
    bool HasInputFiderAt(int k);
    // The chosen switchgear: panel count and section flag (0, false when
    // absent); cells, feeders and cells before the section switch visit its
    // panels and restore ChosenId and ChosenTableName.
    int KpyShieldCount();
    bool KpyIsSection();
    int KpyCells();
    int KpyFiderCount();
    int KpyCellsBeforeSection();
    // Name of the chosen board ("" when absent); leaves ApplicationData's
    // Table1 open on its table, on the board.
    QString ChosenItemName();

private:
    int SumChosenKpyPanels(const std::function<int()>& perPanel);
};

extern TShieldsForm* ShieldsForm;
