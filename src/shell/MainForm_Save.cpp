// Saving the project: the project file and the four data packets are
// committed as one set (SafeFile::TFileSetWriter), so a save that fails or
// is cut short leaves the project on disk exactly as the last save wrote it
// or exactly as this one does; the open puts the set of an interrupted save
// in place (RecoverInterruptedSave).
#include "shell/MainForm.h"

#include "data/ProjectSavePoints.h"
#include "editing/EquipmentForm.h"
#include "normbase/dbBase.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/SafeFile.h"
#include "shell/NewProject.h"

#include <QDir>
#include <QFileInfo>
#include <QToolButton>

namespace {

// The five files of a project as a save writes them, the project file (the
// decisive one) first.
QStringList projectSetFiles(const QString& projectFile)
{
    const QFileInfo info(projectFile);
    const QDir folder = info.absoluteDir();
    const QString stem = info.completeBaseName();
    return {folder.filePath(info.fileName()), folder.filePath(stem + QStringLiteral(".xml")),
            folder.filePath(stem + QStringLiteral("Cable.xml")), folder.filePath(stem + QStringLiteral("Specification.xml")),
            folder.filePath(stem + QStringLiteral("Techno.xml"))};
}

}  // namespace

// The packets are staged first, the project file last: it is the decisive
// file, and every file of the save carries the same stamp.
bool TForm1::SaveProject()
{
    const QFileInfo info(FormSaveProject->ProjectFileName);
    const QString stem = info.completeBaseName();
    const QStringList files = projectSetFiles(FormSaveProject->ProjectFileName);
    const int method = (!Equipment || Equipment->isSpMethod) ? ProjectFile::SpMethod
                       : Equipment->isRtmMethod             ? ProjectFile::RtmMethod
                                                            : ProjectFile::SpMethod;
    try {
        const QByteArray stamp = SafeFile::NewSaveStamp();
        // Composed first: a file name the project file cannot hold stops
        // the save before anything is written.
        const QByteArray projectFile = FormSaveProject->ProjectFileBytes(stem, method, stamp);
        // The project base's held changes first: a base that cannot take them
        // stops the save with the project files as they were.
        ProjectBaseEdits::Keep();
        SafeFile::TFileSetWriter set;
        TClientDataSet* packets[] = {FormBase->BDEClient, FormBase->CableJournalClient, FormBase->SpecificationClient,
                                     ATechnologicalEquipment->TechnologicalClient};
        for (int i = 0; i < 4; ++i)
            packets[i]->SaveToStaged(set.Stage(files[i + 1]), stamp);
        set.Stage(files[0]).Write(projectFile);
        set.Commit();
    } catch (const std::exception& e) {
        // what() of the program's own exceptions is their message.
        Dialogs::MessageBox(QStringLiteral("Невозможно сохранить проект. ") + QString::fromUtf8(e.what()));
        return false;
    }
    FormSaveProject->DataFileStem = stem;
    return true;
}

QString TForm1::RecoverInterruptedSave(const QString& fileName)
{
    const QStringList files = projectSetFiles(fileName);
    std::vector<SafeFile::TSetMember> members{{files[0], ProjectFile::FileSaveStamp}};
    for (int i = 1; i < files.size(); ++i)
        members.push_back({files[i], TClientDataSet::PacketSaveStamp});
    SafeFile::TRecovery recovery;
    try {
        recovery = SafeFile::RecoverFileSet(members);
    } catch (const EFileError& e) {
        throw EFileError(QStringLiteral("Сохранение проекта \"%1\" было прервано. %2").arg(fileName, e.Message()));
    }
    if (!recovery.HadLeftovers)
        return QString();
    const QString time = SafeFile::StampTime(recovery.Stamp);
    const QString when = time.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(time);
    if (recovery.KeptNew)
        return QStringLiteral("Сохранение проекта \"%1\" было прервано, но успело записать все файлы: открыт проект "
                              "в том виде, в каком его записало это сохранение%2.")
            .arg(fileName, when);
    return QStringLiteral("Сохранение проекта \"%1\" было прервано и не завершилось: открыт проект в том виде, "
                          "в каком его записало предыдущее сохранение%2. Изменения прерванного сохранения не сохранены.")
        .arg(fileName, when);
}

bool TForm1::SaveAndMarkProject()
{
    if (!SaveProject())
        return false;
    SaveButton->setEnabled(false);
    ProjectSaved = true;
    FormBase->RecordSavePoints();
    SnapshotFiderPhases();
    return true;
}

void TForm1::Save1Click()
{
    if (ProjectOpen())
        SaveAndMarkProject();
}
