// A riser's conductors through the set-up wizard on Exemple1, whose riser
// runs from ВРУ (feed 50 m) through ЩЭ-1 … ЩЭ-8, 3 m a run: a bus duct on
// one run holds the riser to one conductor, so a count typed on the feed
// or on a run is refused; a busbar riser's run counts the bars of its
// member's phases, which the member's input device decides. Each case is
// saved and opened afresh: the fresh open reads what the open project
// showed.
#include "ExampleSteps.h"

#include "data/OpenProject.h"
#include "model/AEquipment_Network.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/MainForm.h"
#include "support/ExamplePages.h"
#include "support/GlobalObjectsFixture.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

namespace {

namespace Caption = AdjustmentCaption;
using namespace ExamplePages;

const QString kBusDuct = QStringLiteral("Шинопровод распределительный 250 А");
const QString kBar = QStringLiteral("Шина алюминиевая 120x10");

QString journal(int key, const char* field)
{
    TClientDataSet* j = FormBase->CableJournalClient;
    j->SetIndexFieldNames(QStringLiteral("id"));
    return j->FindKey({key}) ? j->FieldByName(QLatin1String(field))->AsString() : QStringLiteral("<no row>");
}

int billCount(const QString& name)
{
    TClientDataSet* bill = FormBase->SpecificationClient;
    bill->SetIndexFieldNames(QStringLiteral("Name"));
    return bill->FindKey({name}) ? bill->FieldByName(QStringLiteral("Count"))->AsInteger() : 0;
}

double rowReal(int id, const char* field)
{
    TClientDataSet* rows = FormBase->BDEClient;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    return rows->FindKey({id}) ? rows->FieldByName(QLatin1String(field))->AsFloat() : -1.0;
}

int rowInt(int id, const char* field)
{
    TClientDataSet* rows = FormBase->BDEClient;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    return rows->FindKey({id}) ? rows->FieldByName(QLatin1String(field))->AsInteger() : -1;
}

// The riser's boards ЩЭ-1 … ЩЭ-8.
QList<int> riserBoards()
{
    QList<int> boards;
    for (int k = 1; k <= 8; ++k)
        boards << boardNamed(QStringLiteral("ЩЭ-%1").arg(k));
    return boards;
}

}  // namespace

class TestRiserConductors : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<Dialogs::Script> script_;
    QString file_;

    // The program started afresh (as the next morning's start), every
    // message answered OK and kept.
    void start()
    {
        if (objects_)
            AdjustmentParameter->close();
        script_.reset();
        objects_.reset();
        objects_ = std::make_unique<MainWindowFixture>();
        script_ = std::make_unique<Dialogs::Script>();
        script_->AnswerOtherMessages([](const Dialogs::Request&) { return int(mrOk); });
    }

    // File > Open of the copy, the set-up wizard shown.
    void openCopy()
    {
        Form1->OpenProjectBy([this] { return file_; });
        QCOMPARE(OpenProject().FileName, file_);
        Form1->N10Click();
    }

    // «ОК» (the wizard's run), then File > Save as the user leaves it.
    void okAndSave()
    {
        AdjustmentParameter->Button1Click();
        QVERIFY(Form1->SaveButton->isEnabled());
        Form1->Save1Click();
        QVERIFY(!Form1->SaveButton->isEnabled());
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void init()
    {
        work_ = std::make_unique<QTemporaryDir>();
        start();
        const QString folder = work_->filePath(QStringLiteral("Exemple1"));
        QVERIFY(copyFolder(objects_->Runtime.Path(QStringLiteral("Projects/Exemple1")), folder));
        file_ = folder + QStringLiteral("/Exemple1.kvr");
        openCopy();
    }
    void cleanup()
    {
        if (objects_)
            AdjustmentParameter->close();
        script_.reset();
        objects_.reset();
        work_.reset();
    }

    // A bus duct chosen for the run ЩЭ-1 → ЩЭ-2 of the cable riser; then 2
    // typed on the feed's page, on the head's input and on the duct run's
    // page, 3 on another run's: each refused in words naming the field and
    // the duct run, the row keeping 1. Fault guarded: the feed's count
    // went down the runs, the duct run included, whose row counted 2 and
    // whose resistance and loss the calculations halved, while its journal
    // row and the bill counted one duct.
    // The duct: 0,21 mΩ/m; its run 3 m: 0,63 mΩ, on the journal and the
    // bill one line of 3 m.
    void aBusDuctRunHoldsTheRiserToOneConductor()
    {
        const QList<int> boards = riserBoards();
        QVERIFY(!boards.contains(0));
        const int run = boards[1];
        QVERIFY(selectTarget(QStringLiteral("ЩЭ-2:in0")));
        QVERIFY(chooseConductor(*script_, kBusDuct));
        AdjustmentParameter->Button1Click();
        Form1->N10Click();
        QVERIFY(selectTarget(QStringLiteral("ЩЭ-2:in0")));
        const QString loss = valueOf(Caption::TotalLoss);
        const QString least = valueOf(Caption::ShortCircuit1);
        for (const QString& page : {QStringLiteral("ВРУ:out1"), QStringLiteral("ЩЭ-1:in0"), QStringLiteral("ЩЭ-2:in0"),
                                    QStringLiteral("ЩЭ-5:in0")}) {
            QVERIFY2(selectTarget(page), qPrintable(page));
            const qsizetype told = script_->Messages().size();
            typeInto(Caption::CableCount, page == QLatin1String("ЩЭ-5:in0") ? QStringLiteral("3") : QStringLiteral("2"));
            const QStringList said = script_->Messages().mid(told);
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith(QStringLiteral("|«") + Caption::CableCount
                                        + QStringLiteral("»: участок стояка к «Щит ЩЭ-2» проложен шинопроводом")),
                     qPrintable(said[0]));
            QCOMPARE(valueOf(Caption::CableCount), QStringLiteral("1"));
        }
        const auto oneDuct = [&] {
            for (int board : boards) {
                QCOMPARE(rowInt(board, "CountCable"), 1);
                const int input = ExampleSteps::InFeeders(board)[0];
                QCOMPARE(rowInt(input, "CountCable"), 1);
                QCOMPARE(static_cast<TEInFider*>(FindFiderInModel(input))->CountCable, 1);
            }
            QCOMPARE(rowInt(ExampleSteps::OutFeeders(boardNamed(QStringLiteral("ВРУ")))[1], "CountCable"), 1);
            // The run's own resistance and reactance, the step of the path's
            // sums from ЩЭ-1's input to ЩЭ-2's: one duct, 0,21 × 3 = 0,63 mΩ
            // each (two would be 0,315).
            const int head = ExampleSteps::InFeeders(boards[0])[0];
            const int duct = ExampleSteps::InFeeders(run)[0];
            for (const char* sum : {"RDirect", "XDirect"})
                QVERIFY2(qAbs(rowReal(duct, sum) - rowReal(head, sum) - 0.63) < 1e-4,
                         qPrintable(QStringLiteral("%1: %2 - %3").arg(QLatin1String(sum)).arg(rowReal(duct, sum))
                                        .arg(rowReal(head, sum))));
            QCOMPARE(journal(run, "Mark"), kBusDuct);
            QCOMPARE(journal(run, "Length"), QStringLiteral("3"));
            QCOMPARE(billCount(kBusDuct), 3);
        };
        oneDuct();
        QVERIFY(selectTarget(QStringLiteral("ЩЭ-2:in0")));
        QCOMPARE(valueOf(Caption::TotalLoss), loss);
        QCOMPARE(valueOf(Caption::ShortCircuit1), least);
        okAndSave();
        start();
        openCopy();
        oneDuct();
        QVERIFY(selectTarget(QStringLiteral("ЩЭ-2:in0")));
        QCOMPARE(valueOf(Caption::TotalLoss), loss);
        QCOMPARE(valueOf(Caption::ShortCircuit1), least);
    }

    // The busbar chosen for the riser's feed (the runs take it); ЩЭ-7's
    // input (run ЩЭ-6 → ЩЭ-7, 3 m) given a one-pole breaker: ЩЭ-7 is one
    // phase, and its run two bars (its phase and PEN) where the others keep
    // four. By hand: three-phase, 4 bars × (50 + 7 × 3 m) = 284 m; the run
    // one-phase, 2 × 3 = 6 m, the bill 284 − 12 + 6 = 278 m. Then saved,
    // opened afresh and a three-pole breaker on the same input: four bars
    // again, 12 m and 284 m. Fault guarded: the device choice wrote the
    // member's phases but left the run's journal row and bill at the bars
    // it had (12 m and 284 m; after the reopen 6 m and 278 m), which a
    // fresh open of the save counted otherwise.
    void aBusbarRunCountsTheBarsOfItsMembersPhases()
    {
        const int member = boardNamed(QStringLiteral("ЩЭ-7"));
        QVERIFY(selectTarget(QStringLiteral("ВРУ:out1")));
        QVERIFY(chooseConductor(*script_, kBar));
        QCOMPARE(journal(member, "Length"), QStringLiteral("12"));
        QCOMPARE(billCount(kBar), 284);
        const auto breaker = [&](const QString& name, int phases, const QString& length, int bill) {
            QVERIFY(selectTarget(QStringLiteral("ЩЭ-7:in0")));
            QVERIFY2(chooseBreaker(*script_, name), qPrintable(name));
            QCOMPARE(rowInt(member, "CountPhase"), phases);
            QCOMPARE(journal(member, "Length"), length);
            QCOMPARE(billCount(kBar), bill);
            okAndSave();
            start();
            openCopy();
            QCOMPARE(journal(member, "Length"), length);
            QCOMPARE(billCount(kBar), bill);
        };
        breaker(QStringLiteral("ВА 1P C40"), 1, QStringLiteral("6"), 278);
        breaker(QStringLiteral("ВА 3P C63"), 3, QStringLiteral("12"), 284);
    }
};

QTEST_MAIN(TestRiserConductors)
#include "tst_RiserConductors.moc"
