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
#include <QtTest>

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

// Copies the runtime's Data/NewMDBFile.mdb to `relative` under the runtime
// folder and makes it writable; returns its path, or an empty string when
// the copy failed.
inline QString CopyNewProjectBase(const TestRuntime& runtime, const QString& relative)
{
    const QString base = runtime.Path(relative);
    // A plain copy, not synced (QFile::copy syncs its temporary file): the
    // base goes with the test's temporary folder.
    std::error_code error;
    if (!std::filesystem::copy_file(QFile::encodeName(runtime.Path(QStringLiteral("Data/NewMDBFile.mdb"))).constData(),
                                    QFile::encodeName(base).constData(), error)
        || error)
        return QString();
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    return base;
}

// A connection to a test's own base that commits without syncing the file:
// the base is thrown away with the test's temporary folder, and each sync
// on a busy disk waits for every other program's writes there (fixtures
// written one synced statement at a time, three syncs each, kept the
// set-up wizard's test waiting longer than it computed).
inline void withoutSyncs(sqlite3* db)
{
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
}

// Writes the open project's working copy into its file, as one transaction
// of the file (SQLite's online backup; the file opened without following a
// link, never created); the program goes on working on the copy. Fails the
// running test with SQLite's own message when the file does not take it.
inline void WriteProjectBaseToFile(TDatabase* program)
{
    QVERIFY(program && program->OnSnapshot() && !program->InTransaction());
    sqlite3* file = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(program->ConnectedFile()).constData(), &file,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(file, 3000);
        withoutSyncs(file);
        sqlite3_backup* backup = sqlite3_backup_init(file, "main", program->Handle(), "main");
        rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(file);
        const int finished = backup ? sqlite3_backup_finish(backup) : SQLITE_OK;
        if (rc == SQLITE_DONE)
            rc = finished;
    }
    const QString message = QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(file);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

// What a save does with the project base: the working copy goes into its
// file and is the save point from then on (ProjectBaseEdits::Keep).
inline void SaveProjectBase()
{
    WriteProjectBaseToFile(ApplicationData->Database1);
    ProjectBaseEdits::Keep();
}

// Runs the statements on the base file, as one transaction, not synced;
// fails the running test with SQLite's own message when they do not run
// (none of them is then kept). A project open on this base
// works on its copy in memory: the statements run on the copy, whose
// tables read them, and the copy then goes into the file, so that the file
// and the program hold the same base. Like a save, that keeps the program's
// writes held since the project's save point (ProjectBaseEdits): the copy
// as it stands is the save point.
inline void ExecuteOnBase(const QString& base, const char* sql)
{
    TDatabase* program = ApplicationData ? ApplicationData->Database1 : nullptr;
    const bool onProgramCopy =
        program && program->OnSnapshot() && QFileInfo(program->ConnectedFile()) == QFileInfo(base);
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    char* error = nullptr;
    if (onProgramCopy) {
        db = program->Handle();
    } else {
        rc = sqlite3_open(QFile::encodeName(base).constData(), &db);
        if (rc == SQLITE_OK) {
            withoutSyncs(db);
            rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, &error);
        }
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc == SQLITE_OK && !onProgramCopy)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
    sqlite3_free(error);
    if (!onProgramCopy)
        sqlite3_close(db);  // a transaction left open is rolled back
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
    if (onProgramCopy) {
        // SQLite counts a table dropped or made as no change of rows: the
        // tables are told, so they read the base again.
        program->MarkChanged();
        SaveProjectBase();
    }
}

// Connects the project data module to the base file under the alias and
// binds every project table (Table1 too) to it, as a project's opening
// does: a working copy in memory of the file, the file itself never
// written by the program.
inline void BindProjectBase(const QString& base, const QString& alias)
{
    ApplicationData->DetachProjectBase();
    TDatabase* db = ApplicationData->Database1;
    db->SetAliasName(alias);
    db->SetFileName(base);
    ApplicationData->AttachProjectBase();
}
