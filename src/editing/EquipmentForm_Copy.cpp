// Copying catalogue records between bases (the copy itself is
// calc/RecordCopy) and the base trees' nodes of a copied record.
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "calc/RecordCopy.h"
#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "model/LineConductors.h"

// Hands the copying of catalogue rows to RecordCopy and puts a row chosen through a master link
// into both base trees as well. The copy works from table cursors, so the source has to be
// positioned first: CopyWireRecord does this through the link, copies the row it finds and then
// reads the tree captions from the target. LastCopyError is shared state: CopyWireRecord clears it
// and CopyRecordToTable hands it to the copy to fill.
bool TEquipment::OpenTablesAndFind(TTable* source, TTable* target, int id, const QString& tableName)
{
    return RecordCopy::OpenTablesAndFind(source, target, id, tableName);
}

// The unnamed id is ignored: the source must already stand on the row to copy. CopyWireRecord
// takes a result of 0 as a failed copy.
int TEquipment::CopyRecordToTable(TDataSet* source, TTable* target, int, const QString& tableName)
{
    return RecordCopy::CopyRecordToTable(source, target, tableName, &LastCopyError);
}

int TEquipment::AppendTechnoRecord(TDataSet* source, TTable* target)
{
    const QString table = QStringLiteral("TechnoEquipment");
    // The table is closed before it gets another name and reopened below; a target that already
    // has the name is not closed.
    if (target->TableName() != table) {
        target->Close();
        target->SetTableName(table);
    }
    target->OpenIfClosed();
    return RecordCopy::AppendCopy(source, target, table);
}

void TEquipment::CopyIdToField(TTable* source, TTable* target, const QString& fieldName)
{
    const int id = source->FieldByName(QStringLiteral("id"))->AsInteger();
    target->Edit();
    target->FieldByName(fieldName)->SetAsInteger(id);
    target->Post();
}

int TEquipment::CopyWireRecord(TTreeView* treeA, TTreeView* treeB, const QString& masterField,
                               TDataSource* master, TTable* target, TTable* lookup)
{
    LastCopyError.clear();
    BaseData->LinkLookupTable(lookup, master, masterField);
    lookup->SetIndexFieldNames(QStringLiteral("id"));
    const int ref = lookup->IsEmpty() ? 0 : lookup->FieldByName(QStringLiteral("id"))->AsInteger();
    // The row is taken while linked; unlinking moves the cursor, so find it again.
    BaseData->LinkLookupTable(lookup, nullptr, QString());
    // 0 stands for an empty link. FindKey searches by the id index set above, so that index must
    // stay in force after the unlinking.
    if (ref == 0 || !lookup->FindKey({ref}))
        return 0;
    const QString tableName = lookup->TableName();
    const int newId = CopyRecordToTable(lookup, target, ref, tableName);
    if (newId == 0)
        return 0;

    // The target is expected to stand on the new row after the copy. The name is taken by
    // position, as the second column.
    const QString name = target->Fields(1)->AsString();
    TField* seriesField = target->FindField(QStringLiteral("Series"));
    const QString series = seriesField ? seriesField->AsString() : QString();
    const bool wire = tableName == QLatin1String("ElWire") || tableName == QLatin1String("PWire");
    QString mark, cores;
    if (wire) {
        // The node goes under the mark and the core-count group the base tree
        // gives the cable (ElWire counts its thin cores too).
        cores = TBaseData::CoreCountCaption(LineNeeds::RecordCores(tableName, target).All());
        TTable* marks = MainData->ElWireMarkTable;
        marks->OpenIfClosed();
        marks->SetIndexFieldNames(QStringLiteral("id"));
        if (marks->FindKey({target->FieldByName(QStringLiteral("wireMark"))->AsInteger()}))
            mark = marks->FieldByName(QStringLiteral("markName"))->AsString();
    }
    // A mark that is not found stays empty and the node is still added. The flag before the last
    // is set only for a table that has a Series column and is not one of the two wire tables.
    ShieldsForm->AddBaseItemNode(treeA, treeB, newId, tableName, name, series, mark, cores,
                                 !wire && seriesField != nullptr, wire);
    return 1;
}
