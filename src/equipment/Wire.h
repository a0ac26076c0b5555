#pragma once
#include "platform/Forms.h"

#include <QString>

class TTreeView;
class TcxVerticalGrid;
struct TcxEditSender;

class TWireForm : public TForm {
    Q_OBJECT
public:
    explicit TWireForm(QWidget* owner = nullptr);

    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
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
};

extern TWireForm* WireForm;
