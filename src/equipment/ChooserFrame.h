#pragma once
#include "widgets/Forms.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QResizeEvent;
class QShowEvent;
class TTreeNode;
class TTreeView;
class TcxEditorRow;
class TcxVerticalGrid;
class TLEquipment;

// The frame every catalogue chooser shares: a tree of one catalogue of the
// normative base, the selected record's characteristics in the grid, "OK"
// and "Отмена" below ("Отмена", Esc and the title bar close and apply
// nothing). An edit
// in the grid is stored into the normative base at once and mirrored into
// the normative-base window; "OK" is each chooser's own.
class TChooserFrame : public TForm {
    Q_OBJECT
public:
    // What a chooser does beyond the common frame.
    struct Options {
        const char* objectName;
        QString caption;
        QStringList tables;           // its catalogue tables; the first one builds the tree at creation
        int designWidth = 578;
        int designHeight = 432;
        bool buildsTree = true;       // FormCreate builds the tree (and sizes 580 × 430 when sized)
        bool sized = true;            // FormCreate sets 580 × 430
        bool guarded = true;          // TreeView1Change waits while TreeUpdating
        bool remembers = true;        // cxVerticalGrid1Editing keeps the old series and name
        bool regroupsSeries = true;   // an edited series moves the record's node in both trees
        bool compact = false;         // minimum 250 × 250, system menu and maximise box only
        bool centred = false;         // centred on the screen when shown
    };
    TChooserFrame(QWidget* owner, Options options);

    QWidget* Panel1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    QPushButton* Button1 = nullptr;  // "OK"
    QPushButton* Button2 = nullptr;  // "Отмена": closes, applies nothing

    // Set while the chooser deletes, inserts or selects nodes itself.
    bool TreeUpdating = false;
    // "Серия" and "Название" before the current edit.
    QString OldSeries;
    QString OldName;

    void FormCreate();
    void FormResize();
    void TreeView1GetImageIndex(TTreeNode* node);
    void TreeView1GetSelectedIndex(TTreeNode* node);
    virtual void TreeView1Change(TTreeNode* node);
    virtual void cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow);
    virtual void cxVerticalGrid1Edited(TcxEditorRow* row);
    virtual void Button1Click() = 0;

    // The record of the selected node, only when it is of this chooser's
    // tables: a table name read from a node reaches a base through the list.
    bool SelectedRecord(int& id, QString& tableName) const;
    bool IsOwnTable(const QString& tableName) const { return options_.tables.contains(tableName); }

    // Shows the record (id, table) in the grid: true when it is in the base.
    bool ShowRecord(int id, const QString& tableName);
    // Steps 3 to 5 of storing an edit: into the base, into the
    // normative-base window's grid when it shows the record, the new name
    // into both trees.
    void StoreEdit(TcxEditorRow* row, int id, const QString& tableName);
    // The normative-base window shows the record (id, table).
    static bool BaseWindowShows(int id, const QString& tableName);
    // The first node of the tree whose record is (id, table), or null.
    static TTreeNode* FindRecordNode(TTreeView* tree, int id, const QString& tableName);
    // Moves the record's node of a series-grouped tree to the new series
    // (old series group removed when emptied); the new node, or null.
    TTreeNode* MoveToSeries(TTreeNode* node, int id, const QString& tableName, const QString& newSeries);
    // The same move of the record in this tree and in the normative-base window's.
    void RegroupSeries(int id, const QString& tableName, const QString& newSeries);

    // --- The equipment wizard's pending group (ChooserFrame_WizardGroups.cpp) ---
    // The group the equipment wizard prepared on its selected free feeder.
    enum class PendingGroup { NoFeeder, NoShield, Found };
    // NoFeeder without a feeder node, NoShield when its switchboard is not
    // in the network model; Found with the feeder's consumer (null when none).
    static PendingGroup WizardGroup(TLEquipment*& group);
    // The wizard row `choice` gets the type's name and, below it, a
    // read-only row `connection` with the feeder's name; false when the
    // choice row is missing or the child row was not added.
    static bool ShowWizardChoice(const QString& choice, const QString& typeName, const QString& connection,
                                 const QString& feederName);

    // --- The technological-equipment editor's item (ChooserFrame_Techno.cpp) ---
    // A catalogue field copied into the item: its field in the list of
    // technological equipment and the caption of the editor's row.
    struct TechnoField {
        const char* catalogue;
        const char* item;
        QString caption;
    };
    // "OK" of the motor, complex-load and heater choosers: a new project-base
    // copy of the selected record (in projectTable), its id and the fields
    // into the editor's selected item in one post, shown in its rows.
    void ApplyTechnoChoice(class TTable* projectTable, const QList<TechnoField>& fields);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The editor row of that caption in the grid, or null.
    TcxEditorRow* Row(const QString& caption) const;
    const Options options_;
};
