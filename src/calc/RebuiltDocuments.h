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

namespace RebuiltDocuments {

// Marks every journal row and every cable row of the bill unwritten: their
// Length and Count are cleared, which every line written sets again
// (TAdjustmentParameter::WriteCableJournalRecord,
// BillOfMaterials::AddToSpecification; a cleared count adds as 0).
void MarkUnwritten();
// Removes the rows still unwritten: lines the project no longer has, and
// the second row of a key or cable name a file held twice.
void RemoveUnwritten();

}  // namespace RebuiltDocuments
