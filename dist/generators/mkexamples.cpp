// Writes the three example projects of the runtime tree
// (Projects/Exemple1 ... Exemple3), which the recent-project list offers at
// the first start. Each is what the new-project command makes: the
// templates of the Data folder copied under the project's name and a
// project file of records 1 to 15 with the SP 31-110-2003 method and the
// settings window's default texts.
//
// The tree is read while the build runs (tests copy it, the program opens
// it), so a file is replaced only when its content differs, and then as a
// whole (a temporary file renamed over it): a reader never finds an
// example half made.
//
// Usage: kelvora_mkexamples <program folder>
#include "platform/Exceptions.h"
#include "shell/NewProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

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

void makeExample(const QString& programFolder, const QString& name)
{
    const QDir folder(programFolder + QStringLiteral("/Projects/") + name);
    if (!QDir().mkpath(folder.path()))
        throw EFileError(QStringLiteral("cannot create the folder %1").arg(folder.path()));
    QStringList wanted;
    for (const TFormSaveProject::TProjectTemplate& t : TFormSaveProject::ProjectTemplates(name)) {
        writeIfDifferent(folder.filePath(t.Target), readFile(programFolder + '/' + t.Source));
        wanted << t.Target;
    }
    const QString projectFile = name + QStringLiteral(".kvr");
    writeIfDifferent(folder.filePath(projectFile),
                     ProjectFile::Compose(name, ProjectFile::SpMethod, TProjectSettingsTexts::Defaults(), nullptr));
    wanted << projectFile;
    // Whatever else a run of the program left in the example goes.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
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
    const QString programFolder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    try {
        for (const char* name : {"Exemple1", "Exemple2", "Exemple3"})
            makeExample(programFolder, QString::fromLatin1(name));
    } catch (const Exception& e) {
        std::fprintf(stderr, "kelvora_mkexamples: %s\n", e.what());
        return 1;
    }
    return 0;
}
