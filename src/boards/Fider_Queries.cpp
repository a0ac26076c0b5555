// The structure editor's read-only feeder queries that other subsystems ask:
// BaseData's current board in the normative base, ShieldsForm's chosen board
// in the project base.
#include "boards/Fider.h"
#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/Table.h"

namespace {
// The feeder row at a board position, the table left indexed on owner;position.
bool FindFiderAt(TTable* fiders, const QString& ownerField, const QString& positionField, int boardId,
                 int position)
{
    // Stops before an index would be put together from an empty field name.
    if (ownerField.isEmpty())
        return false;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(ownerField + QStringLiteral(";") + positionField);
    // The values must come in the order of the index fields, board first and then position. On
    // success the table stays on the row, and the callers read their field from there.
    return fiders->FindKey({boardId, position});
}

// A null field reads as 0, so callers cannot tell it from a stored 0.
int IntegerOf(TTable* table, const char* field)
{
    TField* f = table->FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? 0 : f->AsInteger();
}
}  // namespace

// Gives 0 both for a missing row and for an empty phase. The table is left on the id index.
int TPFider::GetConnectionToPhase(TTable* table, int rowId)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return table->FindKey({rowId}) ? IntegerOf(table, "ConnectionToPhase") : 0;
}

bool TPFider::HasInputFiderAt(int k)
{
    const QString owner = BaseData->CurrentFiderParentField();
    if (owner.isEmpty())
        return false;
    return BoardStructure::HasInputAt(MainData->ElFiderTable, owner, BaseData->CurrentId, k);
}

// The flag picks the table together with its field names and board id, and these must belong to
// the same base. The final read has to use the table that was searched, since only that one stands
// on the row.
int TPFider::GetFiderPoleCount(int position, bool normative)
{
    const bool found =
        normative ? FindFiderAt(MainData->ElFiderTable, BaseData->CurrentFiderParentField(),
                                BaseData->CurrentFiderParentIndexField(), BaseData->CurrentId, position)
                  : FindFiderAt(ApplicationData->ElFiderTable, ShieldsForm->FiderParentField(),
                                ShieldsForm->FiderParentIndexField(), ShieldsForm->ChosenId, position);
    return found ? IntegerOf(normative ? MainData->ElFiderTable : ApplicationData->ElFiderTable, "PoleCount") : 0;
}

// Returns 0 when the position holds no feeder, so a caller has to test for it before using the id.
int TPFider::GetChosenShieldFiderId(int position)
{
    TTable* fiders = ApplicationData->ElFiderTable;
    return FindFiderAt(fiders, ShieldsForm->FiderParentField(), ShieldsForm->FiderParentIndexField(),
                       ShieldsForm->ChosenId, position)
               ? IntegerOf(fiders, "id")
               : 0;
}

// True only if every position up to the feeder count is filled and more than one of them is an
// input.
bool TPFider::ChosenShieldHasTwoInputs()
{
    const QString owner = ShieldsForm->FiderParentField();
    if (owner.isEmpty())
        return false;
    TTable* fiders = ApplicationData->ElFiderTable;
    const int n = ShieldsForm->CountShieldFiders();
    int inputs = 0;
    bool gap = false;
    // Returning found ends the walk at the first empty position, with gap left set. With 4 feeders
    // counted, inputs at the first and third and the fourth position empty, inputs is 2 but the
    // answer is still false.
    BoardStructure::WalkPositions(fiders, owner, ShieldsForm->ChosenId, n, [&](bool found) {
        gap = !found;
        if (found && IntegerOf(fiders, "FiderType") == BoardStructure::InputFider)
            ++inputs;
        return found;
    });
    return !gap && inputs > 1;
}
