// The feeder rules of a catalogue board: its flags isError (the feeder list
// breaks a structure rule) and isErrorInFider (wrong number of input
// feeders), recomputed from its ElFider rows. Each check is one transaction
// of the normative base; a check that ends early leaves the flags it did not
// reach as they were.
#include "boards/Fider.h"

#include "boards/RecordEdits.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <initializer_list>
#include <utility>

using namespace BoardStructure;

namespace {

// One edit and post of the current record; flags that already hold their
// values are not written again, so re-checking an unchanged board writes
// nothing (a write makes every table of the base read its order anew).
void writeFlags(TTable* table, std::initializer_list<std::pair<const char*, bool>> flags)
{
    bool changed = false;
    for (const auto& [field, value] : flags) {
        const TField* f = table->FieldByName(QString::fromLatin1(field));
        changed = changed || f->IsNull() || f->AsBoolean() != value;
    }
    if (!changed)
        return;
    RecordEdits::Write(table, [&] {
        for (const auto& [field, value] : flags)
            table->FieldByName(QString::fromLatin1(field))->SetAsBoolean(value);
    });
}

bool hasFider(TTable* fiders, const QVariantList& key)
{
    return fiders->FindKey(key);
}

// Steps 2 to 5 of the board check, the board record current in `board`;
// `inputCountRules` applies the rules on the number of inputs of a board
// without sectional switch (the changed-feeder check does not).
void checkBoardRules(TTable* board, int boardId, const QString& boardTable, bool inputCountRules)
{
    TTable* fiders = MainData->ElFiderTable;
    const QString owner = TBaseData::FiderParentField(boardTable);
    const QString position = TBaseData::FiderParentIndexField(boardTable);
    fiders->SetIndexFieldNames(QStringLiteral("FiderType;") + owner);
    if (!hasFider(fiders, {OutgoingFider, boardId})) {
        writeFlags(board, {{"isError", true}});
        return;
    }
    writeFlags(board, {{"isError", false}});
    if (!hasFider(fiders, {SectionalFider, boardId})) {
        writeFlags(board, {{"isErrorInFider", !hasFider(fiders, {InputFider, boardId})}});
        if (!inputCountRules)
            return;
        const int inputs = BaseData->CountFidersOfType1Of(fiders, boardTable, boardId);
        if (inputs > 1)
            writeFlags(board, {{"isErrorInFider", true}, {"isError", true}});
        if (inputs == 0)
            writeFlags(board, {{"isErrorInFider", true}});
        return;
    }
    const int n = BaseData->CountFidersOf(fiders, boardTable, boardId);
    const int out = BaseData->CountFidersOfType2Of(boardTable, boardId);
    const int before = BaseData->CountFidersBeforeType3Of(boardTable, boardId);
    // The sectional switch stands between outgoing feeders.
    if (before == 0 || before == out) {
        writeFlags(board, {{"isError", true}});
        return;
    }
    writeFlags(board, {{"isError", false}});
    if (out == 1) {
        writeFlags(board, {{"isError", true}});
        return;
    }
    fiders->SetIndexFieldNames(QStringLiteral("FiderType;") + position + QLatin1Char(';') + owner);
    if (hasFider(fiders, {SectionalFider, n - 1, boardId})) {
        writeFlags(board, {{"isError", true}});
        return;
    }
    const int inputs = ScanCount(fiders, owner, boardId, InputFider);
    writeFlags(board, {{"isErrorInFider", inputs != 2}});
}

// The board record in its component (index "id"), or none.
TTable* findBoard(TPFider* editor, int boardId, const QString& boardTable)
{
    TTable* board = editor->GetPartTable(boardTable);
    if (!board)
        return nullptr;
    board->OpenIfClosed();
    board->SetIndexFieldNames(QStringLiteral("id"));
    return board->FindKey({boardId}) ? board : nullptr;
}

}  // namespace

TTable* TPFider::GetPartTable(const QString& tableName)
{
    const std::pair<const char*, TTable*> parts[] = {
        {"ElBlockBoard", MainData->EBlockBoard},   {"ElBox", MainData->EBox},
        {"ElCasing", MainData->ECasing},           {"ElDistPanel", MainData->EDistPanel},
        {"ElInputAprBoard", MainData->EInputAprBoard}, {"ElInputBusBoard", MainData->EInputBusBoard},
        {"ElStandartDistrBoard", MainData->EStandartDistBoard}};
    for (const auto& [name, table] : parts)
        if (tableName == QLatin1String(name))
            return table;
    return nullptr;
}

void TPFider::CheckFiderErrors(int boardId, const QString& boardTable)
{
    TTransaction transaction(MainData->Database1);
    MainData->ElFiderTable->OpenIfClosed();
    if (TTable* board = findBoard(this, boardId, boardTable))
        checkBoardRules(board, boardId, boardTable, true);
    transaction.Commit();
}

void TPFider::CheckChangedFider(int fiderId)
{
    TTransaction transaction(MainData->Database1);
    TTable* fiders = MainData->ElFiderTable;
    int boardId = 0;
    QString boardTable;
    if (!FindFiderOwner(fiderId, boardId, boardTable))
        return;
    // A feeder that no board owns changes nothing.
    TTable* board = boardId == 0 ? nullptr : findBoard(this, boardId, boardTable);
    if (!board)
        return;
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    fiders->FindKey({fiderId});
    bool device = false;
    for (const char* flag : {"IsSafeAutomat", "IsUzo", "IsKnifeSwitch", "IsSafeFuse"})
        device = device || fiders->FieldByName(QString::fromLatin1(flag))->AsBoolean();
    if (!device) {
        writeFlags(board, {{"isError", true}});
        transaction.Commit();
        return;
    }
    writeFlags(board, {{"isError", false}});
    checkBoardRules(board, boardId, boardTable, false);
    transaction.Commit();
}
