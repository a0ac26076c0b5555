#pragma once
// Copying catalogue records between bases: a record goes field by field into
// the table of the same name in the other base under a new id. Plain
// functions over the two tables, used by the automatic cable choice here and
// by the Equipment object's copy operations above.
#include <QString>

class TDataSet;
class TTable;

namespace RecordCopy {

// Points both tables at the table, indexed on "id"; whether the source holds
// the id (it then stands on it).
bool OpenTablesAndFind(TTable* source, TTable* target, int id, const QString& tableName);

// Copies the source's current row into the table of that name under the
// target's highest id + 1 and returns that id; 0 when it could not be
// written, the reason then in *error when one is given. Fields match by name.
int CopyRecordToTable(TDataSet* source, TTable* target, const QString& tableName, QString* error = nullptr);

// Appends a copy of the source's current row to the open target under its
// highest id + 1 and returns that id. Fields are matched by name (letter
// case aside): a field the target lacks refuses the copy (EDatabaseError)
// rather than shifting values into other fields; other errors pass on too.
int AppendCopy(TDataSet* source, TTable* target, const QString& tableName);

}  // namespace RecordCopy
