#pragma once
#include "platform/TreeView.h"

// The record behind an item node of the technological-equipment list: the
// item's id in TechnologicalClient.
struct TechnoItemData : TTreeNodeData {
    explicit TechnoItemData(int itemId) : id(itemId) {}
    int id;
};
