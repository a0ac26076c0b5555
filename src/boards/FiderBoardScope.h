#pragma once
// The board the structure editor's rules count on is BaseData's current
// record (CurrentTableName, CurrentId). A scope makes the selected feeder's
// board current and gives the window its own record back when it ends.
#include "normbase/RecDataFider.h"
#include "data/BaseData.h"
#include "widgets/TreeView.h"

class FiderBoardScope {
public:
    // The board of the tree's selected feeder node (none: the current one stays).
    explicit FiderBoardScope(TTreeView* tree) : table_(BaseData->CurrentTableName), id_(BaseData->CurrentId)
    {
        TTreeNode* node = tree ? tree->Selected() : nullptr;
        if (const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr) {
            BaseData->CurrentTableName = data->TableNameShield;
            BaseData->CurrentId = data->idShieldTable;
        }
    }
    ~FiderBoardScope() { Restore(); }
    FiderBoardScope(const FiderBoardScope&) = delete;
    FiderBoardScope& operator=(const FiderBoardScope&) = delete;
    // The board stays current when the scope ends.
    void Keep()
    {
        table_ = BaseData->CurrentTableName;
        id_ = BaseData->CurrentId;
    }
    void Restore()
    {
        BaseData->CurrentTableName = table_;
        BaseData->CurrentId = id_;
    }

private:
    QString table_;
    int id_;
};
