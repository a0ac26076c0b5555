#pragma once
#include "scheme/RecDataProject.h"

#include <memory>
#include <vector>

class QString;
class TDataSet;

// The element nodes of the project tree, derived from the project element
// table in one pass over its rows. A switchboard hangs under the node of the
// switchboard whose row id is its ParentShield, a consumer group under the
// one whose row id is its Parent; nesting goes by row id, never by the
// alias text, so two switchboards named alike keep their own children and a
// parent row with a larger id than its child's still takes the child. An
// element whose chain of parents does not reach a main switchboard (a
// missing parent row, a cycle in a damaged project) gets no node.
namespace ProjectTreeRows {

struct ElementNode {
    std::unique_ptr<RecDataProject> Record;
    // Index of the parent among the nodes before this one; -1 for a main
    // switchboard, which hangs under "Оборудование".
    int Parent = -1;
};

struct Walk {
    // In the order the tree shows them: a node, then its children in row id
    // order, then its next sibling.
    std::vector<ElementNode> Nodes;
    // The largest N among the switchboard aliases "Щит" + N, 0 when none.
    int LargestShieldNumber = 0;
};

// Switchboards (complete switchgear included) and consumer groups have nodes.
bool HasNode(int type);
bool IsShield(int type);
// N of an alias "Щит" directly followed by decimal digits, else -1.
int ShieldNumberOf(const QString& alias);

// Reads the element table in "id" order and leaves it on that index past its
// last row.
Walk Collect(TDataSet* bde);

}  // namespace ProjectTreeRows
