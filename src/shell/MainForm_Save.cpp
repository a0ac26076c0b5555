// Saving the project: the project file and the four data packets are
// replaced as one set, so a save that fails half way leaves the project on
// disk exactly as the last save wrote it.
#include "shell/MainForm.h"

#include "calc/EquipmentForm.h"
#include "data/dbBase.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogs.h"
#include "shell/NewProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Files replaced together. The new content of each target is first written
// in full to a file beside it (Stage gives its path); Commit keeps a copy of
// every old target, then renames the new files over the targets, putting
// the old ones back if a rename fails. Whatever has not been committed is
// removed when the writer goes.
class TFileSetWriter {
public:
    TFileSetWriter() = default;
    TFileSetWriter(const TFileSetWriter&) = delete;
    TFileSetWriter& operator=(const TFileSetWriter&) = delete;
    ~TFileSetWriter() { Clean(); }

    QString Stage(const QString& target)
    {
        entries_.push_back({target, target + QStringLiteral(".saving"), target + QStringLiteral(".previous")});
        return entries_.back().staged;
    }

    void Commit()
    {
        for (Entry& e : entries_)
            KeepOld(e);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (std::rename(native(e.staged).constData(), native(e.target).constData()) != 0) {
                const QString reason = QString::fromLocal8Bit(std::strerror(errno));
                PutBack(i);
                throw EFileError(QStringLiteral("Невозможно записать файл \"%1\": %2.").arg(e.target, reason));
            }
            e.replaced = true;
        }
        for (Entry& e : entries_)
            if (e.kept)
                ::unlink(native(e.previous).constData());
        entries_.clear();
    }

private:
    struct Entry {
        QString target;
        QString staged;
        QString previous;
        bool kept = false;
        bool replaced = false;
    };

    // A hard link keeps the old file at no cost; a copy where links fail.
    static void KeepOld(Entry& e)
    {
        const QFileInfo info(e.target);
        if (!info.exists() && !info.isSymLink())
            return;
        if (info.isDir())
            throw EFileError(QStringLiteral("Невозможно записать файл \"%1\": на его месте папка.").arg(e.target));
        ::unlink(native(e.previous).constData());
        if (::link(native(e.target).constData(), native(e.previous).constData()) != 0
            && !QFile::copy(e.target, e.previous))
            throw EFileError(QStringLiteral("Невозможно сохранить прежний файл \"%1\".").arg(e.target));
        e.kept = true;
    }

    // Undoes the replacements made before entry `failed`.
    void PutBack(std::size_t failed)
    {
        for (std::size_t j = failed; j-- > 0;) {
            Entry& e = entries_[j];
            if (!e.replaced)
                continue;
            if (e.kept)
                std::rename(native(e.previous).constData(), native(e.target).constData());
            else
                ::unlink(native(e.target).constData());
            e.replaced = false;
            e.kept = false;
        }
    }

    void Clean()
    {
        for (const Entry& e : entries_) {
            ::unlink(native(e.staged).constData());
            if (e.kept)
                ::unlink(native(e.previous).constData());
        }
        entries_.clear();
    }

    std::vector<Entry> entries_;
};

}  // namespace

bool TForm1::SaveProject()
{
    const QFileInfo info(FormSaveProject->ProjectFileName);
    const QString stem = info.completeBaseName();
    const QDir folder = info.absoluteDir();
    const int method = (!Equipment || Equipment->isSpMethod) ? ProjectFile::SpMethod
                       : Equipment->isRtmMethod             ? ProjectFile::RtmMethod
                                                            : ProjectFile::SpMethod;
    try {
        TFileSetWriter files;
        QByteArray stream;
        FormSaveProject->WriteProjectFile(stream, stem, method, files.Stage(folder.filePath(stem + QStringLiteral(".kvr"))));
        FormBase->BDEClient->SaveToFile(files.Stage(folder.filePath(stem + QStringLiteral(".xml"))));
        FormBase->CableJournalClient->SaveToFile(files.Stage(folder.filePath(stem + QStringLiteral("Cable.xml"))));
        FormBase->SpecificationClient->SaveToFile(
            files.Stage(folder.filePath(stem + QStringLiteral("Specification.xml"))));
        ATechnologicalEquipment->TechnologicalClient->SaveToFile(
            files.Stage(folder.filePath(stem + QStringLiteral("Techno.xml"))));
        files.Commit();
    } catch (const std::exception& e) {
        // what() of the program's own exceptions is their message.
        Dialogs::MessageBox(QStringLiteral("Невозможно сохранить проект. ") + QString::fromUtf8(e.what()));
        return false;
    }
    FormSaveProject->DataFileStem = stem;
    return true;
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
