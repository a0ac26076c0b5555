#pragma once
// The cable journal and the cable rows of the bill of materials that the
// rebuild after an open writes from the lines are written over the rows
// the files brought, so that a project opened and saved unchanged is
// written byte for byte as it was: every row keeps its place in the file
// and its id (the bill's rows are shown in the order of their ids, which
// a rebuild that appended them anew renumbered, in the order of its walk
// rather than of the user's choices). A line the rows lack adds its row
// as every writer adds it (the journal's at the end, a cable's at its
// group); a row no line writes again goes.
#include "calc/BillOfMaterials.h"
#include "calc/CableJournalLine.h"

namespace RebuiltDocuments {

// One rebuild, from its start to RemoveUnwritten. The journal's rows are
// not touched before a line writes them: the keys written are kept
// (CableJournalLine::TWrittenKeys), so a row whose line writes what it
// holds is left as it is. The bill's cable rows are marked unwritten
// (their Count cleared, which every line written sets again:
// BillOfMaterials::AddToSpecification, a cleared count adding as 0) and
// the lines' cables are tallied (BillOfMaterials::TCableTally), each row
// written once at the end.
class TRebuild {
public:
    TRebuild();
    // Writes the tallied cable rows of the bill, then removes the rows
    // still unwritten: lines the project no longer has, and the second row
    // of a key or cable name a file held twice.
    void RemoveUnwritten();

    // The keys of the journal rows written so far.
    const CableJournalLine::TWrittenKeys& JournalKeys() const { return journalKeys_; }

private:
    void removeUnwrittenJournalRows(TClientDataSet* journal) const;

    CableJournalLine::TWrittenKeys journalKeys_;
    BillOfMaterials::TCableTally cables_;
};

}  // namespace RebuiltDocuments
