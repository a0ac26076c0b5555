#pragma once
#include "platform/Forms.h"

#include <QString>
#include <memory>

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
    TTreeView* TreeViewSwitch = nullptr;
    TcxVerticalGrid* cxVerticalGridSwitch = nullptr;
    // The chooser's state (the switching-device chooser work fills its use).
    QString ChosenName;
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
    void cxVerticalGridSwitchEdited(TcxEditorRow* row);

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
    // Removes the item node and its series node when that is left empty.
    static void DeleteItemNode(TTreeNode* item, const QString& series);
};

extern TSwitchForm* SwitchForm;
