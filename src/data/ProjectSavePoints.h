#pragma once
// Project datasets beside TBaseData's three (the technological equipment
// list) follow their save points: recorded after an opening, creation or
// save, returned to by the answer No of a save prompt.
class TClientDataSet;

// Registers a dataset (once, at its creation); it is dropped when it dies.
void FollowProjectSavePoints(TClientDataSet* dataset);

class TDatabase;

// Values of the project base that a window changes in place (the
// coefficients of a technological equipment type) follow the save points
// too: from the first such change the base's writes are held in one
// transaction, committed when the project is saved and rolled back by the
// answer No, so the base file stays byte for byte as it was saved. Writes
// that other code makes meanwhile join the held transaction (as save points
// of it) and go with it. A base closed meanwhile has ended the transaction.
namespace ProjectBaseEdits {
// Starts holding the base's writes, unless they are held already or a
// transaction of other code is open (its writes then go as they always did).
void Hold(TDatabase* base);
// Whether writes are held now.
bool Held();
// Commits the held writes (the project is being saved); an EDatabaseError
// keeps them held.
void Keep();
// Rolls the held writes back.
void Drop();
}  // namespace ProjectBaseEdits
