// What the change callbacks store at once into the catalogue record that a
// chooser's tree has selected, and how FormBase's grid follows.
#include "normbase/dbBase.h"

#include "data/MainBaseData.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

QString TFormBase::SelectedRecordTable(TTreeView* tree)
{
    int id = 0;
    QString table;
    return SelectedRecord(tree, id, table) ? table : QString();
}

bool TFormBase::StoreSelectedField(TTreeView* tree, const QString& fieldName, const QString& text)
{
    int id = 0;
    QString tableName;
    if (!SelectedRecord(tree, id, tableName))
        return false;
    TTable* table = MainData->Table1;
    // The chooser shows a record of the table Table1 is on; it is pointed
    // anew only when the name differs.
    if (table->TableName() != tableName || !table->Active()) {
        table->Close();
        table->SetTableName(tableName);
        table->Open();
    }
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({id}))
        return false;
    table->Edit();
    if (!SetFieldFromText(fieldName, text)) {
        table->Cancel();
        return false;
    }
    table->Post();
    return true;
}

void TFormBase::StoreChooserVoltage(TTreeView* tree, const QString& voltage)
{
    if (!StoreSelectedField(tree, QStringLiteral("Voltage"), voltage))
        return;
    int id = 0, shownId = 0;
    QString tableName, shownTable;
    if (!SelectedRecord(tree, id, tableName) || !SelectedRecord(TreeView1, shownId, shownTable) || shownId != id ||
        shownTable != tableName)
        return;
    TcxCustomRow* row = cxVerticalG->RowByCaption(QStringLiteral("Ном. напряжение, В"));
    if (row && !row->IsCategory())
        static_cast<TcxEditorRow*>(row)->SetValue(MainData->Table1->FieldByName(QStringLiteral("Voltage"))->AsString());
}
