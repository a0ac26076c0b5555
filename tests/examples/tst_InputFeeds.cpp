// One feeder feeds a switchboard's input. A copy of a shipped example is
// opened by File > Open and a board placed through «Мастер установки
// распределительных устройств», its input picked on one free feeder of the
// parent and then picked again on another: the network must be the one
// where the second feeder was picked once (every element row, the cable
// journal, the bill of materials and the run's results, in the open
// project and after File > Save and File > Open), the first feeder free
// again and offered as free. «Отмена» takes the whole run back. A file in
// which two feeders name one input (as an earlier version wrote a re-pick)
// opens, and every run refuses that input in words naming both feeders.
#include "ExampleSteps.h"
#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"
#include "boards/Shields.h"
#include "calc/EquipmentElectrics.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "editing/EquipmentForm.h"
#include "model/AEquipment_Groups.h"
#include "model/NetworkModel.h"
#include "normbase/RecDataFider.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "scheme/ProjectBase.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/BdeClientRows.h"
#include "support/FreshModel.h"
#include "support/GlobalObjectsFixture.h"
#include "support/MasterShieldSteps.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using namespace ExampleSteps;

TClientDataSet* bde() { return FormBase->BDEClient; }

int board(const QString& alias) { return BdeClientRows::FirstWhere("Alias", alias, ElementType::Shield); }
int kpy(const QString& alias) { return BdeClientRows::FirstWhere("Alias", alias, ElementType::Kpy); }
QVariant field(int id, const char* name) { return BdeClientRows::Get(id, name); }

// What the user reads of the project after a recalculation: the run's
// results and refusals, every element row, the cable journal and the bill.
struct State {
    QStringList results, rows, journal, bill;
};

State capture()
{
    State s;
    s.results = FreshModel::Recalculation();
    s.rows = BdeClientRows::Dump(bde());
    s.journal = BdeClientRows::Dump(FormBase->CableJournalClient, false);
    s.bill = BdeClientRows::Dump(FormBase->SpecificationClient, false);
    return s;
}

// The lines of the two lists that differ, for the failure text.
QString difference(const QStringList& a, const QStringList& b)
{
    QStringList out;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && out.size() < 6; ++i)
        if (a.value(i) != b.value(i))
            out << QStringLiteral("- %1\n+ %2").arg(a.value(i), b.value(i));
    return out.join('\n');
}

void compareStates(const State& got, const State& expected, const char* what)
{
    for (const auto& [a, b, name] : {std::tuple{&got.results, &expected.results, "results"},
                                     std::tuple{&got.rows, &expected.rows, "rows"},
                                     std::tuple{&got.journal, &expected.journal, "journal"},
                                     std::tuple{&got.bill, &expected.bill, "bill"}})
        QVERIFY2(*a == *b, qPrintable(QStringLiteral("%1, %2:\n%3").arg(what, name, difference(*a, *b))));
}

// The free feeders the wizard's dialog offers for the board below the parent.
QList<int> offeredFree(int parent)
{
    QList<int> rows;
    ShieldsForm->ChosenId = field(parent, "idShieldTable").toInt();
    ShieldsForm->ChosenTableName = field(parent, "TableName").toString();
    ShieldsForm->ForEachFreeFider(parent, -1, [&](const TShieldsForm::FreeFider& f) { rows << f.rowId; });
    bde()->SetIndexFieldNames(QStringLiteral("id"));
    return rows;
}

// Whether the scheme draws a line from the feeder's connection point to
// the row's (an input's): a supply line of that feeder into it.
bool drawsLine(int fiderRow, int inputRow)
{
    const QPoint from(field(fiderRow, "XConnect").toInt(), field(fiderRow, "YConnect").toInt());
    const QPoint to(field(inputRow, "XConnect").toInt(), field(inputRow, "YConnect").toInt());
    for (const TDrawItem& item : Form2->Image1->Picture()->Items())
        if (item.Kind == TDrawKind::dkLine && item.Points.contains(from) && item.Points.contains(to))
            return true;
    return false;
}

// One placement: the parent, the board record, its inputs' feeders by
// their positions on the parent (the first pick of a re-picked input
// before it, -1 none), whether it takes the flats and the cable.
struct Placement {
    QString parent;
    QString table;
    int record = 0;
    int input1 = -1, input1Before = -1, input2 = -1, input2Before = -1;
    bool loads = false;
};

}  // namespace
Q_DECLARE_METATYPE(Placement)

class TestInputFeeds : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    std::unique_ptr<QTemporaryDir> copy_;
    QString file_;

    void openCopy(const QString& name)
    {
        const QDir shipped(QFileInfo(objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name))).absolutePath());
        copy_ = std::make_unique<QTemporaryDir>();
        QVERIFY(copy_->isValid());
        for (const QString& f : shipped.entryList(QDir::Files))
            QVERIFY(QFile::copy(shipped.filePath(f), copy_->filePath(f)));
        file_ = copy_->filePath(name + QStringLiteral(".kvr"));
        openFile();
    }
    // File > Open of the copy, the messages it shows answered OK (as many
    // as told); the messages it showed.
    QStringList openFile(int messages = 0)
    {
        Dialogs::Script script;
        // «Сохранить проект?» of the project left open: «Нет».
        const bool asks = Form1->ProjectOpen() && OpenProject().Modified();
        if (asks)
            script.Answer(mrNo);
        script.AnswerPath(file_);
        for (int i = 0; i < messages; ++i)
            script.Answer(mrOk);
        Form1->Open1Click();
        if (asks)
            return script.Messages().mid(1);
        [&] { QVERIFY(Form1->ProjectOpen()); }();
        return script.Messages();
    }
    void save()
    {
        Dialogs::Script script;
        Form1->Save1Click();
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QVERIFY(!OpenProject().Modified());
    }
    int parentOf(const QString& alias) { return alias == QStringLiteral("Щит ВРУ") ? kpy(alias) : board(alias); }

    // The board «ЩД-1» placed as the placement says, 17 m from its parent:
    // with loads, two buildings of four flats with electric stoves on its
    // first two lines and «ВВГнг 5x10» on the line into it. The board's row.
    int place(const Placement& p)
    {
        const int parent = parentOf(p.parent);
        const QList<int> outs = OutFeeders(parent);
        const auto feeder = [&](int position) { return position >= 0 ? outs.value(position) : 0; };
        int placed = 0;
        try {
            placed = InstallBoard(BoardNode(parent), {.Table = p.table,
                                                      .NormativeId = p.record,
                                                      .Name = QStringLiteral("ЩД-1"),
                                                      .Length = QStringLiteral("17"),
                                                      .Feeder1 = feeder(p.input1),
                                                      .Feeder2 = feeder(p.input2),
                                                      .Feeder1Before = feeder(p.input1Before),
                                                      .Feeder2Before = feeder(p.input2Before),
                                                      .Branch = p.parent != QStringLiteral("Щит ВРУ")});
            if (p.loads) {
                // ЩО's own line, chosen by hand in the example, is
                // replaced by a larger one, as the addition says.
                ExpectReplacedHandCableWarning(true);
                const QList<int> lines = OutFeeders(placed);
                for (int k = 0; k < 2; ++k)
                    InstallConsumer(placed, lines[k], Kind::Building, 0, [k](TLEquipment* c) {
                        ElectricStoveFlats(c, QStringLiteral("Дом %1").arg(k + 1), 4, 8.0);
                    });
                ExpectReplacedHandCableWarning(false);
                SetUpCable(feeder(p.input1), 64);  // ВВГнг 5x10
            }
        } catch (const Exception& e) {
            ExpectReplacedHandCableWarning(false);
            qWarning("%s", qPrintable(e.Message()));
            return 0;
        }
        return placed;
    }

private slots:
    void init() { objects_ = std::make_unique<MainWindowFixture>(); }
    void cleanup()
    {
        objects_.reset();
        copy_.reset();
    }

    // Exemple1: ЩД-1 (ЩЭ-4) below ЩО, «Нет» to the trunk question, input 1
    // on ЩО's three-pole feeder at position 10 and then at 11 (a board of
    // two inputs below another board is one the chooser of a shipped base
    // does not offer: tst_MasterShield re-picks input 2).
    void aRepickIsTheNetworkPickedOnce_data()
    {
        QTest::addColumn<Placement>("repicked");
        QTest::addColumn<Placement>("once");
        QTest::addColumn<int>("earlier");
        const Placement input1{.parent = "Щит ЩО", .table = "ElCasing", .record = 5, .input1 = 11, .loads = true};
        Placement input1Repicked = input1;
        input1Repicked.input1Before = 10;
        QTest::newRow("input 1") << input1Repicked << input1 << 10;
    }
    void aRepickIsTheNetworkPickedOnce()
    {
        QFETCH(Placement, repicked);
        QFETCH(Placement, once);
        QFETCH(int, earlier);
        // The network built the intended way: the feeder picked once.
        openCopy(QStringLiteral("Exemple1"));
        QVERIFY(place(once) != 0);
        const State intended = capture();
        const int parent = parentOf(once.parent);
        const QList<int> freeIntended = offeredFree(parent);

        openCopy(QStringLiteral("Exemple1"));
        const int placed = place(repicked);
        QVERIFY(placed != 0);
        const int first = OutFeeders(parent).value(earlier);
        // The earlier feeder is free again: no link, no line, offered.
        QCOMPARE(field(first, "isConnectionFider").toBool(), false);
        QCOMPARE(field(first, "idChild").toInt(), 0);
        QCOMPARE(field(first, "idConnectionToFider").toInt(), 0);
        QCOMPARE(field(first, "LengthRoute").toDouble(), 0.0);
        QVERIFY(offeredFree(parent).contains(first));
        QCOMPARE(offeredFree(parent), freeIntended);
        const QStringList model = FreshModel::DifferencesFromFreshBuild();
        QVERIFY2(model.isEmpty(), qPrintable(model.join('\n')));
        const State open = capture();
        // The freed feeder's row holds what the removal of a board leaves
        // (checked above), not the never-written fields of a feeder never
        // connected: every other row is the network picked once.
        State others = open;
        State othersIntended = intended;
        const QString freed = QString::number(first) + '|';
        for (State* s : {&others, &othersIntended})
            s->rows.erase(std::remove_if(s->rows.begin(), s->rows.end(), [&](const QString& r) { return r.startsWith(freed); }),
                          s->rows.end());
        compareStates(others, othersIntended, "open project against the feeder picked once");
        if (once.loads) {
            // The figures the user reads (the comparison above is what
            // decides): the loss at the end of the 17 m line, ЩО's design
            // load, the line into ЩО and the ВРУ's section current.
            const int into = OutFeeders(parent).value(once.input1);
            const int common = board(QStringLiteral("Щит ЩО"));
            const int commonInput = InFeeders(common).value(0);
            qInfo("line ЩО → ЩД-1: %s m, cable %s, loss %s %%; ЩО: Pp %s kW, Ip %s A; ВРУ → ЩО cable %s",
                  qPrintable(field(into, "LengthRoute").toString()), qPrintable(field(into, "idWireTable").toString()),
                  qPrintable(field(into, "LossVoltage").toString()), qPrintable(field(commonInput, "Pp").toString()),
                  qPrintable(field(commonInput, "Ip").toString()),
                  qPrintable(field(field(commonInput, "idConnectionToFider").toInt(), "idWireTable").toString()));
        }

        save();
        QVERIFY(openFile().isEmpty());
        compareStates(capture(), open, "fresh open of the save against the open project");
    }

    // «Отмена» after a re-pick: the run is taken back whole, the first
    // feeder free as before the run.
    void cancelTakesTheRepickBack()
    {
        openCopy(QStringLiteral("Exemple1"));
        const int parent = board(QStringLiteral("Щит ЩО"));
        const QList<int> outs = OutFeeders(parent);
        const State before = capture();
        const QList<int> freeBefore = offeredFree(parent);

        Dialogs::Script script;
        script.Answer(mrNo);  // «Подключить щит по магистральной схеме?»
        bool freedInTheRun = false;
        script.AnswerModal([&](QWidget* w) {
            if (w != AMasterShield)
                return int(mrCancel);
            const int placed = MasterShieldSteps::chooseBoard(5, QStringLiteral("ElCasing"));
            for (int position : {10, 11}) {
                script.AnswerModal([&, position](QWidget*) {
                    for (TTreeNode* n = Equipment->TreeView1->GetFirstNode(); n; n = n->GetNext())
                        if (const auto* d = n->Data<RecDataFider>(); d && d->idProjectRow == outs[position]) {
                            n->Select();
                            Equipment->Button1Click();
                            return int(mrOk);
                        }
                    return int(mrCancel);
                });
                AMasterShield->Input1ButtonClick({}, 0);
            }
            freedInTheRun = placed != 0 && !field(outs[10], "isConnectionFider").toBool()
                            && field(outs[11], "isConnectionFider").toBool()
                            && field(outs[11], "idChild").toInt() == placed;
            script.Answer(mrYes);  // «Отменить изменения?»
            AMasterShield->CanselButtonClick();
            return AMasterShield->ModalResult;
        });
        ProjectBS->TreeView1->SetSelected(BoardNode(parent));
        ProjectBS->CurrentNode = BoardNode(parent);
        AMasterShield->Start();
        QCOMPARE(script.Pending(), 0);
        QVERIFY(freedInTheRun);
        QCOMPARE(board(QStringLiteral("Щит ЩД-1")), 0);
        QCOMPARE(offeredFree(parent), freeBefore);
        compareStates(capture(), before, "after «Отмена»");
    }

    // A file in which ЩО's positions 10 and 11 both name ЩД-1's input (as
    // an earlier version left a re-pick): it opens; the loss and
    // short-circuit run refuses the input and everything below it, the
    // load runs refuse the project, each in words naming both feeders; the
    // board takes its cable copies from neither; the scheme draws no line
    // of either into the board.
    void aFileNamingOneInputFromTwoFeedersIsRefused()
    {
        openCopy(QStringLiteral("Exemple1"));
        const int parent = board(QStringLiteral("Щит ЩО"));
        const QList<int> outs = OutFeeders(parent);
        const int placed = place({.parent = "Щит ЩО", .table = "ElCasing", .record = 5, .input1 = 11, .loads = true});
        QVERIFY(placed != 0);
        const int input = InFeeders(placed).value(0);
        QVERIFY(drawsLine(outs[11], input));
        QVERIFY(!drawsLine(outs[10], input));
        // The earlier version's rows: the first feeder still connected.
        QVERIFY(BdeClientRows::Set(outs[10], {{"isConnectionFider", true}, {"idChild", placed}, {"idConnectionToFider", input}}));
        // The board's copies as that version left them, from the first feeder.
        QVERIFY(BdeClientRows::Set(placed, {{"LengthRoute", 0.0}, {"idWireTable", 0}}));
        QVERIFY(BdeClientRows::Set(input, {{"LengthRoute", 0.0}, {"idWireTable", 0}, {"TableName", QString()}}));
        OpenProject().SetModified(true);
        save();

        const QString refusal = QStringLiteral(
            "к вводу № 1 щита «Щит ЩД-1» подключено фидеров: 2 (№ 11 щита «Щит ЩО» («Отходящий: ВА 3P C25»), "
            "№ 12 щита «Щит ЩО» («Отходящий: ВА 3P C25»)); ввод питается от одного фидера");
        // The open's load calculation refuses, in those words.
        const QStringList opened = openFile(1);
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened[0].contains(refusal), qPrintable(opened[0]));
        QCOMPARE(field(placed, "LengthRoute").toDouble(), 0.0);
        QCOMPARE(field(input, "LengthRoute").toDouble(), 0.0);
        QCOMPARE(field(input, "idWireTable").toInt(), 0);
        QVERIFY(!drawsLine(outs[10], input));
        QVERIFY(!drawsLine(outs[11], input));

        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QVERIFY2(failures.Details().contains(refusal) || failures.Message().contains(refusal),
                 qPrintable(failures.Message()));
        // Neither line nor anything below the input has a result.
        for (int row : {outs[10], outs[11], input, OutFeeders(placed)[0], OutFeeders(placed)[1]})
            QVERIFY2(field(row, "LossVoltage").isNull(), qPrintable(QString::number(row)));
        // A walk of one feeder alone (the set-up wizard's page) refuses so too.
        TCalcFailures alone;
        QVERIFY(!TEquipmentElectrics::CalcShortCircuit(OutFeeders(placed)[0], &alone));
        QVERIFY2(alone.Message().contains(refusal), qPrintable(alone.Message()));

        for (const bool rtm : {false, true}) {
            Dialogs::Script script;
            script.Answer(mrOk);
            if (rtm)
                Equipment->CalcLoadsRtm();
            else
                Equipment->CalcLoadsSp();
            QCOMPARE(script.Messages().size(), 1);
            QVERIFY2(script.Messages()[0].contains(refusal), qPrintable(script.Messages()[0]));
        }
    }
};

QTEST_MAIN(TestInputFeeds)
#include "tst_InputFeeds.moc"
