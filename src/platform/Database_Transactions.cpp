// Nestable transactions of a base: the outermost level is a transaction,
// every inner level a save point inside it (SQLite SAVEPOINT), so an inner
// rollback takes back only its own writes.
#include "platform/Database.h"
#include "platform/Exceptions.h"

#include <sqlite3.h>

namespace {
void execTransactionStep(sqlite3* db, const QString& sql, const QString& context)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc, context);
}
}  // namespace

bool TDatabase::TransactionEndedBySqlite()
{
    // SQLite rolls the whole transaction back by itself when a write fails
    // on a full disk or an I/O error: the levels counted here then name
    // nothing, and no save point of them may be asked for.
    if (transactionDepth_ == 0 || !sqlite3_get_autocommit(db_))
        return false;
    transactionDepth_ = 0;
    MarkChanged();
    return true;
}

QString TDatabase::SavepointName() const
{
    return QStringLiteral("kelvora_level%1").arg(transactionDepth_);
}

void TDatabase::StartTransaction()
{
    if (!Connected())
        throw EDatabaseError(QStringLiteral("Нельзя начать транзакцию: база данных \"%1\" не подключена.")
                                 .arg(Described()));
    // A write commits as it would without a read pass around it.
    ReleaseReadLock();
    TransactionEndedBySqlite();
    // Save points keep statement journals; in memory they cost no temporary
    // file per statement.
    if (transactionDepth_ == 0)
        execTransactionStep(db_, QStringLiteral("PRAGMA temp_store = MEMORY"),
                            QStringLiteral("Не удалось начать транзакцию в базе данных \"%1\".").arg(Described()));
    ++transactionDepth_;
    try {
        execTransactionStep(db_, QStringLiteral("SAVEPOINT ") + SavepointName(),
                            QStringLiteral("Не удалось начать транзакцию в базе данных \"%1\".").arg(Described()));
    } catch (...) {
        --transactionDepth_;
        throw;
    }
}

void TDatabase::Commit()
{
    if (!Connected() || transactionDepth_ == 0)
        throw EDatabaseError(QStringLiteral("В базе данных \"%1\" нет открытой транзакции.").arg(Described()));
    if (TransactionEndedBySqlite())
        throw EDatabaseError(QStringLiteral("Не удалось сохранить изменения в базе данных \"%1\": запись в файл не "
                                            "удалась, и изменения отменены.")
                                 .arg(Described()));
    execTransactionStep(db_, QStringLiteral("RELEASE ") + SavepointName(),
                        QStringLiteral("Не удалось сохранить изменения в базе данных \"%1\".").arg(Described()));
    --transactionDepth_;
}

void TDatabase::Rollback()
{
    if (!Connected() || transactionDepth_ == 0)
        throw EDatabaseError(QStringLiteral("В базе данных \"%1\" нет открытой транзакции.").arg(Described()));
    // Already taken back, whole, by SQLite.
    if (TransactionEndedBySqlite())
        return;
    const QString name = SavepointName();
    const QString context = QStringLiteral("Не удалось отменить изменения в базе данных \"%1\".").arg(Described());
    // The level ends whatever happens below: a failed ROLLBACK TO leaves
    // SQLite to abandon the whole transaction.
    --transactionDepth_;
    MarkChanged();
    // The outermost level ends the transaction without a commit: the file
    // stays byte for byte as it was (a RELEASE would commit the emptied
    // transaction and move the file's change counter on).
    if (transactionDepth_ == 0) {
        execTransactionStep(db_, QStringLiteral("ROLLBACK"), context);
        return;
    }
    execTransactionStep(db_, QStringLiteral("ROLLBACK TO ") + name, context);
    execTransactionStep(db_, QStringLiteral("RELEASE ") + name, context);
}

TTransaction::TTransaction(TDatabase* database) : database_(database)
{
    database_->StartTransaction();
}

TTransaction::~TTransaction()
{
    if (!open_ || !database_->InTransaction())
        return;
    try {
        database_->Rollback();
    } catch (const std::exception&) {
        // A destructor must not throw; the connection ends the transaction.
    }
}

void TTransaction::Commit()
{
    database_->Commit();
    open_ = false;
}
