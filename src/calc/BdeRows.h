#pragma once
// Short readers of the project's element rows (BDEClient) and of catalogue
// records, for the passes over a project and the bill of materials upkeep,
// which walk the same rows.
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"

#include <QSet>

#include <initializer_list>
#include <utility>

namespace BdeRows {

inline TClientDataSet* bde() { return BaseData->BDEClient; }
// The bill of materials rows and the cable journal rows of the project.
inline TClientDataSet* billOfMaterialsRows() { return BaseData->SpecificationClient; }
inline TClientDataSet* journalRows() { return BaseData->CableJournalClient; }

inline TField* fieldOf(TDataSet* dataset, const char* name) { return dataset->FieldByName(QLatin1String(name)); }
inline int intOf(TDataSet* dataset, const char* name) { return fieldOf(dataset, name)->AsInteger(); }
inline bool boolOf(TDataSet* dataset, const char* name) { return fieldOf(dataset, name)->AsBoolean(); }
inline QString textOf(TDataSet* dataset, const char* name) { return fieldOf(dataset, name)->AsString(); }
inline double realOf(TDataSet* dataset, const char* name) { return fieldOf(dataset, name)->AsFloat(); }

// Positions BDEClient on the row with that id (index "id").
inline bool locateRow(int id)
{
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return bde()->FindKey({id});
}

// A field of the row with that id, or the fallback when the row is missing.
inline int intOfRow(int id, const char* name, int fallback)
{
    return locateRow(id) ? intOf(bde(), name) : fallback;
}

// Positions BDEClient on the row found under that index with those keys.
inline bool locateKey(const char* index, const QVariantList& keys)
{
    bde()->SetIndexFieldNames(QLatin1String(index));
    return bde()->FindKey(keys);
}

using FieldValues = std::initializer_list<std::pair<const char*, QVariant>>;

// Writes the values into BDEClient's current row (edited, posted).
inline void editRow(FieldValues values)
{
    bde()->Edit();
    for (const auto& [name, value] : values)
        fieldOf(bde(), name)->SetValue(value);
    bde()->Post();
}

// Writes the values into the row with that id; false when it is missing.
inline bool editRowById(int id, FieldValues values)
{
    if (!locateRow(id))
        return false;
    editRow(values);
    return true;
}

// The trunk member below a switchboard ("ParentShield;isMagistral" =
// (id, true)) when it was not passed before, BDEClient on it; 0 otherwise.
// The switchboard joins the passed ones, so a walk that loops ends.
inline int memberBelow(int shieldId, QSet<int>& passed)
{
    passed.insert(shieldId);
    if (!locateKey("ParentShield;isMagistral", {shieldId, true}))
        return 0;
    const int member = intOf(bde(), "id");
    return passed.contains(member) ? 0 : member;
}

// The trunk head the feeder supplies (its idChild when that row has
// isMainMagistral), BDEClient on it; 0 when none.
inline int trunkHeadFedBy(int fiderId)
{
    if (!locateRow(fiderId))
        return 0;
    const int child = intOf(bde(), "idChild");
    return locateRow(child) && boolOf(bde(), "isMainMagistral") ? child : 0;
}

}  // namespace BdeRows
