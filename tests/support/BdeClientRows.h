#pragma once
// Rows of the open project's element table (FormBase->BDEClient) written and
// read by id, for tests and benchmarks that build a scheme row by row.
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"

#include <QVariantMap>

namespace BdeClientRows {

inline TClientDataSet* Rows() { return FormBase->BDEClient; }

// Appends a row with the values; its id.
inline int Append(const QVariantMap& values)
{
    TClientDataSet* d = Rows();
    d->SetIndexFieldNames(QString());
    d->Append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        d->FieldByName(it.key())->SetValue(it.value());
    d->Post();
    return d->FieldByName(QStringLiteral("id"))->AsInteger();
}

// The first row in id order whose field holds the value, of the element
// type when one is given; 0 when none.
inline int FirstWhere(const char* field, const QVariant& value, int type = -1)
{
    TClientDataSet* rows = Rows();
    rows->SetIndexFieldNames(QStringLiteral("id"));
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rows->FieldByName(QLatin1String(field))->Value() == value
            && (type < 0 || rows->FieldByName(QStringLiteral("Type"))->AsInteger() == type))
            return rows->FieldByName(QStringLiteral("id"))->AsInteger();
    return 0;
}

// A field of the row with that id; the text "<no row>" when there is none.
inline QVariant Get(int id, const char* field)
{
    TClientDataSet* d = Rows();
    d->SetIndexFieldNames(QStringLiteral("id"));
    if (!d->FindKey({id}))
        return QStringLiteral("<no row>");
    return d->FieldByName(QLatin1String(field))->Value();
}

// Writes the values into the row with that id; false when there is none.
inline bool Set(int id, const QVariantMap& values)
{
    TClientDataSet* d = Rows();
    d->SetIndexFieldNames(QStringLiteral("id"));
    if (!d->FindKey({id}))
        return false;
    d->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        d->FieldByName(it.key())->SetValue(it.value());
    d->Post();
    return true;
}

}  // namespace BdeClientRows

namespace BdeClientRows {

// Empties the project's element table and bill of materials with their
// program definitions (a project without rows).
inline void CreateEmptyDatasets()
{
    TClientDataSet* rows = Rows();
    rows->Close();
    rows->SetFieldDefs(ProjectDatasets::BDEClientFields());
    rows->CreateDataSet();
    TClientDataSet* bill = FormBase->SpecificationClient;
    bill->Close();
    bill->SetFieldDefs(ProjectDatasets::SpecificationFields());
    bill->CreateDataSet();
}

// Every value of every row in id order, one "a|b|c" text per row (none for
// a closed dataset): compared before and after, it tells "nothing changed".
// Without the id, as a document prints its rows (a rebuild appends rows
// under new ids).
inline QStringList Dump(TClientDataSet* d, bool withId = true)
{
    QStringList out;
    if (!d->Active())
        return out;
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next()) {
        QStringList values;
        for (int i = 0; i < d->FieldCount(); ++i)
            if (withId || d->Fields(i)->FieldName() != QLatin1String("id"))
                values << d->Fields(i)->AsString();
        out << values.join('|');
    }
    return out;
}

// The bill of materials' quantity of the item of that name; 0 when it lists
// none.
inline int BillCount(const QString& name)
{
    TClientDataSet* bill = FormBase->SpecificationClient;
    bill->SetIndexFieldNames(QStringLiteral("Name"));
    return bill->FindKey({name}) ? bill->FieldByName(QStringLiteral("Count"))->AsInteger() : 0;
}

}  // namespace BdeClientRows
