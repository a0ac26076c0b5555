#pragma once
// The copies of catalogue records a window added to the project base, and
// their removal when the window's cancel left nothing referring to them.
//
// A chooser copies the chosen record into the project base with the rows it
// names (its climate, degree of protection, current scales, a cable's mark
// and insulation, a board's feeders and their devices), each under the next
// id of its table. A cancel that takes the choice back leaves those copies
// behind: the mark taken at the window's opening (each table's highest id)
// tells which rows came since, and of them every row that neither the
// project's element and technological rows nor another row of the base that
// stays refers to goes. How the rows were copied plays no part.
#include <QHash>
#include <QList>
#include <QString>

class TDatabase;
class TDataSet;

namespace CatalogueCopies {

// Each table of the base with its highest id (0 for an empty table).
using TMark = QHash<QString, qint64>;
TMark Take(TDatabase* base);

// Removes the rows added since the mark (an id above the table's mark) that
// nothing refers to: no row of `projectRows` (the element rows, the
// technological list) and no row of the base that stays. A table the mark
// does not know is left alone. The number of rows removed.
int RemoveUnreferenced(TDatabase* base, const TMark& mark, const QList<TDataSet*>& projectRows);

}  // namespace CatalogueCopies
