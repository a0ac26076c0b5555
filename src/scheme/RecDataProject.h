#pragma once
#include "widgets/TreeView.h"

#include <QString>

// The record behind every switchboard and consumer-group node of the project
// tree, the one definition for the whole program. The node owns it and frees
// it with itself. The fixed nodes (project, "Электрическая сеть",
// "Оборудование", "Документы" and the two documents) carry none.
struct RecDataProject : TTreeNodeData {
    QString TableName;         // reference table of the element (the row's TableName)
    QString NameTransformer1;  // transformer on input 1 (main switchboard)
    QString NameTransformer2;  // transformer on input 2 (main switchboard)
    QString Name;              // the row's Name
    QString Alias;             // the row's Alias, the node's text
    bool MainShield = false;
    bool isMagistral = false;      // installed on the trunk scheme
    bool isMainMagistral = false;  // the row's isMainMagistral
    bool isSection = false;        // two bus sections
    int CountInFider = 0;
    double LengthRoute = 0;
    double LengthRoute2 = 0;
    int idTable = 0;              // catalogue id of the element
    int idShield = 0;             // row id of the switchboard the node stands for; 0 on a group
    int idConsumer = 0;           // row id of the consumer group the node stands for; 0 on a switchboard
    int Type = 0;                 // element kind (ElementType)
    int idConnectionToFider = 0;  // outgoing feeder row a group hangs on
    int CountPhase = 0;
    int X = 0;
    int Y = 0;
};
