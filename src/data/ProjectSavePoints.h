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
// Image, taken when holding starts at an opening or a creation, and the
// bytes each save wrote) and the answer No puts it back when the copy has
// changed since; the file stays byte for byte as it was saved whatever
// happens meanwhile. A base closed meanwhile holds nothing.
namespace ProjectBaseEdits {
// Starts holding the base's writes from the base as it stands, unless they
// are held already, the base is no working copy or a transaction of other
// code is open (its writes are not the base's yet).
void Hold(TDatabase* base);
// Whether writes are held now.
bool Held();
// The held writes are the project's as saved: the base as the save wrote
// it (`written`, its Image; taken now when empty) becomes the save point.
void Keep(const QByteArray& written = QByteArray());
// Returns to the save point: the copy takes back the base it kept, when it
// changed since (its generation moved on); holding goes on from there.
void Drop();
// Holding ends and the base stays as it is: the base is closed or another
// one is connected in its place.
void End();
}  // namespace ProjectBaseEdits
