// File > Save under injected failures and crashes: the project on disk is
// always exactly the previous save or exactly the new one, the user is told,
// and nothing outside the project's folder is touched.
#include "normbase/dbBase.h"
#include "data/ApplicationBases.h"
#include "data/OpenProject.h"
#include "equipment/TechnologicalEquipment.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/SafeFile.h"
#include "platform/Table.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"
#include "support/SaveRecovery.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kSetSuffixes = {".kvr", ".xml", "Cable.xml", "Specification.xml", "Techno.xml"};

QByteArray specialAt(const QString& path);

QByteArray readAll(const QString& path)
{
    if (const QByteArray special = specialAt(path); !special.isEmpty())
        return special;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Something other than a regular file at a name, as a layout names it:
// "fifo", "socket", "device" (the null device's numbers), "zero" (a link to
// /dev/zero). False when this machine does not let it be made.
bool makeSpecial(const QString& path, const QString& what)
{
    const QByteArray p = QFile::encodeName(path);
    if (what == QLatin1String("fifo"))
        return ::mkfifo(p.constData(), 0644) == 0;
    if (what == QLatin1String("device"))
        return ::mknod(p.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    if (what == QLatin1String("zero"))
        return ::symlink("/dev/zero", p.constData()) == 0;
    if (what == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (p.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, p.constData(), size_t(p.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    return false;
}

// What stands at a name without reading it when it is no regular file (a
// FIFO would block the read, /dev/zero never end it).
QByteArray specialAt(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    if (S_ISLNK(st.st_mode))
        return "<link " + QFile::encodeName(QFile::symLinkTarget(path)) + '>';
    if (S_ISFIFO(st.st_mode))
        return "<fifo>";
    if (S_ISSOCK(st.st_mode))
        return "<socket>";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return "<device>";
    return QByteArray();
}

// Ends the test process when an open blocks (a FIFO read): a hang is a
// failure, not a stuck run.
struct HangGuard {
    explicit HangGuard(unsigned seconds) { ::alarm(seconds); }
    ~HangGuard() { ::alarm(0); }
};

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList({"*.saving", "*.previous"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// A file's bytes with its save stamp taken out: two saves of the same
// contents compare equal.
QByteArray unstamped(const QByteArray& bytes)
{
    static const QRegularExpression stamp(QStringLiteral("\\d{8}T\\d{9}Z-[0-9a-f]{8}"));
    return QString::fromLatin1(bytes).replace(stamp, QStringLiteral("<stamp>")).toLatin1();
}

// The test's temporary folders (its runtime copy, projects and "outside"
// folders) on a file system in memory, where the machine lets one be
// mounted: every save and recovery syncs its files and the folder, and on a
// disk shared with a busy machine each sync waits for the disk (a recovery
// row took 40 s there, 23 s in memory, under the sanitizers). The calls are
// made and counted all the same; the file system keeps hard links, FIFOs,
// sockets and devices as a disk does (mounted without nodev). Without the
// right to mount, the folders stay where they were.
class TempFolderInMemory {
public:
    TempFolderInMemory()
    {
        if (!memory_.Mounted())
            return;
        had_ = qEnvironmentVariableIsSet("TMPDIR");
        before_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(memory_.Root()));
    }
    ~TempFolderInMemory()
    {
        if (!memory_.Mounted())
            return;
        if (had_)
            qputenv("TMPDIR", before_);
        else
            qunsetenv("TMPDIR");
    }
    TempFolderInMemory(const TempFolderInMemory&) = delete;
    TempFolderInMemory& operator=(const TempFolderInMemory&) = delete;

private:
    TmpfsFolder memory_{"mode=0700", MS_NOSUID};
    bool had_ = false;
    QByteArray before_;
};

// Ends a forked child: the status says whether the plan ended it (0) or the
// steps ran to their end (1).
int waitFor(pid_t child)
{
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The marker row of a dataset: the first row, made when there is none.
void mark(TClientDataSet* rows, const char* field, const QString& marker)
{
    if (rows->IsEmpty())
        rows->Append();
    else {
        rows->First();
        rows->Edit();
    }
    rows->FieldByName(QLatin1String(field))->SetAsString(marker);
    rows->Post();
}

QString markerOf(TClientDataSet* rows, const char* field)
{
    rows->First();
    return rows->IsEmpty() ? QString() : rows->FieldByName(QLatin1String(field))->AsString();
}

// The marker of the project base: its first climate record, written as the
// program's windows write the base.
void markBase(const QString& marker)
{
    TTable* climates = ApplicationData->ClimateTable;
    climates->OpenIfClosed();
    climates->First();
    if (climates->Eof())
        climates->Append();
    else
        climates->Edit();
    climates->FieldByName(QStringLiteral("Climate"))->SetAsString(marker);
    climates->Post();
}

QString baseMarker()
{
    TTable* climates = ApplicationData->ClimateTable;
    climates->OpenIfClosed();
    climates->First();
    return climates->Eof() ? QString() : climates->FieldByName(QStringLiteral("Climate"))->AsString();
}

// The project's rows and settings as the datasets hold them.
struct Contents {
    QList<QStringList> Rows;
    QString Texts;
    QString Base;
    bool operator==(const Contents&) const = default;
};

// The rows of a fault loop split in `parts`, each taking every parts-th
// call from its own: no test function runs near the watchdog, and each
// row still meets calls before and after the commit point.
template <typename AddColumns>
void addParts(const QString& tag, int parts, AddColumns add)
{
    for (int part = 0; part < parts; ++part)
        add(QTest::newRow(qPrintable(QStringLiteral("%1, part %2 of %3").arg(tag).arg(part + 1).arg(parts))))
            << part << parts;
}

// What the rows of one fault loop met, summed over its parts: a row of
// many parts may meet calls on one side of the commit point only, the loop
// as a whole must meet both. The last part checks the sums once every part
// of the loop ran.
struct LoopOutcomes {
    int Rows = 0;
    int Previous = 0;
    int Next = 0;
    int Interrupted = 0;
};

LoopOutcomes& outcomesOfLoop(int linkError, bool variant)
{
    static QMap<QString, LoopOutcomes> loops;
    return loops[QStringLiteral("%1/%2/%3").arg(QLatin1String(QTest::currentTestFunction())).arg(linkError).arg(variant)];
}

// The one message of a failed save.
bool IsSaveRefused(const QStringList& messages)
{
    return messages.size() == 1 && messages[0].startsWith(QStringLiteral("|Невозможно сохранить проект. "));
}

}  // namespace

class TestSaveCommit : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TempFolderInMemory> inMemory_;
    std::unique_ptr<MainWindowFixture> objects_;
    QString folder_;
    QString name_;

    QString file(const QString& suffix) const { return folder_ + '/' + name_ + suffix; }

    static QList<TClientDataSet*> datasets()
    {
        return {FormBase->BDEClient, FormBase->CableJournalClient, FormBase->SpecificationClient,
                ATechnologicalEquipment->TechnologicalClient};
    }

    // A marker in every file of the save: a row of each packet, a settings
    // text of the project file and a record of the project base.
    static void markEveryFile(const QString& marker, bool base = true)
    {
        if (base)
            markBase(marker);
        mark(FormBase->BDEClient, "Name", marker);
        mark(FormBase->CableJournalClient, "MarkingCable", marker);
        mark(FormBase->SpecificationClient, "Name", marker);
        mark(ATechnologicalEquipment->TechnologicalClient, "Name", marker);
        OpenProject().Settings.IndicationDoc = marker;
    }

    // The markers of the open project, one per file.
    static QStringList markers()
    {
        return {OpenProject().Settings.IndicationDoc, markerOf(FormBase->BDEClient, "Name"),
                markerOf(FormBase->CableJournalClient, "MarkingCable"), markerOf(FormBase->SpecificationClient, "Name"),
                markerOf(ATechnologicalEquipment->TechnologicalClient, "Name"), baseMarker()};
    }

    static Contents contents()
    {
        Contents c;
        for (TClientDataSet* d : datasets())
            c.Rows << BdeClientRows::Dump(d);
        c.Texts = OpenProject().Settings.InFileOrder().join('|');
        c.Base = baseMarker();
        return c;
    }

    // The files of the set and the project base, which a save writes with
    // them.
    QMap<QString, QByteArray> filesOnDisk() const
    {
        QMap<QString, QByteArray> bytes;
        const QStringList suffixes = QStringList(kSetSuffixes) << QStringLiteral(".mdb");
        for (const QString& suffix : suffixes)
            bytes[suffix] = readAll(file(suffix));
        return bytes;
    }

    // The folder as a save left it: the program takes those files for its
    // own last save, as it would had it written them.
    void putBack(const QMap<QString, QByteArray>& bytes) const
    {
        for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
            writeAll(file(it.key()), it.value());
        for (const QString& name : leftovers(folder_))
            QFile::remove(folder_ + '/' + name);
        OpenProject().FilesStamp = ProjectFile::SaveStampOf(bytes.value(QStringLiteral(".kvr")));
    }

    // A project saved with marker "one", then marked "two" (not saved).
    void makeTwoSaves(QMap<QString, QByteArray>& one, Contents& contentsOne, Contents& contentsTwo,
                      bool baseChanged = true)
    {
        name_ = QStringLiteral("P");
        QVERIFY(CreateProjectThroughMenu(name_));
        folder_ = QFileInfo(OpenProject().FileName).absolutePath();
        markEveryFile(QStringLiteral("one"));
        QVERIFY(Form1->SaveProject());
        one = filesOnDisk();
        contentsOne = contents();
        markEveryFile(QStringLiteral("two"), baseChanged);
        contentsTwo = contents();
    }

    // Opens the project file as File > Open does; the messages asked. An
    // open blocking (a FIFO read) ends the test.
    QStringList open(const QString& suffix = QStringLiteral(".kvr"))
    {
        const HangGuard guard(120);
        Dialogs::Script script;
        script.Answer(mrOk).Answer(mrOk);
        const bool opened = Form1->LoadProject(file(suffix));
        if (!opened)
            return script.Messages() << QStringLiteral("<not opened>");
        return script.Messages();
    }

    // Every file of the project on disk carries the same save stamp.
    void verifyOneStamp() const
    {
        const auto stamp = ProjectFile::FileSaveStamp(file(".kvr"), true);
        QVERIFY(stamp && !stamp->isEmpty());
        for (int i = 1; i < kSetSuffixes.size(); ++i)
            QCOMPARE(TClientDataSet::PacketSaveStamp(file(kSetSuffixes[i]), true), stamp);
    }

    // The number of counted calls a whole save makes (every link refused
    // with linkError, where not 0).
    int callsOfOneSave(const QMap<QString, QByteArray>& one, int linkError = 0)
    {
        SafeFile::SetFaultPlan({0, 0, 0, linkError});
        const bool saved = Form1->SaveProject();
        const int calls = SafeFile::CallCount();
        putBack(one);
        return saved ? calls : -1;
    }


    // Every entry of the project's folder but the base (its staged and kept
    // files included: a save leaves them as it leaves the packets').
    QFileInfoList folderEntries() const
    {
        QFileInfoList entries =
            QDir(folder_).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        entries.removeIf([this](const QFileInfo& info) { return info.fileName() == name_ + ".mdb"; });
        return entries;
    }

    // The folder's entries (folderEntries) with what each holds, by name.
    QMap<QString, QByteArray> folderState() const
    {
        QMap<QString, QByteArray> state;
        for (const QFileInfo& info : folderEntries())
            state[info.fileName()] = info.isDir() && !info.isSymLink() ? QByteArray("<folder>") : readAll(info.filePath());
        return state;
    }

    // What stands in the folder now is removed by name, unread: a recovery
    // loop puts the folder back before every call of every recovery.
    void restoreFolder(const QMap<QString, QByteArray>& state) const
    {
        for (const QFileInfo& info : folderEntries()) {
            if (info.isDir() && !info.isSymLink())
                QDir(info.filePath()).removeRecursively();
            else
                QFile::remove(info.filePath());
        }
        for (auto it = state.cbegin(); it != state.cend(); ++it) {
            const QString path = folder_ + '/' + it.key();
            if (it.value() == "<folder>")
                QVERIFY(QDir(folder_).mkdir(it.key()));
            else if (it.value() == "<fifo>")
                QVERIFY(makeSpecial(path, QStringLiteral("fifo")));
            else if (it.value() == "<socket>")
                QVERIFY(makeSpecial(path, QStringLiteral("socket")));
            else if (it.value() == "<device>")
                QVERIFY(makeSpecial(path, QStringLiteral("device")));
            else if (it.value().startsWith("<link "))
                QVERIFY(QFile::link(QFile::decodeName(it.value().mid(6).chopped(1)), path));
            else
                writeAll(path, it.value());
        }
    }

    // The files of a clean save of what the datasets hold; the disk is then
    // put back to `before`.
    QMap<QString, QByteArray> bytesOfSave(const QMap<QString, QByteArray>& before)
    {
        SafeFile::SetFaultPlan({});
        [&] { QVERIFY(Form1->SaveProject()); }();
        const QMap<QString, QByteArray> saved = filesOnDisk();
        putBack(before);
        return saved;
    }

    // Which whole save the five files are, stamps aside, with one stamp
    // among them: "one", "two", or "<mix>".
    QString wholeSaveOnDisk(const QMap<QString, QByteArray>& one, const QMap<QString, QByteArray>& two) const
    {
        const QMap<QString, QByteArray> now = filesOnDisk();
        if (now == one)
            return QStringLiteral("one");
        const auto stamp = ProjectFile::FileSaveStamp(file(".kvr"), true);
        for (int i = 1; i < kSetSuffixes.size(); ++i)
            if (!stamp || TClientDataSet::PacketSaveStamp(file(kSetSuffixes[i]), true) != stamp)
                return QStringLiteral("<mix>");
        for (const QString& suffix : kSetSuffixes)
            if (unstamped(now[suffix]) != unstamped(two[suffix]))
                return QStringLiteral("<mix>");
        return QStringLiteral("two");
    }

    // A save of "two" in a child process, ended right after its n-th
    // file-system call; `before` runs first in the child (an earlier failed
    // save), and the child ends with status 2 when it fails.
    static pid_t saveCutShortAfter(int n, int linkError, const std::function<bool()>& before = {})
    {
        const pid_t child = ::fork();
        if (child == 0) {
            if (before && !before())
                ::_exit(2);
            SafeFile::SetFaultPlan({0, 0, n, linkError});
            Form1->SaveProject();
            ::_exit(1);
        }
        return child;
    }

    // A save of "two" made to fail from call `from` on (a disk that stopped
    // answering): false when it did not fail so.
    bool failSaveFrom(int from, int linkError)
    {
        Dialogs::Script script;
        script.Answer(mrOk);
        SafeFile::SetFaultPlan({from, EIO, 0, linkError, true});
        const bool saved = Form1->SaveProject();
        SafeFile::SetFaultPlan({});
        return !saved && script.Messages().size() == 1;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
        inMemory_ = std::make_unique<TempFolderInMemory>();
    }

    void cleanupTestCase() { inMemory_.reset(); }

    void init() { objects_ = std::make_unique<MainWindowFixture>(); }

    void cleanup()
    {
        SafeFile::SetFaultPlan({});
        objects_.reset();
    }

    // The open after a save (failed late, or cut short) told at most one
    // thing, opened, and left the expected save with nothing staged or kept.
    void verifyOpenedWhole(const QString& at, const QStringList& told, const Contents& expected)
    {
        QVERIFY2(told.size() <= 1 && !told.join(';').contains(QStringLiteral("<not opened>")),
                 qPrintable(at + ": " + told.join(';')));
        QVERIFY2(contents() == expected, qPrintable(at));
        QVERIFY2(leftovers(folder_).isEmpty(), qPrintable(at + ": " + leftovers(folder_).join(',')));
    }

    // The open after a save (failed, or cut short) found the markers of one
    // save in every file, told at most that, truly, and left nothing staged
    // or kept; counted as the previous or the next save. False on a failure.
    bool openedOneWholeSave(const QString& at, const Contents& contentsOne, const Contents& contentsTwo,
                            int& previous, int& next, bool baseChanged = true)
    {
        const QStringList told = open();
        QStringList found = markers();
        if (!baseChanged)
            found.removeLast();  // the base's, "one" in both saves
        if (found.count(found.first()) != found.size()) {
            QTest::qFail(qPrintable(at + ": a mix " + found.join(',')), __FILE__, __LINE__);
            return false;
        }
        const bool keptPrevious = found.first() == QLatin1String("one");
        (keptPrevious ? previous : next)++;
        verifyOpenedWhole(at, told, keptPrevious ? contentsOne : contentsTwo);
        const QString truly = keptPrevious ? QStringLiteral("предыдущее сохранение")
                                           : QStringLiteral("успело записать все файлы");
        if (!told.isEmpty() && !told[0].contains(truly))
            QTest::qFail(qPrintable(at + ": " + told[0]), __FILE__, __LINE__);
        return !QTest::currentTestFailed();
    }

    // Guards the hand choice of a line's cable across files: the element
    // packet keeps the flag through a save and an open, and a packet written
    // before the flag existed opens as before, with the flag empty and
    // writable (the automatic choice then treats its cables as its own);
    // so does one written before each phase's reactive load (empty: a
    // line's loss then takes its cos on every phase).
    void theHandChoiceFlagGoesThroughTheFile()
    {
        name_ = QStringLiteral("P");
        QVERIFY(CreateProjectThroughMenu(name_));
        folder_ = QFileInfo(OpenProject().FileName).absolutePath();
        const int line = BdeClientRows::Append({{"Type", 2}, {"TypeFider", 2}, {"CableByHand", true}});
        QVERIFY(Form1->SaveProject());
        QVERIFY(!open().join(';').contains(QStringLiteral("<not opened>")));
        QCOMPARE(BdeClientRows::Get(line, "CableByHand").toBool(), true);

        // The same packet as the program wrote it before the flag.
        QString packet = QString::fromLatin1(readAll(file(QStringLiteral(".xml"))));
        const QString field = QStringLiteral("<FIELD attrname=\"CableByHand\" fieldtype=\"boolean\"/>");
        QVERIFY(packet.contains(field));
        packet.remove(field);
        packet.remove(QRegularExpression(QStringLiteral(" CableByHand=\"[^\"]*\"")));
        // ... and before each phase's reactive load: declared too, empty.
        for (const QString& name : {QStringLiteral("ReactiveA"), QStringLiteral("ReactiveB"),
                                    QStringLiteral("ReactiveC")}) {
            const QString definition = QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"r8\"/>").arg(name);
            QVERIFY(packet.contains(definition));
            packet.remove(definition);
            packet.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(name)));
        }
        writeAll(file(QStringLiteral(".xml")), packet.toLatin1());
        QVERIFY(!open().join(';').contains(QStringLiteral("<not opened>")));
        QVERIFY(FormBase->BDEClient->FindField(QStringLiteral("CableByHand")) != nullptr);
        for (const char* name : {"ReactiveA", "ReactiveB", "ReactiveC"}) {
            QVERIFY2(FormBase->BDEClient->FindField(QLatin1String(name)) != nullptr, name);
            QVERIFY(BdeClientRows::Get(line, name).isNull());
        }
        QCOMPARE(BdeClientRows::Get(line, "CableByHand").toBool(), false);
        TClientDataSet* rows = FormBase->BDEClient;
        rows->SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(rows->FindKey({line}));
        rows->Edit();
        rows->FieldByName(QStringLiteral("CableByHand"))->SetAsBoolean(true);
        rows->Post();
        QVERIFY(Form1->SaveProject());
        QVERIFY(!open().join(';').contains(QStringLiteral("<not opened>")));
        QCOMPARE(BdeClientRows::Get(line, "CableByHand").toBool(), true);
    }

    // Guards: a failing write, sync, link, rename or unlink anywhere in a
    // save must not empty or mix the project, nor go unnoticed; on a file
    // system without hard links too (the old files kept as copies).
    void everyFailingCallLeavesOneWholeSave_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("linkError");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
        const int parts = 2;
        const QString full = QStringLiteral("нет места на диске"), io = QStringLiteral("ошибка ввода-вывода");
        addParts("disk full", parts, [&](QTestData& row) -> QTestData& { return row << ENOSPC << full << 0; });
        addParts("input-output error", parts, [&](QTestData& row) -> QTestData& { return row << EIO << io << 0; });
        addParts("disk full, no hard links", parts,
                 [&](QTestData& row) -> QTestData& { return row << ENOSPC << full << EPERM; });
        addParts("input-output error, no hard links", parts,
                 [&](QTestData& row) -> QTestData& { return row << EIO << io << EPERM; });
    }

    void everyFailingCallLeavesOneWholeSave()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QFETCH(int, linkError);
        QFETCH(int, part);
        QFETCH(int, parts);
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        const int calls = callsOfOneSave(one, linkError);
        QVERIFY(calls > 10);

        int failed = 0, committed = 0;
        for (int n = 1 + part; n <= calls; n += parts) {
            const QString at = QStringLiteral("call %1 of %2").arg(n).arg(calls);
            bool saved = false;
            QStringList messages;
            {
                Dialogs::Script script;
                script.Answer(mrOk);
                SafeFile::SetFaultPlan({n, error, 0, linkError});
                saved = Form1->SaveProject();
                SafeFile::SetFaultPlan({});
                messages = script.Messages();
            }
            if (!saved) {
                ++failed;
                // Before the commit point: one message, the previous save
                // byte for byte, nothing staged or kept left.
                QVERIFY2(messages.size() == 1, qPrintable(at));
                QVERIFY2(messages[0].startsWith(QStringLiteral("|Невозможно сохранить проект. ")), qPrintable(at));
                QVERIFY2(messages[0].contains(reason), qPrintable(at + ": " + messages[0]));
                QVERIFY2(filesOnDisk() == one, qPrintable(at));
                QVERIFY2(leftovers(folder_).isEmpty(), qPrintable(at + ": " + leftovers(folder_).join(',')));
                QCOMPARE(open(), QStringList());
                QVERIFY2(contents() == contentsOne, qPrintable(at));
            } else {
                ++committed;
                // After it: the save stands; the next open removes what is left.
                QVERIFY2(messages.isEmpty(), qPrintable(at + ": " + messages.join(';')));
                verifyOpenedWhole(at, open(), contentsTwo);
                if (QTest::currentTestFailed())
                    return;
                verifyOneStamp();
            }
            putBack(one);
            markEveryFile(QStringLiteral("two"));
        }
        QVERIFY(failed > 0);
        QVERIFY(committed > 0);
    }

    // Guards: a save cut short at any instant opening as files of two saves,
    // on a file system with hard links or without, and told untruly: a save
    // that left the base unchanged, cut short as it removed its kept files,
    // opened as itself but said that it had not been kept.
    void crashAtEveryCallOpensOneWholeSave_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::addColumn<bool>("baseChanged");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
        // A child process a call: a row of half the calls took 7 s on a
        // loaded machine, 26 s under the sanitizers.
        const int parts = 4;
        addParts("hard links", parts, [](QTestData& row) -> QTestData& { return row << 0 << true; });
        addParts("no hard links", parts, [](QTestData& row) -> QTestData& { return row << EPERM << true; });
        addParts("hard links, base unchanged", parts, [](QTestData& row) -> QTestData& { return row << 0 << false; });
        addParts("no hard links, base unchanged", parts,
                 [](QTestData& row) -> QTestData& { return row << EPERM << false; });
    }

    void crashAtEveryCallOpensOneWholeSave()
    {
        QFETCH(int, linkError);
        QFETCH(bool, baseChanged);
        QFETCH(int, part);
        QFETCH(int, parts);
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo, baseChanged);
        const int calls = callsOfOneSave(one, linkError);
        QVERIFY(calls > 10);

        int previous = 0, next = 0;
        for (int n = 1 + part; n <= calls; n += parts) {
            const QString at = QStringLiteral("crash after call %1 of %2").arg(n).arg(calls);
            const pid_t child = saveCutShortAfter(n, linkError);
            QVERIFY(child > 0);
            QVERIFY2(waitFor(child) == 0, qPrintable(at));
            if (!openedOneWholeSave(at, contentsOne, contentsTwo, previous, next, baseChanged))
                return;
            putBack(one);
            markEveryFile(QStringLiteral("two"), baseChanged);
        }
        QVERIFY(previous > 0);
        QVERIFY(next > 0);
    }

    // Guards: a folder holding files of two saves (left by faults, or a
    // file copied back by hand) opening as a mix, a file cut short counted
    // as whole, and a refused open changing the disk. Each layout names
    // what stands in the folder: a file of save one or two, cut short
    // ("cut", its stamp kept), a folder, or a FIFO, a socket, a device, a
    // link to /dev/zero (see makeSpecial). The project file opened is
    // <name>.kvr unless a layout's first item is "open=<suffix>".
    void folderStatesOpenWholeOrAreRefusedUntouched_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QString>("opens");  // "one", "two" or "refused"
        QTest::addColumn<QString>("told");   // in the first message; empty: none
        QTest::addColumn<QString>("why");    // a refusal's first line
        const QString previous = QStringLiteral("предыдущее сохранение");
        const QString interrupted = QStringLiteral("успело записать все файлы");
        const QString kOtherSave = QStringLiteral("Невозможно открыть файл. Файлы проекта записаны разными сохранениями.");
        const QString kDamaged = QStringLiteral("Невозможно открыть файл. Файлы проекта повреждены.");
        // Names the file at which it stands (the name `told` begins with).
        const QString kNotAFile = QStringLiteral("Невозможно открыть файл. На месте файла \"<file>\" стоит не обычный файл.");
        const QString kBaseNotAttached = QStringLiteral("Невозможно открыть файл. Базу проекта не удалось подключить.");
        const QString kMissing = QStringLiteral("Невозможно открыть файл. Файл перемещен или удален.");
        const QString kNotAProject = QStringLiteral("Невозможно открыть файл. Файл не является файлом проекта.");
        const QStringList saveTwo{".kvr=2", ".xml=2", "Cable.xml=2", "Specification.xml=2", "Techno.xml=2"};
        // Save two with one name holding something else.
        const auto twoWith = [&saveTwo](const QString& name, const QString& what) {
            QStringList layout;
            for (const QString& item : saveTwo)
                layout << (item.section('=', 0, 0) == name ? name + '=' + what : item);
            return layout;
        };
        // Guards: an open blocking for ever on a FIFO at a project's name,
        // or reading /dev/zero until memory ran out.
        QTest::newRow("a FIFO at a packet's name") << twoWith("Cable.xml", "fifo")
                                                   << "refused" << QStringLiteral("Cable.xml\" стоит именованный канал")
                                                   << kNotAFile;
        QTest::newRow("a FIFO at the project file's name") << twoWith(".kvr", "fifo")
                                                           << "refused" << QStringLiteral(".kvr\" стоит именованный канал")
                                                           << kNotAFile;
        QTest::newRow("a FIFO at a staged packet's name") << (QStringList(saveTwo) << "Techno.xml.saving=fifo")
                                                          << "refused"
                                                          << QStringLiteral("Techno.xml.saving\" стоит именованный канал")
                                                          << kNotAFile;
        QTest::newRow("a FIFO at the staged project file's name") << (QStringList(saveTwo) << ".kvr.saving=fifo")
                                                                  << "refused"
                                                                  << QStringLiteral(".kvr.saving\" стоит именованный канал")
                                                                  << kNotAFile;
        QTest::newRow("a FIFO at the base's name") << (QStringList(saveTwo) << ".mdb=fifo") << "refused"
                                                   << QStringLiteral(".mdb\" стоит именованный канал") << kNotAFile;
        QTest::newRow("a link to /dev/zero at a packet's name")
            << twoWith("Specification.xml", "zero") << "refused"
            << QStringLiteral("Specification.xml\" стоит устройство") << kNotAFile;
        QTest::newRow("a device at a packet's name") << twoWith(".xml", "device")
                                                     << "refused" << QStringLiteral(".xml\" стоит устройство") << kNotAFile;
        QTest::newRow("a socket at a packet's name") << twoWith("Techno.xml", "socket")
                                                     << "refused" << QStringLiteral("Techno.xml\" стоит сокет") << kNotAFile;
        // Guards: the stamps compared for the names the project file's own
        // name gives, while the open read the packets its header names.
        QTest::newRow("a project file copied under another name beside another save's packets")
            << (QStringList{"open=Old.kvr"} << saveTwo << "Old.kvr=1@.kvr" << "Old.mdb=base") << "refused"
            << QStringLiteral("записан другим сохранением") << kOtherSave;
        QTest::newRow("a header naming another save's packet")
            << (twoWith(".kvr", "2naming Other.xml") << "Other.xml=1@Cable.xml")
            << "refused" << QStringLiteral("Other.xml\" записан другим сохранением") << kOtherSave;
        // Fault: a file that is no project at all was told as moved or deleted.
        QTest::newRow("not a project file") << twoWith(".kvr", "text") << "refused"
                                            << QStringLiteral("не является файлом проекта") << kNotAProject;
        QTest::newRow("no project file") << QStringList(saveTwo).filter("xml") << "refused"
                                         << QStringLiteral(".kvr\" не найден") << kMissing;
        QTest::newRow("one save") << QStringList{".kvr=2", ".xml=2", "Cable.xml=2", "Specification.xml=2",
                                                 "Techno.xml=2"}
                                  << "two" << QString() << QString();
        QTest::newRow("a packet of another save, nothing left") << QStringList{".kvr=2", ".xml=2", "Cable.xml=1",
                                                                               "Specification.xml=2", "Techno.xml=2"}
                                                                << "refused" << QStringLiteral("Cable.xml") << kOtherSave;
        // A save stamps every file: an unstamped packet beside stamped
        // files (a backup from before stamps copied back) is another save's.
        QTest::newRow("an unstamped packet beside stamped files")
            << QStringList{".kvr=2", ".xml=2", "Cable.xml=2nostamp", "Specification.xml=2", "Techno.xml=2"}
            << "refused" << QStringLiteral("Cable.xml") << kOtherSave;
        QTest::newRow("cut-short staged packet beside the previous save")
            << QStringList{".kvr=1", ".xml=1", "Cable.xml=1", "Specification.xml=1", "Techno.xml=1",
                           ".kvr.saving=2", ".xml.saving=2", "Cable.xml.saving=2cut", "Specification.xml.saving=2",
                           "Techno.xml.saving=2"}
            << "one" << previous << QString();
        QTest::newRow("cut-short staged packet the only whole set would need")
            << QStringList{".kvr=1", "Cable.xml=1", "Specification.xml=1", "Techno.xml=1", ".kvr.saving=2",
                           ".xml.saving=2", "Cable.xml.saving=2cut", "Specification.xml.saving=2", "Techno.xml.saving=2"}
            << "refused" << QStringLiteral("было прервано") << kDamaged;
        QTest::newRow("cut-short kept packet, the new save whole")
            << QStringList{".kvr=1", ".xml=2", "Cable.xml=1", "Specification.xml=1", "Techno.xml=1",
                           ".xml.previous=1cut", "Cable.xml.previous=1", "Specification.xml.previous=1",
                           "Techno.xml.previous=1", ".kvr.saving=2", "Cable.xml.saving=2", "Specification.xml.saving=2",
                           "Techno.xml.saving=2"}
            << "two" << interrupted << QString();
        QTest::newRow("cut-short kept packet, nothing else")
            << QStringList{".kvr=1", ".xml=2", "Cable.xml=1", "Specification.xml=1", "Techno.xml=1",
                           ".xml.previous=1cut"}
            << "refused" << QStringLiteral(".xml") << kDamaged;
        QTest::newRow("cut-short packet, its kept copy whole")
            << QStringList{".kvr=1", ".xml=1", "Cable.xml=1cut", "Specification.xml=1", "Techno.xml=1",
                           "Cable.xml.previous=1", ".kvr.saving=2"}
            << "one" << previous << QString();
        QTest::newRow("a folder at a packet's name") << QStringList{".kvr=2", ".xml=2", "Cable.xml=dir",
                                                                    "Specification.xml=2", "Techno.xml=2"}
                                                     << "refused" << QStringLiteral("Cable.xml") << kNotAFile;
        // The previous save is whole from a kept packet, but the project
        // cannot open for its base: the kept packet is not put back.
        QTest::newRow("a whole set to put back, the base damaged")
            << QStringList{".kvr=1", ".xml=2", "Cable.xml=1", "Specification.xml=1", "Techno.xml=1",
                           ".xml.previous=1", ".kvr.saving=2", ".mdb=junk"}
            << "refused" << QStringLiteral(".mdb") << kBaseNotAttached;
        // Guards: the base's staged and kept names judged otherwise than
        // the packets': a FIFO, a device or a folder there removed (or
        // failing every later save) with words of a save that never was, a
        // link out of the folder read as the previous save's base and put
        // in its place. "outside" is a link to a base outside the folder.
        QTest::newRow("a FIFO at the base's kept name")
            << (QStringList(saveTwo) << ".mdb.previous=fifo") << "refused"
            << QStringLiteral(".mdb.previous\" стоит именованный канал") << kNotAFile;
        QTest::newRow("a device at the base's staged name")
            << (QStringList(saveTwo) << ".mdb.saving=device") << "refused"
            << QStringLiteral(".mdb.saving\" стоит устройство") << kNotAFile;
        QTest::newRow("a folder at the base's kept name")
            << (QStringList(saveTwo) << ".mdb.previous=dir") << "refused"
            << QStringLiteral(".mdb.previous\" стоит папка") << kNotAFile;
        QTest::newRow("a link out of the folder at the base's kept name, nothing else left")
            << (QStringList(saveTwo) << ".mdb=2@.mdb" << ".mdb.previous=outside") << "two" << QString() << QString();
        QTest::newRow("a link out of the folder at the base's staged name, nothing else left")
            << (QStringList(saveTwo) << ".mdb=2@.mdb" << ".mdb.saving=outside") << "two" << QString() << QString();
        QTest::newRow("a link out of the folder at the kept base a recovery would put back")
            << QStringList{".kvr=1", ".xml=2", "Cable.xml=1", "Specification.xml=1", "Techno.xml=1",
                           ".xml.previous=1", ".kvr.saving=2", ".mdb=2@.mdb", ".mdb.previous=outside"}
            << "refused" << QStringLiteral(".mdb.previous\" стоит ссылка") << kNotAFile;
        // The set would put two kept packets back, the one at the folder's
        // name after the other.
        QTest::newRow("a folder at a packet's name, its kept copy there")
            << QStringList{".kvr=1", ".xml=dir", "Cable.xml=2", "Specification.xml=1", "Techno.xml=1",
                           ".xml.previous=1", "Cable.xml.previous=1", ".kvr.saving=2"}
            << "refused" << QStringLiteral(".xml") << kNotAFile;
    }

    void folderStatesOpenWholeOrAreRefusedUntouched()
    {
        QFETCH(QStringList, layout);
        QFETCH(QString, opens);
        QFETCH(QString, told);
        QFETCH(QString, why);
        why.replace(QStringLiteral("<file>"), name_ + told.section('"', 0, 0));
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        const QMap<QString, QByteArray> two = bytesOfSave(one);
        QMap<QString, QByteArray> state;
        QString opened = QStringLiteral(".kvr");
        const QByteArray base = readAll(file(".mdb"));
        QTemporaryDir outside;
        const QString outsideBase = outside.filePath(QStringLiteral("elsewhere.mdb"));
        writeAll(outsideBase, two[".mdb"]);
        for (const QString& item : layout) {
            const QString name = item.section('=', 0, 0);
            const QString what = item.section('=', 1);
            if (name == QLatin1String("open")) {
                opened = what;
                continue;
            }
            if (what == QLatin1String("outside")) {
                state[name_ + name] = "<link " + QFile::encodeName(outsideBase) + '>';
                continue;
            }
            if (what == QLatin1String("junk") || what == QLatin1String("text")) {
                state[name_ + name] = what == QLatin1String("text") ? QByteArray("Not a project, a note.\n")
                                                                    : QByteArray(4096, 'x');
                continue;
            }
            if (what == QLatin1String("base")) {
                state[name_ + name] = base;
                continue;
            }
            if (QStringList{"fifo", "socket", "device", "zero"}.contains(what)) {
                QVERIFY(QFile::remove(file(name)) || !QFileInfo::exists(file(name)));
                if (!makeSpecial(file(name), what))
                    QSKIP(qPrintable(QStringLiteral("a %1 cannot be made here").arg(what)));
                state[name_ + name] = specialAt(file(name));
                QVERIFY(QFile::remove(file(name)));
                continue;
            }
            if (what.contains('@')) {
                state[name_ + name] = (what.startsWith('1') ? one : two)[what.section('@', 1)];
                continue;
            }
            if (what.startsWith(QLatin1String("2naming "))) {
                // Save two's project file naming another cable journal.
                QByteArray bytes = two[".kvr"];
                bytes.replace(ProjectFile::RecordSize, ProjectFile::RecordSize,
                              ProjectFile::EncodeRecord(name_ + what.section(' ', 1)));
                state[name_ + name] = bytes;
                continue;
            }
            const QString suffix = name.section(".saving", 0, 0).section(".previous", 0, 0);
            QByteArray bytes = what == "dir" ? QByteArray("<folder>") : (what.startsWith('1') ? one : two)[suffix];
            if (what.endsWith("nostamp")) {
                const qsizetype at = bytes.indexOf(" SAVESTAMP=\"");
                QVERIFY(at > 0);
                bytes.remove(at, bytes.indexOf('"', at + 12) + 1 - at);
                QVERIFY(!bytes.contains("SAVESTAMP"));
            }
            if (what.endsWith("cut")) {
                // Cut short after its stamp, which stands in its first bytes.
                bytes.chop(bytes.size() / 3);
                QVERIFY(bytes.contains("SAVESTAMP"));
            }
            state[name_ + name] = bytes;
        }
        // The project base is written with the packets: it is the one of
        // the save the folder opens as, unless the layout puts its own.
        if (layout.filter(QRegularExpression(QStringLiteral("^\\.mdb"))).isEmpty())
            writeAll(file(".mdb"), (opens == QLatin1String("two") ? two : one)[".mdb"]);
        restoreFolder(state);
        const QMap<QString, QByteArray> before = folderState();

        const QStringList messages = open(opened);
        QCOMPARE(readAll(outsideBase), two[".mdb"]);
        if (opens == QLatin1String("refused")) {
            QVERIFY2(messages.size() == 2 && messages.last() == QLatin1String("<not opened>"),
                     qPrintable(messages.join(';')));
            QVERIFY2(messages[0].contains(told), qPrintable(messages[0]));
            QVERIFY2(messages[0].startsWith('|' + why + '\n'), qPrintable(messages[0]));
            QCOMPARE(folderState(), before);
            return;
        }
        verifyOpenedWhole(opens, messages, opens == QLatin1String("one") ? contentsOne : contentsTwo);
        QCOMPARE(wholeSaveOnDisk(one, two), opens);
        if (told.isEmpty())
            QCOMPARE(messages, QStringList());
        else
            QVERIFY2(messages.size() == 1 && messages[0].contains(told), qPrintable(messages.join(';')));
    }

    // Guards: a second Save deleting the kept copies a failed one left (the
    // only copies of the previous save), so that its own failure or a crash
    // loses the project. The first save fails from a call on, after it had
    // replaced a file; the second fails, or is cut short, at each call.
    void secondSaveAfterAFailedOneKeepsAWholeSave_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::addColumn<bool>("crash");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
        // Fault: one row ran 275 s under the sanitizers on a loaded machine.
        // A save cut short is a child process a call: those rows take more
        // parts (a quarter of the calls took 7 s on a loaded machine, 28 s
        // under the sanitizers).
        const int parts = 4, childParts = 8;
        addParts("fails, hard links", parts, [](QTestData& row) -> QTestData& { return row << 0 << false; });
        addParts("fails, no hard links", parts, [](QTestData& row) -> QTestData& { return row << EPERM << false; });
        addParts("cut short, hard links", childParts, [](QTestData& row) -> QTestData& { return row << 0 << true; });
        addParts("cut short, no hard links", childParts,
                 [](QTestData& row) -> QTestData& { return row << EPERM << true; });
    }

    void secondSaveAfterAFailedOneKeepsAWholeSave()
    {
        QFETCH(int, linkError);
        QFETCH(bool, crash);
        QFETCH(int, part);
        QFETCH(int, parts);
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        const int calls = callsOfOneSave(one, linkError);

        // The first call from which a failing save leaves a file replaced
        // and the old one only as its kept copy; the same for every part of
        // a row, so looked for once.
        static QMap<int, int> fromOf;
        int from = fromOf.value(linkError);
        for (int n = 1; n <= calls && from == 0; ++n) {
            const bool failed = failSaveFrom(n, linkError);
            if (failed && filesOnDisk() != one && leftovers(folder_).filter(".previous").size() > 0)
                from = n;
            putBack(one);
        }
        fromOf[linkError] = from;
        QVERIFY(from > 0);
        QVERIFY(failSaveFrom(from, linkError));
        const int secondCalls = callsOfOneSave(one, linkError);
        QVERIFY(secondCalls > calls);  // the earlier save's files put back first

        int previous = 0, next = 0;
        for (int n = 1 + part; n <= secondCalls; n += parts) {
            const QString at = QStringLiteral("second save, call %1 of %2").arg(n).arg(secondCalls);
            if (crash) {
                const pid_t child =
                    saveCutShortAfter(n, linkError, [this, from, linkError] { return failSaveFrom(from, linkError); });
                QVERIFY2(waitFor(child) == 0, qPrintable(at));
            } else {
                QVERIFY(failSaveFrom(from, linkError));
                Dialogs::Script script;
                script.Answer(mrOk);
                SafeFile::SetFaultPlan({n, ENOSPC, 0, linkError});
                Form1->SaveProject();
                SafeFile::SetFaultPlan({});
            }
            if (!openedOneWholeSave(at, contentsOne, contentsTwo, previous, next))
                return;
            putBack(one);
            markEveryFile(QStringLiteral("two"));
        }
        LoopOutcomes& loop = outcomesOfLoop(linkError, crash);
        ++loop.Rows;
        loop.Previous += previous;
        loop.Next += next;
        if (loop.Rows == parts) {
            QVERIFY(loop.Previous > 0);
            QVERIFY(loop.Next > 0);
        }
    }

    // Guards: the open telling that the interrupted save was kept when it
    // put the previous one in place, after a crash of a save and then of
    // the recovery itself (or a failure of one of its steps), at every call
    // of each, on a file system with hard links or without (where a save
    // cut short may leave an empty kept copy); and the recovery's message
    // lost when it was cut short after its last leftover went. The calls of
    // the save are split among the rows (every `parts`-th from `part`).
    void recoveryCutShortOrFailedIsToldTruly_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::addColumn<bool>("fails");  // the recovery's step fails, rather than the process ending after it
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
        // A recovery cut short is a child process for every call of it after
        // every call of the save: a third of the save's calls took 22 s on a
        // loaded machine, 97 s under the sanitizers.
        for (const auto& [tag, linkError] : {std::pair{"hard links", 0}, std::pair{"no hard links", EPERM}})
            for (const bool fails : {false, true})
                for (int part = 0, parts = fails ? 3 : 12; part < parts; ++part)
                    QTest::newRow(qPrintable(QStringLiteral("%1, recovery %2, part %3 of %4")
                                                 .arg(QLatin1String(tag), fails ? "failing" : "cut short")
                                                 .arg(part + 1)
                                                 .arg(parts)))
                        << linkError << fails << part << parts;
    }

    void recoveryCutShortOrFailedIsToldTruly()
    {
        QFETCH(int, linkError);
        QFETCH(bool, fails);
        QFETCH(int, part);
        QFETCH(int, parts);
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        const QMap<QString, QByteArray> two = bytesOfSave(one);
        const int calls = callsOfOneSave(one, linkError);
        QTemporaryDir outside;
        const QString toldFile = outside.filePath(QStringLiteral("told"));
        // What a recovery tells, kept outside the project's folder as it is
        // told (a child process ends right after).
        const TForm1::TTell tell = [&toldFile](const QString& told) {
            QFile file(toldFile);
            if (file.open(QIODevice::Append))
                file.write(told.toUtf8() + '\n');
        };
        auto toldTruly = [](const QString& told, const QString& kept) {
            return told.contains(kept == QLatin1String("one") ? QStringLiteral("предыдущее сохранение")
                                                              : QStringLiteral("успело записать все файлы"));
        };

        int previous = 0, next = 0, interrupted = 0;
        for (int n = 1 + part; n <= calls; n += parts) {
            putBack(one);
            const pid_t save = saveCutShortAfter(n, linkError);
            QCOMPARE(waitFor(save), 0);
            const QMap<QString, QByteArray> crashed = folderState();
            const bool toTell = !leftovers(folder_).isEmpty();
            for (int m = 1;; ++m) {
                const QString at = QStringLiteral("save cut after call %1, recovery %2 at call %3")
                                       .arg(n)
                                       .arg(fails ? "failing" : "cut")
                                       .arg(m);
                restoreFolder(crashed);
                QFile::remove(toldFile);
                bool ranToItsEnd = false;
                if (fails) {
                    SafeFile::SetFaultPlan({m, EIO});
                    try {
                        RecoverInterruptedSave(file(".kvr"), tell);
                    } catch (const EFileError&) {
                    }
                    ranToItsEnd = SafeFile::CallCount() < m;
                    SafeFile::SetFaultPlan({});
                } else {
                    const pid_t recovery = ::fork();
                    if (recovery == 0) {
                        SafeFile::SetFaultPlan({0, 0, m});
                        try {
                            RecoverInterruptedSave(file(".kvr"), tell);
                        } catch (...) {
                            ::_exit(2);
                        }
                        ::_exit(1);
                    }
                    const int status = waitFor(recovery);
                    QVERIFY2(status == 0 || status == 1, qPrintable(at));
                    ranToItsEnd = status == 1;
                }
                QFile toldBefore(toldFile);
                const QString first = toldBefore.open(QIODevice::ReadOnly) ? QString::fromUtf8(toldBefore.readAll()) : QString();
                QString second;
                try {
                    second = RecoverInterruptedSave(file(".kvr"));
                } catch (const std::exception& e) {
                    QFAIL(qPrintable(at + ": " + QString::fromUtf8(e.what())));
                }
                const QString kept = wholeSaveOnDisk(one, two);
                QVERIFY2(kept == QLatin1String("one") || kept == QLatin1String("two"), qPrintable(at));
                QVERIFY2(leftovers(folder_).isEmpty(), qPrintable(at + ": " + leftovers(folder_).join(',')));
                // Told, truly, by the recovery cut short or by the next.
                if (toTell)
                    QVERIFY2(!first.isEmpty() || !second.isEmpty(), qPrintable(at + ": the message was lost"));
                for (const QString& told : {first, second})
                    if (!told.isEmpty())
                        QVERIFY2(toldTruly(told, kept), qPrintable(at + " (" + kept + "): " + told));
                (kept == QLatin1String("one") ? previous : next)++;
                if (ranToItsEnd)
                    break;
                ++interrupted;
            }
        }
        qInfo("%d recoveries, %d of them cut short or failed: %d kept the previous save, %d the interrupted one",
              previous + next, interrupted, previous, next);
        LoopOutcomes& loop = outcomesOfLoop(linkError, fails);
        ++loop.Rows;
        loop.Previous += previous;
        loop.Next += next;
        loop.Interrupted += interrupted;
        if (loop.Rows == parts) {
            QVERIFY(loop.Previous > 0);
            QVERIFY(loop.Next > 0);
            QVERIFY(loop.Interrupted > calls);
        }
    }

    // Guards: a save whose base could not be renamed (an I/O error), and
    // whose putting back could not remove the base's kept file either,
    // making the next open say the save had written every file while it
    // opened the previous save. The packets were put back: the next open
    // gives the previous save, and says so if it says anything.
    void failedBaseRenameWithAFailedPutBackIsToldTruly_data()
    {
        QTest::addColumn<int>("linkError");
        QTest::newRow("hard links") << 0;
        QTest::newRow("no hard links") << EPERM;
    }

    void failedBaseRenameWithAFailedPutBackIsToldTruly()
    {
        QFETCH(int, linkError);
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        // The base's rename: the last call made while its staged file
        // stands; then each removal of its kept file that putting back
        // makes: the last call made while it stands, failed in turn.
        const QString kept = SafeFile::KeptName(file(".mdb"));
        auto lastCallWhileStanding = [this, linkError](const QString& name, const std::vector<int>& failing) {
            int last = 0;
            SafeFile::TFaultPlan watch{failing.empty() ? 0 : failing.front(), EIO, 0, linkError};
            watch.AlsoFailCalls = failing;
            watch.BeforeCall = [&name, &last](int call) {
                if (QFileInfo::exists(name))
                    last = call;
            };
            Dialogs::Script script;
            script.Answer(mrOk);
            SafeFile::SetFaultPlan(watch);
            Form1->SaveProject();
            SafeFile::SetFaultPlan({});
            return last;
        };
        std::vector<int> failing{lastCallWhileStanding(SafeFile::StagedName(file(".mdb")), {})};
        putBack(one);
        for (int removal = 0; removal < 2; ++removal) {
            failing.push_back(lastCallWhileStanding(kept, failing));
            putBack(one);
        }
        QVERIFY(failing[0] > 0 && failing[1] > failing[0] && failing[2] > failing[1]);
        {
            SafeFile::TFaultPlan plan{failing[0], EIO, 0, linkError};
            plan.AlsoFailCalls = failing;
            SafeFile::SetFaultPlan(plan);
            Dialogs::Script script;
            script.Answer(mrOk);
            QVERIFY(!Form1->SaveProject());
            SafeFile::SetFaultPlan({});
            QVERIFY2(IsSaveRefused(script.Messages()), qPrintable(script.Messages().join(';')));
        }
        QCOMPARE(leftovers(folder_), QStringList{name_ + ".mdb.previous"});
        const QStringList told = open();
        QVERIFY2(told.size() <= 1 && told.join(';').count(QStringLiteral("предыдущее сохранение")) == told.size(),
                 qPrintable(told.join(';')));
        QVERIFY(contents() == contentsOne);
        QVERIFY(leftovers(folder_).isEmpty());
        QCOMPARE(filesOnDisk(), one);
    }

    // Guards: a project that can be completed neither way being opened, or
    // changed by the attempt.
    void setThatCannotBeCompletedIsRefusedUntouched()
    {
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        const QByteArray cableOfOne = one["Cable.xml"];
        QVERIFY(Form1->SaveProject());
        // The cable journal of the first save, and a staged project file
        // of a third save whose packets never came.
        writeAll(file("Cable.xml"), cableOfOne);
        QByteArray staged = readAll(file(".kvr"));
        staged.replace(ProjectFile::SaveStampOf(staged), SafeFile::NewSaveStamp());
        writeAll(SafeFile::StagedName(file(".kvr")), staged);
        const QMap<QString, QByteArray> before = filesOnDisk();

        const QStringList told = open();
        QCOMPARE(told.size(), 2);
        QVERIFY2(told[0].contains(QStringLiteral("было прервано")) && told[0].contains(file("Cable.xml")),
                 qPrintable(told[0]));
        QCOMPARE(filesOnDisk(), before);
        QCOMPARE(readAll(SafeFile::StagedName(file(".kvr"))), staged);
    }

    // Guards: a save following a link out of the project's folder.
    void linksInTheFolderAreNeverWrittenThrough_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("at the staged name") << QStringLiteral("Cable.xml.saving");
        QTest::newRow("at the kept name") << QStringLiteral("Specification.xml.previous");
        QTest::newRow("standing as a packet") << QStringLiteral("Techno.xml");
        QTest::newRow("standing as the project file") << QStringLiteral(".kvr");
    }

    void linksInTheFolderAreNeverWrittenThrough()
    {
        QFETCH(QString, link);
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        QTemporaryDir outside;
        const QString victim = outside.filePath(QStringLiteral("victim"));
        writeAll(victim, readAll(file(link.endsWith(QLatin1String(".kvr")) ? ".kvr" : "Techno.xml")));
        const QByteArray victimBytes = readAll(victim);
        QFile::remove(file(link));
        QVERIFY(QFile::link(victim, file(link)));

        {
            Dialogs::Script script;
            QVERIFY(Form1->SaveProject());
            QCOMPARE(script.Messages(), QStringList());
        }
        QCOMPARE(readAll(victim), victimBytes);
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{"victim"});
        for (const QString& suffix : kSetSuffixes)
            QVERIFY2(!QFileInfo(file(suffix)).isSymLink(), qPrintable(suffix));
        QCOMPARE(leftovers(folder_), QStringList());
        QCOMPARE(open(), QStringList());
        QVERIFY(contents() == contentsTwo);
    }

    // Guards: the project base, written as edits happen, being a link that
    // has the project write outside its folder.
    void baseLinkedOutsideTheFolderIsRefused()
    {
        name_ = QStringLiteral("B");
        QVERIFY(CreateProjectThroughMenu(name_));
        folder_ = QFileInfo(OpenProject().FileName).absolutePath();
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Other")));
        QTemporaryDir outside;
        const QString base = outside.filePath(QStringLiteral("B.mdb"));
        QVERIFY(QFile::copy(file(".mdb"), base));
        const QByteArray baseBytes = readAll(base);
        QVERIFY(QFile::remove(file(".mdb")));
        QVERIFY(QFile::link(base, file(".mdb")));

        const QStringList told = open();
        QCOMPARE(told.size(), 2);
        QVERIFY2(told[0].contains(file(".mdb")) && told[0].contains(QStringLiteral("вне папки проекта")),
                 qPrintable(told[0]));
        QCOMPARE(OpenProject().Name, QStringLiteral("Other"));
        QCOMPARE(readAll(base), baseBytes);
    }

    // Guards: a save on a full disk emptying the packets and reporting
    // success (a real file system, where the machine lets one be mounted).
    void fullDiskLeavesThePreviousSave()
    {
        QTemporaryDir mountPoint;
        const QByteArray point = QFile::encodeName(mountPoint.path());
        if (::geteuid() != 0 || ::mount("tmpfs", point.constData(), "tmpfs", 0, "size=2m") != 0)
            QSKIP("a small file system cannot be mounted here (needs root and mount rights); the fault seam "
                  "covers a full disk");
        struct Unmount {
            QByteArray point;
            ~Unmount() { ::umount2(point.constData(), MNT_DETACH); }
        } unmount{point};

        // The project moved onto the small file system and opened there.
        QMap<QString, QByteArray> one;
        Contents contentsOne, contentsTwo;
        makeTwoSaves(one, contentsOne, contentsTwo);
        const QString from = folder_;
        folder_ = mountPoint.filePath(name_);
        QVERIFY(QDir().mkpath(folder_));
        const QStringList projectFiles = QStringList(kSetSuffixes) << QStringLiteral(".mdb");
        for (const QString& suffix : projectFiles)
            QVERIFY(QFile::copy(from + '/' + name_ + suffix, file(suffix)));
        QCOMPARE(open(), QStringList());
        markEveryFile(QStringLiteral("two"));

        // Filled to the last block, then a save: refused, nothing changed.
        const QMap<QString, QByteArray> before = filesOnDisk();
        {
            QFile filler(mountPoint.filePath(QStringLiteral("filler")));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            QVERIFY(!Form1->SaveProject());
            QCOMPARE(script.Messages().size(), 1);
            QVERIFY2(script.Messages()[0].contains(QStringLiteral("нет места на диске")),
                     qPrintable(script.Messages()[0]));
        }
        QCOMPARE(filesOnDisk(), before);
        QCOMPARE(leftovers(folder_), QStringList());

        // Room again: the save goes through and opens whole.
        QVERIFY(QFile::remove(mountPoint.filePath(QStringLiteral("filler"))));
        QVERIFY(Form1->SaveProject());
        QCOMPARE(open(), QStringList());
        QVERIFY(contents() == contentsTwo);
        verifyOneStamp();
        // The project base stays on the mount while the project is open.
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Away")));
    }
};

QTEST_MAIN(TestSaveCommit)
#include "tst_SaveCommit.moc"
