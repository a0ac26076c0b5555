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
    // Set by the release-choice callback while this window shows; the end
    // of the edit rebuilds the release-scale row and clears it.
    bool EditPending = false;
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
