#include "calc/RecordCopy.h"

#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"

#include <QList>
#include <QPair>

#include <exception>

namespace RecordCopy {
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

const QString kMaterialLink = QStringLiteral("isolationMaterialId");

// The copy of the source's current row in the target, which is left
// standing on it; throws with the reason when it cannot be written.
int CopyRowInto(TTable* source, TTable* target)
{
    QString error;
    const int id = CopyRecordToTable(source, target, source->TableName(), &error);
    if (id == 0 || !target->FindKey({id}))
        throw EDatabaseError(error.isEmpty() ? QStringLiteral("Запись таблицы \"%1\" не скопирована.")
                                                   .arg(source->TableName())
                                             : error);
    return id;
}

// The table indexed on "id" and standing on that record; false when it
// holds none.
bool StandOn(TTable* table, int id)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return id != 0 && table->FindKey({id});
}

}  // namespace

bool OpenTablesAndFind(TTable* source, TTable* target, int id, const QString& tableName)
{
    for (TTable* t : {source, target}) {
        t->Close();
        t->SetTableName(tableName);
        t->Open();
        t->SetIndexFieldNames(QStringLiteral("id"));
    }
    return source->FindKey({id});
}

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

int CopyRecordToTable(TDataSet* source, TTable* target, const QString& tableName, QString* error)
{
    if (error)
        error->clear();
    try {
        OpenOnTable(target, tableName);
        return AppendCopy(source, target, tableName);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return 0;
    }
}

void CopyMarkMaterial(TTable* mark, TTable* copy)
{
    TField* link = copy->FindField(kMaterialLink);
    TField* normative = mark->FindField(kMaterialLink);
    if (link == nullptr || normative == nullptr)
        return;
    const int material = normative->IsNull() ? 0 : normative->AsInteger();
    if (material == 0)
        return;  // none named: the copy names none either
    TTable* materials = MainData->ElWireIsolationMaterialTable;
    const int id = StandOn(materials, material) ? CopyRowInto(materials, ApplicationData->ElWireIsolationMaterialTable)
                                                : 0;
    copy->Edit();
    copy->FieldByName(kMaterialLink)->SetAsInteger(id);
    copy->Post();
}

int CopyMarkToProject(int normativeMarkId)
{
    TTable* marks = MainData->ElWireMarkTable;
    if (!StandOn(marks, normativeMarkId))
        return 0;
    TTable* copies = ApplicationData->ElWireMarkTable;
    const int id = CopyRowInto(marks, copies);
    CopyMarkMaterial(marks, copies);
    return id;
}

}  // namespace RecordCopy
