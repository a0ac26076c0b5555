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
#include "calc/SelfStart.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"
#include "loads/F_202_90.h"
#include "loads/ReportRtm.h"
#include "loads/ReportSp.h"
#include "platform/Table.h"
#include "scheme/ProjectBase.h"
#include "shell/AdjustmentProject.h"
#include "support/TreeLabelEdit.h"
#include "equipment/Transformer.h"
#include "equipment/Wire.h"
#include "model/AEquipment.h"
#include "model/ModelRows.h"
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
#include "support/ViewsAgainstRun.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QComboBox>
#include <QTableWidget>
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

// Every row's self-start mark, "id=true" or "id=false", in id order.
QStringList selfStartMarks()
{
    TClientDataSet* d = FormBase->BDEClient;
    d->SetIndexFieldNames(QStringLiteral("id"));
    QStringList marks;
    for (d->First(); !d->Eof(); d->Next())
        marks << d->FieldByName(QStringLiteral("id"))->AsString() + u'='
                     + QLatin1String(d->FieldByName(QStringLiteral("PossibilityStartItseftEngine"))->AsBoolean() ? "true" : "false");
    return marks;
}

// The page's rows that differ from the page after a run, for the message.
QString againstRun()
{
    return PageAgainstRun::Differences(PageAgainstRun::Shown(), PageAgainstRun::AfterRun()).join('\n');
}

// The same against the whole run: loads, losses, starts.
QString wholeRunDiffers()
{
    return PageAgainstRun::Differences(PageAgainstRun::Shown(), PageAgainstRun::AfterRun(true)).join('\n');
}

// The page of the board's outgoing line to a socket group.
bool selectSocketLineOf(const QString& board)
{
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Text().contains(QStringLiteral("Розет")) && n->Parent() != nullptr
            && n->Parent()->Object<TEEShield>() == FindShield(boardNamed(board))) {
            n->Select();
            QApplication::processEvents();
            return true;
        }
    QStringList texts;
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n != nullptr; n = n->GetNext())
        texts << n->Text();
    qWarning("no socket line of %s among:\n%s", qPrintable(board), qPrintable(texts.join('\n')));
    return false;
}

// The page of a target as the tests here spell it: "<board>:socket" the
// board's outgoing line to a socket group, any other as selectTarget reads
// it (which would take "socket" for the board's first input).
bool selectPage(const QString& target)
{
    if (target.endsWith(QStringLiteral(":socket")))
        return selectSocketLineOf(target.section(':', 0, 0));
    return selectTarget(target);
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

// The wizard's node of that text selected (a node whose text starts with it
// when none reads it whole).
bool selectNodeText(const QString& text)
{
    TTreeNode* found = nullptr;
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n != nullptr && found == nullptr; n = n->GetNext())
        if (n->Text() == text)
            found = n;
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n != nullptr && found == nullptr; n = n->GetNext())
        if (n->Text().startsWith(text))
            found = n;
    if (found == nullptr) {
        QStringList texts;
        for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n != nullptr; n = n->GetNext())
            texts << n->Text();
        qWarning("no node %s among:\n%s", qPrintable(text), qPrintable(texts.join('\n')));
        return false;
    }
    found->Select();
    QApplication::processEvents();
    return true;
}

// The project tree's «Удалить» on the board's node; the question is
// answered by the script queued before.
bool deleteBoardInTree(const QString& board)
{
    TTreeNode* node = ExampleSteps::BoardNode(boardNamed(board));
    if (node == nullptr)
        return false;
    ProjectBS->TreeView1->SetSelected(node);
    ProjectBS->DeleteEquipment->trigger();
    return true;
}

// «Настройка проекта»: the method picked in its box (SP when sp).
void pickMethod(bool sp)
{
    AdjustmentProjectForm->ComboBox1->setCurrentIndex(sp ? 0 : 1);
    emit AdjustmentProjectForm->ComboBox1->activated(sp ? 0 : 1);
}

// The transformer of that name picked for the selected input in the
// wizard's transformer chooser (its record node selected, «OK» pressed).
bool chooseTransformer(Dialogs::Script& script, const QString& name)
{
    bool chosen = false;
    script.AnswerModal([&chosen, name](QWidget*) {
        for (TTreeNode* n = TransformerForm->TreeView1->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d != nullptr && d->Id != 0 && n->Text() == name) {
                n->Select();
                chosen = true;
                TransformerForm->Button1Click();
                return int(mrOk);
            }
        return int(mrCancel);
    });
    AdjustmentParameter->TransformerButtonClick();
    QApplication::processEvents();
    return chosen;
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

    // A route, a count or a conductor typed on a line works what the line
    // can move (its scope and the self-start), a breaker of the line's own
    // feeder set its line's branch, and the gate takes that as its own run: the page of another line, the load table and form
    // F202-90 asked next run nothing, and every result row, the page and
    // every view read as after a whole run of the same rows. Examples whose
    // runs refuse nothing, so the gate was current and clean at the edit.
    void aTypedLineValueIsTheGatesRun_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("next");
        QTest::newRow("route of a riser's feed") << "Exemple1" << "ВРУ:out1" << "route" << "80" << "ЩО:socket";
        QTest::newRow("count of a riser's feed") << "Exemple1" << "ВРУ:out1" << "count" << "2" << "ЩО:socket";
        QTest::newRow("conductor of a riser's feed") << "Exemple1" << "ВРУ:out1" << "cable" << "ВВГнг 5x50"
                                                    << "ЩО:socket";
        QTest::newRow("route of a group line") << "Exemple1" << "ЩО:socket" << "route" << "95" << "ВРУ:out1";
        QTest::newRow("route on Exemple2") << "Exemple2" << "КРУ:out1" << "route" << "120" << "КРУ:out4";
        // A device of the line's own feeder set, its pole count kept.
        QTest::newRow("breaker of a riser's feed") << "Exemple1" << "ВРУ:out1" << "breaker" << "ВА 3P C63"
                                                  << "ЩО:socket";
        QTest::newRow("breaker of a board's input") << "Exemple1" << "ЩО:in0" << "breaker" << "ВА 3P C40"
                                                   << "ВРУ:out1";
        QTest::newRow("breaker on Exemple2") << "Exemple2" << "КРУ:out4" << "breaker" << "ВА 3P C100" << "КРУ:out1";
    }
    void aTypedLineValueIsTheGatesRun()
    {
        QFETCH(QString, example);
        QFETCH(QString, page);
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, next);
        open(example);
        QVERIFY(selectPage(page));
        QVERIFY(ResultsGate::IsCurrent());
        const quint64 runs = ResultsGate::Runs();
        const QStringList before = ViewsAgainstRun::ResultRows();
        if (kind == QStringLiteral("route"))
            typeInto(Caption::LengthRoute, value);
        else if (kind == QStringLiteral("count"))
            typeInto(Caption::CableCount, value);
        else if (kind == QStringLiteral("breaker"))
            QVERIFY2(chooseBreaker(*script_, value), qPrintable(value));
        else
            QVERIFY2(chooseConductor(*script_, value), qPrintable(value));
        QVERIFY(ViewsAgainstRun::ResultRows() != before);
        QVERIFY(ResultsGate::IsCurrent());
        // Every result row as the edit left it against a whole run's.
        const auto results = ViewsAgainstRun::LineEditResults(kind);
        QVERIFY(results.has_value());
        const QStringList rowsDiffer = ViewsAgainstRun::Differences(results->first, results->second);
        QVERIFY2(rowsDiffer.isEmpty(), qPrintable(rowsDiffer.join('\n')));

        QVERIFY(selectPage(next));
        Form1->N202901Click();
        QApplication::processEvents();
        QCOMPARE(ResultsGate::Runs(), runs);
        const QString differ = wholeRunDiffers();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Not taken as the gate's run: a line run that refuses a line (the
    // message of the refused lines is the whole run's to tell at «ОК»),
    // and an edit begun while the gate was not current (a row written
    // behind the wizard): the next page runs the gate once.
    void aTypedLineValueThatIsNotTheGatesRun_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("rowWrittenBehind");
        QTest::newRow("a run that refuses") << "UPDATE ElWire SET ActiveResistanceMain = NULL WHERE id = 14" << false;
        QTest::newRow("a row written behind the wizard") << "" << true;
    }
    void aTypedLineValueThatIsNotTheGatesRun()
    {
        QFETCH(QString, statement);
        QFETCH(bool, rowWrittenBehind);
        open(QStringLiteral("Exemple3"), statement.isEmpty() ? nullptr : qPrintable(statement));
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 2));
        if (rowWrittenBehind) {
            QVERIFY(ResultsGate::IsCurrent());
            const int other = ExampleSteps::OutFeeders(boardNamed(QStringLiteral("ШР-2"))).value(3);
            QVERIFY(ModelRows::editRowById(other, {{"LengthRoute", 40.0}}));
        }
        typeInto(Caption::LengthRoute, QStringLiteral("25"));
        QVERIFY(!ResultsGate::IsCurrent());
        const quint64 runs = ResultsGate::Runs();
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 3));
        QCOMPARE(ResultsGate::Runs(), runs + 1);
        const QString differ = wholeRunDiffers();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // A device choice that moves more than its line's branch is not the
    // gate's run: a breaker whose pole count changes the line's phases
    // (the loads move), a breaker of a feeder set another line names
    // (that line takes the device too). Right after the choice the gate is
    // stale, and the next page runs it once and reads as after a whole
    // run. The pole count is applied as the chooser's «ОК» applies it, the
    // project base's one-pole record standing chosen: the chooser's own
    // later writes would stale the gate whatever the applier told it.
    void aDeviceChoiceThatMovesMoreIsNotTheGatesRun_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("breaker");
        QTest::addColumn<bool>("setShared");
        QTest::newRow("a pole count changed") << "ЩЭ-7:in0" << "" << false;
        QTest::newRow("a set another line names") << "ВРУ:out1" << "ВА 3P C63" << true;
    }
    void aDeviceChoiceThatMovesMoreIsNotTheGatesRun()
    {
        QFETCH(QString, page);
        QFETCH(QString, breaker);
        QFETCH(bool, setShared);
        open(QStringLiteral("Exemple1"));
        QVERIFY(selectTarget(page));
        auto* line = dynamic_cast<TEFider*>(AdjustmentParameter->SelectedElement());
        QVERIFY(line != nullptr);
        if (setShared) {
            const int set = ModelRows::intOfRow(line->GetRowId(), "idFiderTable", 0);
            QVERIFY(set > 0);
            const int other = ExampleSteps::OutFeeders(boardNamed(QStringLiteral("ВРУ"))).value(0);
            QVERIFY(other != line->GetRowId());
            QVERIFY(ModelRows::editRowById(other, {{"idFiderTable", set}}));
            ResultsGate::Current();
        }
        QVERIFY(ResultsGate::IsCurrent());
        if (breaker.isEmpty()) {
            QCOMPARE(ModelRows::intOfRow(line->GetRowId(), "CountPhase", 0), 3);
            TTable* chosen = ApplicationData->Table1;
            QVERIFY(BaseData->OpenTableIndexed(chosen, QStringLiteral("ElAutomat"), 0, -1));
            while (!chosen->Eof() && chosen->FieldByName(QStringLiteral("DbPoleCountEnum"))->AsInteger() != 1)
                chosen->Next();
            QVERIFY(!chosen->Eof());
            const ResultsGate::TLineEdit edit;
            AdjustmentParameter->ApplyAutomatChoice();
            QCOMPARE(ModelRows::intOfRow(line->GetRowId(), "CountPhase", 0), 1);
        } else {
            QVERIFY2(chooseBreaker(*script_, breaker), qPrintable(breaker));
        }
        QVERIFY(!ResultsGate::IsCurrent());
        const quint64 runs = ResultsGate::Runs();
        QVERIFY(selectSocketLineOf(QStringLiteral("ЩО")));
        QCOMPARE(ResultsGate::Runs(), runs + 1);
        const QString differ = wholeRunDiffers();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // The rule's other half, told directly: a line run that refused a line
    // is not the gate's run (its message is the whole run's to tell at
    // «ОК»). No value typed on a project the gate found clean meets such a
    // refusal today: the chooser refuses a conductor without resistances,
    // and a route or count gives numbers on any path the open's run
    // worked.
    void aLineRunThatRefusesIsNotTheGatesRun()
    {
        open(QStringLiteral("Exemple1"));
        QVERIFY(selectTarget(QStringLiteral("ВРУ:out1")));
        QVERIFY(ResultsGate::IsCurrent());
        auto* line = dynamic_cast<TEFider*>(AdjustmentParameter->SelectedElement());
        QVERIFY(line != nullptr);
        {
            const ResultsGate::TLineEdit edit;
            QVERIFY(ModelRows::editRowById(line->GetRowId(), {{"LengthRoute", 81.0}}));
            TCalcFailures refused;
            refused.Add(line->GetRowId(), QStringLiteral("нет данных"));
            ResultsGate::LineRan(refused, true);
        }
        QVERIFY(!ResultsGate::IsCurrent());
    }

    // A value typed on a line works the self-start of that line's branch
    // only: every row's self-start mark right after it reads as after the
    // self-start of the whole network. On the pumps' own line a long route
    // takes the pump's start away (the narrowed work wrote it); a line of
    // another branch leaves the pumps' marks as the whole network has them.
    void aTypedValuesSelfStartMarksAreTheWholeNetworks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("marksMove");
        QTest::newRow("route of the pumps' line") << "ШР-2:out3" << Caption::LengthRoute << "1000" << true;
        QTest::newRow("count of the pumps' line") << "ШР-2:out3" << Caption::CableCount << "2" << false;
        QTest::newRow("route of another branch") << "ШР-1:in0" << Caption::LengthRoute << "60" << false;
    }
    void aTypedValuesSelfStartMarksAreTheWholeNetworks()
    {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(bool, marksMove);
        open(QStringLiteral("Exemple3"));
        QVERIFY(selectTarget(page));
        const QStringList before = selfStartMarks();
        QVERIFY(!before.filter(QStringLiteral("=true")).isEmpty());
        typeInto(caption, typed);
        const QStringList typedMarks = selfStartMarks();
        QCOMPARE(typedMarks != before, marksMove);
        SelfStart::CalcEngineStart();
        QCOMPARE(typedMarks, selfStartMarks());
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

    // Faults guarded: the wizard is a window of its own, left open while
    // the user works in the main window; its page kept the figures of
    // before. Exemple3, the wizard on ЯВЗ-1's motor line, the method
    // switched to SP 31-110-2003 in «Настройка проекта»: the page kept the
    // loss 0,43, the disposable 2,84 and both checks «Да», where a run of
    // the same rows reads 0,98, −2,87, «Нет», «Нет». Exemple1, the wizard on
    // ЩО's socket line, ЩЭ-5 deleted in the project tree: 0,99 % for the
    // run's 0,96 %. The page is told that the rows moved and shows itself
    // again through the results gate: each figure as the whole run (loads,
    // losses, starts) of the same rows reads it, row for row.
    void aChangeElsewhereShowsOnTheOpenPage_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("Exemple3, method switched to SP")
            << "Exemple3" << "(Отходящий-3Ф)(ВА 3P D40)  ->  (М14 (Карус.))" << "method|sp"
            << QStringList{Caption::TotalLoss + " = 0,98", Caption::DisposableLoss + " = -2,87",
                           Caption::CheckLoss + " = " + Caption::No, Caption::CheckDirectStart + " = " + Caption::No};
        QTest::newRow("Exemple1, ЩЭ-5 deleted in the tree")
            << "Exemple1" << "ЩО:socket" << "delete|ЩЭ-5" << QStringList{Caption::TotalLoss + " = 0,96"};
    }
    void aChangeElsewhereShowsOnTheOpenPage()
    {
        QFETCH(QString, example);
        QFETCH(QString, node);
        QFETCH(QString, step);
        QFETCH(QStringList, after);
        open(example);
        if (node.endsWith(QStringLiteral(":socket")))
            QVERIFY(selectPage(node));
        else
            QVERIFY(selectNodeText(node));
        const TEEShield* shown = AdjustmentParameter->SelectedElement();
        const QString kind = step.section('|', 0, 0);
        if (kind == QStringLiteral("method")) {
            pickMethod(step.section('|', 1) == QStringLiteral("sp"));
        } else {
            script_->Answer(mrYes);
            QVERIFY(deleteBoardInTree(step.section('|', 1)));
        }
        QApplication::processEvents();
        QVERIFY(AdjustmentParameter->isVisible());
        QCOMPARE(AdjustmentParameter->SelectedElement(), shown);
        const auto read = [&after] {
            QStringList out;
            for (const QString& e : after)
                out << e.section(QStringLiteral(" = "), 0, 0) + QStringLiteral(" = ")
                           + valueOf(e.section(QStringLiteral(" = "), 0, 0));
            return out;
        };
        QCOMPARE(read(), after);
        // The page is built through the gate when the node is selected
        // again: the same figures, and nothing is run again.
        const quint64 runs = ResultsGate::Runs();
        QVERIFY(selectObject(shown));
        QCOMPARE(ResultsGate::Runs(), runs);
        QCOMPARE(read(), after);
        const QString differ = wholeRunDiffers();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Fault guarded: the group self-start was worked out by the wizard's
    // own edits only, so a change made elsewhere left «Возможность
    // самозапуска двигателя» at its old answer while the loss check on the
    // same page had moved (Exemple3's motor pages, the method switched to
    // SP). It is in the gate's run: every motor line's page of ШР-2 reads
    // the self-start of a whole run of the same rows.
    void theSelfStartIsInTheGatesRun()
    {
        open(QStringLiteral("Exemple3"));
        pickMethod(true);
        QApplication::processEvents();
        for (int position = 0; position < ExampleSteps::OutFeeders(boardNamed(QStringLiteral("ШР-2"))).size(); ++position) {
            QVERIFY(selectFeeder(QStringLiteral("ШР-2"), position));
            if (rowOf(Caption::CheckSelfStart) == nullptr)
                continue;
            const QString differ = wholeRunDiffers();
            QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("ШР-2 line %1:\n").arg(position) + differ));
        }
    }

    // Fault guarded: Exemple3's «Линия 12» (ШР-2, M12), «Кратность момента
    // сопротивления механизма» 1,65 and «ОК»; a 45 kW motor added on ШР-2's
    // free line through the equipment wizard: the page kept the self-start
    // «Да» of before, where the program's own self-start over the same rows
    // gives «Нет» (ШР-2's bus during the self-start falls, and u²·mK drops
    // below 1,1·1,65 = 1,815). The gate runs the starts after the loads and
    // losses: the wizard shown again reads the run's answer.
    void theSelfStartFollowsAMotorAddedElsewhere()
    {
        open(QStringLiteral("Exemple3"));
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 3));
        typeInto(Caption::KEngineMechanism, QStringLiteral("1,65"));
        AdjustmentParameter->Button1Click();
        QCOMPARE(valueOf(Caption::CheckSelfStart), Caption::Yes);
        const int board = boardNamed(QStringLiteral("ШР-2"));
        int free = 0;
        for (const int feeder : ExampleSteps::OutFeeders(board)) {
            FormBase->BDEClient->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(FormBase->BDEClient->FindKey({feeder}));
            if (free == 0 && FormBase->BDEClient->FieldByName(QStringLiteral("idChild"))->AsInteger() == 0)
                free = feeder;
        }
        QVERIFY(free != 0);
        const int motor = ExampleSteps::AddMotor({.Id = QStringLiteral("М45"), .Name = QStringLiteral("Насос"), .Power = 45.0,
                                                  .Ki = 0.8, .Cos = 0.9, .Efficiency = 0.93, .StartFactor = 7.0,
                                                  .NominalSpeed = 1480.0});
        script_.reset();  // the equipment wizard's run answers its own questions
        ExampleSteps::InstallConsumer(board, free, ExampleSteps::Kind::Techno, motor, [](TLEquipment* c) {
            auto* g = dynamic_cast<TETechno*>(c);
            g->Caption = QStringLiteral("Линия 45");
            g->LengthRoute = 20.0;
        });
        script_ = std::make_unique<Dialogs::Script>();
        script_->AnswerOtherMessages([](const Dialogs::Request&) { return int(mrOk); });
        Form1->N10Click();
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 3));
        QCOMPARE(valueOf(Caption::KEngineMechanism), QStringLiteral("1,65"));
        QCOMPARE(valueOf(Caption::CheckSelfStart), Caption::No);
        const QString differ = wholeRunDiffers();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }

    // Fault guarded: form F202-90 and the load table showed the results of
    // the last load run, which the last edit did not make. Exemple3: КРУ's
    // transformer 160 → «ТМГ-63/10/0,4 Д/Yн-11» in the set-up wizard,
    // «ОК»: the form kept «1 x 160», ΔP 1,28, ΔQ 5,94, P 66,06, Q 63,05,
    // where a load run gives «1 x 63», 2,65, 7,09, 67,43, 64,2 (the form's
    // figures, the load run's own, are checked against hand working in
    // tests/loads). Exemple1 (SP), input 1, 160 → 63: «1 x 63», 1,45,
    // 61,64. Each document asks the gate before it shows and reads as it
    // reads after a whole run of the same rows.
    void documentsShowTheLastEdit_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("figures");
        QTest::newRow("Exemple3, КРУ 160 → 63")
            << "Exemple3" << "КРУ:in0" << QStringList{"1 x 63", "2,65", "7,09", "67,43", "64,2"};
        QTest::newRow("Exemple1, input 1 160 → 63") << "Exemple1" << "ВРУ:in0" << QStringList{"1 x 63", "1,45", "61,64"};
    }
    void documentsShowTheLastEdit()
    {
        QFETCH(QString, example);
        QFETCH(QString, input);
        QFETCH(QStringList, figures);
        open(example);
        QVERIFY(selectTarget(input));
        QVERIFY(chooseTransformer(*script_, QStringLiteral("ТМГ-63/10/0,4 Д/Yн-11")));
        // Asked while the wizard stays open, and again after its «ОК».
        for (const bool ok : {false, true}) {
            if (ok)
                AdjustmentParameter->Button1Click();
            Form1->N202901Click();
            QVERIFY(F20290Form->isVisible());
            const QString text = ViewsAgainstRun::GridLines(F20290Form->StringGrid1).join('\n');
            for (const QString& figure : figures)
                QVERIFY2(text.contains(figure), qPrintable(figure + QStringLiteral(" not in:\n") + text));
        }
        const QStringList form = ViewsAgainstRun::GridLines(F20290Form->StringGrid1);
        // The same rows run whole, the form built again: as shown.
        PageAgainstRun::WholeRun();
        QVERIFY(OpenProject().IsSp() ? Equipment->BuildF20290RowsSp(Equipment->F20290Cells)
                                     : Equipment->BuildF20290RowsRtm(Equipment->F20290Cells));
        Equipment->FillF20290Grid(Equipment->F20290Cells);
        QCOMPARE(ViewsAgainstRun::GridLines(F20290Form->StringGrid1), form);
    }

    // Fault guarded: a rename in the project tree (Exemple1 ЩО → Тест) left
    // the load table at the old name until the next load run. (Exemple1's
    // F202-90 names the main board's sections only: the form, asked after,
    // reads as after a whole run of the same rows.)
    void aRenameShowsInTheLoadDocuments()
    {
        open(QStringLiteral("Exemple1"));
        AdjustmentParameter->Button1Click();
        TTreeNode* node = ExampleSteps::BoardNode(boardNamed(QStringLiteral("ЩО")));
        QVERIFY(node != nullptr);
        EditTreeLabel(node, QStringLiteral("Тест"));
        QApplication::processEvents();
        QString lines;
        script_->AnswerModal([&lines](QWidget*) {
            QTableWidget* table = OpenProject().IsSp() ? ReportSpForm->StringGrid1 : ReportRtmForm->StringGrid1;
            lines = ViewsAgainstRun::GridLines(table).join('\n');
            return int(mrOk);
        });
        Form1->N22Click();
        QVERIFY2(lines.contains(QStringLiteral("Тест")), qPrintable(lines));
        QVERIFY2(!lines.contains(QStringLiteral("ЩО")), qPrintable(lines));
        Form1->N202901Click();
        const QStringList form = ViewsAgainstRun::GridLines(F20290Form->StringGrid1);
        PageAgainstRun::WholeRun();
        QVERIFY(Equipment->BuildF20290RowsSp(Equipment->F20290Cells));
        Equipment->FillF20290Grid(Equipment->F20290Cells);
        QCOMPARE(ViewsAgainstRun::GridLines(F20290Form->StringGrid1), form);
    }

    // Faults guarded: the wizard's «ОК» runs the whole calculation, and
    // filling it again right after with nothing changed ran the loss run
    // again whenever the run refused feeders (clearing each refused mark
    // moved the rows' seal); and a message the run shows on its way (a
    // load run that fails) let the open page, refreshing in the message's
    // event loop, ask the gate again in the middle of the run: the run was
    // made twice, then a third time, for the outer one found the rows moved
    // by the inner. Exemple3 (RTM) with a record the run cannot use: the
    // loss run refuses one line, the lines of one cable, or every line
    // (the transformer's, whose losses the load run needs too, so it fails
    // with its message first). A route typed (the rows move), then «ОК»,
    // every message's event loop let run: the gate runs once and tells the
    // refused lines. Then the wizard shown again, a node selected, each
    // document asked: it runs nothing. A real change runs it once.
    void showingAgainAfterOkRunsNothing_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refused");
        QTest::newRow("a breaker's contact reactance")
            << "UPDATE ElAutomat SET InductiveResistance = NULL WHERE Name = 'ВА 3P D50'" << "«Линия 12»";
        QTest::newRow("a cable's resistance")
            << "UPDATE ElWire SET ActiveResistanceMain = NULL WHERE id = 14" << "«ВВГнг 5x35»";
        QTest::newRow("the transformer's short-circuit voltage")
            << "UPDATE ElTransformer SET KzPower = NULL" << "«Напряжение короткого замыкания, %»";
    }
    void showingAgainAfterOkRunsNothing()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refused);
        open(QStringLiteral("Exemple3"), qPrintable(statement));
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 2));
        typeInto(Caption::LengthRoute, QStringLiteral("25"));
        QVERIFY(!ResultsGate::IsCurrent());
        const quint64 before = ResultsGate::Runs();
        const qsizetype asked = script_->Asked().size();
        script_->AnswerOtherMessages([](const Dialogs::Request&) {
            QApplication::processEvents();
            return int(mrOk);
        });
        AdjustmentParameter->Button1Click();
        QCOMPARE(ResultsGate::Runs(), before + 1);
        QVERIFY(script_->Asked().size() > asked);
        QVERIFY2(script_->Asked().last().text.contains(refused), qPrintable(script_->Asked().last().text));
        QVERIFY(ResultsGate::IsCurrent());
        const quint64 runs = ResultsGate::Runs();
        Form1->N10Click();
        QApplication::processEvents();
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 3));
        Form1->N202901Click();
        script_->AnswerModal([](QWidget*) { return int(mrOk); });
        Form1->N22Click();
        QApplication::processEvents();
        QCOMPARE(ResultsGate::Runs(), runs);
        // A real change runs it once.
        typeInto(Caption::LengthRoute, QStringLiteral("30"));
        QVERIFY(selectFeeder(QStringLiteral("ШР-2"), 2));
        QCOMPARE(ResultsGate::Runs(), runs + 1);
    }

    // Fault guarded: a page that refreshed while a run it did not ask for
    // was under way (in the event loop of the failed load run's message)
    // showed the rows half-way, and nothing showed it again once the run
    // had written the losses. Exemple3 with a technological record's Ku
    // emptied (the RTM load run fails; the loss run does not), the wizard
    // on ШР-2's line, its route lengthened in the rows as another window
    // writes them, then form F202-90 asked before the page had refreshed:
    // one run, and the page, once the events ran, reads what a run reads.
    void aPageShownWhileARunIsUnderWayIsShownAgain()
    {
        open(QStringLiteral("Exemple3"), "UPDATE TechnoEquipment SET Ku = NULL");
        const int line = ExampleSteps::OutFeeders(boardNamed(QStringLiteral("ШР-2"))).value(2);
        QVERIFY(selectObject(FindFiderInModel(line)));
        const QString loss = valueOf(Caption::TotalLoss);
        script_->AnswerOtherMessages([](const Dialogs::Request&) {
            QApplication::processEvents();
            return int(mrOk);
        });
        const quint64 runs = ResultsGate::Runs();
        QVERIFY(ModelRows::editRowById(line, {{"LengthRoute", 150.0}}));
        Form1->N202901Click();
        QApplication::processEvents();
        QCOMPARE(ResultsGate::Runs(), runs + 1);
        QVERIFY2(valueOf(Caption::TotalLoss) != loss, qPrintable(loss));
        const QString differ = againstRun();
        QVERIFY2(differ.isEmpty(), qPrintable(differ));
    }
};

QTEST_MAIN(TestPageAfterEdits)
#include "tst_PageAfterEdits.moc"
