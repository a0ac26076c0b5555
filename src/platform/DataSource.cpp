/*
 * Keeps one base file path for the whole process: Configure checks and stores it, Path reads it,
 * Reset empties it, and TDatabase::Open takes it when its alias equals Name().
 */
#include "platform/DataSource.h"

#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Returned by reference, so Configure and Reset change the stored string itself.
QString& currentPath()
{
    static QString path;
    return path;
}
}  // namespace

namespace DataSource {

QString Name()
{
    return QStringLiteral("Database MS Access");
}

bool Configure(const QString& path)
{
    QString p = path;
    p.replace('\\', '/');
    const QFileInfo info(p);
    // isFile() is false for a folder as well as for a missing path; exists() below picks the
    // message.
    if (p.isEmpty() || info.isRelative() || !info.isFile()) {
        // The file is named: a base that is gone (moved, deleted, a drive
        // not mounted) is put back or chosen again by the user.
        const QString why = p.isEmpty() ? QStringLiteral("Файл базы данных не указан.")
                            : info.isRelative()
                                ? QStringLiteral("Файл базы данных \"%1\" указан без папки.").arg(p)
                            : info.exists() ? QStringLiteral("На месте файла базы данных \"%1\" стоит не файл.").arg(p)
                                            : QStringLiteral("Файл базы данных \"%1\" не найден.").arg(p);
        Messages::MessageBox(QStringLiteral("Базу данных не удалось подключить. ") + why, QStringLiteral("Ошибка"),
                             Messages::mbOK, Messages::mtNone);
        return false;
    }
    // Dot segments are resolved in the text: "/a/../b.db" is kept as "/b.db".
    currentPath() = QDir::cleanPath(info.absoluteFilePath());
    return true;
}

QString Path()
{
    return currentPath();
}

void Reset()
{
    currentPath().clear();
}

}  // namespace DataSource

// The dataset is pointed at, not owned, so it must outlive the use of DataSet().
TDataSource::TDataSource(QObject* owner, const QString& name, TDataSet* dataSet)
    : QObject(owner), dataSet_(dataSet)
{
    setObjectName(name);
}
