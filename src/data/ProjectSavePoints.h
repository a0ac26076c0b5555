#pragma once
// Project datasets beside TBaseData's three (the technological equipment
// list) follow their save points: recorded after an opening, creation or
// save, returned to by the answer No of a save prompt.
#include <QByteArray>

class TClientDataSet;

// Registers a dataset (once, at its creation); it is dropped when it dies.
void FollowProjectSavePoints(TClientDataSet* dataset);

class TDatabase;

// Values of the project base that a window changes in place (the
// coefficients of a technological equipment type) follow the save points
// too. The project's base is a working copy in memory (TDatabase snapshot):
// the file changes only when a save writes the copy with the other files of
// the project, so holding keeps the copy's base at the save point (its
// Image) and the answer No puts it back; the file stays byte for byte as it
// was saved whatever happens meanwhile. A base connected on its file (a
// test's bound base) holds its writes in one transaction as before,
// committed by Keep and rolled back by Drop; other writes meanwhile join it
// as save points. A base closed meanwhile holds nothing.
namespace ProjectBaseEdits {
// Starts holding the base's writes, unless they are held already or a
// transaction of other code is open (its writes then go as they always did).
void Hold(TDatabase* base);
// Whether writes are held now.
bool Held();
// The held writes are the project's as saved: a working copy's base as the
// save wrote it (`written`, its Image) becomes the save point; a base on its
// file commits them (an EDatabaseError keeps them held).
void Keep(const QByteArray& written = QByteArray());
// Returns to the save point: a working copy takes the base it kept back, a
// base on its file rolls the held writes back. Holding ends.
void Drop();
}  // namespace ProjectBaseEdits
