#pragma once
// A write into a record of the open project base made as the program's
// windows make it, through the base's table of it: the base then knows it
// changed (TDatabase::Generation), as the calculations' kept reads ask.
#include "model/ModelSources.h"
#include "platform/Table.h"

#include <QtTest>

inline void WriteProjectBaseRecord(const char* tableName, int id, const char* fieldName, const QVariant& value)
{
    TTable* t = ProjectBaseTable(QLatin1String(tableName));
    QVERIFY(t != nullptr);
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    QVERIFY(t->FindKey({id}));
    t->Edit();
    t->FieldByName(QLatin1String(fieldName))->SetValue(value);
    t->Post();
}
