// Every label of the scheme reads what the rows hold right after an edit,
// and what is printed or previewed is the picture of the rows as they
// stand. The example projects opened by File > Open, the set-up wizard
// shown by its command, a count typed into a page's row and ended with
// Return, a conductor picked in the real chooser, the wizard cancelled by
// Esc and «Да»; then the texts of the scheme picture against those a whole
// redraw of the same rows draws, and the pages printed to a PDF through the
// print dialog, read back with pdftotext.
#include "ExampleSteps.h"

#include "boards/Shields.h"
#include "data/BaseData.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "normbase/RecData.h"
#include "platform/ClientDataSet.h"
#include "scheme/SchemePicture.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "shell/previewform.h"
#include "equipment/Wire.h"
#include "boards/Switch.h"
#include "support/BdeClientRows.h"
#include "support/ExamplePages.h"
#include "support/GlobalObjectsFixture.h"
#include "support/PageAgainstRun.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

namespace {

namespace Caption = AdjustmentCaption;

using namespace ExamplePages;

// The feeder row a target names: "board:outN" an outgoing feeder, "board:inN" an input.
int feederOf(const QString& target)
{
    const int board = boardNamed(target.section(':', 0, 0));
    const QString place = target.section(':', 1);
    const bool out = place.startsWith(QStringLiteral("out"));
    const QList<int> feeders = out ? ExampleSteps::OutFeeders(board) : ExampleSteps::InFeeders(board);
    return feeders.value(place.mid(out ? 3 : 2).toInt());
}

// The wizard's page of that feeder row selected.
bool selectFeeder(int row) { return selectObject(FindFiderInModel(row)); }

// The size label of a line as the rows give it (the scheme's one rule).
QString lineLabel(int row)
{
    QString size;
    QString mark;
    DrawingShield->CableTexts(BdeClientRows::Get(row, "TableName").toString(),
                              BdeClientRows::Get(row, "idWireTable").toInt(), row, size, mark);
    return size;
}

// Every text of the scheme picture (written alone or in a label's box), sorted.
QStringList schemeTexts()
{
    QStringList out;
    for (const TDrawItem& item : SchemePicture->Picture()->Items())
        if (item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect)
            out << item.Text;
    out.sort();
    return out;
}

// The lines (`linesOf` the picture) that a whole redraw of the rows as they
// stand does not draw ("shown: …"), and those it draws that the picture
// lacks ("redrawn: …"); the picture is then the redraw's.
QStringList linesAgainstRedraw(QStringList (*linesOf)())
{
    QStringList shown = linesOf();
    ShieldsForm->RedrawScheme(100, 5, QString());
    QStringList redrawn = linesOf();
    QStringList out;
    for (const QString& line : std::as_const(shown))
        if (!redrawn.removeOne(line))
            out << QStringLiteral("shown: ") + line;
    for (const QString& line : std::as_const(redrawn))
        out << QStringLiteral("redrawn: ") + line;
    return out;
}

// The texts of the picture against a whole redraw.
QStringList againstRedraw() { return linesAgainstRedraw(schemeTexts); }

// Every item of the picture as a line (kind, points, edges, stretch, owner
// and text; a text's origin is its first point), sorted: two pictures that
// read alike hold the same lines, whatever order they drew them in.
QStringList placedItems()
{
    QStringList out;
    for (const TDrawItem& item : SchemePicture->Picture()->Items()) {
        QStringList points;
        for (const QPoint& p : item.Points)
            points << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        out << QStringLiteral("%1 [%2] (%3,%4,%5,%6) stretch %7 owner %8 %9")
                   .arg(int(item.Kind))
                   .arg(points.join(' '))
                   .arg(item.Left).arg(item.Top).arg(item.Right).arg(item.Bottom)
                   .arg(item.Stretch)
                   .arg(item.Owner)
                   .arg(item.Text);
    }
    out.sort();
    return out;
}

// Every item of the picture, placed, against a whole redraw.
QStringList placedAgainstRedraw() { return linesAgainstRedraw(placedItems); }

// The first outgoing feeder of the board whose line ends in a consumer group.
int groupLineOf(const QString& board)
{
    for (const int feeder : ExampleSteps::OutFeeders(boardNamed(board)))
        if (ElementType::IsConsumerGroup(
                BdeClientRows::Get(BdeClientRows::Get(feeder, "idConnectionToFider").toInt(), "Type").toInt()))
            return feeder;
    return 0;
}

// The program's scheme host, counting the whole redraws asked of it.
class CountingSchemeHost : public TSchemeHost {
public:
    explicit CountingSchemeHost(TSchemeHost& program) : program_(program) {}
    int WholeRedraws = 0;
    bool SchemeShows() override { return program_.SchemeShows(); }
    void ShowScheme() override { program_.ShowScheme(); }
    void ClosePreview() override { program_.ClosePreview(); }
    void ProjectTreeClosed() override { program_.ProjectTreeClosed(); }
    void RedrawScheme() override
    {
        ++WholeRedraws;
        program_.RedrawScheme();
    }

private:
    TSchemeHost& program_;
};

// The load results the load table shows (a load run replaces them).
const void* loadResults()
{
    return OpenProject().IsSp() ? static_cast<const void*>(Equipment->SpResults.get())
                                : static_cast<const void*>(Equipment->RtmResults.get());
}

int occurrences(const QStringList& texts, const QString& text) { return int(texts.count(text)); }

// The words pdftotext reads from every page of the file, in its order.
QStringList pdfWords(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!tool.waitForFinished(-1) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                  Qt::SkipEmptyParts);
}

}  // namespace

class TestSchemeLabelsFollowRows : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<Dialogs::Script> script_;
    int prints_ = 0;

    // A copy of the example opened by File > Open, the wizard shown.
    void open(const QString& example)
    {
        const QString folder = work_->filePath(example);
        QVERIFY(QDir().mkpath(folder));
        for (const QFileInfo& f : QDir(objects_->Runtime.Path(QStringLiteral("Projects/") + example)).entryInfoList(QDir::Files))
            QVERIFY(QFile::copy(f.absoluteFilePath(), folder + '/' + f.fileName()));
        const QString file = folder + '/' + example + QStringLiteral(".kvr");
        Form1->OpenProjectBy([file] { return file; });
        QCOMPARE(OpenProject().FileName, file);
        QVERIFY(!SchemePicture->Stale());
        Form1->N10Click();
    }

    // Every sheet printed through the print dialog (the main tool bar's
    // «Печать», or the preview's) into a PDF file of its own; its words.
    QStringList print(QToolButton* button)
    {
        const QString path = work_->filePath(QStringLiteral("print%1.pdf").arg(++prints_));
        Form1->Printer()->setOutputFormat(QPrinter::PdfFormat);
        Form1->Printer()->setOutputFileName(path);
        script_->AnswerModal([](QWidget* window) { return qobject_cast<QPrintDialog*>(window) ? int(mrOk) : int(mrCancel); });
        button->click();
        return pdfWords(path);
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

    // Fault guarded: a count typed on a riser head's input wrote the line's
    // rows, journal and bill and redrew the riser's run labels, but not the
    // two labels of the feed to the head, which kept «5x35» until
    // «Обновить схему» (Exemple1, ЩЭ-1's input, 2 cables: the riser's seven
    // runs and the feed ВРУ → ЩЭ-1 all read «2(5x35)»). Right after the
    // count every text of the picture is one a whole redraw draws, and the
    // line's label reads as its row gives it at both ends.
    void labelsAfterACountFollowTheRows_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("feed");  // the line's outgoing end
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("labels");  // how many times the picture writes it
        QTest::newRow("riser head's input") << "Exemple1" << "ЩЭ-1:in0" << "ВРУ:out1" << "2(5x35)" << 9;
        QTest::newRow("riser's feed") << "Exemple1" << "ВРУ:out1" << "ВРУ:out1" << "2(5x35)" << 9;
    }
    void labelsAfterACountFollowTheRows()
    {
        QFETCH(QString, example);
        QFETCH(QString, page);
        QFETCH(QString, feed);
        QFETCH(QString, label);
        QFETCH(int, labels);
        open(example);
        QVERIFY(selectFeeder(feederOf(page)));
        typeInto(Caption::CableCount, QStringLiteral("2"));
        QCOMPARE(lineLabel(feederOf(feed)), label);
        QCOMPARE(occurrences(schemeTexts(), label), labels);
        const QStringList differ = againstRedraw();
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }

    // Fault guarded: the set-up wizard wrote its own labels in place beside
    // the whole redraw, and they read otherwise (the old device name left,
    // an input's own rating, a riser's runs without their count). Its edits
    // draw no label: once an edit is done a stale scheme is drawn whole, as
    // the user left it: where it was scrolled to, and the chosen board a
    // chooser reads stays (a switchgear's panels are drawn through it).
    // Exemple3 (a switchgear): a count and a setting current typed.
    void theSchemeFollowsAnEditWhereTheUserLeftIt_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::newRow("count") << "ЯВЗ-5:out0" << Caption::CableCount << "2";
        QTest::newRow("setting") << "ШР-2:out3" << Caption::AutomatSetting << "40";
    }
    void theSchemeFollowsAnEditWhereTheUserLeftIt()
    {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        open(QStringLiteral("Exemple3"));
        Form2->resize(400, 300);
        QApplication::processEvents();
        QScrollBar* across = Form2->ScrollBox->horizontalScrollBar();
        QScrollBar* down = Form2->ScrollBox->verticalScrollBar();
        QVERIFY(across->maximum() > 0 && down->maximum() > 0);
        across->setValue(across->maximum() / 2);
        down->setValue(down->maximum() / 3);
        const QPoint scrolled(across->value(), down->value());
        QVERIFY(selectFeeder(feederOf(page)));
        ShieldsForm->ChosenTableName = QStringLiteral("ElAutomat");
        ShieldsForm->ChosenId = 131;
        typeInto(caption, value);
        // The edit moved the rows or the base: only a whole redraw since
        // leaves the picture not stale.
        QVERIFY(!SchemePicture->Stale());
        QCOMPARE(QPoint(across->value(), down->value()), scrolled);
        QCOMPARE(ShieldsForm->ChosenTableName, QStringLiteral("ElAutomat"));
        QCOMPARE(ShieldsForm->ChosenId, 131);
        const QStringList differ = againstRedraw();
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }

    // After a typed value the scheme is brought to the rows at the cost of
    // what the value changed: a group line's route or cable count draws its
    // group again, nothing else (no whole redraw); a route on a board's
    // line draws nothing (no label shows it); a value that moves more (a
    // count on a board's feed, whose label the link writes; a setting
    // current, which moves the project base) is drawn whole. Either way the
    // picture then holds every item a whole redraw of the same rows draws,
    // each text at its place.
    void anUpdateAfterATypedValueIsTheWholeRedraw_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("page");  // "board:outN", or "board:group" its first group line
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");  // values typed in turn, separated by «;»
        QTest::addColumn<bool>("whole");
        QTest::newRow("group line's route") << "Exemple1" << "ЩО:group" << Caption::LengthRoute << "37" << false;
        QTest::newRow("group line's count") << "Exemple1" << "ЩО:group" << Caption::CableCount << "2" << false;
        // The label written again shorter, over a picture an update drew.
        QTest::newRow("group line's count and back") << "Exemple1" << "ЩО:group" << Caption::CableCount << "3;1"
                                                     << false;
        QTest::newRow("motor line's route") << "Exemple3" << "ЯВЗ-1:group" << Caption::LengthRoute << "41" << false;
        QTest::newRow("motor line's count") << "Exemple3" << "ЯВЗ-1:group" << Caption::CableCount << "3" << false;
        QTest::newRow("board line's route") << "Exemple1" << "ВРУ:out1" << Caption::LengthRoute << "80" << false;
        QTest::newRow("board line's count") << "Exemple1" << "ВРУ:out1" << Caption::CableCount << "2" << true;
        QTest::newRow("setting current") << "Exemple3" << "ШР-2:out3" << Caption::AutomatSetting << "40" << true;
    }
    void anUpdateAfterATypedValueIsTheWholeRedraw()
    {
        QFETCH(QString, example);
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        QFETCH(bool, whole);
        open(example);
        const QString board = page.section(':', 0, 0);
        const int line = page.endsWith(QStringLiteral(":group")) ? groupLineOf(board) : feederOf(page);
        QVERIFY2(line != 0, qPrintable(page));
        QVERIFY(selectFeeder(line));
        TSchemeHost& program = SchemeHost();
        CountingSchemeHost counting(program);
        SetSchemeHost(&counting);
        for (const QString& typed : value.split(';'))
            typeInto(caption, typed);
        SetSchemeHost(&program);
        QVERIFY(!SchemePicture->Stale());
        QCOMPARE(counting.WholeRedraws > 0, whole);
        const QStringList differ = placedAgainstRedraw();
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }

    // Fault guarded: «Обновить схему» ran a load calculation of its own
    // whatever moved: the losses, short circuits and starts that rest on the
    // loads were left to the next view that asked (the rows its load run
    // wrote left the gate stale), and with nothing changed it ran the loads
    // again. It asks the results gate: after an edit (Exemple1, the riser's
    // feed ВРУ → ЩЭ-1 written to 90 m as another window writes it; a route
    // typed in the set-up wizard runs its line, which the gate takes as its
    // own run) the gate runs once and the results are current, every text
    // of the scheme is one a whole run of the same rows draws; pressed
    // again with nothing changed it runs nothing (no load run either: the
    // load results stay the same object).
    void refreshingTheSchemeAsksTheGate()
    {
        open(QStringLiteral("Exemple1"));
        const int feed = feederOf(QStringLiteral("ВРУ:out1"));
        QVERIFY(selectFeeder(feed));
        typeInto(Caption::LengthRoute, QStringLiteral("80"));
        QVERIFY(ResultsGate::IsCurrent());
        QVERIFY(ModelRows::editRowById(feed, {{"LengthRoute", 90.0}}));
        QVERIFY(!ResultsGate::IsCurrent());
        const quint64 runs = ResultsGate::Runs();
        Form1->ToolButton32->click();
        QCOMPARE(ResultsGate::Runs(), runs + 1);
        QVERIFY(ResultsGate::IsCurrent());
        const QStringList refreshed = schemeTexts();

        const void* results = loadResults();
        Form1->ToolButton32->click();
        QCOMPARE(ResultsGate::Runs(), runs + 1);
        QCOMPARE(loadResults(), results);
        QCOMPARE(schemeTexts(), refreshed);

        PageAgainstRun::WholeRun();
        ShieldsForm->RedrawScheme(100, 5, QString());
        QCOMPARE(schemeTexts(), refreshed);
    }

    // Fault guarded: Esc and «Да» after a cable choice took the choice back
    // in the rows, the journal and the bill, and the calculations it ran
    // again, but the labels drawn in place named a cable the rows did not:
    // Exemple3's «Линия 18» (the welder on ЯВЗ-5) read «4x4» where its rows
    // say 5x6, Exemple2's КРУ → ЩР-1 «5x4» for 5x10. After the cancel the
    // line's label is its rows' and every text of the picture is one a
    // whole redraw draws.
    void labelsAfterACancelFollowTheRows_data()
    {
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("conductor");
        QTest::addColumn<QString>("label");
        QTest::newRow("Линия 18") << "Exemple3" << "ЯВЗ-5:out0" << "ВВГнг 4x4" << "5x6";
        QTest::newRow("КРУ → ЩР-1") << "Exemple2" << "КРУ:out1" << "ВВГнг 5x4" << "5x10";
    }
    void labelsAfterACancelFollowTheRows()
    {
        QFETCH(QString, example);
        QFETCH(QString, page);
        QFETCH(QString, conductor);
        QFETCH(QString, label);
        open(example);
        const int row = feederOf(page);
        QVERIFY(selectFeeder(row));
        QCOMPARE(lineLabel(row), label);
        QVERIFY2(chooseConductor(*script_, conductor), qPrintable(conductor));
        QVERIFY(lineLabel(row) != label);
        script_->Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!AdjustmentParameter->isVisible());
        QCOMPARE(lineLabel(row), label);
        QVERIFY(occurrences(schemeTexts(), label) > 0);
        const QStringList differ = againstRedraw();
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }

    // Fault guarded: the print and its preview laid out the picture as it
    // stood, whatever the rows had moved since it was drawn. After an edit
    // the picture is stale: the print draws it whole first, and prints what
    // a print after «Обновить схему» prints; the preview the same, and so
    // does the preview's own «Печать» after an edit made while it shows.
    // With nothing moved it is printed as it stands (a text drawn on it
    // and no row written stays).
    void printAndPreviewDrawAStalePictureFirst()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed (scripts/install-deps installs poppler-utils)");
        open(QStringLiteral("Exemple1"));
        const QStringList opened = print(Form1->ToolButton29);
        QVERIFY(!opened.isEmpty());
        // Not stale: a text of no row stays on the print.
        DrawingShield->DrawLabelBox(SchemePicture, 10, 10, 200, 22, QStringLiteral("Пометка"));
        QVERIFY(!SchemePicture->Stale());
        QVERIFY(print(Form1->ToolButton29).contains(QStringLiteral("Пометка")));

        // Left stale by a row written behind every window (the set-up
        // wizard, which follows the rows with the scheme, is closed).
        AdjustmentParameter->hide();
        const int riserInput = feederOf(QStringLiteral("ЩЭ-1:in0"));
        QVERIFY(BdeClientRows::Set(riserInput, {{"CountCable", 2}}));
        QApplication::processEvents();
        QVERIFY(SchemePicture->Stale());
        const QStringList edited = print(Form1->ToolButton29);
        QVERIFY(!SchemePicture->Stale());
        QVERIFY(!edited.contains(QStringLiteral("Пометка")));
        QVERIFY(edited.contains(QStringLiteral("2(5x35)")));
        ShieldsForm->RedrawScheme(100, 5, QString());
        QCOMPARE(edited, print(Form1->ToolButton29));
        // The print asks the results gate before it draws, so its labels
        // are figures of the rows.
        QVERIFY(BdeClientRows::Set(riserInput, {{"MarkingCable", QStringLiteral("М-1")}}));
        QVERIFY(!ResultsGate::IsCurrent());
        print(Form1->ToolButton29);
        QVERIFY(ResultsGate::IsCurrent());

        // The preview shows; a row written behind it; its «Печать».
        Form1->ToolButton31Click();
        QVERIFY(Form3->isVisible());
        QVERIFY(BdeClientRows::Set(riserInput, {{"CountCable", 3}}));
        QApplication::processEvents();
        QVERIFY(SchemePicture->Stale());
        const QStringList previewed = print(Form1->ToolButton28);
        QVERIFY(!SchemePicture->Stale());
        QVERIFY(Form3->isVisible());
        QVERIFY(previewed.contains(QStringLiteral("3(5x35)")));
        QVERIFY(!previewed.contains(QStringLiteral("2(5x35)")));
    }

    // Fault guarded: an edit on an open page that makes the run refuse the
    // line. Exemple3's «Линия 12» (ШР-2, ВА 3P D50) given a ВА 3P D63 whose
    // catalogue record leaves its contact reactance empty: the run refuses
    // the line and leaves its results null; the page must show no loss and
    // «—» for every check resting on it, as the page after a run does, not
    // the loss and «Да» it showed before the choice.
    void aChoiceTheRunRefusesLeavesNoFigureOfBefore()
    {
        objects_.reset();
        objects_ = std::make_unique<MainWindowFixture>([](TestRuntime& runtime) {
            sqlite3* db = nullptr;
            const QByteArray base = QFile::encodeName(runtime.Path(QStringLiteral("Base/NormaBase.mdb")));
            QVERIFY(sqlite3_open(base.constData(), &db) == SQLITE_OK);
            QVERIFY(sqlite3_exec(db, "UPDATE ElAutomat SET InductiveResistance = NULL WHERE id = 131", nullptr, nullptr,
                                 nullptr) == SQLITE_OK);
            QCOMPARE(sqlite3_changes(db), 1);
            sqlite3_close(db);
        });
        open(QStringLiteral("Exemple3"));
        QVERIFY(selectFeeder(feederOf(QStringLiteral("ШР-2:out3"))));
        const auto value = [](const QString& caption) {
            const TcxEditorRow* row = rowOf(caption);
            return row == nullptr ? QStringLiteral("<no row>") : row->HasValue() ? row->Value() : QStringLiteral("<empty>");
        };
        QVERIFY(value(Caption::TotalLoss) != QStringLiteral("<empty>"));
        QCOMPARE(value(Caption::CheckLoss), Caption::Yes);
        script_->AnswerModal([](QWidget*) {
            for (TTreeNode* n = SwitchForm->TreeViewSwitch->GetFirstNode(); n != nullptr; n = n->GetNext())
                if (const RecData* d = n->Data<RecData>();
                    d != nullptr && d->TableName == QLatin1String("ElAutomat") && d->Id == 131) {
                    n->Select();
                    SwitchForm->Button1Click();
                    return SwitchForm->ModalResult;
                }
            return int(mrCancel);
        });
        AdjustmentParameter->AutomatButtonClick();
        QApplication::processEvents();
        QVERIFY2(value(Caption::Automat).contains(QStringLiteral("D63")), qPrintable(value(Caption::Automat)));
        const QStringList refused{Caption::TotalLoss + " = <empty>", Caption::ShortCircuit1 + " = <empty>",
                                  Caption::CheckLoss + " = —", Caption::CheckAutomatShortCircuit + " = —",
                                  Caption::CheckDirectStart + " = —", Caption::CheckSelfStart + " = —"};
        QStringList shown;
        for (const QString& e : refused)
            shown << e.section(QStringLiteral(" = "), 0, 0) + QStringLiteral(" = ") + value(e.section(QStringLiteral(" = "), 0, 0));
        QCOMPARE(shown, refused);
        const QStringList differ = PageAgainstRun::Differences(PageAgainstRun::Shown(), PageAgainstRun::AfterRun());
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }

    // Fault guarded: a four-pole RCD chosen for a single-phase feeder
    // (Exemple1, ЩО's spare feeder «АВДТ 2P C25/30», 25 / 250 A) changes its
    // phase count; Esc and «Да» chose the two-pole device back through its
    // applier, which writes only its own rows of the page: the page showed
    // «(Отходящий-3Ф)(АВДТ 4P C80/30)» for its purpose and settings 0 / 0.
    // After the cancel the page reads as the page built from the rows.
    void aCancelledDeviceShowsThePageOfTheRows()
    {
        open(QStringLiteral("Exemple1"));
        QVERIFY(selectFeeder(feederOf(QStringLiteral("ЩО:out7"))));
        QCOMPARE(rowOf(Caption::Uzo)->Value(), QStringLiteral("АВДТ 2P C25/30"));
        script_->AnswerModal([](QWidget*) {
            for (TTreeNode* n = SwitchForm->TreeViewSwitch->GetFirstNode(); n != nullptr; n = n->GetNext())
                if (const RecData* d = n->Data<RecData>();
                    d != nullptr && d->TableName == QLatin1String("ElUzo") && d->Id == 31) {  // АВДТ 4P C80/30
                    n->Select();
                    SwitchForm->Button1Click();
                    return SwitchForm->ModalResult;
                }
            return int(mrCancel);
        });
        AdjustmentParameter->UzoButtonClick();
        QApplication::processEvents();
        QCOMPARE(rowOf(Caption::Uzo)->Value(), QStringLiteral("АВДТ 4P C80/30"));
        script_->Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!AdjustmentParameter->isVisible());
        QCOMPARE(rowOf(Caption::Uzo)->Value(), QStringLiteral("АВДТ 2P C25/30"));
        QCOMPARE(rowOf(Caption::UzoSetting)->Value(), QStringLiteral("25"));
        QCOMPARE(rowOf(Caption::UzoRelease)->Value(), QStringLiteral("250"));
        const QStringList differ = PageAgainstRun::Differences(PageAgainstRun::Shown(), PageAgainstRun::AfterRun());
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join('\n')));
    }
};

QTEST_MAIN(TestSchemeLabelsFollowRows)
#include "tst_SchemeLabelsFollowRows.moc"
