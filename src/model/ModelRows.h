#pragma once
// The one reader of the project element table the model mirrors
// (ModelBDEClient, BDEClient of the open project), for every layer that
// answers from its rows or edits them: the record accessors, the feeder
// texts and loads, the trunk queries, the calculations and the windows'
// passes over the rows. Every lookup sets the index it needs and leaves the
// cursor where it found the row; a failed search leaves the cursor where it
// was.
#include "model/ModelSources.h"
#include "platform/DataSet.h"
#include "platform/VariantType.h"

#include <QSet>
#include <QVariantList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace ModelRows {

// The element table; a missing one is the caller's error, never a quiet 0.
inline TDataSet* table()
{
    TDataSet* t = ModelBDEClient();
    if (t == nullptr)
        throw EDatabaseError(QStringLiteral("Таблица элементов проекта не открыта."));
    return t;
}

// Positions the table on the row found under that index with those keys.
inline bool locate(const char* index, const QVariantList& keys)
{
    TDataSet* t = table();
    // Most lookups ask the index the last one set: compared as it is
    // written, it is not made into a text of its own each time. The search
    // posts a pending edit as a change of index would.
    const QLatin1String names(index);
    if (t->IndexFieldNames() != names)
        t->SetIndexFieldNames(names);
    return t->FindKey(keys);
}

// Positions the table on the row with that id (index "id").
inline bool locateRow(int rowId) { return locate("id", {rowId}); }

// The current row's version (TDataSet::RecordVersion): a reader that kept
// something worked out of the row knows by it that the row is unchanged.
inline quint64 rowVersion() { return table()->RecordVersion(); }

// Fields of the current row.
inline TField* field(const char* name) { return table()->FieldByName(QLatin1String(name)); }
inline int intOf(const char* name) { return field(name)->AsInteger(); }
inline double floatOf(const char* name) { return field(name)->AsFloat(); }
inline bool boolOf(const char* name) { return field(name)->AsBoolean(); }
inline QString textOf(const char* name) { return field(name)->AsString(); }

// A key field's value as a search by key meets it: none for a null, which
// no search by key finds. The passes that read the rows once index them so.
inline std::optional<int> keyOf(TField* f)
{
    const QVariant v = f->Value();
    if (VariantType::IsAbsent(v) || v.isNull())
        return std::nullopt;
    return int(TField::IntegerOf(v, f->DataType()));
}

// The same fields of the current row of another of the project's datasets
// (the bill of materials, the cable journal) or of a catalogue table.
inline TField* field(TDataSet* dataset, const char* name) { return dataset->FieldByName(QLatin1String(name)); }
inline int intOf(TDataSet* dataset, const char* name) { return field(dataset, name)->AsInteger(); }
inline double floatOf(TDataSet* dataset, const char* name) { return field(dataset, name)->AsFloat(); }
inline bool boolOf(TDataSet* dataset, const char* name) { return field(dataset, name)->AsBoolean(); }
inline QString textOf(TDataSet* dataset, const char* name) { return field(dataset, name)->AsString(); }

// A field of the row with that id, or the fallback when the row is missing.
inline int intOfRow(int rowId, const char* name, int fallback)
{
    return locateRow(rowId) ? intOf(name) : fallback;
}
inline QString textOfRow(int rowId, const char* name, const QString& fallback = QString())
{
    return locateRow(rowId) ? textOf(name) : fallback;
}

using FieldValues = std::initializer_list<std::pair<const char*, QVariant>>;

// Writes the values into the current row (edited, posted).
inline void editRow(FieldValues values)
{
    TDataSet* t = table();
    t->Edit();
    for (const auto& [name, value] : values)
        field(name)->SetValue(value);
    t->Post();
}

// Writes the values into the row with that id; false when it is missing.
inline bool editRowById(int rowId, FieldValues values)
{
    if (!locateRow(rowId))
        return false;
    editRow(values);
    return true;
}

// A lighting group's line carries its lamps' cos (the group's CosMain)
// under either method: the line's voltage loss reads it (GetLineCos), and
// the current its lamps draw is theirs. The group's own SpCos and RtmCos
// are its coefficients for the load tables and stay on the group's row.
// The group's load writes the line's cos on the row in edit; the open gives
// it to a file an earlier version wrote (the row edited only where it holds
// another); nothing else writes it.
inline void setLightingLineCos(double lampCos)
{
    for (const char* name : {"SpCos", "RtmCos"})
        field(name)->SetAsFloat(lampCos);
}
inline bool lightingLineHolds(std::optional<double> spCos, std::optional<double> rtmCos, double lampCos)
{
    return spCos == lampCos && rtmCos == lampCos;
}
inline void giveLightingLineItsCos(int fiderRowId, double lampCos)
{
    if (!locateRow(fiderRowId))
        return;
    TDataSet* t = table();
    t->Edit();
    setLightingLineCos(lampCos);
    t->Post();
}

// The trunk member below a switchboard ("ParentShield;isMagistral" =
// (id, true)) when it was not passed before, the table on it; 0 otherwise.
// The switchboard joins the passed ones, so a walk that loops ends.
inline int memberBelow(int shieldId, QSet<int>& passed)
{
    passed.insert(shieldId);
    if (!locate("ParentShield;isMagistral", {shieldId, true}))
        return 0;
    const int member = intOf("id");
    return passed.contains(member) ? 0 : member;
}

// The trunk head the feeder supplies (its idChild when that row has
// isMainMagistral), the table on it; 0 when none.
inline int trunkHeadFedBy(int fiderId)
{
    if (!locateRow(fiderId))
        return 0;
    const int child = intOf("idChild");
    return locateRow(child) && boolOf("isMainMagistral") ? child : 0;
}

// An element's caption as the lists and tables show it: the alias with the
// name in brackets after it, the alias alone when there is no name (never
// an empty pair of brackets).
inline QString AliasWithName(const QString& alias, const QString& name)
{
    return name.trimmed().isEmpty() ? alias : alias + QStringLiteral(" (") + name + QLatin1Char(')');
}
// The same of the current row.
inline QString aliasWithName() { return AliasWithName(textOf("Alias"), textOf("Name")); }

// The id of the current row, for the operations that give it back.
inline int currentRowId()
{
    TDataSet* t = table();
    return t->IsEmpty() || t->Eof() ? 0 : t->FieldByName(QStringLiteral("id"))->AsInteger();
}

// Notes the current row and locates it again (index "id") when it goes; a
// table past its last row is left past its last row again, as a walk to its
// end leaves it.
class KeepPosition {
public:
    KeepPosition() : rowId_(currentRowId()), pastEnd_(!table()->IsEmpty() && table()->Eof()) {}
    ~KeepPosition()
    {
        if (!pastEnd_) {
            locateRow(rowId_);
            return;
        }
        table()->SetIndexFieldNames(QStringLiteral("id"));
        table()->Last();
        table()->Next();
    }
    KeepPosition(const KeepPosition&) = delete;
    KeepPosition& operator=(const KeepPosition&) = delete;

private:
    int rowId_;
    bool pastEnd_;
};

}  // namespace ModelRows
