// Record access operations of the normative-base data: the lookups by id and by field that
// every subsystem uses on the tables of the normative and the project base.
#include "data/BaseData.h"
#include "data/MainBaseData.h"
#include "platform/DataSource.h"
#include "platform/Messages.h"
#include "platform/Table.h"

namespace {
// Finds records by id or by another field, opens and re-indexes tables, and reads slash-separated
// number lists. The searches move the passed table's own cursor and, except for NameById, also
// change its index, so a caller must not rely on its earlier position or order. A missing record
// is answered with an empty string or -1, while a missing field throws unless the method catches
// it. EnsureWallPlugTable also extends the name list that TableExists searches.
const int kMaxSlashValues = 255;
// Counted in QString characters for one item between slashes; a longer item rejects the list
// before any conversion is tried.
const int kMaxSlashItem = 256;
}  // namespace

QString TBaseData::GetFieldById(TTable* table, const QString& fieldName, int id)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    // The field is fetched before the search, so a wrong field name throws even when no record has
    // the id.
    TField* field = table->FieldByName(fieldName);
    if (!table->FindKey({id}))
        return QString();
    return field->AsString();
}

int TBaseData::FindIdByField(TTable* table, const QString& indexFields, const QString& value)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(indexFields);
    if (!table->FindKey({value}))
        return -1;
    return table->FieldByName(QStringLiteral("id"))->AsInteger();
}

// The numbers returned are the choiceType values that ReleaseScaleIdByValue takes; its guard turns
// the -1 for an unknown caption into "not found".
int TBaseData::ChoiceTypeOfCaption(const QString& caption)
{
    if (caption == QStringLiteral("По кратности"))
        return 0;
    if (caption == QStringLiteral("По току"))
        return 1;
    if (caption == QStringLiteral("По типу расцепителя (A/B/C/D...)"))
        return 2;
    return -1;
}

int TBaseData::ReleaseScaleIdByValue(const QString& value, int choiceType)
{
    if (choiceType < 0 || choiceType > 2 || !MainData)
        return -1;
    TTable* table = choiceType == 0   ? MainData->CurrentKratnostScaleKzTable
                    : choiceType == 1 ? MainData->CurrentScaleKzTable
                                      : MainData->CurrentTypeScaleKzTable;
    // The type table is searched by ScaleType, the other two by Scale: value "10" with choiceType
    // 0 is looked up in the Scale field of CurrentKratnostScaleKzTable.
    const QString key = choiceType == 2 ? QStringLiteral("ScaleType") : QStringLiteral("Scale");
    // The scale table is left indexed on "id", found or not.
    struct IndexById {
        TTable* table;
        // Runs on each way out, exceptions included. An exception must not leave a destructor, as
        // that would end the program, so a failed re-indexing is swallowed.
        ~IndexById()
        {
            try {
                table->SetIndexFieldNames(QStringLiteral("id"));
            } catch (const std::exception&) {
            }
        }
    } reset{table};
    table->SetIndexFieldNames(key);
    table->OpenIfClosed();
    if (!table->FindKey({value}))
        return -1;
    // The id is read before reset goes out of scope, so the change of index cannot affect it.
    return table->FieldByName(QStringLiteral("id"))->AsInteger();
}

void TBaseData::LinkLookupTable(TTable* table, TDataSource* master, const QString& masterFields)
{
    table->SetMasterSource(master);
    // The link is set before the opening, so a closed table opens with it already in place.
    table->SetMasterFields(masterFields);
    table->OpenIfClosed();
}

bool TBaseData::OpenTableIndexed(TTable* table, const QString& tableName, int firstField, int secondField)
{
    if (tableName.isEmpty())
        return false;
    try {
        table->Close();
        table->SetTableName(tableName);
        table->Open();
        table->SetIndexFieldNames(QString());
        const QList<TFieldDef>& defs = table->FieldDefs();
        auto valid = [&](int i) { return i >= 0 && i < defs.size(); };
        // Invalid positions give false, but by then the table is already open on the new name with
        // no index fields set.
        if (!valid(firstField) || (secondField != -1 && !valid(secondField)))
            return false;
        // With fields id, Name and Series, positions 0 and 2 give the index list "id;Series".
        QString names = defs[firstField].Name;
        if (secondField != -1)
            names += ';' + defs[secondField].Name;
        table->SetIndexFieldNames(names);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TBaseData::ListFieldValues(TTable* table, QStringList& list, const QString& fieldName)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    TField* field = table->FieldByName(fieldName);
    table->First();
    if (table->IsEmpty()) {
        // The list is appended to, not cleared, so one call adds at least one entry even for an
        // empty table.
        list.append(QString());
        return;
    }
    while (!table->Eof()) {
        list.append(field->AsString());
        table->Next();
    }
}

bool TBaseData::ReadSlashList(const QString& text, QList<double>& values)
{
    values.clear();
    auto store = [&](const QString& item) {
        // An empty item fails, so "", "2//3" and "2/3/" are all bad lists. The size test runs
        // before the append: the 255th value is still taken and the 256th rejects the list.
        if (item.isEmpty() || item.size() > kMaxSlashItem || values.size() >= kMaxSlashValues)
            return false;
        try {
            values.append(ParseReal(item));
        } catch (const EConvertError&) {
            return false;
        }
        return true;
    };
    QString item;
    for (const QChar c : text) {
        if (c == '/') {
            if (!store(item))
                return false;
            item.clear();
        } else {
            item.append(c);
        }
    }
    // The last item has no slash after it and is stored here. For "2/3/" it is empty, so the
    // result is false while values holds 2 and 3.
    return store(item);
}

bool TBaseData::ParseSlashList(const QString& text, int& count, QList<double>& values)
{
    count = 0;
    if (!ReadSlashList(text, values)) {
        Messages::MessageBox(QStringLiteral("Образец 2/3/4/5"), QString(), Messages::mbOK, Messages::mtNone);
        return false;
    }
    count = int(values.size());
    return true;
}

// Unlike GetFieldById, this keeps the table's index, so the caller must have indexed it on id;
// otherwise the id would be compared with another field.
QString TBaseData::NameById(TTable* table, int id)
{
    table->OpenIfClosed();
    if (!table->FindKey({id}))
        return QString();
    return table->FieldByName(QStringLiteral("Name"))->AsString();
}

bool TBaseData::TableExists(const QString& tableName)
{
    return BaseTableNamesExist && BaseTableNames.contains(tableName, Qt::CaseSensitive);
}

void TBaseData::EnsureWallPlugTable(TTable* table)
{
    const QString name = QStringLiteral("TWallPlug");
    table->Close();
    table->SetTableName(name);
    if (!table->Exists()) {
        // The component may still carry the definitions of the table it was on before, so they are
        // cleared first. The order of the calls below sets the field order of the new table.
        table->ClearFieldDefs();
        table->AddFieldDef(QStringLiteral("id"), TFieldType::ftInteger, 0, true);
        table->AddFieldDef(QStringLiteral("Name"), TFieldType::ftString, 255);
        table->AddFieldDef(QStringLiteral("Series"), TFieldType::ftString, 255);
        table->AddMemoFieldDef(QStringLiteral("Description"));
        for (const char* text : {"SpecDescription", "DbDocument", "Manufacturer", "Voltage", "DbInom"})
            table->AddFieldDef(QString::fromLatin1(text), TFieldType::ftString, 255);
        table->AddFieldDef(QStringLiteral("SocketPartCount"), TFieldType::ftInteger);
        table->AddFieldDef(QStringLiteral("HasEarth"), TFieldType::ftBoolean);
        table->AddFieldDef(QStringLiteral("DbInstType"), TFieldType::ftInteger);
        for (const char* text : {"DbMaxThreadSection", "Mass", "Code", "Height", "Width", "Depth"})
            table->AddFieldDef(QString::fromLatin1(text), TFieldType::ftString, 255);
        for (const char* number : {"PhaseCount", "SafeDegree", "Climate", "OrderNumber"})
            table->AddFieldDef(QString::fromLatin1(number), TFieldType::ftInteger);
        table->AddFieldDef(QStringLiteral("FullName"), TFieldType::ftString, 255);
        table->ClearIndexDefs();
        table->AddIndexDef(QString(), QStringLiteral("id"), true, true);
        table->CreateTable();
        // Once a base is connected, TableExists finds the new table through this entry without the
        // list being read again.
        if (!BaseTableNames.contains(name))
            BaseTableNames.append(name);
    }
    table->Open();
}
