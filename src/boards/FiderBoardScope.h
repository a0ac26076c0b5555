#pragma once
// The board the structure editor's rules count on is FormBase's current
// record (CurrentTableName, CurrentId). A scope makes the selected feeder's
// board current and gives the window its own record back when it ends.
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "widgets/TreeView.h"

class FiderBoardScope {
public:
    // The board of the tree's selected feeder node (none: the current one stays).
    explicit FiderBoardScope(TTreeView* tree) : table_(FormBase->CurrentTableName), id_(FormBase->CurrentId)
    {
        TTreeNode* node = tree ? tree->Selected() : nullptr;
        if (const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr) {
            FormBase->CurrentTableName = data->TableNameShield;
            FormBase->CurrentId = data->idShieldTable;
        }
    }
    ~FiderBoardScope() { Restore(); }
    FiderBoardScope(const FiderBoardScope&) = delete;
    FiderBoardScope& operator=(const FiderBoardScope&) = delete;
    // The board stays current when the scope ends.
    void Keep()
    {
        table_ = FormBase->CurrentTableName;
        id_ = FormBase->CurrentId;
    }
    void Restore()
    {
        FormBase->CurrentTableName = table_;
        FormBase->CurrentId = id_;
    }

private:
    QString table_;
    int id_;
};
