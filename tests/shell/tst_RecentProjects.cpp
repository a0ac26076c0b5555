// The recent-project list of the main window: registry values of
// Software\Kelvora12\Files1, RecentProjects and the File-menu items from
// position 6 must stay equal through start-up, append and removal.
#include "platform/Registry.h"
#include "shell/MainForm.h"
#include "widgets/Dialogs.h"
#include "widgets/Forms.h"
#include "support/SmallDisk.h"
#include "support/TestRuntime.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QtTest>

#include <sys/stat.h>

#include <memory>

namespace {
// Drives the main window's recent-project list through start-up, clicks, appends, removals and a
// full disk, comparing the form's list, its menu items and the stored values after each stage.
// Each test makes a TestRuntime first, since the project paths are built from it, then writes the
// registry state and only then creates the window, which reads that state as it is built.
// verifyList is the common check. The helpers use QVERIFY and QCOMPARE, which on failure leave
// only the helper, so a test that depends on one asks currentTestFailed afterwards.
const QString kStart = QStringLiteral("Software\\StartKelvora12\\Start1");
const QString kBase = QStringLiteral("Software\\StartKelvora12\\Base1");
const QString kFiles = QStringLiteral("Software\\Kelvora12\\Files1");

// Starts the main window alone: its creation uses no other global object.
std::unique_ptr<TForm1> startMainWindow()
{
    return std::make_unique<TForm1>(nullptr);
}

// The name serves as both folder and file: "A" gives Work/A/A.kvr inside the runtime's folder.
QString projectPath(const TestRuntime& runtime, const QString& name)
{
    return runtime.Path(QStringLiteral("Work/") + name + QStringLiteral("/") + name + QStringLiteral(".kvr"));
}

void makeProjectFile(const QString& path)
{
    // Opening a file for writing does not create its folder, so the folder comes first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    file.write("project");
}

// A store as a started program leaves it, listing these projects.
void storeStartedList(const QStringList& paths)
{
    TRegistry reg;
    QVERIFY(reg.OpenKey(kStart, true));
    // A stored true means that the program has already started once; with it the window neither
    // offers the examples nor seeds the base key.
    reg.WriteBool(QStringLiteral("FirstStart"), true);
    // The same object moves on to the second key, so the numbered values below land in Files1 and
    // not in Start1.
    QVERIFY(reg.OpenKey(kFiles, true));
    for (int i = 0; i < paths.size(); ++i)
        reg.WriteString(QString::number(i), paths[i]);
}

// The registry values of Files1 in name order, "name=value".
QStringList storedList()
{
    TRegistry reg;
    // Opened without creating it. The marker keeps an absent key apart from an empty one: an empty
    // expected list matches only a key that exists and has no values.
    if (!reg.OpenKey(kFiles, false))
        return {QStringLiteral("<no key>")};
    QStringList names = reg.GetValueNames();
    // Compared as numbers, because as text "10" would come before "2".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.toInt() < b.toInt();
    });
    QStringList out;
    for (const QString& name : names)
        out << name + '=' + reg.ReadString(name);
    return out;
}

QStringList expectedStored(const QStringList& paths)
{
    QStringList out;
    for (int i = 0; i < paths.size(); ++i)
        out << QString::number(i) + '=' + paths[i];
    return out;
}

// Checks that the three copies of the list hold exactly these paths.
void verifyList(TForm1& form, const QStringList& paths)
{
    // The size goes first: a mismatch leaves the helper here, before the loop could index past the
    // end of the form's list.
    QCOMPARE(form.RecentProjects.size(), paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        // Number must follow the position, also after a removal: when entry 1 of A, B, C goes, C
        // changes from 2 to 1.
        QCOMPARE(form.RecentProjects[i].Number, i);
        QCOMPARE(form.RecentProjects[i].FileName, paths[i]);
    }
    const QList<QAction*> items = form.File1->actions();
    // This exact count also protects the fixed indexes below, and catches a stale item left behind
    // the last project.
    QCOMPARE(items.size(), TForm1::FirstRecentItem + paths.size());
    QCOMPARE(items[5]->objectName(), QStringLiteral("Exit1"));
    for (int i = 0; i < paths.size(); ++i) {
        QAction* item = items[TForm1::FirstRecentItem + i];
        QCOMPARE(item->data().toString(), paths[i]);
        // A single ampersand in an action's text marks a shortcut letter, so the menu doubles it:
        // B&C stands there as B&&C and is folded back before comparing. The item's data holds the
        // path unchanged.
        QCOMPARE(item->text().replace(QStringLiteral("&&"), QStringLiteral("&")), paths[i]);
        QVERIFY(item->isChecked());
    }
    // Compares whole lists, so a value left over after a removal fails as surely as a missing one.
    QCOMPARE(storedList(), expectedStored(paths));
}

QStringList baseKey()
{
    TRegistry reg;
    // An empty result means that the key was never made, which is how startUp recognises a start
    // that did not seed the base.
    if (!reg.OpenKey(kBase, false))
        return {};
    return {reg.ReadString(QStringLiteral("0")), reg.ReadString(QStringLiteral("1"))};
}
}  // namespace

class TestRecentProjects : public QObject {
    Q_OBJECT
private slots:
    // Start-up, table of registry states. flag: -1 no Start1 key, else the
    // stored FirstStart; files: project names, '-' marks a missing file;
    // "<examples>" stands for the three example projects.
    void startUp_data()
    {
        // Each row below must supply its values in the order of these columns, and startUp fetches
        // them by the same names.
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("filesKey");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("baseSeeded");
        // The placeholder is needed because the real paths depend on the runtime folder, which
        // startUp creates only when the row runs.
        QTest::newRow("first start offers the examples")
            << -1 << false << QStringList() << QStringList{"<examples>"} << true;
        QTest::newRow("later start with an empty list does not re-seed")
            << 1 << true << QStringList() << QStringList() << false;
        // Stored as 0=A, 1=B, 2=C with no file for B, the list must end as 0=A, 1=C.
        QTest::newRow("missing middle file is dropped and the rest renumbered")
            << 1 << true << QStringList{"A", "-B", "C"} << QStringList{"A", "C"} << false;
        QTest::newRow("flag false with a list seeds the base and keeps the list")
            << 0 << true << QStringList{"A", "B"} << QStringList{"A", "B"} << true;
        QTest::newRow("no start key with a list seeds the base and keeps the list")
            << -1 << true << QStringList{"A"} << QStringList{"A"} << true;
        QTest::newRow("every file missing")
            << 1 << true << QStringList{"-A", "-B"} << QStringList() << false;
        // Guards: a FIFO at a recent project's name holding every start
        // (opened for reading, blocking, until a writer came).
        QTest::newRow("a FIFO at a project's name is dropped without waiting")
            << 1 << true << QStringList{"A", "|B", "C"} << QStringList{"A", "C"} << false;
    }
    void startUp()
    {
        QFETCH(int, flag);
        QFETCH(bool, filesKey);
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QFETCH(bool, baseSeeded);
        TestRuntime runtime;
        {
            TRegistry reg;
            // With -1 the key is not even created, which differs from a key holding false (flag
            // 0).
            if (flag >= 0) {
                QVERIFY(reg.OpenKey(kStart, true));
                reg.WriteBool(QStringLiteral("FirstStart"), flag == 1);
            }
            if (filesKey) {
                QVERIFY(reg.OpenKey(kFiles, true));
                for (int i = 0; i < files.size(); ++i) {
                    const bool missing = files[i].startsWith('-');
                    const bool fifo = files[i].startsWith('|');
                    // Drops the one-character mark, so "-B" and "|B" both give the path of project
                    // B.
                    const QString path = projectPath(runtime, files[i].mid(missing || fifo ? 1 : 0));
                    if (fifo) {
                        // mkfifo makes no parent folders, so they must exist beforehand.
                        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
                        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                    } else if (!missing) {
                        makeProjectFile(path);
                    }
                    // Written for missing files and FIFOs too: the start has to find such an entry
                    // in order to drop it.
                    reg.WriteString(QString::number(i), path);
                }
            }
        }
        QStringList paths;
        if (expected == QStringList{"<examples>"}) {
            // Both %1 marks take the same name, giving Projects/Exemple1/Exemple1.kvr.
            for (const char* name : {"Exemple1", "Exemple2", "Exemple3"})
                paths << runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(QLatin1String(name)));
        } else {
            for (const QString& name : expected)
                paths << projectPath(runtime, name);
        }

        auto form = startMainWindow();
        verifyList(*form, paths);
        if (baseSeeded)
            QCOMPARE(baseKey(), (QStringList{runtime.Path("Base/NormaBase.mdb"), "NormaBase"}));
        else
            QCOMPARE(baseKey(), QStringList());
        TRegistry reg;
        // Whatever the row began with (no key, false or true), the flag must be true after the
        // start, so that the next one counts as a later start.
        QVERIFY(reg.OpenKey(kStart, false));
        QVERIFY(reg.ReadBool(QStringLiteral("FirstStart")));
    }

    // The examples offered at the first start that do not exist go at the
    // next start; one that exists by then stays, as value "0".
    void examplesMissingAtNextStartAreDropped()
    {
        TestRuntime runtime;
        const QString second = runtime.Path(QStringLiteral("Projects/Exemple2/Exemple2.kvr"));
        QFile::remove(runtime.Path(QStringLiteral("Projects/Exemple1/Exemple1.kvr")));
        QFile::remove(runtime.Path(QStringLiteral("Projects/Exemple3/Exemple3.kvr")));
        // The returned window is not kept, so it is destroyed at the end of this statement; only
        // its registry values reach the second start.
        startMainWindow();
        makeProjectFile(second);
        auto form = startMainWindow();
        // The second example was stored as value 1 and moves to 0 once its neighbours are dropped.
        verifyList(*form, {second});
    }

    void recentItemClickGivesItsNumber()
    {
        TestRuntime runtime;
        QStringList paths;
        for (const char* name : {"A", "B&C", "D"}) {
            paths << projectPath(runtime, QLatin1String(name));
            makeProjectFile(paths.last());
        }
        storeStartedList(paths);
        QVERIFY(!QTest::currentTestFailed());
        auto form = startMainWindow();
        verifyList(*form, paths);
        const QList<QAction*> items = form->File1->actions();
        // Item 6 is the first recent entry, so it gives index 0, and item 8 gives 2.
        items[6]->trigger();
        QCOMPARE(form->RecentIndex, 0);
        // Triggering a checkable action flips its check mark, so the window has to set it again
        // after the click.
        QVERIFY(items[6]->isChecked());
        items[8]->trigger();
        QCOMPARE(form->RecentIndex, 2);
        QCOMPARE(form->RecentProjects[form->RecentIndex].FileName, paths[2]);
        QVERIFY(items[8]->isChecked());
    }

    void appendAndDropKeepTheCopiesEqual()
    {
        TestRuntime runtime;
        const QString a = projectPath(runtime, QStringLiteral("A"));
        const QString b = projectPath(runtime, QStringLiteral("B"));
        const QString c = projectPath(runtime, QStringLiteral("C"));
        for (const QString& path : {a, b, c})
            makeProjectFile(path);
        // Only A is stored although all three files exist, so B and C can enter the list through
        // the appends alone.
        storeStartedList({a});
        QVERIFY(!QTest::currentTestFailed());
        auto form = startMainWindow();
        form->AppendRecentProject(b);
        form->AppendRecentProject(c);
        verifyList(*form, {a, b, c});

        form->DropRecentProject(1);
        verifyList(*form, {a, c});
        // A number without a registry value changes nothing.
        form->DropRecentProject(2);
        // Two entries are left, numbered 0 and 1, so 2 lies just past the end and -1 before the
        // start.
        form->DropRecentProject(-1);
        verifyList(*form, {a, c});
        form->DropRecentProject(0);
        verifyList(*form, {c});

        // Without the key neither operation does anything.
        TRegistry().DeleteKey(QStringLiteral("Software\\Kelvora12"));
        form->AppendRecentProject(a);
        form->DropRecentProject(0);
        // verifyList cannot serve here, as the stored list no longer has a key; the one entry
        // left, C, must remain in the form and in the menu.
        QCOMPARE(form->RecentProjects.size(), 1);
        QCOMPARE(form->File1->actions().size(), TForm1::FirstRecentItem + 1);
    }

    // A store on a full disk once dropped the list's changes without a word:
    // the user is told, the project list stays as stored, the run goes on.
    void aStoreThatCannotBeWrittenIsToldAndTheListStays()
    {
        TestRuntime runtime;
        SmallDisk disk(64);
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.WhyNot()));
        const QString store = disk.Path(QStringLiteral("registry.ini"));
        // Only the store moves to the small disk; the project files stay in the runtime's folder.
        // The switch must come before the list is stored.
        TRegistry::UseStoreFile(store);
        const QString a = projectPath(runtime, QStringLiteral("A"));
        const QString b = projectPath(runtime, QStringLiteral("B"));
        for (const QString& path : {a, b})
            makeProjectFile(path);
        storeStartedList({a, b});
        QVERIFY(!QTest::currentTestFailed());
        auto form = startMainWindow();
        verifyList(*form, {a, b});
        // Filled only after the window has started and its list has been checked, so the append
        // and the removal are what meet the full disk.
        disk.Fill();

        Dialogs::Script script;
        // One answer for the append and one for the removal; none pending at the end shows that
        // each answer was used by a dialog.
        script.Answer(mrOk).Answer(mrOk);
        const QString c = projectPath(runtime, QStringLiteral("C"));
        form->AppendRecentProject(c);
        verifyList(*form, {a, b});
        form->DropRecentProject(0);
        QCOMPARE(script.Pending(), 0);
        for (const QString& message : script.Messages())
            QVERIFY2(message.contains(store) && message.contains(QStringLiteral("нет места на диске")),
                     qPrintable(message));
        // The stored list is read again once there is room, to show that neither refused change
        // reached the store.
        disk.Free();
        QCOMPARE(storedList(), expectedStored({a, b}));
    }
};

QTEST_MAIN(TestRecentProjects)
#include "tst_RecentProjects.moc"
