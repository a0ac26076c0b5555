// What a set-up wizard page reads right after an edit is what a run of the
// same rows reads: the example projects opened by File > Open, the wizard
// shown by its command, a route typed into the page's row and ended with
// Return, then every row of the page against the page after the wizard's
// run (tests/support/PageAgainstRun.h). The cases are the ones users met:
// a device check left at its «Да» after a longer route, a riser's least
// current shown from the last run, and a line the run refused whose checks
// still answered. The currents are the run's (its formulas are worked by
// hand in tests/calc); what is tested here is that the page shows them,
// and the checks that follow from them, at once.
#include "ExampleSteps.h"

#include "calc/EquipmentElectrics.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "equipment/Wire.h"
#include "model/NetworkModel.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/MainForm.h"
#include "support/ExamplePages.h"
#include "support/GlobalObjectsFixture.h"
#include "support/PageAgainstRun.h"
#include "support/TypedCombo.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

namespace {

namespace Caption = AdjustmentCaption;

using namespace ExamplePages;

// The outgoing feeder a consumer group of that scheme name hangs on.
int lineOfGroup(const QString& name)
{
    TClientDataSet* d = FormBase->BDEClient;
    d->SetIndexFieldNames(QStringLiteral("id"));
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName(QStringLiteral("Alias"))->AsString() == name
            && ElementType::IsConsumerGroup(d->FieldByName(QStringLiteral("Type"))->AsInteger()))
            return d->FieldByName(QStringLiteral("idConnectionToFider"))->AsInteger();
    return 0;
}

// The page's rows that differ from the page after a run, for the message.
QString againstRun()
{
    return PageAgainstRun::Differences(PageAgainstRun::Shown(), PageAgainstRun::AfterRun()).join('\n');
}

// A statement on the project base file of a copy, as another program
// editing the base would leave it.
bool execOnBase(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open(QFile::encodeName(file).constData(), &db) == SQLITE_OK
                && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK && sqlite3_changes(db) > 0;
    sqlite3_close(db);
    return done;
}

}  // namespace

class TestPageAfterEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<Dialogs::Script> script_;

    // A copy of the example opened by File > Open (the base statement run
    // on the copy first), the wizard shown; every message answered OK.
    void open(const QString& example, const char* baseStatement = nullptr)
    {
        const QString folder = work_->filePath(example);
        QVERIFY(copyFolder(objects_->Runtime.Path(QStringLiteral("Projects/") + example), folder));
        if (baseStatement != nullptr)
            QVERIFY(execOnBase(folder + '/' + example + QStringLiteral(".mdb"), baseStatement));
        const QString file = folder + '/' + example + QStringLiteral(".kvr");
        Form1->OpenProjectBy([file] { return file; });
        QCOMPARE(OpenProject().FileName, file);
        Form1->N10Click();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init()
    {
        objects_ = std::make_unique<MainWindowFixture>();
        work_ = std::make_unique<QTemporaryDir>();
        script_ = std::make_unique<Dialogs::Script>();
        script_->AnswerOtherMessages([](const Dialogs::Request&) { return int(mrOk); });
    }
    void cleanup()
    {
        AdjustmentParameter->close();
        objects_.reset();
        script_.reset();
        work_.reset();
    }

    // Faults guarded: the refresh after a typed route worked out the loss
    // and the short-circuit rows but never judged the device checks again,
    // and showed a riser feed's least current before it recalculated the
    // riser's boards. Each row: the page before the route is typed and
    // after it; the page after it reads as after a run, row for row.
    // Exemple3's «Линия 12» (ШР-2, ВА 3P D50, release 1 000 A), 20 → 150 m:
    // 0,28131 kA at the line's end is below 1 000 A. The feed КРУ → ШР-1
    // (ВА 3P 100А; release 1 000 A; ШР-1's input a knife switch, so its bus
    // is in the zone), 30 → 94 m: 0,99733 kA at ШР-1's bus. Exemple1's feed
    // ВРУ → ЩЭ-1 of the riser to ЩЭ-8, 50 → 80 m: the least current moves to
    // the riser's far end, 0,93384 kA at ЩЭ-8.
    void aTypedRouteShowsWhatARunShows_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("feeder");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QString& current = Caption::ShortCircuit1;
        const QString& check = Caption::CheckAutomatShortCircuit;
        QTest::newRow("Линия 12, 20 → 150 m")
            << "Exemple3" << "ШР-2" << 3 << "150"
            << QStringList{Caption::LengthRoute + " = 20", current + " = 1,23", check + " = Да"}
            << QStringList{Caption::LengthRoute + " = 150", current + " = 0,28", check + " = Нет"};
        QTest::newRow("КРУ → ШР-1, 30 → 94 m")
            << "Exemple3" << "КРУ" << 0 << "94"
            << QStringList{Caption::LengthRoute + " = 30", current + " = 1,91", check + " = Да"}
            << QStringList{Caption::LengthRoute + " = 94", current + " = 1", check + " = Нет"};
        QTest::newRow("ВРУ → ЩЭ-1, 50 → 80 m")
            << "Exemple1" << "ВРУ" << 1 << "80"
            << QStringList{Caption::LengthRoute + " = 50", current + " = 1,19", Caption::ShortCircuit1Board + " = Щит ЩЭ-8",
                           check + " = Да"}
            << QStringList{Caption::LengthRoute + " = 80", current + " = 0,93", Caption::ShortCircuit1Board + " = Щит ЩЭ-8",
                           check + " = Нет"};
    }
    void aTypedRouteShowsWhatARunShows()
    {
        QFETCH(QString, example);
        QFETCH(QString, board);
        QFETCH(int, feeder);
        QFETCH(QString, length);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        open(example);
        QVERIFY(selectFeeder(board, feeder));
        const auto read = [](const QStringList& expected) {
            QStringList out;
            for (const QString& e : expected)
                out << e.section(QStringLiteral(" = "), 0, 0) + QStringLiteral(" = ") + valueOf(e.section(QStringLiteral(" = "), 0, 0));
            return out;
        };
        qInfo("before:\n%s", qPrintable(PageAgainstRun::Shown().join('\n')));
        QCOMPARE(read(before), before);
        typeInto(Caption::LengthRoute, length);
        qInfo("after:\n%s", qPrintable(PageAgainstRun::Shown().join('\n')));
        QCOMPARE(read(after), after);
        const QString differ = againstRun();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Fault guarded: «Фаза» of «Кв. 1»'s line was a drop-down that took a
    // pick (B shown), stored nothing, and showed A again after a run or
    // another page. It shows the phase the line stands on and takes no
    // choice (a feeder's phase is its structure's): no list opens, keys
    // change nothing, and after «ОК» (a run) and another page it reads the
    // same.
    void phaseOfALineIsShownNotPicked()
    {
        open(QStringLiteral("Exemple1"));
        const int line = lineOfGroup(QStringLiteral("Кв. 1"));
        QVERIFY(selectObject(FindFiderInModel(line)));
        TcxEditorRow* phase = rowOf(Caption::Phase);
        QVERIFY(phase != nullptr);
        const QString stored = phase->Value();
        QVERIFY(!stored.isEmpty());
        QVERIFY(phase->EditProperties()->ReadOnly);
        QVERIFY(phase->EditProperties()->Kind != TcxEditorKind::Combo);
        grid()->setFocus();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ValueRect(phase).center());
        QVERIFY(!grid()->ListOpen());
        grid()->SetFocusedRow(phase);
        if (grid()->ShowEdit()) {
            auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
            QVERIFY(editor != nullptr);
            QTest::keyClicks(editor, stored == QStringLiteral("B") ? QStringLiteral("C") : QStringLiteral("B"));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QApplication::processEvents();
        QCOMPARE(valueOf(Caption::Phase), stored);
        QTest::mouseClick(AdjustmentParameter->Button1, Qt::LeftButton);
        Form1->N10Click();
        QVERIFY(selectTarget(QStringLiteral("ВРУ")));
        QVERIFY(selectObject(FindFiderInModel(line)));
        QCOMPARE(valueOf(Caption::Phase), stored);
    }

    // Every kind of edit the wizard's pages take, typed or picked through
    // the real grid: right after it the page reads row for row as after a
    // run of the same rows (the figures and checks the edit moved, and
    // those it did not). An item is picked by its place in the row's list.
    void everyEditKindShowsWhatARunShows_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("item");
        QTest::newRow("cable count") << "Exemple3" << "ШР-2:out3" << Caption::CableCount << "2" << -1;
        QTest::newRow("planned loss") << "Exemple3" << "ШР-2:out3" << Caption::PlannedLoss << "3" << -1;
        QTest::newRow("reliability factor") << "Exemple3" << "ШР-2:out3" << Caption::AutomatK << "2" << -1;
        QTest::newRow("mechanism torque") << "Exemple3" << "ШР-2:out3" << Caption::KEngineMechanism << "2" << -1;
        QTest::newRow("route of an input") << "Exemple3" << "ШР-1:in0" << Caption::LengthRoute << "60" << -1;
        QTest::newRow("route on a board's page") << "Exemple3" << "ШР-1" << Caption::LengthRoute << "60" << -1;
        QTest::newRow("network power max") << "Exemple3" << "КРУ:in0" << Caption::SkzMax << "100" << -1;
        QTest::newRow("network power min") << "Exemple3" << "КРУ:in0" << Caption::SkzMin << "50" << -1;
        QTest::newRow("earthing") << "Exemple3" << "ШР-2:out3" << Caption::SystemEarth << "" << 1;
        QTest::newRow("setting current") << "Exemple3" << "ШР-2:out3" << Caption::AutomatSetting << "" << 0;
        QTest::newRow("self-start off") << "Exemple3" << "ШР-2:out3" << Caption::SelfStart << "" << 0;
        QTest::newRow("count of a riser's feed") << "Exemple1" << "ВРУ:out1" << Caption::CableCount << "2" << -1;
    }
    void everyEditKindShowsWhatARunShows()
    {
        QFETCH(QString, example);
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(int, item);
        open(example);
        QVERIFY(selectTarget(page));
        const QStringList before = PageAgainstRun::Shown();
        if (item < 0) {
            typeInto(caption, typed);
        } else {
            TcxEditorRow* row = rowOf(caption);
            QVERIFY2(row != nullptr, qPrintable(caption));
            TypedCombo::Choose(grid(), row, item);
        }
        QVERIFY2(PageAgainstRun::Shown() != before, "the edit changed nothing on the page");
        const QString differ = againstRun();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Fault guarded: the conductor chooser lays the line as one cable, and
    // wrote that count (the line's rows, a riser's boards and runs) after
    // the wizard had worked out and shown the page. A riser head's input
    // typed to two cables, then given a busbar: the page kept the currents
    // and the loss of two parallel lines (Iкз.max 4,24 kA for the run's
    // 3,89; loss 0,22 % for 0,29 %). Right after the choice the page reads
    // row for row as after a run, and the line holds one cable.
    void aChosenConductorAfterACountShowsWhatARunShows_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("conductor");
        QTest::newRow("busbar for a riser head of two cables") << "Exemple1" << "ЩЭ-1:in0" << "Шина медная 80x6";
        QTest::newRow("cable for a riser's feed of two cables") << "Exemple1" << "ВРУ:out1" << "ВВГнг 5x35";
    }
    void aChosenConductorAfterACountShowsWhatARunShows()
    {
        QFETCH(QString, example);
        QFETCH(QString, page);
        QFETCH(QString, conductor);
        open(example);
        QVERIFY(selectTarget(page));
        typeInto(Caption::CableCount, QStringLiteral("2"));
        QCOMPARE(valueOf(Caption::CableCount), QStringLiteral("2"));
        QVERIFY2(chooseConductor(*script_, conductor), qPrintable(conductor));
        QVERIFY(AdjustmentParameter->isVisible());
        QCOMPARE(valueOf(Caption::CableCount), QStringLiteral("1"));
        const QString differ = againstRun();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Fault guarded: with the D50's contact reactance emptied in the
    // project base, the run refuses «Линия 12» and leaves its results null;
    // its page showed no loss and «—» for the loss check, but still judged
    // the release against a current never calculated («Нет»), the direct
    // start («Нет») and the self-start («Да») of a line without a current,
    // and worked out a disposable loss (2,84) the row does not hold. After
    // the run, and again after a route typed on the refused line (the
    // refresh's own calculation refuses it too), each of them reads «—» or
    // nothing, as the page after a run does.
    void aRefusedLineJudgesNothingItRestsOn()
    {
        open(QStringLiteral("Exemple3"),
             "UPDATE ElAutomat SET InductiveResistance = NULL WHERE Name = 'ВА 3P D50'");
        AdjustmentParameter->Button1Click();
        Form1->N10Click();
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 3));
        const QStringList refused{
            Caption::TotalLoss + " = <empty>",         Caption::DisposableLoss + " = <empty>",
            Caption::ShortCircuit1 + " = <empty>",     Caption::CheckLoss + " = —",
            Caption::CheckAutomatShortCircuit + " = —", Caption::CheckDirectStart + " = —",
            Caption::CheckSelfStart + " = —"};
        const auto read = [&refused] {
            QStringList out;
            for (const QString& e : refused)
                out << e.section(QStringLiteral(" = "), 0, 0) + QStringLiteral(" = ") + valueOf(e.section(QStringLiteral(" = "), 0, 0));
            return out;
        };
        qInfo("refused, after the run:\n%s", qPrintable(PageAgainstRun::Shown().join('\n')));
        QCOMPARE(read(), refused);
        QString differ = againstRun();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        typeInto(Caption::LengthRoute, QStringLiteral("25"));
        QCOMPARE(read(), refused);
        differ = againstRun();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
        // The checks that rest on what was calculated still answer.
        QCOMPARE(valueOf(Caption::CheckAutomatNominal), Caption::Yes);
    }
};

QTEST_MAIN(TestPageAfterEdits)
#include "tst_PageAfterEdits.moc"
