// FormBase's board structure queries: the normative base's boards, either
// FormBase's current record or a board named by table and id.
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/Table.h"

using namespace BoardStructure;

QString TFormBase::FiderParentField(const QString& boardTable)
{
    // Both field wrappers pass false; AddShieldTableToTree calls ParentField with true when it
    // counts the poles of a board's inputs.
    return ParentField(boardTable, false);
}

QString TFormBase::FiderParentIndexField(const QString& boardTable)
{
    return ParentIndexField(boardTable, false);
}

// Follows CurrentTableName as it stands at the call: KpyFiderSlotCount swaps it panel by panel,
// and AddTableToTree overwrites it while filling a tree.
QString TFormBase::CurrentFiderParentField() const
{
    return FiderParentField(CurrentTableName);
}

QString TFormBase::CurrentFiderParentIndexField() const
{
    return FiderParentIndexField(CurrentTableName);
}

int TFormBase::CountFidersOfCurrentShield()
{
    return ScanCount(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId);
}

// Takes the feeder table from the caller, so AddBoardFiderRows can count on the table it was
// handed instead of MainData->ElFiderTable.
int TFormBase::CountFidersOf(TTable* fiders, const QString& boardTable, int boardId)
{
    return ScanCount(fiders, FiderParentField(boardTable), boardId);
}

int TFormBase::CountFidersOfType1()
{
    return ScanCount(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId, InputFider);
}

int TFormBase::CountFidersOfType1Of(TTable* fiders, const QString& boardTable, int boardId)
{
    return ScanCount(fiders, FiderParentField(boardTable), boardId, InputFider);
}

int TFormBase::CountFidersOfType2()
{
    return ScanCount(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId, OutgoingFider);
}

int TFormBase::CountFidersOfType2Of(const QString& boardTable, int boardId)
{
    return ScanCount(MainData->ElFiderTable, FiderParentField(boardTable), boardId, OutgoingFider);
}

int TFormBase::CountFidersBeforeType3()
{
    return CountBeforeSectional(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId);
}

int TFormBase::CountFidersBeforeType3Of(const QString& boardTable, int boardId)
{
    return CountBeforeSectional(MainData->ElFiderTable, FiderParentField(boardTable), boardId);
}

bool TFormBase::CurrentShieldHasFiderType3()
{
    return HasSectional(MainData->ElFiderTable, CurrentFiderParentField(), CurrentId);
}

int TFormBase::FiderParentIndexOf(const QString& boardTable, int fiderId)
{
    TTable* fiders = MainData->ElFiderTable;
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    // -1 marks an unknown feeder and cannot be mistaken for a place on the board, since the grid
    // rows look positions up from 0.
    if (!fiders->FindKey({fiderId}))
        return -1;
    return fiders->FieldByName(FiderParentIndexField(boardTable))->AsInteger();
}

int TFormBase::CurrentKpyShieldCount()
{
    TTable* t = MainData->Table1;
    // A failed open gives 0, so KpyFiderSlotCount then asks SumPanels for zero panels.
    if (!OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
        return 0;
    return ShieldCountOn(t, CurrentId);
}

bool TFormBase::CurrentKpyIsSection()
{
    TTable* t = MainData->Table1;
    if (!OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
        return false;
    return IsSectionOn(t, CurrentId);
}

int TFormBase::KpyShieldCountOf(TTable* kpy, int kpyId)
{
    kpy->SetIndexFieldNames(QStringLiteral("id"));
    return ShieldCountOn(kpy, kpyId);
}

// Makes a panel the current record while it is measured, so that the counting methods without
// arguments work on it, and lets SumPanels add up what PanelCells returns.
int TFormBase::KpyFiderSlotCount()
{
    const int kpyId = CurrentId;
    const QString kpyTable = CurrentTableName;
    // Must run before the summing, since it reads CurrentId, which the callback replaces.
    const int panels = CurrentKpyShieldCount();
    const int cells = SumPanels(MainData->EShieldsTable, kpyId, panels, [this](int board, const QString& table) {
        CurrentId = board;
        CurrentTableName = table;
        return PanelCells(CountFidersOfType2(), CurrentShieldHasFiderType3(),
                          [this] { return CountFidersBeforeType3(); });
    });
    // Without this the form would go on treating the last visited panel as its current record.
    CurrentId = kpyId;
    CurrentTableName = kpyTable;
    return cells;
}
