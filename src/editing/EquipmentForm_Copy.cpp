// Copying catalogue records between bases: a record goes field by field
// into the table of the same name in the other base under a new id.
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"

namespace {

bool CopiedType(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
    case TFieldType::ftInteger:
    case TFieldType::ftBoolean:
    case TFieldType::ftFloat:  // texts and memos alike are ftString
        return true;
    default:
        return false;
    }
}

// Opens the table on that table name with index "id" (kept open when it
// already is: reopening reads the schema again for nothing).
void OpenOnTable(TTable* t, const QString& tableName)
{
    if (!t->Active() || t->TableName() != tableName) {
        t->Close();
        t->SetTableName(tableName);
        t->Open();
    }
    t->SetIndexFieldNames(QStringLiteral("id"));
}

}  // namespace

bool TEquipment::OpenTablesAndFind(TTable* source, TTable* target, int id, const QString& tableName)
{
    for (TTable* t : {source, target}) {
        t->Close();
        t->SetTableName(tableName);
        t->Open();
        t->SetIndexFieldNames(QStringLiteral("id"));
    }
    return source->FindKey({id});
}

namespace {
// Appends a copy of the source's current row to the open target under its
// highest id + 1 and returns that id. Fields are matched by name (letter
// case aside): a field the target lacks refuses the copy rather than
// shifting values into other fields.
int AppendCopy(TDataSet* source, TTable* target, const QString& tableName)
{
    QList<QPair<TField*, TField*>> pairs;
    for (int i = 0; i < source->FieldCount(); ++i) {
        TField* from = source->Fields(i);
        TField* to = target->FindField(from->FieldName());
        if (!to)
            throw EDatabaseError(QStringLiteral("В таблице \"%1\" базы данных нет поля \"%2\".")
                                     .arg(tableName, from->FieldName()));
        if (CopiedType(to->DataType()))
            pairs.append(qMakePair(from, to));
    }
    target->SetIndexFieldNames(QStringLiteral("id"));
    // The highest id, as the last row in id order holds it; asked of the
    // base directly so the table need not read its order again first.
    TSqlStatement highest(target->Database()->Handle(),
                          QStringLiteral("SELECT MAX(id) FROM ") + TDatabase::QuoteIdentifier(tableName),
                          QStringLiteral("Не удалось прочитать таблицу \"%1\".").arg(tableName));
    const int last = highest.Step() ? int(highest.ColumnInt64(0)) : 0;
    QList<QVariant> values;
    for (const auto& p : pairs)
        values.append(p.first->Value());
    target->Append();
    try {
        for (int i = 0; i < pairs.size(); ++i)
            pairs[i].second->SetValue(values[i]);
        target->FieldByName(QStringLiteral("id"))->SetAsInteger(last + 1);
        target->Post();
    } catch (...) {
        target->Cancel();
        throw;
    }
    return last + 1;
}
}  // namespace

int TEquipment::CopyRecordToTable(TDataSet* source, TTable* target, int, const QString& tableName)
{
    LastCopyError.clear();
    try {
        OpenOnTable(target, tableName);
        return AppendCopy(source, target, tableName);
    } catch (const std::exception& e) {
        LastCopyError = QString::fromUtf8(e.what());
        return 0;
    }
}

int TEquipment::AppendTechnoRecord(TDataSet* source, TTable* target)
{
    const QString table = QStringLiteral("TechnoEquipment");
    if (target->TableName() != table) {
        target->Close();
        target->SetTableName(table);
    }
    target->OpenIfClosed();
    return AppendCopy(source, target, table);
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
    FormBase->LinkLookupTable(lookup, master, masterField);
    lookup->SetIndexFieldNames(QStringLiteral("id"));
    const int ref = lookup->IsEmpty() ? 0 : lookup->FieldByName(QStringLiteral("id"))->AsInteger();
    // The row is taken while linked; unlinking moves the cursor, so find it again.
    FormBase->LinkLookupTable(lookup, nullptr, QString());
    if (ref == 0 || !lookup->FindKey({ref}))
        return 0;
    const QString tableName = lookup->TableName();
    const int newId = CopyRecordToTable(lookup, target, ref, tableName);
    if (newId == 0)
        return 0;

    const QString name = target->Fields(1)->AsString();
    TField* seriesField = target->FindField(QStringLiteral("Series"));
    const QString series = seriesField ? seriesField->AsString() : QString();
    const bool wire = tableName == QLatin1String("ElWire") || tableName == QLatin1String("PWire");
    QString mark, cores;
    if (wire) {
        // The node goes under the mark and the core-count group the base tree
        // gives the cable (ElWire counts its thin cores too).
        int count = target->FieldByName(QStringLiteral("AmountVeins"))->AsInteger();
        if (tableName == QLatin1String("ElWire"))
            count += target->FieldByName(QStringLiteral("AmountVeinsPEN"))->AsInteger();
        cores = TFormBase::CoreCountCaption(count);
        TTable* marks = MainData->ElWireMarkTable;
        marks->OpenIfClosed();
        marks->SetIndexFieldNames(QStringLiteral("id"));
        if (marks->FindKey({target->FieldByName(QStringLiteral("wireMark"))->AsInteger()}))
            mark = marks->FieldByName(QStringLiteral("markName"))->AsString();
    }
    ShieldsForm->AddBaseItemNode(treeA, treeB, newId, tableName, name, series, mark, cores,
                                 !wire && seriesField != nullptr, wire);
    return 1;
}
