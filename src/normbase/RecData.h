#pragma once
#include "widgets/TreeView.h"

#include <QString>

// The catalogue record behind a record node of a base tree (group nodes
// carry none); owned by its node.
struct RecData : TTreeNodeData {
    int ParentId = 0;
    int Id = 0;
    QString TableName;
    QString Name;
    bool SeriesGrouped = false;
    bool CableGrouped = false;
    QString Series;
    QString Mark;
    QString Cores;
};
