// The "Отчет" buttons of the cable journal and bill of materials windows:
// the calls the library gets, the saved document, and the messages when the
// library or the folder fails.
#include "normbase/dbBase.h"
#include "data/OpenProject.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportSpecificationForm.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "reports/ReportLibrary.h"
#include "shell/AdjustmentProject.h"
#include "shell/NewProject.h"
#include "shell/RasSxema12.h"
#include "support/DocxReader.h"
#include "support/GlobalObjectsFixture.h"

#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

TClientDataSet* journal() { return FormBase->CableJournalClient; }
TClientDataSet* bomRows() { return FormBase->SpecificationClient; }

// Each value is the id and the field's place counted from 1: id 2 gives "2-1" for MarkingCable and
// "2-9" for LayLength. A cell in the report thus tells which row and which column it came from.
void addJournalRow(int id)
{
    // The order is that of the report's columns 1 to 9; the expected cells rely on it.
    static const char* const fields[] = {"MarkingCable", "Begin", "End", "Mark", "CountAndSectionVoltage",
                                         "Length", "LayMarka", "LayCountAndSectionVoltage", "LayLength"};
    journal()->Append();
    journal()->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
    for (int f = 0; f < 9; ++f)
        journal()->FieldByName(QString::fromLatin1(fields[f]))->SetAsString(QStringLiteral("%1-%2").arg(id).arg(f + 1));
    journal()->Post();
}

// The type decides the group in the document, the description fills column 2. The text fields hold
// the id and the field's name, such as "2.Name", and the count is ten times the id, so id 2 shows
// 20.
void addBomRow(int id, int type, const QString& description)
{
    static const char* const fields[] = {"Name", "Code", "Manufacture", "MeasurementUnit", "Mass", "Note"};
    bomRows()->Append();
    bomRows()->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
    bomRows()->FieldByName(QStringLiteral("Type"))->SetAsInteger(type);
    bomRows()->FieldByName(QStringLiteral("SpecDescription"))->SetAsString(description);
    for (const char* f : fields)
        bomRows()->FieldByName(QString::fromLatin1(f))->SetAsString(QStringLiteral("%1.%2").arg(id).arg(f));
    bomRows()->FieldByName(QStringLiteral("Count"))->SetAsInteger(10 * id);
    bomRows()->Post();
}

// The pattern is anchored at the start and ends with the bracket, so "_Report" does not pick up
// "_AReport(" calls. The matches keep the order in which the calls were logged.
QStringList callsOf(const char* procedure)
{
    return ReportLibrary::Instance().CallLog.filter(
        QRegularExpression(QStringLiteral("^%1\\(").arg(QLatin1String(procedure))));
}

}  // namespace

// Each test fills the client data sets, queues the answers to the dialogs in a Dialogs::Script and
// clicks the form's "Отчет" button. It then looks at three traces: the calls in ReportLibrary's
// CallLog, the dialogs the script recorded, and the file read back with DocxReader. The fixture is
// built anew around every test, but the ReportLibrary instance is shared by them, so its log is
// cleared before each test and the library unloaded after it.
class TestReportExports : public QObject {
    Q_OBJECT

    std::unique_ptr<GlobalObjectsFixture> objects_;
    // Set by init() and without a slash at its end; the tests add "/" and the file name
    // themselves.
    QString projectFolder_;

private slots:
    void init()
    {
        objects_ = std::make_unique<GlobalObjectsFixture>();
        Form2->show();  // a project is open
        projectFolder_ = objects_->Runtime.Path(QStringLiteral("Projects/Подстанция"));
        QDir().mkpath(projectFolder_);
        OpenProject().FileName = projectFolder_ + QStringLiteral("/Подстанция.kvr");
        OpenProject().Settings.IndicationDoc = QStringLiteral("ЭМ-01");
        OpenProject().Settings.HasDev = QStringLiteral("Иванов");
        OpenProject().Settings.HasCheck = QStringLiteral("Петров");
        // Left empty on purpose: journalOfThreeRows expects an entry for it all the same, so the
        // name after it keeps its row.
        OpenProject().Settings.HasConfirm = QString();
        OpenProject().Settings.Comtrol = QStringLiteral("Кузнецов");
        // Cleared as the last step, so that the first logged call is the first one made by the
        // export; the tests read it with first().
        ReportLibrary::Instance().CallLog.clear();
    }

    void cleanup()
    {
        objects_.reset();
        // The instance outlives the fixture. A library kept loaded from one test could hide that
        // the next one has removed or emptied the file.
        ReportLibrary::Instance().Unload();
    }

    void journalOfThreeRows()
    {
        // click() does nothing on a disabled button, so a disabled one is reported here and not as
        // an empty log further on.
        QVERIFY(ReportJournalForm->BitBtn1->isEnabled());
        // Entered out of order, so that the rows of the document show the sorting by id: 2, 5, 7.
        for (int id : {7, 2, 5})
            addJournalRow(id);
        const QString path = projectFolder_ + QStringLiteral("/Журнал.docx");
        Dialogs::Script script;
        script.AnswerPath(path);
        ReportJournalForm->BitBtn1->click();

        // One row more than the three data rows is announced.
        QCOMPARE(ReportLibrary::Instance().CallLog.first(), QStringLiteral("_CreateJournal(1, 4)"));
        const QStringList cells = callsOf("_Report");
        QCOMPARE(cells.size(), 27);
        // Rows 5 to 7 in id order, columns 1 to 9.
        QVERIFY(cells[0].endsWith(QStringLiteral(", \"2-1\", 5, 1)")));
        QVERIFY(cells[26].endsWith(QStringLiteral(", \"7-9\", 7, 9)")));
        QCOMPARE(callsOf("_AddHeaders").size(), 1);
        QVERIFY(callsOf("_Footers").first().endsWith(QStringLiteral(", \"ЭМ-01\", 1)")));
        const QStringList entries = callsOf("_AReport");
        QCOMPARE(entries.size(), 4);
        QVERIFY(entries[0].endsWith(QStringLiteral(", \"Иванов\", 2, 2)")));
        // The empty name is still written, in row 4, and the fourth entry stays in row 5.
        QVERIFY(entries[2].endsWith(QStringLiteral(", \"\", 4, 2)")));
        QVERIFY(entries[3].endsWith(QStringLiteral(", \"Кузнецов\", 5, 2)")));
        // Saved before the document is released, then handed to the desktop.
        const QStringList& log = ReportLibrary::Instance().CallLog;
        // The order matters: _VisibleWord releases the handle, and a save after it would find no
        // document.
        QVERIFY(log[log.size() - 2].startsWith(QStringLiteral("_SaveDocument(")));
        QVERIFY(log.last().startsWith(QStringLiteral("_VisibleWord(")));
        // Only the path was given an answer; the opening of the document is recorded as a second
        // request. No error message came between them.
        QCOMPARE(script.Asked().size(), 2);
        QCOMPARE(script.Asked()[0].kind, Dialogs::Kind::SaveFile);
        QCOMPARE(script.Asked()[0].initial, projectFolder_ + QStringLiteral("/Кабельный журнал.docx"));
        QCOMPARE(script.Asked()[1].kind, Dialogs::Kind::OpenDocument);
        QCOMPARE(script.Asked()[1].text, path);

        const DocxDocument d = DocxDocument::Read(path);
        QVERIFY(d.ok);
        QCOMPARE(d.tables[0].text(5, 1), QStringLiteral("2-1"));
        QCOMPARE(d.tables[0].text(6, 4), QStringLiteral("5-4"));
        QCOMPARE(d.tables[0].text(7, 9), QStringLiteral("7-9"));
        QCOMPARE(d.tables[1].text(1, 5), QStringLiteral("ЭМ-01"));
    }

    // Fault guarded: the window listed the sockets and the document left
    // them out; the document holds every row the window shows.
    void billOfMaterialsWithTransformersSocketsAndCables()
    {
        // Types 6, 3 and 7 are mixed so that neither the order of entry nor that of the type
        // numbers matches the document, where the groups follow as 3, 7, 6. Inside a group the
        // rows go by id: 2 before 5, 1 before 4.
        addBomRow(1, 6, QStringLiteral("Кабель"));
        addBomRow(2, 3, QStringLiteral("Трансформатор"));
        addBomRow(3, 7, QStringLiteral("Розетка"));
        // An item described like a group title stays an item.
        addBomRow(4, 6, QStringLiteral("Трансформаторы"));
        addBomRow(5, 3, QStringLiteral("Трансформатор 2"));
        const QString path = projectFolder_ + QStringLiteral("/Спецификация.docx");
        Dialogs::Script script;
        script.AnswerPath(path);
        ReportSpecificationForm->BitBtn1->click();

        // 3 titles and 5 rows of 8: 43 items, 43 / 9 + 1 = 5 rows, plus 3 groups.
        QCOMPARE(ReportLibrary::Instance().CallLog.first(), QStringLiteral("_CreateJournal(4, 8)"));
        QCOMPARE(callsOf("_Report").size(), 43);
        QVERIFY(callsOf("_Footers").first().endsWith(QStringLiteral(", 4)")));
        const DocxDocument d = DocxDocument::Read(path);
        QVERIFY(d.ok);
        const DocxTable& t = d.tables[0];
        QCOMPARE(t.text(2, 1), QStringLiteral("Трансформаторы"));
        // Guards a group title crammed into «Позиция»: each is a row of one cell across.
        for (int title : {2, 5, 7}) {
            QCOMPARE(t.rows[title - 1].cells.size(), 1);
            QCOMPARE(t.rows[title - 1].cells[0].span, 9);
        }
        // Only title rows are merged; an item keeps its nine cells.
        QCOMPARE(t.rows[2].cells.size(), 9);
        QCOMPARE(t.text(3, 2), QStringLiteral("Трансформатор"));
        QCOMPARE(t.text(3, 3), QStringLiteral("2.Name"));
        QCOMPARE(t.text(3, 7), QStringLiteral("20"));
        QCOMPARE(t.text(3, 9), QStringLiteral("2.Note"));
        QCOMPARE(t.text(4, 2), QStringLiteral("Трансформатор 2"));
        QCOMPARE(t.text(5, 1), QStringLiteral("Розетки"));
        QCOMPARE(t.text(6, 2), QStringLiteral("Розетка"));
        QCOMPARE(t.text(6, 3), QStringLiteral("3.Name"));
        QCOMPARE(t.text(7, 1), QStringLiteral("Кабельная продукция"));
        QCOMPARE(t.text(8, 1), QString());
        QCOMPARE(t.text(8, 2), QStringLiteral("Кабель"));
        // Item 4 bears the words of a group title, yet it stands in the cable group by its type,
        // with column 1 empty and the text in column 2.
        QCOMPARE(t.text(9, 1), QString());
        QCOMPARE(t.text(9, 2), QStringLiteral("Трансформаторы"));
        QCOMPARE(t.text(9, 9), QStringLiteral("4.Note"));
    }

    void libraryThatCannotBeLoadedTellsAndMakesNoFile_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << false << QStringLiteral("» не найден");
        // The ending is the system loader's own text for a file of zero length.
        QTest::newRow("not a library") << true << QStringLiteral("libRegValue.so: file too short");
    }
    void libraryThatCannotBeLoadedTellsAndMakesNoFile()
    {
        QFETCH(bool, present);
        QFETCH(QString, reason);
        const QString library = objects_->Runtime.Path(QStringLiteral("libRegValue.so"));
        QVERIFY(QFile::remove(library));
        // Opening for writing creates the file, and leaving the block closes it with nothing in
        // it.
        if (present) {
            QFile empty(library);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        addJournalRow(1);
        Dialogs::Script script;
        script.Answer(mrOk);
        ReportJournalForm->BitBtn1->click();
        // The error is the only dialog: the library is loaded before a path is asked for, so the
        // user does not choose a name in vain.
        QCOMPARE(script.Asked().size(), 1);
        const QString message = script.Asked()[0].text;
        // Only the beginning and the end are compared, which leaves the path in the middle of the
        // message free.
        QVERIFY2(message.startsWith(QStringLiteral("Не удалось загрузить библиотеку отчетов libRegValue.so: ")),
                 qPrintable(message));
        QVERIFY2(message.endsWith(reason + QStringLiteral(". Документ не создан.")), qPrintable(message));
        QVERIFY(ReportLibrary::Instance().CallLog.isEmpty());
        QCOMPARE(QDir(projectFolder_).entryList(QDir::Files), QStringList());
    }

    void unwritableFolderTellsWhy()
    {
        addJournalRow(1);
        // A folder that cannot hold the file (a file stands in its place).
        QFile blocker(projectFolder_ + QStringLiteral("/занято"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A path below an ordinary file cannot be created whatever the user's rights, so the test
        // also holds when run as root, where a read-only folder would not stop the save.
        const QString path = blocker.fileName() + QStringLiteral("/Журнал.docx");
        Dialogs::Script script;
        // Answers are used in the order given: the path for the save dialog, then OK for the error
        // message.
        script.AnswerPath(path).Answer(mrOk);
        ReportJournalForm->BitBtn1->click();
        QCOMPARE(script.Asked().size(), 2);
        QCOMPARE(script.Asked()[1].text, QStringLiteral("Невозможно сохранить документ «%1»: папка «%2» не существует.")
                                             .arg(path, blocker.fileName()));
        // The document is released all the same, and no viewer opens.
        QVERIFY(ReportLibrary::Instance().CallLog.last().startsWith(QStringLiteral("_VisibleWord(")));
    }

    void defaultFileNameStaysInTheProjectFolder()
    {
        // Each of the four characters / : * ? becomes one underscore, so the slash cannot lead
        // into another folder.
        QCOMPARE(DocumentFileName(QStringLiteral("ЩР/1:*?")), QStringLiteral("ЩР_1___.docx"));
        // A name of dots alone would point to the parent folder, so a general name takes its
        // place.
        QCOMPARE(DocumentFileName(QStringLiteral("..")), QStringLiteral("Документ.docx"));
        QCOMPARE(DocumentFileName(QStringLiteral("Кабельный журнал")), QStringLiteral("Кабельный журнал.docx"));
        // A cancelled dialog saves nothing and releases the document.
        addJournalRow(1);
        Dialogs::Script script;
        // An empty path is how the script plays a cancelled dialog.
        script.AnswerPath(QString());
        ReportJournalForm->BitBtn1->click();
        // The save dialog is the only one: cancelling brings neither an error message nor a
        // viewer.
        QCOMPARE(script.Asked().size(), 1);
        QVERIFY(callsOf("_SaveDocument").isEmpty());
        QVERIFY(ReportLibrary::Instance().CallLog.last().startsWith(QStringLiteral("_VisibleWord(")));
    }
};

QTEST_MAIN(TestReportExports)
#include "tst_ReportExports.moc"
