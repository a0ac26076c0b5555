#include "calc/RebuiltDocuments.h"

#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"

#include <QString>

namespace {

// The journal, and the bill's cable rows, with the field a written row sets.
struct RebuiltRows {
    TClientDataSet* rows;
    const char* field;
    bool cablesOnly;

    bool Holds() const
    {
        return !cablesOnly || rows->FieldByName(QStringLiteral("Type"))->AsInteger() == SpecificationGroup::Cables;
    }
    TField* Mark() const { return rows->FieldByName(QLatin1String(field)); }
};

QList<RebuiltRows> rebuiltRows()
{
    return {{BaseData->CableJournalClient, "Length", false}, {BaseData->SpecificationClient, "Count", true}};
}

}  // namespace

namespace RebuiltDocuments {

void MarkUnwritten()
{
    for (const RebuiltRows& r : rebuiltRows()) {
        r.rows->OpenIfClosed();
        // An order the cleared field does not move rows in.
        r.rows->SetIndexFieldNames(QStringLiteral("id"));
        for (r.rows->First(); !r.rows->Eof(); r.rows->Next()) {
            if (!r.Holds())
                continue;
            r.rows->Edit();
            r.Mark()->Clear();
            r.rows->Post();
        }
    }
}

void RemoveUnwritten()
{
    for (const RebuiltRows& r : rebuiltRows()) {
        r.rows->OpenIfClosed();
        r.rows->SetIndexFieldNames(QStringLiteral("id"));
        // A delete stands the cursor on the next row, or on the one before
        // when it took the last, which is then looked at again.
        r.rows->First();
        while (!r.rows->Eof()) {
            if (r.Holds() && r.Mark()->IsNull())
                r.rows->Delete();
            else
                r.rows->Next();
        }
    }
}

}  // namespace RebuiltDocuments
