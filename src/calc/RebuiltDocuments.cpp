#include "calc/RebuiltDocuments.h"

#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"

#include <QString>

#include <optional>

namespace {

// Whether the bill's current row is a cable's (its Type field given).
bool billCableRow(TField* type)
{
    return type->AsInteger() == SpecificationGroup::Cables;
}

void markBillUnwritten()
{
    TClientDataSet* rows = BaseData->SpecificationClient;
    rows->OpenIfClosed();
    // An order the cleared field does not move rows in.
    rows->SetIndexFieldNames(QStringLiteral("id"));
    TField* type = rows->FieldByName(QStringLiteral("Type"));
    TField* count = rows->FieldByName(QStringLiteral("Count"));
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (!billCableRow(type))
            continue;
        rows->Edit();
        count->Clear();
        rows->Post();
    }
}

// Removes the rows `gone` tells, asked of every row once, in the order of
// the ids. A delete stands the cursor on the next row, or on the one before
// when it took the last: the walk ends there.
template <class Gone>
void removeRows(TClientDataSet* rows, Gone gone)
{
    rows->OpenIfClosed();
    rows->SetIndexFieldNames(QStringLiteral("id"));
    rows->First();
    while (!rows->Eof()) {
        if (!gone()) {
            rows->Next();
            continue;
        }
        const bool last = rows->RecNo() == rows->RecordCount();
        rows->Delete();
        if (last)
            break;
    }
}

}  // namespace

namespace RebuiltDocuments {

TRebuild::TRebuild() { markBillUnwritten(); }

void TRebuild::removeUnwrittenJournalRows(TClientDataSet* journal) const
{
    TField* id = journal->FieldByName(QStringLiteral("id"));
    std::optional<int> kept;
    removeRows(journal, [&] {
        if (id->IsNull() || !journalKeys_.Holds(id->AsInteger()) || kept == id->AsInteger())
            return true;
        kept = id->AsInteger();
        return false;
    });
}

void TRebuild::RemoveUnwritten()
{
    cables_.Write();
    // The journal: a key no line wrote, and every row of a key after the
    // first (the one a line's search by key finds and writes).
    TClientDataSet* journal = BaseData->CableJournalClient;
    journal->OpenIfClosed();
    // Every key written has a row: as many rows as keys is one row a key
    // and none of another, nothing to take out.
    if (journal->RecordCount() != journalKeys_.Count())
        removeUnwrittenJournalRows(journal);
    TClientDataSet* bill = BaseData->SpecificationClient;
    bill->OpenIfClosed();
    TField* type = bill->FieldByName(QStringLiteral("Type"));
    TField* count = bill->FieldByName(QStringLiteral("Count"));
    removeRows(bill, [&] { return billCableRow(type) && count->IsNull(); });
}

}  // namespace RebuiltDocuments
