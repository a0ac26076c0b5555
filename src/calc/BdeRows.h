#pragma once
// Short readers of the project's element rows (BDEClient) and of catalogue
// records, for the passes over a project and the specification upkeep,
// which walk the same rows.
#include "data/dbBase.h"
#include "platform/ClientDataSet.h"

namespace BdeRows {

inline TClientDataSet* bde() { return FormBase->BDEClient; }

inline TField* fieldOf(TDataSet* dataset, const char* name) { return dataset->FieldByName(QString::fromLatin1(name)); }
inline int intOf(TDataSet* dataset, const char* name) { return fieldOf(dataset, name)->AsInteger(); }
inline bool boolOf(TDataSet* dataset, const char* name) { return fieldOf(dataset, name)->AsBoolean(); }
inline QString textOf(TDataSet* dataset, const char* name) { return fieldOf(dataset, name)->AsString(); }

// Positions BDEClient on the row with that id (index "id").
inline bool locateRow(int id)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return bde()->FindKey({id});
}

}  // namespace BdeRows
