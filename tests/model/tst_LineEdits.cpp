#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/LineEdits.h"
#include "model/ModelFixture.h"
#include "model/NetworkModel.h"

#include <QtTest>

// A line's cable count set through the model, without a window: both ends'
// rows and the copies of the board the line feeds (its row, its first
// input, a trunk head's members); the model objects of those rows once the
// model reads its rows (RereadNetworkModel, which the callers ask).
//
//   main board M, input MI from transformer T
//   → M's feeder F → head H (input HI), member A below H (input AI)
//   → M's feeder G → lighting group L
class TestLineEdits : public QObject {
    Q_OBJECT

    std::unique_ptr<ModelFixture> f_;
    int M = 0, T = 0, MI = 0, F = 0, G = 0, L = 0, H = 0, HI = 0, A = 0, AI = 0;

    int count(int rowId) { return f_->Get(rowId, QStringLiteral("CountCable")).toInt(); }
    int inputObjectCount(int rowId) { return dynamic_cast<TEInFider*>(FindFiderInModel(rowId))->CountCable; }
    int outObjectCount(int rowId) { return dynamic_cast<TEOutFider*>(FindFiderInModel(rowId))->CountCable; }

private slots:
    void init()
    {
        f_ = std::make_unique<ModelFixture>();
        M = f_->Shield(1, 2, {{"MainShield", true}, {"CountCable", 1}});
        T = f_->Row({{"Type", ElementType::Transformer}, {"Parent", M}});
        MI = f_->InFider(M, 0, {{"idConnectionToFider", T}, {"CountCable", 1}});
        H = f_->Shield(1, 0, {{"isMainMagistral", true}, {"ParentShield", M}, {"CountCable", 1}});
        A = f_->Shield(1, 0, {{"isMagistral", true}, {"ParentShield", H}, {"CountCable", 1}});
        F = f_->OutFider(M, 0, {{"idChild", H}, {"CountCable", 1}});
        HI = f_->InFider(H, 0, {{"CountCable", 1}});
        AI = f_->InFider(A, 0, {{"CountCable", 1}, {"idConnectionToFider", HI}});
        // A trunk head's input is chained to the member's below it.
        f_->Set(HI, {{"idConnectionToFider", AI}});
        f_->Set(F, {{"idConnectionToFider", HI}});
        G = f_->OutFider(M, 1, {{"CountCable", 1}});
        L = f_->Row({{"Type", ElementType::LightingGroup}, {"Parent", M}, {"idConnectionToFider", G}});
        f_->Set(G, {{"idConnectionToFider", L}, {"idChild", L}});
        BuildNetworkModel();
    }
    void cleanup() { f_.reset(); }

    // The other end of each line: a head's input is supplied by the feeder
    // whose child its board is, not by the member's input it is chained to.
    void otherEnds()
    {
        QCOMPARE(LineEdits::OtherEnd(F), HI);
        QCOMPARE(LineEdits::OtherEnd(HI), F);
        QCOMPARE(LineEdits::OtherEnd(MI), 0);   // a transformer line
        QCOMPARE(LineEdits::OtherEnd(AI), 0);   // a run along the trunk
        QCOMPARE(LineEdits::OtherEnd(G), 0);    // a group's line
        QCOMPARE(LineEdits::OtherEnd(H), 0);    // no feeder row
    }

    // Set from either end of the trunk's feeding line: both ends, the head's
    // row and the member and its input down the trunk, rows and objects.
    void trunkLineFromEitherEnd_data()
    {
        QTest::addColumn<bool>("fromInput");
        QTest::newRow("the feeder") << false;
        QTest::newRow("the head's input") << true;
    }
    void trunkLineFromEitherEnd()
    {
        QFETCH(bool, fromInput);
        LineEdits::SetLineCableCount(fromInput ? HI : F, 2);
        for (int row : {F, HI, H, A, AI})
            QVERIFY2(count(row) == 2, qPrintable(QString::number(row)));
        RereadNetworkModel();
        QCOMPARE(outObjectCount(F), 2);
        QCOMPARE(inputObjectCount(HI), 2);
        QCOMPARE(FindShield(H)->CountCable, 2);
        QCOMPARE(FindShield(A)->CountCable, 2);
        QCOMPARE(inputObjectCount(AI), 2);
        // The other lines as they were.
        for (int row : {MI, G, M})
            QCOMPARE(count(row), 1);
    }

    // The main board's transformer line: its input and the board's copy.
    // A trunk's run takes its count on the member's row and first input and
    // their objects only: the member above, the head's feeding line and the
    // other lines keep theirs. A member without an input row takes it on
    // its own row.
    void runCableCount_data()
    {
        QTest::addColumn<bool>("withInput");
        QTest::newRow("a member with its input") << true;
        QTest::newRow("a member without one") << false;
    }
    void runCableCount()
    {
        QFETCH(bool, withInput);
        if (!withInput) {
            f_->Set(AI, {{"Parent", 0}});
            BuildNetworkModel();
        }
        LineEdits::SetRunCableCount(A, 3);
        QCOMPARE(count(A), 3);
        QCOMPARE(FindShield(A)->CountCable, 3);
        QCOMPARE(count(AI), withInput ? 3 : 1);
        if (withInput)
            QCOMPARE(inputObjectCount(AI), 3);
        for (int row : {H, HI, F, M, MI, G})
            QVERIFY2(count(row) == 1, qPrintable(QString::number(row)));
        QCOMPARE(FindShield(H)->CountCable, 1);
    }

    // A switchboard connected into a trunk takes the trunk cable's id on its
    // row and its first input, their tables as they were; the rows above keep
    // theirs. Without an input row its own row alone.
    void runCableId_data()
    {
        QTest::addColumn<bool>("withInput");
        QTest::newRow("a member with its input") << true;
        QTest::newRow("a member without one") << false;
    }
    void runCableId()
    {
        QFETCH(bool, withInput);
        f_->Set(AI, {{"TableName", "PWire"}, {"Parent", withInput ? A : 0}});
        f_->Set(A, {{"TableName", "ElBox"}});
        LineEdits::SetRunCableId(A, 7);
        QCOMPARE(f_->Get(A, QStringLiteral("idWireTable")).toInt(), 7);
        QCOMPARE(f_->Get(AI, QStringLiteral("idWireTable")).toInt(), withInput ? 7 : 0);
        QCOMPARE(f_->Get(A, QStringLiteral("TableName")).toString(), QStringLiteral("ElBox"));
        QCOMPARE(f_->Get(AI, QStringLiteral("TableName")).toString(), QStringLiteral("PWire"));
        for (int row : {H, HI, F})
            QCOMPARE(f_->Get(row, QStringLiteral("idWireTable")).toInt(), 0);
    }

    // The line a feeder held goes with the board it fed: no cable, marking,
    // route or resistances on its row; the feeder's own values (its alias
    // and design current) and the other rows as they were.
    void clearLine()
    {
        const QVariantMap line{{"TableName", "ElWire"}, {"idWireTable", 4}, {"MarkingCable", "1-ЩР1"},
                               {"LengthRoute", 12.5}, {"RDirect", 0.5}, {"XDirect", 0.1}, {"RNull", 0.7},
                               {"XNull", 0.2}};
        QVariantMap feeder = line;
        feeder.insert({{"Alias", "ЩР-1"}, {"Ip", 9.25}});
        f_->Set(F, feeder);
        f_->Set(G, line);
        LineEdits::ClearLine(F);
        QCOMPARE(f_->Get(F, QStringLiteral("TableName")).toString(), QString());
        QCOMPARE(f_->Get(F, QStringLiteral("MarkingCable")).toString(), QString());
        QCOMPARE(f_->Get(F, QStringLiteral("idWireTable")).toInt(), 0);
        for (const char* name : {"LengthRoute", "RDirect", "XDirect", "RNull", "XNull"})
            QVERIFY2(f_->Get(F, QLatin1String(name)).toDouble() == 0.0, name);
        QCOMPARE(f_->Get(F, QStringLiteral("Alias")).toString(), QStringLiteral("ЩР-1"));
        QCOMPARE(f_->Get(F, QStringLiteral("Ip")).toDouble(), 9.25);
        for (auto it = line.cbegin(); it != line.cend(); ++it)
            QCOMPARE(f_->Get(G, it.key()), it.value());
    }

    void transformerLine()
    {
        LineEdits::SetLineCableCount(MI, 3);
        QCOMPARE(count(MI), 3);
        QCOMPARE(count(M), 3);
        RereadNetworkModel();
        QCOMPARE(inputObjectCount(MI), 3);
        QCOMPARE(FindShield(M)->CountCable, 3);
        QCOMPARE(count(F), 1);
    }

    // A group's line: its feeder alone.
    void groupLine()
    {
        LineEdits::SetLineCableCount(G, 4);
        QCOMPARE(count(G), 4);
        RereadNetworkModel();
        QCOMPARE(outObjectCount(G), 4);
        QCOMPARE(count(M), 1);
        QCOMPARE(count(MI), 1);
    }

    // A line's marking from each row that can name it: the rows written
    // (the fed board's input by the board's copies), the other lines' rows
    // as they were, and the journal key the caller rewrites (the fed
    // board's; a main board's input's; a group line's feeder's own).
    void markingFromEachRow_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QString>("key");
        QTest::newRow("the trunk's feeder") << "F" << QStringList{"F", "H", "HI"} << "H";
        QTest::newRow("the head's input") << "HI" << QStringList{"F", "H", "HI"} << "H";
        QTest::newRow("the head") << "H" << QStringList{"F", "H", "HI"} << "H";
        QTest::newRow("the transformer line's input") << "MI" << QStringList{"M", "MI"} << "MI";
        // The main board's own row by its copy of its input's line.
        QTest::newRow("the main board") << "M" << QStringList{"M", "MI"} << "MI";
        QTest::newRow("a group's line") << "G" << QStringList{"G"} << "G";
        QTest::newRow("a group") << "L" << QStringList{} << "";
    }
    void markingFromEachRow()
    {
        QFETCH(QString, from);
        QFETCH(QStringList, marked);
        QFETCH(QString, key);
        const QMap<QString, int> rows{{"M", M}, {"MI", MI}, {"F", F}, {"G", G}, {"L", L},
                                      {"H", H}, {"HI", HI}};
        const int answered = LineEdits::SetLineMarking(rows.value(from), QStringLiteral("2-1"), 0);
        QCOMPARE(answered, rows.value(key, 0));
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            QVERIFY2(f_->Get(*it, QStringLiteral("MarkingCable")).toString()
                         == (marked.contains(it.key()) ? QStringLiteral("2-1") : QString()),
                     qPrintable(it.key()));
    }

    // A board of two sections: the second section's input takes the marking;
    // the first's as it was. The journal row is keyed as the rebuild after
    // an open keys it: a main board's by the section's input; another
    // board's one row, keyed by the board, is read from the board's row,
    // which copies the first input's line, so the second's is on none.
    void markingOfASectionsInput_data()
    {
        QTest::addColumn<bool>("main");
        QTest::newRow("a main board") << true;
        QTest::newRow("a board fed by another") << false;
    }
    void markingOfASectionsInput()
    {
        QFETCH(bool, main);
        const int S = f_->Shield(2, 0, {{"ParentShield", main ? 0 : M}, {"MainShield", main}});
        const int S1 = f_->InFider(S, 0);
        const int S2 = f_->InFider(S, 1);
        QCOMPARE(LineEdits::SetLineMarking(S, QStringLiteral("В2"), 1), main ? S2 : 0);
        QCOMPARE(f_->Get(S2, QStringLiteral("MarkingCable")).toString(), QStringLiteral("В2"));
        QCOMPARE(f_->Get(S1, QStringLiteral("MarkingCable")).toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestLineEdits)
#include "tst_LineEdits.moc"
