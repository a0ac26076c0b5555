/*
 * Keeps one override folder in a function-local static and answers program paths from it, or from
 * the executable's folder while it is empty.
 */
#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString withSlash(QString path)
{
    if (!path.endsWith('/'))
        path += '/';
    return path;
}
}  // namespace

namespace AppPaths {

QString ProgramFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return withSlash(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : withSlash(QDir(folder).absolutePath());
}

QString InProgramFolder(const QString& relative)
{
    QString rel = relative;
    rel.replace('\\', '/');
    // A leading slash would double the one ProgramFolder ends with: "\Data\x" becomes "Data/x".
    while (rel.startsWith('/'))
        rel.remove(0, 1);
    return ProgramFolder() + rel;
}

}  // namespace AppPaths
