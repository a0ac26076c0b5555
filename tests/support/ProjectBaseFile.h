#pragma once
// A project base for tests that read real project tables: a writable copy of
// the program's template of new bases, filled by SQL run on the file itself.
// Link SQLite::SQLite3 (the program's modules bring it).
#include "data/ApplicationBases.h"
#include "data/ProjectSavePoints.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QtTest>

#include <sqlite3.h>

// Copies the runtime's Data/NewMDBFile.mdb to `relative` under the runtime
// folder and makes it writable; returns its path, or an empty string when
// the copy failed.
inline QString CopyNewProjectBase(const TestRuntime& runtime, const QString& relative)
{
    const QString base = runtime.Path(relative);
    if (!QFile::copy(runtime.Path(QStringLiteral("Data/NewMDBFile.mdb")), base))
        return QString();
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    return base;
}

// Runs the statements on the base file; fails the running test with
// SQLite's own message when they do not run. A project open on this base
// works on a copy in memory: the copy goes into the file first and the
// program works on the file from then on, so that it reads what the
// statements write. The program's writes held since the project's save
// point (ProjectBaseEdits) are kept first, as a save keeps them, and held
// again after: another connection cannot write the file while they are held.
inline void ExecuteOnBase(const QString& base, const char* sql)
{
    const bool held = ProjectBaseEdits::Held();
    TDatabase* program = ApplicationData ? ApplicationData->Database1 : nullptr;
    if (program && program->OnSnapshot() && QFileInfo(program->ConnectedFile()) == QFileInfo(base))
        program->WriteSnapshotToFile();
    if (held)
        ProjectBaseEdits::Keep();
    const auto holdAgain = qScopeGuard([held] {
        if (held && ApplicationData)
            ProjectBaseEdits::Hold(ApplicationData->Database1);
    });
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(base).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

// Connects the project data module to the base file under the alias and
// binds every project table (Table1 too) to it, as a project's opening does.
inline void BindProjectBase(const QString& base, const QString& alias)
{
    TDatabase* db = ApplicationData->Database1;
    // On the file itself, as a test reads it (a project's open works on a
    // copy in memory).
    db->SetSnapshot(false);
    db->SetAliasName(alias);
    db->SetFileName(base);
    db->Open();
    QList<TTable*> tables = ApplicationData->ProjectTables();
    tables << ApplicationData->Table1;
    for (TTable* t : tables) {
        t->Close();
        t->SetDatabase(db);
    }
}
