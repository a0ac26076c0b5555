#pragma once
// The per-user record of the connected normative base (key Base1) and the
// shipped base's table names, for the tests that connect a base at start-up
// with or without the normative-base window.
#include "data/MainBaseData.h"
#include "platform/Registry.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <sqlite3.h>

namespace {

const QString kBaseKey = QStringLiteral("Software\\StartKelvora12\\Base1");

QStringList allTables()
{
    return {"ClimateTable", "CurrentKratnostScaleKz", "CurrentScale", "CurrentScaleKz",
            "CurrentScaleUzo", "CurrentTypeScaleKz", "EBus", "EBusWire", "EKpy", "EShields",
            "ElAutomat", "ElBlock", "ElBlockBoard", "ElBox", "ElCasing", "ElDbEngine",
            "ElDistPanel", "ElFider", "ElFuze", "ElHeater", "ElInputAprBoard", "ElInputBusBoard",
            "ElKnifeSwitch", "ElStandartDistrBoard", "ElStarter", "ElTransformer", "ElUzo", "ElWire",
            "ElWireIsolationMaterial", "ElWireMark", "MdbComplex", "MdbLighting", "PWire",
            "SafeDegree", "TWallPlug", "TechnoEquipment"};
}

void writeBase1(const QString& path, const QString& name)
{
    TRegistry r;
    QVERIFY(r.OpenKey(kBaseKey, true));
    r.WriteString("0", path);
    r.WriteString("1", name);
}

QPair<QString, QString> readBase1()
{
    TRegistry r;
    if (!r.OpenKey(kBaseKey, false))
        return {};
    return {r.ReadString("0"), r.ReadString("1")};
}

// Runs SQL on a base file directly, outside the program's layer.
void alterBase(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Connects a copy of the shipped base under that name, changed by the SQL first.
void connectBaseCopy(const TestRuntime& rt, const QString& name, const char* sql)
{
    const QString path = rt.Path("Base/" + name + ".mdb");
    QVERIFY(QFile::copy(rt.Path("Base/NormaBase.mdb"), path));
    alterBase(path, sql);
    QString n = name, p = path;
    QVERIFY(MainData->ConnectNormativeBase(n, p));
}

}  // namespace
