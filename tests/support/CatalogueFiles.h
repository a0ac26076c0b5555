#pragma once
// Two bases made from the program's template of new bases, one connected as
// the normative base (MainData) and one as the project base
// (ApplicationData, a working copy in memory as a project's opening binds
// it). Both start empty; tests fill them in SQL. Given a
// runtime file ("Base/NormaBase.mdb"), the normative base is a copy of it
// instead. No window: CatalogueData (no window either) and CatalogueBases
// (with the windows the catalogue operations reach) are made on it.
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QtTest>

#include <cmath>

class CatalogueFiles {
public:
    explicit CatalogueFiles(const QString& normativeSource = QString())
    {
        NormPath = normativeSource.isEmpty() ? CopyNewProjectBase(Runtime, QStringLiteral("Norm.mdb"))
                                             : CopyRuntimeBase(normativeSource, QStringLiteral("Norm.mdb"));
        ProjectPath = CopyNewProjectBase(Runtime, QStringLiteral("Project.mdb"));
    }
    ~CatalogueFiles() { CloseBases(); }
    CatalogueFiles(const CatalogueFiles&) = delete;
    CatalogueFiles& operator=(const CatalogueFiles&) = delete;

    // Runs SQL on a connected base (its tables see the change).
    static void Exec(TDatabase* db, const QString& sql)
    {
        char* error = nullptr;
        const int rc = sqlite3_exec(db->Handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
        const QString message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        QVERIFY2(rc == SQLITE_OK, qPrintable(message));
        // SQLite counts a table made or dropped as no change of rows, and a
        // working copy is asked nothing of its file: the tables are told.
        db->MarkChanged();
    }
    void Norm(const QString& sql) { Exec(MainData->Database1, sql); }
    void Project(const QString& sql) { Exec(ApplicationData->Database1, sql); }
    // One integer read from a base by SQL.
    static qint64 Scalar(TDatabase* db, const QString& sql)
    {
        TSqlStatement q(db->Handle(), sql, QStringLiteral("Тестовый запрос."));
        return q.Step() ? q.ColumnInt64(0) : -1;
    }
    // One real read from a base by SQL; NaN without a row.
    static double Real(TDatabase* db, const QString& sql)
    {
        TSqlStatement q(db->Handle(), sql, QStringLiteral("Тестовый запрос."));
        return q.Step() ? q.Column(0).toDouble() : std::nan("");
    }

    TestRuntime Runtime;
    QString NormPath;
    QString ProjectPath;

protected:
    // MainData and ApplicationData made and bound to the two bases.
    void OpenBases()
    {
        MainData = new TMainData;
        ApplicationData = new TApplicationData;
        Connect(MainData->Database1, "NormBase", NormPath, MainData->BindingOrder() << MainData->Table1);
        ApplicationData->Database1->SetDatabaseName(QStringLiteral("ProjectBase"));
        BindProjectBase(ProjectPath, QStringLiteral("ProjectBase"));
        MainData->NormativeBaseConnected = true;
    }
    // Both data modules freed, the project's first.
    void CloseBases()
    {
        delete ApplicationData;
        ApplicationData = nullptr;
        delete MainData;
        MainData = nullptr;
    }

private:
    QString CopyRuntimeBase(const QString& source, const QString& relative)
    {
        const QString base = Runtime.Path(relative);
        if (!QFile::copy(Runtime.Path(source), base))
            return QString();
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        return base;
    }
    static void Connect(TDatabase* db, const char* name, const QString& path, const QList<TTable*>& tables)
    {
        db->Close();
        db->SetAliasName(QString::fromLatin1(name));
        db->SetDatabaseName(QString::fromLatin1(name));
        db->SetFileName(path);
        db->Open();
        for (TTable* t : tables) {
            t->Close();
            t->SetDatabase(db);
        }
    }
};
