#include "platform/DataSource.h"

#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {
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
    if (p.isEmpty() || info.isRelative() || !info.isFile()) {
        Messages::MessageBox(QStringLiteral("Произошла ошибка во время создания DSN"),
                            QStringLiteral("Ошибка"), Messages::mbOK, Messages::mtNone);
        return false;
    }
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

TDataSource::TDataSource(QObject* owner, const QString& name, TDataSet* dataSet)
    : QObject(owner), dataSet_(dataSet)
{
    setObjectName(name);
}
