// A base worked on in memory by a copy that never writes its file: its
// image is what a save writes and what a save point keeps.
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"

#include <cstring>

#include <sqlite3.h>

namespace {

// Copies the base of `from` into `to` with the online backup: the source
// is read under its read lock (its busy timeout waits for a writer's
// commit). SQLITE_DONE when the whole base went over.
int copyBase(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return sqlite3_errcode(to);
    const int rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE && finished != SQLITE_OK ? finished : rc;
}

}  // namespace

sqlite3* TDatabase::TakeSnapshot(sqlite3* file, const QString& context)
{
    sqlite3* memory = nullptr;
    int rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = copyBase(memory, file);
    sqlite3_close(file);
    if (rc != SQLITE_DONE) {
        sqlite3_close(memory);
        ThrowSqliteError(nullptr, rc == SQLITE_OK ? SQLITE_ERROR : rc, context);
    }
    sqlite3_extended_result_codes(memory, 1);
    return memory;
}

QByteArray TDatabase::Image() const
{
    if (!OnSnapshot())
        return QByteArray();
    const QString context = QStringLiteral("Базу данных \"%1\" не удалось прочитать.").arg(Described());
    if (transactionDepth_ > 0)
        throw EDatabaseError(context + QStringLiteral(" Не завершена транзакция."));
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
    if (!bytes)
        ThrowSqliteError(db_, SQLITE_NOMEM, context);
    QByteArray image(reinterpret_cast<const char*>(bytes), qsizetype(size));
    sqlite3_free(bytes);
    return image;
}

sqlite3* TDatabase::OpenImage(const QByteArray& image, const QString& context)
{
    sqlite3* memory = nullptr;
    int rc = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image.size())));
        if (!bytes) {
            rc = SQLITE_NOMEM;
        } else {
            std::memcpy(bytes, image.constData(), size_t(image.size()));
            // The copy owns the bytes and may grow past them.
            rc = sqlite3_deserialize(memory, "main", bytes, image.size(), image.size(),
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        }
    }
    if (rc == SQLITE_OK) {
        // The bytes are the base's as checked; one that does not read is
        // refused before it is used.
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(memory, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(probe) == SQLITE_ROW ? SQLITE_OK : sqlite3_errcode(memory);
        sqlite3_finalize(probe);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(memory);
        ThrowSqliteError(nullptr, rc, context);
    }
    sqlite3_extended_result_codes(memory, 1);
    return memory;
}

void TDatabase::RestoreImage(const QByteArray& image)
{
    const QString context = QStringLiteral("Не удалось отменить изменения в базе данных \"%1\".").arg(Described());
    if (!OnSnapshot())
        throw EDatabaseError(context);
    ReleaseReadLock();
    readPassDepth_ = 0;
    ReplaceConnection(OpenImage(image, context));
    transactionDepth_ = 0;
}

void TDatabase::ReplaceConnection(sqlite3* db)
{
    for (TTable* table : tables_)
        table->statements_.clear();
    sqlite3_finalize(dataVersion_);
    dataVersion_ = nullptr;
    // A statement still alive elsewhere keeps the old connection until it
    // is finalized.
    sqlite3_update_hook(db_, nullptr, nullptr);
    sqlite3_commit_hook(db_, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = db;
    HookWrites(db_);
    TakeFileCounters();
    MarkChanged();
}
