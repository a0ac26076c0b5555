#pragma once
// Files written so that a failure or a crash at any instant leaves the
// previous or the new content whole.
//
// Every file is first written to a staged file beside its target: created
// new (exclusive, no link followed), every write checked to the last byte,
// synced. A set of files (TFileSetWriter) is then committed as one: the old
// targets are kept as hard links (checked copies where the file system has
// none), the staged files are renamed over the
// targets, the decisive one (staged last) last of all, and the folder is
// synced. The rename of the decisive file is the commit point: a failure
// before it puts every old file back; a failure after it (the folder sync,
// the removal of the kept links) leaves the new set standing and the
// leftovers to RecoverFileSet at the next open.
//
// A link standing at a target is replaced by a regular file, never written
// through; nothing outside the target's folder is written, renamed or
// removed.
//
// The file-system calls go through one counted layer, so tests can fail the
// N-th call or end the process right after it (SetFaultPlan).
#include "platform/Exceptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace SafeFile {

// --- Fault seam (tests) ---

// Counted calls: open, write, fsync, link, rename, unlink. The call numbered
// FailCall (from 1, counted since the plan was set) fails with Error, and
// with FailOnward every later call too (a disk that stopped answering); the
// process ends (_exit(0)) right after the call numbered ExitAfterCall.
// LinkError fails every link with that error (a file system without hard
// links). BeforeCall, when set, runs before every counted call with its
// number (another program acting on the folder at that instant). Zero
// turns each off.
struct TFaultPlan {
    int FailCall = 0;
    int Error = 0;
    int ExitAfterCall = 0;
    int LinkError = 0;
    bool FailOnward = false;
    std::function<void(int call)> BeforeCall;
    // More calls that fail with Error: later steps of the same failure
    // (the put-back after a failed rename).
    std::vector<int> AlsoFailCalls;
};
void SetFaultPlan(const TFaultPlan& plan);
// The counted calls made since the plan was last set.
int CallCount();

// Reads of one file by ReadRegularFile (tests): the read numbered Nth
// (from 1, counted since the fault was set; 0: every one; negative:
// none, the reads only counted) fails with
// Error, or, with Short, ends after half the file as a file cut short
// meanwhile would. An empty Path turns it off.
struct TReadFault {
    QString Path;
    int Nth = 0;
    int Error = 0;
    bool Short = false;
};
void SetReadFault(const TReadFault& fault);
// The reads of the fault's file made since it was set.
int ReadsOfFaultFile();

// The reason of a failed call, in words for the user ("нет места на
// диске").
QString Reason(int error);

// --- Reading ---

// No file at a name that is read (nor a folder on its way).
class EFileMissing : public EFileError {
public:
    using EFileError::EFileError;
};

// Something other than a regular file at a name that is read: a FIFO, a
// device, a socket or a folder (through a link, or a link itself where
// links are not followed). Reading one could block for ever or never end.
// Path is the name at which it stands.
class ENotRegularFile : public EFileError {
public:
    ENotRegularFile(const QString& message, QString path) : EFileError(message), Path(std::move(path)) {}
    QString Path;
};

// What stands at a name, in words ("именованный канал", "устройство"...);
// empty for a regular file or nothing.
QString NotRegularDescribed(const QString& path, bool followLinks);

// Reads a regular file whole (at most `atMost` bytes from its start when
// not negative), bounded by the size it has when opened: a file that grows
// meanwhile is not followed. Anything else at the name is refused without
// opening it for long (never blocking on a FIFO): EFileMissing,
// ENotRegularFile, else EFileError with the reason.
// A call of the system that fails throws EFileError with its Error set.
QByteArray ReadRegularFile(const QString& path, bool followLinks = true, qint64 atMost = -1);
// The same, and a file that ends before the size it had when opened (cut
// short meanwhile, a short read) is a failed read too.
QByteArray ReadWholeRegularFile(const QString& path);

// What stands at a staged or kept name, looked at without following
// links: nothing, a file, or a link (a leftover to remove, never read); a
// folder, a FIFO, a device or a socket is nothing a save leaves and is
// refused (ENotRegularFile).
enum class TLeftover { None, File, Link };
TLeftover LeftoverAt(const QString& name);

// --- One staged file ---

// A file created new at `path` for writing: its writes are checked and
// looped to the last byte, Finish syncs and closes it. A file that is not
// finished is removed when the object goes. Failures throw EFileError
// naming the target and the reason.
class TStagedFile {
public:
    TStagedFile(QString path, QString target);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    const QString& Path() const { return path_; }
    const QString& Target() const { return target_; }

    // Whether the file at `path` is still the one this object created
    // (another program may have removed or replaced it).
    bool IsAt(const QString& path) const;

    void Write(const char* data, qint64 size);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    // Runs a writer over the file as a device; a failed write inside it is
    // reported as the file's failure, whatever the writer made of it.
    void Fill(const std::function<void(QIODevice&)>& writer);
    void Finish();
    // Removes the staged file (no failure: it is a leftover at worst).
    void Discard();
    // The staged file has been renamed, or stays where it was written on
    // purpose: nothing left to remove.
    void Renamed() { exists_ = false; }

private:
    class Device;
    [[noreturn]] void Fail(int error);

    QString path_;
    QString target_;
    int fd_ = -1;
    bool exists_ = false;
    // The created file's identity, and a descriptor that keeps it while
    // the object lives: a file removed and closed frees its inode number
    // for the next file made, which would then pass for it.
    quint64 device_ = 0, inode_ = 0;
    int pin_ = -1;
    QString failure_;
};

// --- A set of files committed as one ---

// Staged and kept names of a target.
QString StagedName(const QString& target);
QString KeptName(const QString& target);

class TFileSetWriter {
public:
    TFileSetWriter() = default;
    TFileSetWriter(const TFileSetWriter&) = delete;
    TFileSetWriter& operator=(const TFileSetWriter&) = delete;
    // Whatever was not committed is removed.
    ~TFileSetWriter();

    // The staged file of a target, created now (a leftover staged or kept
    // name of it is removed first). The file staged last is the decisive
    // one. Write it in full before the next Stage.
    TStagedFile& Stage(const QString& target);
    // Keeps the old targets, renames the staged files over them, the
    // decisive one last, syncs the folders. Throws EFileError when it fails
    // before the commit point, everything then as it was.
    void Commit();

private:
    struct Entry {
        std::unique_ptr<TStagedFile> staged;
        bool kept = false;
        bool replaced = false;
    };
    void KeepOld(Entry& e);
    void PutBack();

    std::vector<Entry> entries_;
};

// Writes one file through a set of one: the target is the old or the new
// content whole, never a link written through.
void WriteReplacing(const QString& target, const QByteArray& bytes);

// --- Save stamps and recovery ---

// A stamp unique to one save: its time (UTC) and a random part, ASCII.
QByteArray NewSaveStamp();
// The time a stamp carries, local, as the user reads it ("01.05.2024
// 10:15:30"); empty for an empty or foreign stamp.
QString StampTime(const QByteArray& stamp);

// The stamp a file of a set carries: nullopt when the file is missing or
// unreadable; empty when it carries none. `followLinks` false reads a link
// as missing.
using TStampReader = std::function<std::optional<QByteArray>(const QString& path, bool followLinks)>;
// Whether a file is complete and reads as its kind is read (a stamp alone
// does not prove it: a file cut short keeps the stamp of its first bytes).
using TWholeCheck = std::function<bool(const QString& path)>;

struct TSetMember {
    QString Target;
    TStampReader StampOf;
    TWholeCheck IsWhole;
};

// No whole set of files could be proven from what the folder holds; nothing
// on disk was changed. Leftovers: staged or kept files were found (an
// interrupted save), else the targets carry the stamps of different saves.
class ENoWholeSet : public EFileError {
public:
    ENoWholeSet(const QString& message, bool leftovers, int error = 0)
        : EFileError(message, error), Leftovers(leftovers)
    {
    }
    bool Leftovers;
};

struct TRecovery {
    bool HadLeftovers = false;
    // The leftovers tell of no save (links alone, where a save leaves
    // files): they are removed without a word.
    bool Untold = false;
    // The set put in place: the new save (the interrupted one had reached
    // its commit point or was complete) or the previous one.
    bool KeptNew = false;
    QByteArray Stamp;
};

// A recovery proven and not yet carried out: the file each target's
// content is to come from (the target itself, its kept or its staged file)
// and the leftovers to remove.
struct TRecoveryPlan {
    TRecovery Outcome;
    std::vector<QString> Targets, Sources;
    QStringList Removals;
    // Where a target's content is read from until the plan is carried out
    // (the target itself when it is none of the set's).
    QString SourceOf(const QString& target) const;
};

// Compares the stamps of the set's targets (decisive member first) and
// looks for the staged and kept files of an interrupted commit. Targets of
// one stamp and no leftovers: nothing to do. Otherwise the whole set is
// proven, every file of it complete and carrying its stamp: the one the
// decisive target names, else the one its staged file names. Reads only:
// a set that cannot be proven throws ENoWholeSet with the reason.
TRecoveryPlan ProveFileSet(const std::vector<TSetMember>& members);
// Puts a proven set in place (the decisive file last) and removes the
// leftovers, calling `tell` (the user is told which save was kept) before
// the last of them goes: a recovery cut short at any instant leaves a
// leftover for the next open to tell it again. A leftover that cannot be
// removed stops the removals (what stays tells the outcome truly). A
// rename that fails throws EFileError (a second try finds the same set).
void CarryOut(const TRecoveryPlan& plan, const std::function<void()>& tell);
// Both at once.
TRecovery RecoverFileSet(const std::vector<TSetMember>& members);

// What stands at the targets and at their staged and kept names (each one's
// identity, size and times, looked at without following links): equal
// before and after a reader read the set, nothing of it was replaced,
// written, made or removed meanwhile, so the reader read one save.
QByteArray SetState(const QStringList& targets);

}  // namespace SafeFile
