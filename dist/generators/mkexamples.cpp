// Writes the three example projects of the runtime tree
// (Projects/Exemple1 ... Exemple3), which the recent-project list offers at
// the first start. Each is put together as a user puts a project together
// (Examples.h): the program's windows run on the offscreen platform over a
// private copy of the runtime tree and a registry store of their own, so
// the build's tree and the user's settings are never touched while it
// works; the saved projects are then copied into the tree.
//
// The tree is read while the build runs (tests copy it, the program opens
// it), so a file is replaced only when its content differs, and then as a
// whole (a temporary file renamed over it): a reader never finds an
// example half made.
//
// Usage: kelvora_mkexamples <program folder>
#include "Examples.h"

#include "GlobalObjects.h"
#include "model/NetworkModel.h"
#include "platform/AppPaths.h"
#include "platform/Exceptions.h"
#include "platform/Registry.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("cannot read %1").arg(path));
    return file.readAll();
}

// The file at the path holds these bytes afterwards.
void writeIfDifferent(const QString& path, const QByteArray& bytes)
{
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return;
    current.close();
    ProjectFile::SaveReplacing(path, bytes);
}

void copyTree(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::copy(from.toStdString(), to.toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    if (error)
        throw EFileError(QStringLiteral("cannot copy %1: %2").arg(from, QString::fromStdString(error.message())));
}

// The runtime tree the program reads, without the projects.
void prepareRuntime(const QString& programFolder, const QString& work)
{
    for (const char* sub : {"Data", "Base", "KiRTMBase", "ReferenceBook", "Help"})
        if (QDir(programFolder + '/' + sub).exists())
            copyTree(programFolder + '/' + sub, work + '/' + sub);
    QDir().mkpath(work + QStringLiteral("/Projects"));
    AppPaths::SetProgramFolder(work);
    TRegistry::UseStoreFile(work + QStringLiteral("/.registry/registry.ini"));
}

// The saved project replaces the example of the program's tree, file by file.
void publish(const QString& made, const QString& target)
{
    if (!QDir().mkpath(target))
        throw EFileError(QStringLiteral("cannot create the folder %1").arg(target));
    QStringList wanted;
    for (const QFileInfo& file : QDir(made).entryInfoList(QDir::Files)) {
        writeIfDifferent(target + '/' + file.fileName(), readFile(file.absoluteFilePath()));
        wanted << file.fileName();
    }
    // Whatever else a run of the program left in the example goes.
    for (const QFileInfo& entry : QDir(target).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (wanted.contains(entry.fileName()))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(entry.absoluteFilePath());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvora_mkexamples <program folder>\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString programFolder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir work;
    int status = 0;
    try {
        prepareRuntime(programFolder, work.path());
        CreateGlobalObjects();
        Form1->show();
        QApplication::processEvents();
        Examples::MakeExemple1();
        Examples::MakeExemple2();
        Examples::MakeExemple3();
        for (const char* name : {"Exemple1", "Exemple2", "Exemple3"}) {
            const QString folder = QStringLiteral("/Projects/") + QString::fromLatin1(name);
            publish(work.path() + folder, programFolder + folder);
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "kelvora_mkexamples: %s\n", e.what());
        status = 1;
    }
    ClearNetworkModel();
    DestroyGlobalObjects();
    AppPaths::SetProgramFolder(QString());
    TRegistry::UseStoreFile(QString());
    return status;
}
