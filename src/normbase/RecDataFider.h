#pragma once
#include "widgets/TreeView.h"

#include <QString>

// The feeder behind a node of a feeder tree: the structure editor's tree of
// a catalogue board and the free-feeder trees of a project switchboard.
// Members a creator does not know stay 0; owned by its node.
struct RecDataFider : TTreeNodeData {
    int idFiderTable = 0;     // id of the feeder's ElFider row
    int idShieldTable = 0;    // id of the owning board record
    int idProjectShield = 0;  // BDEClient row id of the owning switchboard (free-feeder trees)
    int idProjectRow = 0;     // BDEClient row id of the feeder (free-feeder trees)
    int SafeAutomat = 0;      // the feeder's devices (structure editor)
    int Uzo = 0;
    int KnifeSwitch = 0;
    int SafeFuse = 0;
    QString TableNameShield;  // board table of the owning board
};
