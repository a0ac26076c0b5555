// The cable journal of a trunk as the user builds it: File > New, a
// switchgear fed by a transformer, a board on one of its feeders and three
// boards added to a trunk below it, one after another, through the real
// switchboard installation wizard (the steps the example projects are made
// with); a flat on the last board, whose automatic cable choice lays every
// line; the trunk's conductor chosen in the set-up wizard on the feeder and
// on each board's input. Every run goes
// from the board before it to the board after it, the trunk's feeder line
// from the switchgear to the first board, and File > Save and File > Open
// (which rebuilds the journal from the network) give the same rows.
#include "ExampleSteps.h"

#include "data/OpenProject.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "widgets/Dialogs.h"
#include "shell/MainForm.h"
#include "support/BdeClientRows.h"
#include "support/GlobalObjectsFixture.h"

#include <QtTest>

#include <memory>

using namespace ExampleSteps;

namespace {

// Catalogue records of the runtime tree's normative base.
constexpr int kTransformer160 = 10;  // ТМГ-160/10/0,4
constexpr int kSwitchgear = 1;       // КРУ-0,4 of three panels

TClientDataSet* journal() { return FormBase->CableJournalClient; }

// The journal's rows as "begin -> end", keyed by row id.
QString run(int key)
{
    TClientDataSet* j = journal();
    j->SetIndexFieldNames(QStringLiteral("id"));
    if (!j->FindKey({key}))
        return QStringLiteral("<no row %1>").arg(key);
    return QStringLiteral("%1 (%2) -> %3 (%4)")
        .arg(j->FieldByName(QStringLiteral("Begin"))->AsString())
        .arg(j->FieldByName(QStringLiteral("idShieldBegin"))->AsInteger())
        .arg(j->FieldByName(QStringLiteral("End"))->AsString())
        .arg(j->FieldByName(QStringLiteral("idShieldEnd"))->AsInteger());
}

QString expected(const QString& begin, int beginId, const QString& end, int endId)
{
    return QStringLiteral("Щит %1 (%2) -> Щит %3 (%4)").arg(begin).arg(beginId).arg(end).arg(endId);
}

}  // namespace

class TestTrunkJournal : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> objects_;

private slots:
    void init() { objects_ = std::make_unique<MainWindowFixture>(); }
    void cleanup() { objects_.reset(); }

    // Guards the runs of a trunk written from the board after them by the
    // cable choice on a member's input (whose row is chained to the next
    // member's input), unlike the journal the program rebuilds on opening;
    // the reopening guards the flat's line too, which the automatic choice
    // ended at its feeder's row instead of the group's.
    void runsFollowTheTrunk_data()
    {
        QTest::addColumn<QString>("boardTable");
        QTest::addColumn<int>("board");
        QTest::addColumn<QString>("conductorTable");
        QTest::addColumn<int>("conductor");
        QTest::newRow("floor boards on a cable") << "ElCasing" << 4 << "ElWire" << 52;     // ЩЭ-3, ВВГнг 4x35
        QTest::newRow("tap-off boxes on a bus duct") << "ElBox" << 3 << "EBusWire" << 3;  // ЯВЗ-63, 250 А
    }
    void runsFollowTheTrunk()
    {
        QFETCH(QString, boardTable);
        QFETCH(int, board);
        QFETCH(QString, conductorTable);
        QFETCH(int, conductor);
        QList<int> boards;
        int feeder = 0;
        try {
            NewProject(QStringLiteral("Магистраль"), false);
            const int main = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = kSwitchgear,
                                                            .Name = QStringLiteral("КРУ"), .Length = QStringLiteral("15"),
                                                            .Transformer1 = kTransformer160});
            feeder = OutFeeders(main).value(0);
            boards << main;
            boards << InstallBoard(BoardNode(main), {.Table = boardTable, .NormativeId = board,
                                                     .Name = QStringLiteral("Щ-1"), .Length = QStringLiteral("20"),
                                                     .Feeder1 = feeder});
            for (int k = 2; k <= 4; ++k)
                boards << InstallBoard(BoardNode(boards.last()), {.Table = boardTable, .NormativeId = board,
                                                                  .Name = QStringLiteral("Щ-%1").arg(k),
                                                                  .Length = QStringLiteral("3"), .Trunk = true});
            // A flat on the last board: the automatic cable choice lays every
            // line from it up to the transformer (runs, feeder, input).
            InstallConsumer(boards.last(), OutFeeders(boards.last()).value(0), Kind::Building, 0,
                            [](TLEquipment* c) { ElectricStoveFlats(c, QStringLiteral("Кв. 1"), 1, 8.0); });
            SetUpConductor(feeder, conductorTable, conductor);
            // The first board's input is the feeder line's other end.
            for (int k = 1; k < boards.size(); ++k)
                SetUpConductor(InFeeders(boards[k])[0], conductorTable, conductor);
        } catch (const Exception& e) {
            QFAIL(qPrintable(e.Message()));
        }

        // The feeder line is keyed by the first board, each run by the board it ends at.
        QCOMPARE(run(boards[1]), expected("КРУ", boards[0], "Щ-1", boards[1]));
        for (int k = 2; k < boards.size(); ++k)
            QCOMPARE(run(boards[k]), expected(QStringLiteral("Щ-%1").arg(k - 1), boards[k - 1],
                                              QStringLiteral("Щ-%1").arg(k), boards[k]));

        const QStringList kept = BdeClientRows::Dump(journal());
        const QString file = OpenProject().FileName;
        Form1->Save1Click();
        Dialogs::Script script;
        script.AnswerPath(file);
        Form1->Open1Click();
        QVERIFY2(script.Messages().isEmpty(), qPrintable(script.Messages().join('\n')));
        QCOMPARE(BdeClientRows::Dump(journal()), kept);
    }

    // A design from scratch: ТМГ-160 → switchgear «ВРУ» (18,5 m) → ЩЭ-1
    // (25 m) → ЩЭ-2 on the riser (3 m), flats on ЩЭ-1 only, automatic cable
    // choice on. Guards the riser left without a cable and without a word:
    // the walk from the head chose the head's line but wrote no run below it,
    // so ЩЭ-1 → ЩЭ-2 stayed empty in the rows, the journal and the bill.
    void automaticChoiceCablesARiserFedAtItsHead()
    {
        int vru = 0, feeder = 0, head = 0, member = 0;
        try {
            NewProject(QStringLiteral("Стояк"), false);
            vru = InstallBoard(EquipmentNode(), {.Table = QStringLiteral("EKpy"), .NormativeId = kSwitchgear,
                                                 .Name = QStringLiteral("ВРУ"), .Length = QStringLiteral("18,5"),
                                                 .Transformer1 = kTransformer160});
            feeder = OutFeeders(vru).value(0);
            head = InstallBoard(BoardNode(vru), {.Table = QStringLiteral("ElCasing"), .NormativeId = 4,
                                                 .Name = QStringLiteral("ЩЭ-1"), .Length = QStringLiteral("25"),
                                                 .Feeder1 = feeder});
            member = InstallBoard(BoardNode(head), {.Table = QStringLiteral("ElCasing"), .NormativeId = 4,
                                                    .Name = QStringLiteral("ЩЭ-2"), .Length = QStringLiteral("3"),
                                                    .Trunk = true});
            int flat = 0;
            for (int line : OutFeeders(head))
                InstallConsumer(head, line, Kind::Building, 0, [&flat](TLEquipment* c) {
                    ElectricStoveFlats(c, QStringLiteral("Кв. %1").arg(++flat), 1, 8.0);
                });
        } catch (const Exception& e) {
            QFAIL(qPrintable(e.Message()));
        }
        // Every line the choice was on for holds a cable at both ends.
        const QList<int> lines{InFeeders(vru).value(0), feeder, InFeeders(head).value(0), member,
                               InFeeders(member).value(0)};
        for (int rowId : lines)
            QVERIFY2(BdeClientRows::Get(rowId, "idWireTable").toInt() != 0, qPrintable(QString::number(rowId)));
        QCOMPARE(BdeClientRows::Get(InFeeders(member).value(0), "idWireTable"),
                 BdeClientRows::Get(feeder, "idWireTable"));
        // The journal has the feeder line and the run.
        QCOMPARE(run(head), expected("ВРУ", vru, "ЩЭ-1", head));
        QCOMPARE(run(member), expected("ЩЭ-1", head, "ЩЭ-2", member));
    }
};

QTEST_MAIN(TestTrunkJournal)
#include "tst_TrunkJournal.moc"
