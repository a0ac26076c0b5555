// Writes the three example projects of the runtime tree
// (Projects/Exemple1 ... Exemple3), which the recent-project list offers at
// the first start. Each is what the new-project command makes: the
// templates of the Data folder copied under the project's name and a
// project file of records 1 to 15 with the SP 31-110-2003 method and the
// settings window's default texts.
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

// The settings window's defaults: no title-block texts; spare lengths of
// 10 % and 0,8 / 0,5 / 0,5 / 0,5 m.
TProjectSettingsTexts defaultTexts()
{
    TProjectSettingsTexts texts;
    texts.SpareLenWire = QStringLiteral("10");
    texts.SpareLenShield = QStringLiteral("0,8");
    texts.SpareLenAutomat = QStringLiteral("0,5");
    texts.SpareLenLamp = QStringLiteral("0,5");
    texts.SpareLenTechno = QStringLiteral("0,5");
    return texts;
}

void makeExample(const QString& programFolder, const QString& name)
{
    const QString folder = programFolder + QStringLiteral("/Projects/") + name;
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        throw EFileError(QStringLiteral("cannot create the folder %1").arg(folder));
    for (const TFormSaveProject::TProjectTemplate& t : TFormSaveProject::ProjectTemplates(name)) {
        const QString source = programFolder + '/' + t.Source;
        const QString target = folder + '/' + t.Target;
        if (!QFile::copy(source, target))
            throw EFileError(QStringLiteral("cannot copy %1 to %2").arg(source, target));
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    ProjectFile::SaveReplacing(folder + '/' + name + QStringLiteral(".kvr"),
                               ProjectFile::Compose(name, ProjectFile::SpMethod, defaultTexts(), nullptr));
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
