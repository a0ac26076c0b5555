// The structure rows of the record grid: the panels of a complete
// switchgear and the feeders of a switchboard under a button row that opens
// their structure editor.
#include "normbase/dbBase.h"
#include "widgets/GridRows.h"

#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

// A structure row: a read-only button row whose button opens an editor.
static TcxEditorRow* addStructureRow(TFormBase* form, TcxVerticalGrid* grid, const QString& category,
                                     const QString& caption, void (TFormBase::*onClick)())
{
    TcxEditorRow* row = AddTextRow(grid, form->AddCategoryRow(grid, category), caption, QString(), true);
    TcxEditProperties* props = row->SetEditorKind(TcxEditorKind::Button);
    props->ReadOnly = true;
    // The click goes through the global FormBase, not form: the closure keeps the method pointer
    // and nothing else.
    props->OnButtonClick = [onClick](const TcxEditSender&, int) { (FormBase->*onClick)(); };
    return row;
}

void TFormBase::AddKpyPanelRows(const RecordGridTables& t, int id, TcxVerticalGrid* grid)
{
    TcxEditorRow* device = addStructureRow(this, grid, QStringLiteral("Структура КРУ"), QStringLiteral("Устройство КРУ"),
                                           &TFormBase::OnKpyStructureClick);
    // A new record keeps the button row but gets no panel rows.
    if (isNewRecord)
        return;
    const int count = KpyShieldCountOf(t.Record, id);
    TTable* panels = t.Panels;
    panels->OpenIfClosed();
    // The index fields stand in the order of the FindKey values below: {7, 2} asks for panel 2 of
    // switchgear 7.
    panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
    // Positions run from 0 to count - 1 and a gap is skipped: with count 3 and no panel at 1, the
    // rows show 0 and 2.
    for (int i = 0; i < count; ++i)
        if (panels->FindKey({id, i}))
            AddTextRow(grid, device, QStringLiteral("РУ  ") + panels->FieldByName("IndexShield")->AsString(),
                                  panels->FieldByName("ShieldName")->AsString(), false);
}

void TFormBase::AddBoardFiderRows(const RecordGridTables& t, int id, TcxVerticalGrid* grid)
{
    TcxEditorRow* device = addStructureRow(this, grid, QStringLiteral("Структура щита"), QStringLiteral("Устройство"),
                                           &TFormBase::OnShieldStructureClick);
    const QString table = t.Record->TableName();
    const QString owner = FiderParentField(table);
    const QString position = FiderParentIndexField(table);
    // An empty owner leaves no field to find feeders by, and the index below would start with a
    // bare ';'.
    if (isNewRecord || owner.isEmpty())
        return;
    const int count = CountFidersOf(t.Fiders, table, id);
    TTable* fiders = t.Fiders;
    fiders->OpenIfClosed();
    // Set after the count, which scans the same table, so the lookups run on owner and position
    // whatever order the scan left.
    fiders->SetIndexFieldNames(owner + ';' + position);
    for (int i = 0; i < count; ++i)
        if (fiders->FindKey({id, i}))
            AddTextRow(grid, device, QStringLiteral("Фидер  ") + fiders->FieldByName(position)->AsString(),
                                  fiders->FieldByName(QStringLiteral("Name"))->AsString(), false);
}

