// Board structure queries of the normative-base data: the normative base's
// boards, either the current record or a board named by table and id.
#include "data/BaseData.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "platform/Table.h"

using namespace BoardStructure;

// Answers questions about a board's feeders and a switchgear's panels by choosing the table, owner
// column and id, then handing the scan to the BoardStructure helpers. The methods without a board
// argument work on CurrentTableName and CurrentId, which must be set beforehand; the "Of" forms
// take the board from the caller. KpyFiderSlotCount joins the two by making each panel the current
// record for a moment. The scans use shared table components, and MainData must exist wherever the
// caller passes no table.
QString TBaseData::FiderParentField(const QString& boardTable)
{
    return ParentField(boardTable, false);
}

QString TBaseData::FiderParentIndexField(const QString& boardTable)
{
    return ParentIndexField(boardTable, false);
}

QString TBaseData::CurrentFiderParentField() const
{
    return FiderParentField(CurrentTableName);
}

QString TBaseData::CurrentFiderParentIndexField() const
{
    return FiderParentIndexField(CurrentTableName);
}

// Without a feeder type the scan counts all rows of the board; the Type1 and Type2 methods pass
// InputFider or OutgoingFider to narrow it.
int TBaseData::CountFidersOfCurrentShield()
{
    return ScanCount(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId);
}

int TBaseData::CountFidersOf(TTable* fiders, const QString& boardTable, int boardId)
{
    return ScanCount(fiders, FiderParentField(boardTable), boardId);
}

int TBaseData::CountFidersOfType1()
{
    return ScanCount(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId, InputFider);
}

int TBaseData::CountFidersOfType1Of(TTable* fiders, const QString& boardTable, int boardId)
{
    return ScanCount(fiders, FiderParentField(boardTable), boardId, InputFider);
}

int TBaseData::CountFidersOfType2()
{
    return ScanCount(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId, OutgoingFider);
}

int TBaseData::CountFidersOfType2Of(const QString& boardTable, int boardId)
{
    return ScanCount(MainData->ElFiderTable, FiderParentField(boardTable), boardId, OutgoingFider);
}

int TBaseData::CountFidersBeforeType3()
{
    return CountBeforeSectional(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId);
}

int TBaseData::CountFidersBeforeType3Of(const QString& boardTable, int boardId)
{
    return CountBeforeSectional(MainData->ElFiderTable, FiderParentField(boardTable), boardId);
}

bool TBaseData::CurrentShieldHasFiderType3()
{
    return HasSectional(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId);
}

// Leaves ElFider indexed on id and, when the feeder is found, standing on its row. boardTable only
// selects which position column is read.
int TBaseData::FiderParentIndexOf(const QString& boardTable, int fiderId)
{
    TTable* fiders = MainData->ElFiderTable;
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({fiderId}))
        return -1;
    return fiders->FieldByName(FiderParentIndexField(boardTable))->AsInteger();
}

int TBaseData::CurrentKpyShieldCount()
{
    TTable* t = MainData->Table1;
    // Table1 is a shared component: this call points it at EKpy and drops whatever it was open on.
    // Position 0 is the field that CurrentId is matched against. A failed opening counts as no
    // panels.
    if (!OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
        return 0;
    return ShieldCountOn(t, CurrentId);
}

bool TBaseData::CurrentKpyIsSection()
{
    TTable* t = MainData->Table1;
    if (!OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
        return false;
    return IsSectionOn(t, CurrentId);
}

// The caller's table must already be on EKpy; only its index is changed here, and Table1 is left
// alone.
int TBaseData::KpyShieldCountOf(TTable* kpy, int kpyId)
{
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    return ShieldCountOn(kpy, kpyId);
}

int TBaseData::KpyFiderSlotCount()
{
    const int kpyId = CurrentId;
    const QString kpyTable = CurrentTableName;
    // This has to run while CurrentId still holds the switchgear's id, because the callback below
    // overwrites it with panel ids.
    const int panels = CurrentKpyShieldCount();
    const int cells = SumPanels(MainData->EShieldsTable, kpyId, panels, [this](int board, const QString& table) {
        // The counting methods called next read these two members, so they must name the panel
        // first.
        CurrentId = board;
        CurrentTableName = table;
        // The last count is passed as a callable, which leaves it to PanelCells whether that extra
        // scan is run.
        return PanelCells(CountFidersOfType2(), CurrentShieldHasFiderType3(),
                          [this] { return CountFidersBeforeType3(); });
    });
    // Puts the switchgear back as the current record, so later queries do not work on the last
    // panel visited.
    CurrentId = kpyId;
    CurrentTableName = kpyTable;
    return cells;
}
