#pragma once
// Project datasets owned by other windows (the technological equipment
// list) follow the save points of TBaseData's three datasets: recorded after
// an opening, creation or save, returned to by the answer No of a save prompt.
class TClientDataSet;

// Registers a dataset (once, at its creation); it is dropped when it dies.
void FollowProjectSavePoints(TClientDataSet* dataset);
