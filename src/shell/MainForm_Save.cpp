// Saving the project: the project file and the four data packets are
// committed as one set (SafeFile::TFileSetWriter), so a save that fails or
// is cut short leaves the project on disk exactly as the last save wrote it
// or exactly as this one does; the open puts the set of an interrupted save
// in place (ProveProjectFiles, then CarryOutRecovery), and so does a save
// before it writes (an earlier failed save may have left the only copies of
// the previous one).
#include "shell/MainForm.h"

#include "data/ApplicationBases.h"
#include "data/OpenProject.h"
#include "data/ProjectSavePoints.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/DatabaseJournal.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/ProjectSetHold.h"
#include "platform/SafeFile.h"
#include "shell/NewProject.h"
#include "shell/OtherCopyWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>
#include <QToolButton>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

// The files of a project as a save writes them: the project file (the
// decisive one) first, the four packets, the project base last.
QStringList projectSetFiles(const QString& projectFile)
{
    const QFileInfo info(projectFile);
    const QDir folder = info.absoluteDir();
    const QString stem = info.completeBaseName();
    return {folder.filePath(info.fileName()), folder.filePath(stem + QStringLiteral(".xml")),
            folder.filePath(stem + QStringLiteral("Cable.xml")), folder.filePath(stem + QStringLiteral("Specification.xml")),
            folder.filePath(stem + QStringLiteral("Techno.xml")), folder.filePath(stem + QStringLiteral(".mdb"))};
}

// A read that failed (no access, an I/O error) says nothing of the file's
// content: it is told as it is, not taken for damage.
void passOnFailedRead(const std::exception& e)
{
    const auto* file = dynamic_cast<const EFileError*>(&e);
    if (file && file->Error() != 0)
        throw EFileError(file->Message(), file->Error());
}

// A packet counts as whole only when it parses to its end.
bool packetIsWhole(const QString& path)
{
    try {
        TClientDataSet rows(nullptr, QStringLiteral("SaveCheck"));
        rows.LoadFromFile(path);
    } catch (const std::exception& e) {
        passOnFailedRead(e);
        return false;
    }
    return true;
}

// A project file counts as whole when its records and header read (its
// stamp is its last record, so a file cut short carries none).
bool projectFileIsWhole(const QString& path)
{
    try {
        TProjectFileReader::FromFile(path).ReadHeader();
    } catch (const std::exception& e) {
        passOnFailedRead(e);
        return false;
    }
    return true;
}

std::vector<SafeFile::TSetMember> projectSetMembers(const QString& projectFile)
{
    const QStringList files = projectSetFiles(projectFile);
    std::vector<SafeFile::TSetMember> members{{files[0], ProjectFile::FileSaveStamp, projectFileIsWhole}};
    for (int i = 1; i < 5; ++i)
        members.push_back({files[i], TClientDataSet::PacketSaveStamp, packetIsWhole});
    return members;
}

// Whether two names are links of one file.
bool linksOfOneFile(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    return ::lstat(QFile::encodeName(a).constData(), &sa) == 0 && ::lstat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A kept base that is the base itself (a link of it, or a copy of the
// same bytes where the file system has no links): the base was never
// replaced.
bool keptIsTheBase(const QString& kept, const QString& base)
{
    if (linksOfOneFile(kept, base))
        return true;
    try {
        return SafeFile::ReadRegularFile(kept, false) == SafeFile::ReadRegularFile(base, false);
    } catch (const EFileError&) {
        return false;
    }
}

// The base's leftover a set needs is a link: it is never read (it may lead
// out of the folder, and nothing tells its file for the save's base).
[[noreturn]] void refuseLinkedBase(const QString& name)
{
    throw SafeFile::ENotRegularFile(
        QStringLiteral("На месте временного файла \"%1\" стоит ссылка, а не файл: базу проекта этого сохранения "
                       "нельзя восстановить.")
            .arg(name),
        name);
}

// The project base carries no stamp: a save stages it after the packets,
// keeps the old one with theirs before anything is renamed, and renames it
// after them, before the project file. So the packets' outcome tells which
// base is the set's: the previous save's is its kept file (or the target,
// never replaced when there is none or the packets were not replaced
// yet), the interrupted save's its staged file (or the target, already
// replaced when there is none). A base with no leftovers was not part of
// the save (a save of an earlier version, which wrote the base in place):
// the target stays. Its leftovers are judged as the packets' are: a link
// is removed and never read, anything else but a file is refused.
void addBaseToPlan(SafeFile::TRecoveryPlan& plan, const QString& base)
{
    using SafeFile::TLeftover;
    const QString kept = SafeFile::KeptName(base);
    const QString staged = SafeFile::StagedName(base);
    const TLeftover keptAt = SafeFile::LeftoverAt(kept);
    const TLeftover stagedAt = SafeFile::LeftoverAt(staged);
    if (keptAt == TLeftover::None && stagedAt == TLeftover::None)
        return;
    QString source = base;
    if (!plan.Outcome.HadLeftovers) {
        // The packets' leftovers went, the base's had not yet. A kept base
        // other than the base is the save's past its commit point,
        // removing its kept files; a staged base, or a kept one that is
        // the base itself, was never renamed (a failed save that could not
        // remove it): the previous save stands. Links alone tell of no save.
        plan.Outcome.HadLeftovers = true;
        plan.Outcome.Untold = keptAt != TLeftover::File && stagedAt != TLeftover::File;
        plan.Outcome.KeptNew =
            keptAt == TLeftover::File && stagedAt != TLeftover::File && !keptIsTheBase(kept, base);
    } else if (!plan.Outcome.KeptNew && keptAt != TLeftover::None && plan.Sources[1] != plan.Targets[1]
               && !linksOfOneFile(kept, base)) {
        // Only once the element packet, renamed before the base, was
        // replaced: every file was kept whole by then. A kept base that is
        // a link of the base was not replaced at all.
        if (keptAt == TLeftover::Link)
            refuseLinkedBase(kept);
        source = kept;
    } else if (plan.Outcome.KeptNew && stagedAt != TLeftover::None) {
        if (stagedAt == TLeftover::Link)
            refuseLinkedBase(staged);
        source = staged;
    }
    plan.Targets.push_back(base);
    plan.Sources.push_back(source);
    // Gone first: they tell nothing of which save was kept.
    for (const QString& leftover : {staged, kept})
        if (leftover != source && SafeFile::LeftoverAt(leftover) != TLeftover::None)
            plan.Removals.prepend(leftover);
}

// The proven set of the project's files, the base with them.
SafeFile::TRecoveryPlan proveProjectSet(const QString& projectFile)
{
    SafeFile::TRecoveryPlan plan = SafeFile::ProveFileSet(projectSetMembers(projectFile));
    addBaseToPlan(plan, projectSetFiles(projectFile)[5]);
    return plan;
}

// How long a save or a recovery waits for the opens reading the set
// (and an open for a save replacing it): a read or a save of a large
// project under a loaded machine, with room to spare.
constexpr int kSetWaitMs = 20000;

// The set put in place. A journal or a log at the base's name belongs to
// the base that stands there: it is settled for that base, and the base's
// write lock held until another base has taken the name (else the next
// open would apply it to a base it was not written for).
void carryOutSet(const QString& projectFile, const SafeFile::TRecoveryPlan& plan, const std::function<void()>& tell)
{
    const QString base = projectSetFiles(projectFile)[5];
    std::optional<DatabaseJournal::TReplacingHold> held;
    if (plan.Outcome.HadLeftovers && plan.SourceOf(base) != base)
        held.emplace(base);
    SafeFile::CarryOut(plan, tell);
}

// Before a save writes: the whole set an interrupted or failed save left
// (its kept copies may be the only ones of the previous save) is put in
// place first. A folder that holds no whole set keeps nothing a save could
// lose: the save writes one.
void settleEarlierSave(const QString& projectFile)
{
    try {
        carryOutSet(projectFile, proveProjectSet(projectFile), {});
    } catch (const SafeFile::ENoWholeSet&) {
    }
}

// A recovery that failed, in the words of the open: files of different
// saves with nothing left of a save are not an interrupted save (a file
// copied back from elsewhere). What stands at a name that is no file, and
// a read that failed while the set was proven, are told as they are; a
// recovery that could not be carried out keeps the error it met (a folder
// that cannot be written).
[[noreturn]] void throwRecoveryFailed(const QString& fileName, const EFileError& e, bool carrying)
{
    if (const auto* notRegular = dynamic_cast<const SafeFile::ENotRegularFile*>(&e))
        throw SafeFile::ENotRegularFile(*notRegular);
    const auto* unproven = dynamic_cast<const SafeFile::ENoWholeSet*>(&e);
    if (!unproven && !carrying && e.Error() != 0)
        throw EFileError(e.Message(), e.Error());
    const bool mixed = unproven && !unproven->Leftovers;
    const QString what = mixed ? QStringLiteral("Файлы проекта \"%1\" записаны разными сохранениями. %2")
                               : QStringLiteral("Сохранение проекта \"%1\" было прервано. %2");
    throw SafeFile::ENoWholeSet(what.arg(fileName, e.Message()), !mixed, unproven ? 0 : e.Error());
}

// Which save a recovery kept, as the user is told it.
QString recoveryMessage(const QString& fileName, const SafeFile::TRecovery& recovery)
{
    if (!recovery.HadLeftovers || recovery.Untold)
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

// The project's files on disk are no longer those this copy read at the
// open or wrote at its last save: every save writes a new stamp into every
// file, so another stamp means another copy saved since (a read-only window
// whose holder saved, then quit). The user decides whether to write over
// them; false keeps them. Asked with the lock held: nobody saves meanwhile.
// Writing over is the answer that loses work: Enter gives «Нет».
bool mayWriteOverFiles(const TOpenProject& project)
{
    std::optional<QByteArray> onDisk;
    try {
        onDisk = ProjectFile::FileSaveStamp(project.FileName, true);
    } catch (const EFileError& e) {
        Dialogs::MessageBox(QStringLiteral("Невозможно сохранить проект. ") + e.Message()
                            + QStringLiteral(" Файлы проекта не изменены."));
        return false;
    }
    // No project file: nothing of another's to write over.
    if (!onDisk || *onDisk == project.FilesStamp)
        return true;
    const QString time = SafeFile::StampTime(*onDisk);
    const QString when = time.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(time);
    return Dialogs::MessageBox(
               QStringLiteral("Файлы проекта \"%1\" изменились после того, как он был открыт здесь: их записало "
                              "другое сохранение%2, например в другой копии программы. Записать поверх них проект в "
                              "том виде, в каком он открыт здесь?\n\n«Да» — записать поверх, и то, что записало "
                              "другое сохранение, будет потеряно; «Нет» — оставить файлы проекта как есть и не "
                              "сохранять.")
                   .arg(QFileInfo(project.FileName).fileName(), when),
               QString(), Dialogs::mbYesNo, Dialogs::mtWarning, mrNo)
           == mrYes;
}

// Why a save cannot hold the project's lock, told; nothing is written.
void refuseSaveWithoutLock(const TOpenProject& project, const ProjectLock::TAttempt& attempt, const QString& name,
                           const QString& lockFile)
{
    QString why;
    switch (attempt.Outcome) {
    case ProjectLock::TOutcome::HeldByOther:
        why = project.ReadOnly
                  ? QStringLiteral("Проект \"%1\" открыт только для чтения: его изменяют в другой копии программы: %2.")
                        .arg(name, attempt.Holder.Described())
                  : QStringLiteral("Проект \"%1\" теперь изменяет другая копия программы: %2.")
                        .arg(name, attempt.Holder.Described());
        break;
    case ProjectLock::TOutcome::Unconfirmed:
        why = QStringLiteral("Проект \"%1\" может изменять другая копия программы: файл блокировки \"%2\" — %3. "
                             "Если проект больше нигде не открыт, откройте его заново и ответьте «Да», чтобы "
                             "открыть его для изменения.")
                  .arg(name, lockFile, attempt.SeenDescribed);
        break;
    default:
        why = QStringLiteral("Проект \"%1\" открыт только для чтения: папку проекта \"%2\" нельзя изменить: %3.")
                  .arg(name, QDir::toNativeSeparators(QFileInfo(project.FileName).absolutePath()), attempt.Reason);
        break;
    }
    Dialogs::MessageBox(QStringLiteral("Невозможно сохранить проект. ") + why + QStringLiteral(" Файлы проекта не изменены."));
}

}  // namespace

bool TForm1::HoldLockForSaving()
{
    TOpenProject& project = OpenProject();
    const QString name = QFileInfo(project.FileName).fileName();
    const QString lockFile = ProjectLock::LockFileOf(project.FileName);
    std::unique_ptr<ProjectLock::TLock> taken;
    if (project.ReadOnly || !project.Lock || !project.Lock->StillHeld()) {
        // Read-only too: the holder may have gone (quit, killed) or the
        // folder be writable again; the project is this copy's then.
        ProjectLock::TAttempt attempt = ProjectLock::Take(project.FileName);
        if (attempt.Outcome != ProjectLock::TOutcome::Taken) {
            refuseSaveWithoutLock(project, attempt, name, lockFile);
            return false;
        }
        taken = std::move(attempt.Lock);
    }
    // A lock taken here goes again when the user keeps the files: a
    // read-only project stays read-only.
    if (!mayWriteOverFiles(project))
        return false;
    if (!taken)
        return true;
    if (project.ReadOnly) {
        const QString was = project.ReadOnlyCause.isEmpty()
                                ? QStringLiteral("копия программы, изменявшая его, завершилась")
                                : QStringLiteral("его папку теперь можно изменить");
        project.ReadOnly = false;
        project.ReadOnlyCause.clear();
        if (Form1)
            Form1->StatusBar1->showMessage(project.FileName);
        Dialogs::MessageBox(QStringLiteral("Проект \"%1\" был открыт только для чтения, но %2: теперь он открыт "
                                           "для изменения здесь, и изменения сохраняются.")
                                .arg(name, was),
                            QString(), Dialogs::mbOK, Dialogs::mtInformation);
    }
    project.Lock = std::move(taken);
    return true;
}

// The packets are staged first, then the base, the project file last: it
// is the decisive file, and every packet and the project file carry the
// same stamp.
bool TForm1::SaveProject()
{
    if (!HoldLockForSaving())
        return false;
    TOpenProject& project = OpenProject();
    const QFileInfo info(project.FileName);
    const QString stem = info.completeBaseName();
    const QStringList files = projectSetFiles(project.FileName);
    // SP unless RTM alone is in force.
    const int method = project.IsRtm() && !project.IsSp() ? ProjectFile::RtmMethod : ProjectFile::SpMethod;
    QByteArray stamp;
    try {
        stamp = SafeFile::NewSaveStamp();
        // Composed first: a file name the project file cannot hold stops
        // the save before anything is written.
        const QByteArray projectFile = FormSaveProject->ProjectFileBytes(stem, method, stamp);
        // Opens in other copies wait while the set is replaced, and the save
        // waits for their reads, telling the user; a read that holds it
        // longer is caught by its own proof (the files' state), and the
        // save goes on.
        TOtherCopyWait wait(project.FileName, TOtherCopyWait::TFor::Save, kSetWaitMs);
        const ProjectLock::TSetHold hold(project.FileName, ProjectLock::TSetHold::TSide::Writing, kSetWaitMs,
                                         wait.Waiting());
        settleEarlierSave(files[0]);
        // The project base is a working copy in memory: it goes into the
        // folder with the packets, staged beside its file and renamed over it
        // in the same commit, so the base and the packets are always of one
        // save, and a save that fails or is cut short leaves the base as the
        // last save wrote it, the edits still held. A project whose base did
        // not connect writes the packets alone.
        TDatabase* base = ApplicationData ? ApplicationData->Database1 : nullptr;
        const bool baseInSet = base && base->OnSnapshot();
        // A journal or a log beside the base is the base's, not the one
        // coming: settled for it, and no other program's writer begins
        // until the new base stands at the name.
        std::optional<DatabaseJournal::TReplacingHold> baseHeld;
        if (baseInSet)
            baseHeld.emplace(files[5]);
        SafeFile::TFileSetWriter set;
        TClientDataSet* packets[] = {BaseData->BDEClient, BaseData->CableJournalClient, BaseData->SpecificationClient,
                                     BaseData->TechnologicalClient};
        for (int i = 0; i < 4; ++i)
            packets[i]->SaveToStaged(set.Stage(files[i + 1]), stamp);
        // Serialised once: the bytes the folder takes are the save point.
        const QByteArray baseImage = baseInSet ? base->Image() : QByteArray();
        if (baseInSet)
            set.Stage(files[5]).Write(baseImage);
        set.Stage(files[0]).Write(projectFile);
        set.Commit();
        if (baseInSet)
            ProjectBaseEdits::Keep(baseImage);
    } catch (const std::exception& e) {
        // what() of the program's own exceptions is their message.
        Dialogs::MessageBox(QStringLiteral("Невозможно сохранить проект. ") + QString::fromUtf8(e.what()));
        return false;
    }
    project.DataFileStem = stem;
    project.FilesStamp = stamp;
    return true;
}

SafeFile::TRecoveryPlan TForm1::ProveProjectFiles(const QString& fileName)
{
    try {
        return proveProjectSet(fileName);
    } catch (const EFileError& e) {
        throwRecoveryFailed(fileName, e, false);
    }
}

namespace {

// The project's folder held alone by a recovery; let go and taken again
// around the message.
class TRecoveryHold {
public:
    explicit TRecoveryHold(const QString& fileName)
        : fileName_(fileName), wait_(fileName, TOtherCopyWait::TFor::Recovery, kSetWaitMs)
    {
        Take();
    }
    void Take() { hold_.emplace(fileName_, ProjectLock::TSetHold::TSide::Writing, kSetWaitMs, wait_.Waiting()); }
    void Release() { hold_.reset(); }

private:
    QString fileName_;
    TOtherCopyWait wait_;
    std::optional<ProjectLock::TSetHold> hold_;
};

// No message is shown while the folder is held: every other copy's open
// would wait, and be refused, while the user reads it. The hold goes
// before it and is taken again after it; what the recovery has not done
// yet (its last leftover, which tells it again were the program ended
// meanwhile) is done then.
QString carryOutRecovery(const QString& fileName, const SafeFile::TRecoveryPlan& plan, const TForm1::TTell& tell,
                         TRecoveryHold& hold)
{
    const QString told = recoveryMessage(fileName, plan.Outcome);
    try {
        carryOutSet(fileName, plan, [&] {
            if (told.isEmpty() || !tell)
                return;
            hold.Release();
            tell(told);
            hold.Take();
        });
    } catch (const EFileError& e) {
        throwRecoveryFailed(fileName, e, true);
    }
    return told;
}

}  // namespace

QString TForm1::CarryOutRecovery(const QString& fileName, const SafeFile::TRecoveryPlan& plan, const TTell& tell)
{
    TRecoveryHold hold(fileName);
    return carryOutRecovery(fileName, plan, tell, hold);
}

QStringList TForm1::ProjectSetFiles(const QString& fileName)
{
    return projectSetFiles(fileName);
}

bool TForm1::SaveAndMarkProject()
{
    if (!SaveProject())
        return false;
    OpenProject().MarkSaved();
    BaseData->RecordSavePoints();
    SnapshotFiderPhases();
    return true;
}

void TForm1::Save1Click()
{
    if (ProjectOpen())
        SaveAndMarkProject();
}
