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

// A cable's or wire's mark goes into the project base with its insulation
// material, whose limit temperature the minimum fault currents heat the
// conductors to: a mark copied alone would keep the normative base's
// isolationMaterialId, which names no project row or one of another
// material. Every copy of a line's record asks these (the automatic choice,
// the catalogue windows' copies).
//
// Copies the normative mark of that id (MainData) into the project base
// (ApplicationData) with its material (CopyMarkMaterial) and answers the
// copy's id; 0 when the normative base holds no such mark. A row that cannot
// be written throws EDatabaseError naming why; the caller owns the
// project base's transaction.
int CopyMarkToProject(int normativeMarkId);
// Points the project mark row `copy` stands on at a copy of the insulation
// material the normative mark row `mark` names, or clears the link when the
// normative base holds no such material. Throws as above.
void CopyMarkMaterial(TTable* mark, TTable* copy);

}  // namespace RecordCopy
