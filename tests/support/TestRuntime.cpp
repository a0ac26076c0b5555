#include "support/TestRuntime.h"

#include "platform/AppPaths.h"
#include "platform/Registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <filesystem>
#include <system_error>

// A test's runtime copy is thrown away with its temporary folder, so it
// needs none of QFile::copy's care (a temporary file, fsync, link, rename):
// those cost several seconds of system time per test program.
static bool CopyPlainFile(const QString& from, const QString& to)
{
    std::error_code error;
    return std::filesystem::copy_file(from.toStdString(), to.toStdString(), error) && !error;
}

bool CopyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists())
        return false;
    if (!QDir().mkpath(to))
        return false;
    bool ok = true;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + '/' + source.relativeFilePath(path);
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(target) && ok;
        else
            ok = CopyPlainFile(path, target) && ok;
    }
    return ok;
}

TestRuntime::TestRuntime()
{
    const QString built = qEnvironmentVariable("KELVORA_RUNTIME");
    for (const char* sub : {"Data", "Base", "KiRTMBase", "ReferenceBook", "Projects", "Help"}) {
        const QString name = QString::fromLatin1(sub);
        if (!built.isEmpty() && QDir(built + '/' + name).exists())
            CopyTree(built + '/' + name, dir_.path() + '/' + name);
        else
            QDir().mkpath(dir_.path() + '/' + name);
    }
    // The report library is loaded from the program's folder only.
    const QString library = built + QStringLiteral("/libRegValue.so");
    if (!built.isEmpty() && QFile::exists(library))
        CopyPlainFile(library, dir_.path() + QStringLiteral("/libRegValue.so"));
    AppPaths::SetProgramFolder(dir_.path());
    // The per-user store lives in the temporary folder too, outside the program's tree.
    TRegistry::UseStoreFile(dir_.path() + "/.registry/registry.ini");
}

TestRuntime::~TestRuntime()
{
    AppPaths::SetProgramFolder(QString());
    TRegistry::UseStoreFile(QString());
}

QString TestRuntime::Folder() const
{
    return AppPaths::ProgramFolder();
}

QString TestRuntime::Path(const QString& relative) const
{
    return AppPaths::InProgramFolder(relative);
}
