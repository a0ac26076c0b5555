#include "platform/HugePageHeap.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kProbe = "--probe";

bool systemOffersHugePages()
{
    QFile mode(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!mode.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = mode.readAll();
    return text.contains("[always]") || text.contains("[madvise]");
}

// The probe: starts as the program does and says what it was started with.
int probe(char** argv)
{
    std::fprintf(stderr, "start\n");  // once for each start of the program
    std::fflush(stderr);
    HugePageHeap::StartWithHugePages(argv);
    std::printf("asked=%d tunables=%s args=", int(HugePageHeap::Asked()), std::getenv("GLIBC_TUNABLES"));
    for (char** a = argv + 1; *a != nullptr; ++a)
        std::printf("%s|", *a);
    std::printf("\n");
    return 0;
}

}  // namespace

class TestHugePageHeap : public QObject {
    Q_OBJECT

private slots:
    // The start again must keep the arguments and any settings the user gave
    // the C library, and must happen once, not in a loop.
    void startsAgainOnceWithTheSettingAdded_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("starts");
        QTest::addRow("no settings") << QString() << "glibc.malloc.hugetlb=1" << 2;
        QTest::addRow("the user's settings kept")
            << "glibc.malloc.check=0" << "glibc.malloc.check=0:glibc.malloc.hugetlb=1" << 2;
        QTest::addRow("already asked: no second start") << "glibc.malloc.hugetlb=1" << "glibc.malloc.hugetlb=1" << 1;
    }

    void startsAgainOnceWithTheSettingAdded()
    {
        if (!HugePageHeap::MallocTakesSetting())
            QSKIP("the sanitizer's allocator takes no malloc settings, so the program does not start again");
        if (!systemOffersHugePages())
            QSKIP("this system offers no transparent huge pages");
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QFETCH(int, starts);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GLIBC_TUNABLES"));
        if (!given.isEmpty())
            env.insert(QStringLiteral("GLIBC_TUNABLES"), given);
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kProbe), QStringLiteral("a b"), QStringLiteral("Щит.kvr")});
        QVERIFY(child.waitForFinished(-1));
        QCOMPARE(child.exitCode(), 0);
        const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
        QCOMPARE(out, QStringLiteral("asked=1 tunables=%1 args=--probe|a b|Щит.kvr|").arg(expected));
        QCOMPARE(int(child.readAllStandardError().count("start\n")), starts);
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kProbe) == 0)
        return probe(argv);
    QCoreApplication app(argc, argv);
    TestHugePageHeap test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_HugePageHeap.moc"
