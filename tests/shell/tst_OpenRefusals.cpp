// A project refused at its open says its real cause in its first sentence,
// and nothing in its folder changes: each fault is made here (a failing
// read, a FIFO, a folder that takes no change, a header naming a packet of
// another kind) and the folder compared afterwards.
#include "data/OpenProject.h"
#include "platform/SafeFile.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "support/FolderState.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>

#include <cerrno>
#include <memory>

#include <sys/stat.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A packet whose metadata lacks one field (as a packet edited by hand).
QByteArray withoutField(QByteArray packet, const QByteArray& name)
{
    const qsizetype at = packet.indexOf("<FIELD attrname=\"" + name + '"');
    if (at >= 0)
        packet.remove(at, packet.indexOf("/>", at) + 2 - at);
    return packet;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestOpenRefusals : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MainWindowFixture> objects_;

    QString fileOf(const QString& suffix) const { return objects_->Runtime.Path("Projects/B/B" + suffix); }
    QString folder() const { return objects_->Runtime.Path("Projects/B"); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() { objects_ = std::make_unique<MainWindowFixture>(); }

    void cleanup()
    {
        SafeFile::SetFaultPlan({});
        SafeFile::SetReadFault({});
        objects_.reset();
    }

    // Guards: «Файлы проекта повреждены» given for a file that could not be
    // read, for an I/O error during a recovery and for an interrupted save
    // in a folder that takes no change; «стоит не обычный файл» said of the
    // project file for a FIFO at a packet's or a temporary name; and the
    // specification loaded as the cable journal from a header naming it.
    void refusalNamesItsCause_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("first");  // the message's first line
        QTest::newRow("no access") << "no access" << "Невозможно открыть файл. Нет доступа к файлам проекта.";
        QTest::newRow("read error") << "read error"
                                    << "Невозможно открыть файл. Файлы проекта не удалось прочитать.";
        QTest::newRow("read error in a recovery")
            << "read error in a recovery" << "Невозможно открыть файл. Файлы проекта не удалось прочитать.";
        QTest::newRow("FIFO at a packet")
            << "FIFO at a packet" << "Невозможно открыть файл. На месте файла \"BCable.xml\" стоит не обычный файл.";
        QTest::newRow("FIFO at a temporary name")
            << "FIFO at a temporary name"
            << "Невозможно открыть файл. На месте файла \"B.kvr.saving\" стоит не обычный файл.";
        QTest::newRow("interrupted save, read-only folder")
            << "read-only folder"
            << "Невозможно открыть файл. Сохранение проекта было прервано, а папку проекта нельзя изменить, чтобы "
               "восстановить его.";
        QTest::newRow("specification named as the journal")
            << "specification as journal" << "Невозможно открыть файл. Файлы проекта повреждены.";
        QTest::newRow("techno list named as the specification")
            << "techno as specification" << "Невозможно открыть файл. Файлы проекта повреждены.";
        // Guards: a packet lacking one field of its kind's marks loading in
        // another packet's place, or as its own list and failing at its
        // first use after the open project had gone.
        QTest::newRow("specification lacking a mark, named as the journal")
            << "specification lacking Manufacture as journal" << "Невозможно открыть файл. Файлы проекта повреждены.";
        QTest::newRow("techno list lacking its IdText")
            << "techno lacking IdText" << "Невозможно открыть файл. Файлы проекта повреждены.";
    }

    void refusalNamesItsCause()
    {
        QFETCH(QString, fault);
        QFETCH(QString, first);
        // B saved once (its files stamped), then A open.
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("B")));
        OpenProject().SetModified(true);
        OpenProject().SetSaved(false);
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("A")));

        const QByteArray stamp = ProjectFile::SaveStampOf(bytesOf(fileOf(".kvr")));
        QVERIFY(!stamp.isEmpty());
        auto record = [](const QString& text) {
            QByteArray bytes = text.toLatin1();
            bytes.append(QByteArray(256 - bytes.size(), '\0'));
            return bytes;
        };
        if (fault == "no access") {
            SafeFile::SetReadFault({fileOf(".kvr"), 0, EACCES, false});
        } else if (fault == "read error") {
            SafeFile::SetReadFault({fileOf("Specification.xml"), 0, EIO, false});
        } else if (fault == "read error in a recovery") {
            writeBytes(fileOf("Cable.xml.previous"), bytesOf(fileOf("Cable.xml")));
            SafeFile::SetReadFault({fileOf("Cable.xml.previous"), 0, EIO, false});
        } else if (fault == "FIFO at a packet") {
            QVERIFY(QFile::remove(fileOf("Cable.xml")));
            QCOMPARE(::mkfifo(QFile::encodeName(fileOf("Cable.xml")).constData(), 0644), 0);
        } else if (fault == "FIFO at a temporary name") {
            QCOMPARE(::mkfifo(QFile::encodeName(fileOf(".kvr.saving")).constData(), 0644), 0);
        } else if (fault == "read-only folder") {
            // A save whose putting back failed: the journal replaced by the
            // new save's, the previous one kept beside it.
            QByteArray other = stamp;
            other.back() = other.back() == '0' ? '1' : '0';
            const QByteArray journal = bytesOf(fileOf("Cable.xml"));
            writeBytes(fileOf("Cable.xml.previous"), journal);
            writeBytes(fileOf("Cable.xml"), QByteArray(journal).replace(stamp, other));
            // Every change of the folder fails as on a read-only disk.
            SafeFile::SetFaultPlan({1, EROFS, 0, 0, true});
        } else if (fault == "specification lacking Manufacture as journal") {
            writeBytes(fileOf("Specification.xml"), withoutField(bytesOf(fileOf("Specification.xml")), "Manufacture"));
            QByteArray kvr = bytesOf(fileOf(".kvr"));
            kvr.replace(256, 256, record("BSpecification.xml"));
            writeBytes(fileOf(".kvr"), kvr);
        } else if (fault == "techno lacking IdText") {
            writeBytes(fileOf("Techno.xml"), withoutField(bytesOf(fileOf("Techno.xml")), "IdText"));
        } else if (fault == "specification as journal") {
            QByteArray kvr = bytesOf(fileOf(".kvr"));
            kvr.replace(256, 256, record("BSpecification.xml"));
            writeBytes(fileOf(".kvr"), kvr);
        } else {
            QByteArray kvr = bytesOf(fileOf(".kvr"));
            kvr.replace(2 * 256, 256, record("BTechno.xml"));
            writeBytes(fileOf(".kvr"), kvr);
        }
        const QMap<QString, QByteArray> before = FolderState(folder());

        Dialogs::Script script;
        script.AnswerPath(fileOf(".kvr"));
        script.Answer(mrOk).Answer(mrOk);
        Form1->Open1Click();
        SafeFile::SetFaultPlan({});
        SafeFile::SetReadFault({});
        // A recovery tells which save it keeps before its last step (so
        // that one cut short is told again): here that step fails.
        QCOMPARE(script.Messages().size(), fault == "read-only folder" ? 2 : 1);
        const QString told = script.Messages().constLast().mid(1);
        QCOMPARE(told.section('\n', 0, 0), first);
        QVERIFY2(!told.section('\n', 1).isEmpty(), qPrintable(told));
        if (fault.contains("lacking"))
            QVERIFY2(told.contains(QStringLiteral("нет полей такого пакета: ")), qPrintable(told));
        else if (fault.endsWith("journal") || fault.endsWith("specification"))
            QVERIFY2(told.contains(QStringLiteral("по своим полям это пакет")), qPrintable(told));
        QCOMPARE(OpenProject().Name, QStringLiteral("A"));
        QCOMPARE(FolderState(folder()), before);
    }
};

QTEST_MAIN(TestOpenRefusals)
#include "tst_OpenRefusals.moc"
