// Each phase's load crosses every board: a line above a board carries the
// board's phases (P and Q of A, B and C), and every line up to the
// transformer takes the one phase rule over the summed phases (Pp = 3 × the
// heaviest P, Qp = 3 × the heaviest Q), so its current is never below a
// phase's and its loss is its worst phase's at each phase's own P and Q.
// Hand workings: tg φ of cos 0,6 = 4/3, 0,7 = 1,020204, 0,8 = 0,75,
// 0,9 = 0,484322, 0,95 = 0,328684; I = S/0,66 three-phase, a phase's
// S_φ/0,22. The losses are the first-order working of ARCHITECTURE
// ("Electrical calculations"): ΔU_k = F·(P_k·r + Q_k·x + Re{S_N·(r_N +
// jx_N)·e^(−jθ_k)}), F = L·10⁻³·10⁵/U_ф² (U_ф² = 380²/3), S_N = Σ (P_j −
// jQ_j)·e^(jθ_j); one loaded phase with r_N = r, x_N = x gives the loop
// 2·F·(P·r + Q·x).
#include "editing/EquipmentForm.h"
#include "calc/EquipmentElectrics.h"
#include "calc/LoadCalculationSp.h"
#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "data/OpenProject.h"
#include "model/AEquipment_Records.h"
#include "model/BuildingMakeup.h"
#include "model/LineContent.h"
#include "support/LoadProjectFixture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

using namespace LoadProject;

namespace {

const char* const kBase = R"(
    INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "Power", "Kpd", "StateWorkingEngine", "Cos") VALUES
        (1, 'Н', 'Насос', 10, 1, 1, 0.8);
)";

using Phases = std::array<double, 3>;

double tgOf(double cos) { return std::sqrt(1.0 / (cos * cos) - 1.0); }

// A load "kind phase kW cos" as the wizards leave its group row: a
// machine (technological group of record 1), lighting or sockets, Kc 1
// without a table; its own Pp, Qp, Sp, Ip as its line carries them.
struct Load {
    QString Kind;  // "machine", "lighting", "sockets", "flat"
    int Phase = 0;  // 0 A, 1 B, 2 C; 3 a three-phase machine (a third on each)
    double P = 0.0;
    double Cos = 1.0;
    Phases OnP() const
    {
        Phases p{};
        for (int k = 0; k < 3; ++k)
            if (Phase == 3 || Phase == k)
                p[std::size_t(k)] = Phase == 3 ? P / 3 : P;
        return p;
    }
    QString Text() const
    {
        return QStringLiteral("%1 %2 %3 kW cos %4").arg(Kind).arg(Phase == 3 ? "ABC" : QString(QChar('A' + Phase))).arg(P).arg(Cos);
    }
};

// One flat with electric stoves of 8,5 kW (table 6.1: 10 kW for one), cos
// 0,98, on one phase, as the equipment wizard leaves its building row.
int flatRow(const Load& l)
{
    TBuildingMakeup m;
    m.Flats = {{QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml"), 1, 1.0, 0.98}};
    m.OwnP = 10.0;
    m.OwnQ = 10.0 * tgOf(0.98);
    const Phases p = l.OnP();
    return row({{"Type", ElementType::PowerShield}, {"Name", "Кв"}, {"Alias", "Кв"}, {"Pp", 10.0}, {"Pc", 10.0},
                {"Qp", m.OwnQ}, {"Qc", m.OwnQ}, {"Ku", 1.0}, {"nPhi2", 100.0}, {"CosMain", 0.98}, {"SpCos", 0.98},
                {"RtmCos", 0.98}, {"PowerA", p[0]}, {"PowerB", p[1]},
                {"PowerC", p[2]}, {"CountPhase", 3}, {"isConsumer", true}, {"n", 1}, {"CountConnectConsumer", 1},
                {"SpName", m.ToText()}});
}

int loadRow(const Load& l)
{
    if (l.Kind == "flat")
        return flatRow(l);
    const Phases p = l.OnP();
    const double q = l.P * tgOf(l.Cos);
    const double s = std::hypot(l.P, q);
    QVariantMap v{{"PowerA", p[0]}, {"PowerB", p[1]}, {"PowerC", p[2]}, {"Kc", 1.0}, {"SpTableName", "None"},
                  {"Pp", l.P}, {"Qp", q}, {"Sp", s}, {"Ip", s * 1000.0 / (l.Phase == 3 ? 660.0 : 220.0)},
                  {"CosMain", l.Cos}, {"SpCos", l.Cos}, {"RtmCos", l.Cos}, {"Ku", 1.0}};
    if (l.Kind == "machine") {
        v.insert("Type", ElementType::TechnoGroup);
        v.insert("idConsumerTable", 1);
    } else if (l.Kind == "lighting") {
        v.insert("Type", ElementType::LightingGroup);
        v.insert("Name", "Освещение");
        v.insert(QStringList{"CountLampA", "CountLampB", "CountLampC"}[std::min(l.Phase, 2)], 4);
    } else {
        v.insert("Type", ElementType::SocketGroup);
        v.insert("Name", "Розетки");
        v.insert(QStringList{"CountLampA", "CountLampB", "CountLampC"}[std::min(l.Phase, 2)], 4);
    }
    return row(v);
}

// A board of the tree: its row, the line that feeds it, what hangs on it.
struct Node {
    Board B;
    int Line = 0;        // the feeder row that feeds it (the main board: its input)
    int Parent = -1;     // index in the tree
    QList<Load> Loads;   // its own loads
    double Length = 0;   // m, of its line
    double R = 0, X = 0; // Ω/km of its line's cores (the neutral alike)
};

// Builds the tree's rows top-down (a board below has the higher id, as
// the run's order wants): the main board, then each board on the next
// free feeder of its parent; each board's loads on its own feeders.
struct Tree {
    QList<Node> Nodes;
    QList<QList<int>> Children;

    int Add(int parent, const QList<Load>& loads, double length = 0, double r = 0, double x = 0)
    {
        Node n;
        n.Parent = parent;
        n.Loads = loads;
        n.Length = length;
        n.R = r;
        n.X = x;
        Nodes << n;
        Children << QList<int>();
        const int me = int(Nodes.size()) - 1;
        if (parent >= 0)
            Children[parent] << me;
        return me;
    }

    void Make()
    {
        QList<int> order{0};
        for (int i = 0; i < order.size(); ++i)
            order += Children[order[i]];
        for (const int i : order) {
            Node& n = Nodes[i];
            const int fiders = int(n.Loads.size() + Children[i].size()) + 1;  // one spare for an addition
            QVariantMap own{{"Alias", QStringLiteral("Щ%1").arg(i)}, {"Name", "ЩР"},
                            {"CountConnectConsumer", int(n.Loads.size())}};
            if (n.Parent < 0) {
                own.insert("MainShield", true);
                own.insert("CountConnectConsumer", 0);
            } else {
                own.insert("IndexFiderMainShield", branchOf(i));
            }
            n.B = board(own, fiders);
            if (n.Parent < 0) {
                n.Line = n.B.input;
                set(n.B.input, {{"CountConnectConsumer", int(n.Loads.size())}});
            } else {
                const Node& up = Nodes[n.Parent];
                const int index = int(up.Loads.size() + Children[n.Parent].indexOf(i));
                attach(up.B, index, n.B.id);
                n.Line = up.B.outs[index];
            }
            for (int k = 0; k < n.Loads.size(); ++k)
                attach(n.B, k, loadRow(n.Loads[k]));
        }
    }

    // The main feeder a board hangs under.
    int branchOf(int i) const
    {
        while (Nodes[i].Parent > 0)
            i = Nodes[i].Parent;
        return Children[0].indexOf(i);
    }

    // A load added on a board's spare feeder.
    void AddLoad(int i, const Load& l)
    {
        Node& n = Nodes[i];
        const int spare = int(n.Loads.size() + Children[i].size());
        n.Loads << l;
        const int g = loadRow(l);
        attach(n.B, spare, g);
        if (n.Parent < 0)
            set(n.B.input, {{"CountConnectConsumer", get(n.B.input, "CountConnectConsumer").toInt() + 1}});
        else
            set(n.B.id, {{"CountConnectConsumer", get(n.B.id, "CountConnectConsumer").toInt() + 1}});
    }

    // The true loads of each phase a board's line carries: its loads and
    // those of every board below, summed phase by phase (Kc 1). A flat
    // under SP is table 6.1's for the line's count (at least none); under
    // RTM its building row enters at its own 10 kW on its phase.
    void TruePhases(int i, Phases& p, Phases& q, bool flatsOwn) const
    {
        for (const Load& l : Nodes[i].Loads) {
            if (l.Kind == "flat" && !flatsOwn)
                continue;
            const Phases on = l.OnP();
            for (std::size_t k = 0; k < 3; ++k) {
                p[k] += on[k];
                q[k] += on[k] * tgOf(l.Cos);
            }
        }
        for (const int c : Children[i])
            TruePhases(c, p, q, flatsOwn);
    }

    bool HasFlats(int i) const
    {
        for (const Load& l : Nodes[i].Loads)
            if (l.Kind == "flat")
                return true;
        for (const int c : Children[i])
            if (HasFlats(c))
                return true;
        return false;
    }

    QString Text() const
    {
        QStringList out;
        for (int i = 0; i < Nodes.size(); ++i) {
            QStringList loads;
            for (const Load& l : Nodes[i].Loads)
                loads << l.Text();
            out << QStringLiteral("Щ%1 under Щ%2, line %3 m r %4 x %5: %6")
                       .arg(i)
                       .arg(Nodes[i].Parent)
                       .arg(Nodes[i].Length)
                       .arg(Nodes[i].R)
                       .arg(Nodes[i].X)
                       .arg(loads.join(", "));
        }
        return out.join('\n');
    }
};

// The first-order loss of each phase of a three-phase line of L m, r and
// x Ω/km on each core and the neutral, from each phase's own P and Q (kW,
// kvar), % of U_ф.
Phases firstOrderLoss(const Phases& p, const Phases& q, double length, double r, double x)
{
    const std::array<std::complex<double>, 3> turn{std::complex<double>(1.0, 0.0),
                                                   std::polar(1.0, -2.0 * std::numbers::pi / 3.0),
                                                   std::polar(1.0, 2.0 * std::numbers::pi / 3.0)};
    std::array<std::complex<double>, 3> s{};
    std::complex<double> neutral;
    for (std::size_t k = 0; k < 3; ++k) {
        s[k] = std::complex<double>(p[k], -q[k]) * turn[k];
        neutral += s[k];
    }
    const double f = length * 1e-3 * 1e5 / (380.0 * 380.0 / 3.0);
    Phases out{};
    for (std::size_t k = 0; k < 3; ++k)
        out[k] = f * ((s[k] + neutral) * std::complex<double>(r, x) * std::conj(turn[k])).real();
    return out;
}

double worst(const Phases& v) { return std::max({v[0], v[1], v[2]}); }

// The loss the program works for the line row `id` out of what the load
// run wrote there (its Pp to two decimals, its SpCos, PowerA–C and
// ReactiveA–C: the loss walk's own reading of the row).
double shownLoss(int id, const char* cosField, double length, double r, double x)
{
    const TEquipmentElectrics::TPhasePowers p{get(id, "PowerA").toDouble(), get(id, "PowerB").toDouble(),
                                              get(id, "PowerC").toDouble()};
    const TEquipmentElectrics::TPhasePowers q{get(id, "ReactiveA").toDouble(), get(id, "ReactiveB").toDouble(),
                                              get(id, "ReactiveC").toDouble()};
    const auto losses = TEquipmentElectrics::ThreePhaseLineLosses(
        RoundTo2(get(id, "Pp").toDouble()), {p, q}, length, get(id, cosField).toDouble(), r, x, {r, x});
    return losses ? worst(*losses) : -1.0;
}

QString loadsOf(int id)
{
    QStringList out;
    for (const char* f : {"Pp", "Qp", "Sp", "Ip"})
        out << FormatReal(RoundTo2(get(id, f).toDouble()) + 0.0);
    return out.join('|');
}

Phases reactiveOf(int id)
{
    return {get(id, "ReactiveA").toDouble(), get(id, "ReactiveB").toDouble(), get(id, "ReactiveC").toDouble()};
}

}  // namespace

class TestPhasesAcrossBoards : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> project_;

    void useRtm(bool rtm)
    {
        OpenProject().Method.Rtm = rtm;
        OpenProject().Method.Sp = !rtm;
    }

    // ВРУ → ЩМ → ЩX, ЩY with each board's loads ("machine A 10 1" …).
    Tree threeBoards(const QList<Load>& m, const QList<Load>& x, const QList<Load>& y)
    {
        Tree t;
        t.Add(-1, {});
        const int board = t.Add(0, m, 31, 1.84, 0.073);
        t.Add(board, x);
        t.Add(board, y);
        t.Make();
        return t;
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init()
    {
        project_ = std::make_unique<Fixture>(kBase);
        useRtm(false);
    }
    void cleanup() { project_.reset(); }

    // Boards of one single-phase consumer each under a board (SP):
    // - ЩX 10 kW at 1 on A, ЩY 7 kW at 0,6 on B (Q 7 × 4/3 = 9,3333; phase
    //   B's S 11,6667 kVA, 53,03 A). ЩY's own totals: Pp 3 × 7 = 21, Qp 3 ×
    //   9,3333 = 28, Sp 35, Ip 53,03 (before: the consumer's own Qp 9,33
    //   beside Pp 21). ЩМ's line and ВРУ's input: Pp 3 × 10 = 30, Qp 3 ×
    //   9,3333 = 28, Sp √(900 + 784) = 41,04, Ip 62,18 ≥ 53,03 (before:
    //   Qp 9,33, Sp 31,42, Ip 47,6: the 50 A cable passed);
    // - 8 kW at 1 on A, 6 kW at 0,6 on B (Q 8, S 10, 45,45 A): Pp 24, Qp
    //   24, Sp 33,94, Ip 51,43 (before Qp 8, Ip 38,33 A);
    // - a board of 12 kW at 0,6 on A alone (Q 16, S 20, 90,91 A): ЩX's own
    //   totals and every line above Pp 36, Qp 48, Sp 60, Ip 90,91, cos 0,6
    //   (before Qp 16 beside Pp 36, cos 0,9138; ЩМ's line Sp 39,4, Ip
    //   59,69).
    void aLineCarriesItsHeaviestPhase_data()
    {
        QTest::addColumn<QList<double>>("x");  // phase, kW, cos of ЩX's load
        QTest::addColumn<QList<double>>("y");  // of ЩY's (none: an empty list)
        QTest::addColumn<QString>("line");     // ЩМ's line Pp|Qp|Sp|Ip
        QTest::addColumn<QString>("ownY");     // ЩY's own (or ЩX's where ЩY has none)
        QTest::newRow("10 at 1 and 7 at 0,6") << QList<double>{0, 10, 1} << QList<double>{1, 7, 0.6}
                                              << "30|28|41,04|62,18" << "21|28|35|53,03";
        QTest::newRow("8 at 1 and 6 at 0,6") << QList<double>{0, 8, 1} << QList<double>{1, 6, 0.6}
                                             << "24|24|33,94|51,43" << "18|24|30|45,45";
        QTest::newRow("one load of 12 at 0,6") << QList<double>{0, 12, 0.6} << QList<double>{}
                                               << "36|48|60|90,91" << "36|48|60|90,91";
    }
    void aLineCarriesItsHeaviestPhase()
    {
        QFETCH(QList<double>, x);
        QFETCH(QList<double>, y);
        QFETCH(QString, line);
        QFETCH(QString, ownY);
        auto load = [](const QList<double>& v) {
            return v.isEmpty() ? QList<Load>{} : QList<Load>{{"machine", int(v[0]), v[1], v[2]}};
        };
        const Tree t = threeBoards({}, load(x), load(y));
        Equipment->CalcLoadsSp();
        QCOMPARE(loadsOf(t.Nodes[1].Line), line);
        QCOMPARE(loadsOf(t.Nodes[0].Line), line);
        QCOMPARE(loadsOf(t.Nodes[y.isEmpty() ? 2 : 3].B.id), ownY);
        // The board's stored cos is its phases': Pp / Sp.
        const int own = t.Nodes[y.isEmpty() ? 2 : 3].B.id;
        QCOMPARE(FormatReal(RoundTo2(get(own, "CosMain").toDouble())),
                 FormatReal(RoundTo2(get(own, "Pp").toDouble() / get(own, "Sp").toDouble())));
    }

    // A riser ВРУ → ЩЭ-1 → ЩЭ-2 → ЩЭ-3, one load on each board: A 6 kW at
    // 0,9 (Q 2,9059), B 8 at 0,8 (Q 6), C 10 at 0,7 (Q 10,2020; phase C's
    // S 14,2857 kVA, 64,94 A). Every line carries phase C: Pp 3 × 10 = 30,
    // Qp 3 × 10,2020 = 30,61, Sp 42,86, Ip 64,94 (before, each board's
    // own consumer's Qp summed as it stood, the input read Qp 36,93, Ip
    // 72,09 A, a Q of no phase's).
    void aRiserCarriesItsHeaviestPhaseOnEveryRun()
    {
        Tree t;
        t.Add(-1, {});
        const int e1 = t.Add(0, {{"machine", 0, 6, 0.9}}, 50, 0.727, 0.0662);
        const int e2 = t.Add(e1, {{"machine", 1, 8, 0.8}}, 3, 0.727, 0.0662);
        t.Add(e2, {{"machine", 2, 10, 0.7}}, 3, 0.727, 0.0662);
        t.Make();
        Equipment->CalcLoadsSp();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(loadsOf(t.Nodes[i].Line), QStringLiteral("30|30,61|42,86|64,94"));
        // ЩЭ-1's feed, 50 m of 4x25 (r 0,727, x 0,0662): phases A 6 + j2,9059,
        // B 8 + j6, C 10 + j10,2020 (all below it). Its loss is the worst
        // phase's first-order working of them (no rescaling of a phase's
        // Q): checked against firstOrderLoss of the true phases.
        const double hand = worst(firstOrderLoss({6, 8, 10}, {6 * tgOf(0.9), 6.0, 10 * tgOf(0.7)}, 50, 0.727, 0.0662));
        const double shown = shownLoss(t.Nodes[1].Line, "SpCos", 50, 0.727, 0.0662);
        QVERIFY2(std::abs(shown - hand) <= 0.005 * hand, qPrintable(QStringLiteral("%1 / %2").arg(shown).arg(hand)));
    }

    // The loss at a board's bus (SP): ЩМ 3 kW at 0,8 on A (Q 2,25), ЩX two
    // 4 kW at 0,95 on A (Q 1,31474 each), ЩY two 2,5 kW at 0,7 on B (Q
    // 2,55051 each). ЩМ's line: A 11 + j4,8795, B 5 + j5,1010: Pp 33, Qp
    // 3 × 5,1010 = 15,30, Sp 36,38, Ip 55,11 ≥ phase A's 12,034/0,22 =
    // 54,70 A (before Qp 29,94 = 6,75 + 7,89 + 15,30, each board's own 3 ×
    // heaviest summed, Ip 67,51). 31 m of 5x10 (r 1,84, x 0,073; F = 0,031 ×
    // 10⁵/48 133,3 = 0,064404): S_A = 11 − j4,8795, S_B = (5 − j5,1010)·
    // e^(−j120°) = −6,9176 − j1,7799, S_N = 4,0824 − j6,6594;
    // ΔU_A = F·Re{(S_A + S_N)(1,84 + j0,073)} = F·(15,0824·1,84 +
    // 11,5389·0,073) = F·28,5940 = 1,8416 %, the worst (B 1,0257).
    void aBoardsBusLossTakesEachPhasesOwnLoad()
    {
        const Tree t = threeBoards({{"machine", 0, 3, 0.8}}, {{"machine", 0, 4, 0.95}, {"machine", 0, 4, 0.95}},
                                   {{"machine", 1, 2.5, 0.7}, {"machine", 1, 2.5, 0.7}});
        Equipment->CalcLoadsSp();
        QCOMPARE(loadsOf(t.Nodes[1].Line), QStringLiteral("33|15,3|36,38|55,11"));
        const Phases q = reactiveOf(t.Nodes[1].Line);
        QVERIFY2(std::abs(q[0] - 4.879473) < 1e-5 && std::abs(q[1] - 5.101020) < 1e-5 && q[2] == 0.0,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(q[0]).arg(q[1]).arg(q[2])));
        const double shown = shownLoss(t.Nodes[1].Line, "SpCos", 31, 1.84, 0.073);
        QVERIFY2(std::abs(shown - 1.8416) < 0.0005, qPrintable(QString::number(shown, 'f', 6)));
    }

    // One single-phase consumer on a board (SP): 12 kW at 0,6 on A of ЩМ
    // behind 100 m of 5x95 (r 0,193, x 0,06). ЩМ's line: Pp 36, Qp 48 (3 ×
    // 16), cos 0,6, phase A 12 + j16. One loaded phase: the loop 2·F·(P·r +
    // Q·x) = 2 × 0,207756 × (12 × 0,193 + 16 × 0,06) = 2 × 0,207756 ×
    // 3,276 = 1,3612 % (F = 0,1 × 10⁵/48 133,3); before, the phase's Q was
    // taken at 16/3 (the consumer's Qp 16 beside Pp 36, tg 0,4444, Q_A
    // = 36 × 0,4444/3 = 5,333): 2 × 0,207756 × (2,316 + 0,32) = 1,0953 %. In a chain
    // ВРУ → Щ1 → Щ2 → Щ3 with the load on Щ3, every line the same.
    void aBoardOfOneConsumerIsNoException()
    {
        Tree t;
        t.Add(-1, {});
        const int b1 = t.Add(0, {}, 100, 0.193, 0.06);
        const int b2 = t.Add(b1, {});
        t.Add(b2, {{"machine", 0, 12, 0.6}});
        t.Make();
        Equipment->CalcLoadsSp();
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(loadsOf(t.Nodes[i].Line), QStringLiteral("36|48|60|90,91"));
            QCOMPARE(FormatReal(RoundTo2(get(t.Nodes[i].Line, "SpCos").toDouble())), QStringLiteral("0,6"));
        }
        QCOMPARE(loadsOf(t.Nodes[3].B.id), QStringLiteral("36|48|60|90,91"));
        const double shown = shownLoss(t.Nodes[1].Line, "SpCos", 100, 0.193, 0.06);
        QVERIFY2(std::abs(shown - 1.3612) < 0.0005, qPrintable(QString::number(shown, 'f', 6)));
    }

    // Qp above boards is 3 × the heaviest summed phase, not the sum of each
    // board's own 3 × heaviest: ЩX 6 kW at 0,6 on A (Q 8), ЩY 6 kW at 0,8
    // on B (Q 4,5). SP: Pp 3 × 6 = 18, Qp 3 × 8 = 24, Sp 30, Ip 45,45 =
    // phase A's 10/0,22 (before, each board showing its one consumer's own
    // Qp, 8 + 4,5 = 12,5, Ip 33,2; boards of several consumers summed
    // their own 3 × heaviest, 24 + 13,5 = 37,5, Ip 63,02). RTM, the
    // loads as lighting of Ki 1 (Kp 1 at nэ 1, Pp = Pc, Qp = 1,1 × Qc), the
    // rows' tg φ to two decimals as they show it (1,33 and 0,75): ЩX Pc 18,
    // Qc 3 × 6 × 1,33 = 23,94; ЩY Pc 18, Qc 13,5; ЩМ Pc 3 × 6 = 18, Qc
    // 3 × 7,98 = 23,94 (before 23,94 + 13,5 = 37,44), Qp 1,1 × 23,94 =
    // 26,33, Sp √(18² + 26,334²) = 31,90, Ip 48,33 (before Qp 41,18, Sp
    // 44,95, Ip 68,10).
    void qAboveBoardsIsTheHeaviestSummedPhase_data()
    {
        QTest::addColumn<bool>("rtm");
        QTest::addColumn<QString>("line");
        QTest::newRow("SP") << false << "18|24|30|45,45";
        QTest::newRow("RTM") << true << "18|26,33|31,9|48,33";
    }
    void qAboveBoardsIsTheHeaviestSummedPhase()
    {
        QFETCH(bool, rtm);
        QFETCH(QString, line);
        useRtm(rtm);
        const QString kind = rtm ? "lighting" : "machine";
        const Tree t = threeBoards({}, {{kind, 0, 6, 0.6}}, {{kind, 1, 6, 0.8}});
        if (rtm)
            Equipment->CalcLoadsRtm();
        else
            Equipment->CalcLoadsSp();
        QVERIFY(project_->script().Messages().isEmpty());
        QCOMPARE(loadsOf(t.Nodes[1].Line), line);
        QCOMPARE(loadsOf(t.Nodes[0].Line), line);
        if (rtm)
            QCOMPARE(FormatReal(RoundTo2(get(t.Nodes[1].Line, "Qc").toDouble())), QStringLiteral("23,94"));
    }

    // A stored project kept before the run wrote ReactiveA–C: a fed board's
    // row without them enters at its own Qp / Pp on each phase's P. ЩX kept
    // Pp 30 (10 on A), Qp 0; ЩY Pp 21 (7 on B), Qp 28 (tg 4/3): ЩМ's
    // phases A 10, B 7 + j9,3333: Pp 30, Qp 28, as a fresh run gives.
    void aBoardKeptWithoutPhaseQStillSums()
    {
        const Tree t = threeBoards({}, {}, {});
        set(t.Nodes[2].B.id, {{"isConsumer", true}, {"Pp", 30.0}, {"Qp", 0.0}, {"PowerA", 10.0}});
        set(t.Nodes[3].B.id, {{"isConsumer", true}, {"Pp", 21.0}, {"Qp", 28.0}, {"PowerB", 7.0}});
        TLoadCalculationSp calc;
        QList<SpList*> rows;
        QVERIFY(calc.AddConsumerShieldRowsSp(rows, t.Nodes[1].B.id, 0));
        LineLoad::Content sum;
        for (const SpList* r : rows)
            sum.Add(r->Content);
        qDeleteAll(rows);
        const LineLoad::Result line = LineLoad::Combine(sum, {}, 3);
        QCOMPARE(line.P, 30.0);
        QVERIFY2(std::abs(line.Q - 28.0) < 1e-9, qPrintable(QString::number(line.Q)));
        QVERIFY(std::abs(line.Phases.Q[1] - 28.0 / 3) < 1e-9 && line.Phases.Q[0] == 0.0);
    }

    // Random trees of boards (1–3 levels below the main board, 1–3 loads a
    // board on random phases: lighting at 0,9–0,95, sockets at 1, machines
    // at 0,6–0,8, a third of them three-phase), each line of 40–120 m of
    // 4x16 … 4x50. On every line: its current never below any phase's (the
    // true sums below it), its stored Pp and Qp the phase rule's over its
    // stored phases, its loss not below the first-order working of its
    // true phase loads by more than 0,5 %; a load added anywhere lowers no
    // line's Pp, Qp, Sp or Ip. Seeded: a failure prints the whole tree.
    void randomTreesOfBoards_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("rtm");
        for (quint32 seed = 1; seed <= 40; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("SP seed %1").arg(seed))) << seed << false;
        for (quint32 seed = 1; seed <= 10; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("RTM seed %1").arg(seed))) << seed << true;
    }
    void randomTreesOfBoards()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, rtm);
        useRtm(rtm);
        QRandomGenerator g(seed);
        const auto pick = [&g](double low, double high) { return low + (high - low) * g.generateDouble(); };
        const auto randomLoad = [&]() {
            const int kind = int(g.bounded(3));
            Load l;
            l.Kind = rtm ? QStringLiteral("lighting") : QStringList{"lighting", "sockets", "machine"}[kind];
            l.Phase = int(g.bounded(kind == 2 ? 4 : 3));
            l.P = std::round(pick(0.5, 12.0) * 10) / 10;
            l.Cos = kind == 0 ? std::round(pick(0.9, 0.95) * 100) / 100
                              : kind == 1 ? 1.0 : std::round(pick(0.6, 0.8) * 100) / 100;
            return l;
        };
        // Under RTM a board's lighting row takes one cos for its groups (the
        // method's group row): a board's loads share the first group's. A
        // board in four holds a flat (a building of one flat on a phase);
        // flats are never the load added, whose sum table 6.1's own steps
        // may lower (5 flats 50 kW, 6 flats 30,6).
        const auto randomLoads = [&]() {
            QList<Load> loads;
            if (g.bounded(4) == 0)
                loads << Load{"flat", int(g.bounded(3)), 10.0, 0.98};
            const qsizetype first = loads.size();
            for (int n = 1 + int(g.bounded(3)); n > 0; --n) {
                loads << randomLoad();
                if (rtm)
                    loads.last().Cos = loads[first].Cos;
            }
            return loads;
        };
        static const double kR[] = {1.15, 0.727, 0.524, 0.387};
        static const double kX[] = {0.0675, 0.0662, 0.0637, 0.0625};
        Tree t;
        t.Add(-1, {});
        const auto addBoard = [&](int parent, auto&& self, int depth) -> void {
            const int size = int(g.bounded(4));
            const int me = t.Add(parent, randomLoads(), std::round(pick(40, 120)), kR[size], kX[size]);
            if (depth < 3)
                for (int n = int(g.bounded(3)); n > 0; --n)
                    self(me, self, depth + 1);
        };
        for (int n = 1 + int(g.bounded(2)); n > 0; --n)
            addBoard(0, addBoard, 1);
        t.Make();
        const char* cos = rtm ? "RtmCos" : "SpCos";
        const auto run = [&] {
            if (rtm)
                Equipment->CalcLoadsRtm();
            else
                Equipment->CalcLoadsSp();
        };
        run();
        QVERIFY2(project_->script().Messages().isEmpty(), qPrintable(t.Text()));
        const auto read = [&] {
            QList<std::array<double, 4>> out;
            for (const Node& n : t.Nodes)
                out << std::array<double, 4>{get(n.Line, "Pp").toDouble(), get(n.Line, "Qp").toDouble(),
                                             get(n.Line, "Sp").toDouble(), get(n.Line, "Ip").toDouble()};
            return out;
        };
        for (int i = 0; i < t.Nodes.size(); ++i) {
            const Node& n = t.Nodes[i];
            const QString where = QStringLiteral("line of Щ%1\n%2").arg(i).arg(t.Text());
            Phases p{}, q{};
            t.TruePhases(i, p, q, rtm);
            const double ip = get(n.Line, "Ip").toDouble();
            for (std::size_t k = 0; k < 3; ++k)
                QVERIFY2(ip >= std::hypot(p[k], q[k]) / 0.22 - 0.01 * (rtm ? 10 : 1),
                         qPrintable(QStringLiteral("Ip %1 below phase %2's %3, %4")
                                        .arg(ip)
                                        .arg(QChar('A' + int(k)))
                                        .arg(std::hypot(p[k], q[k]) / 0.22)
                                        .arg(where)));
            if (rtm)
                continue;
            // Its Pp and Qp are the phase rule's over the phases it stores.
            const auto near = [](double a, double b) { return std::abs(a - b) <= 0.01 + 1e-4 * b; };
            const Phases storedP{get(n.Line, "PowerA").toDouble(), get(n.Line, "PowerB").toDouble(),
                                 get(n.Line, "PowerC").toDouble()};
            QVERIFY2(near(get(n.Line, "Pp").toDouble(), 3 * worst(storedP))
                         && near(get(n.Line, "Qp").toDouble(), 3 * worst(reactiveOf(n.Line))),
                     qPrintable(QStringLiteral("Pp %1, Qp %2 beside phases of 3 × %3, 3 × %4, %5")
                                    .arg(get(n.Line, "Pp").toDouble())
                                    .arg(get(n.Line, "Qp").toDouble())
                                    .arg(worst(storedP))
                                    .arg(worst(reactiveOf(n.Line)))
                                    .arg(where)));
            if (t.HasFlats(i))
                continue;
            // Under SP (Kc 1) the stored sums are the true ones (a lighting
            // group's Q to single precision; a board of one three-phase
            // consumer shows that consumer's Qp to two decimals).
            QVERIFY2(near(get(n.Line, "Pp").toDouble(), 3 * worst(p)) && near(get(n.Line, "Qp").toDouble(), 3 * worst(q)),
                     qPrintable(QStringLiteral("Pp %1, Qp %2 for 3 × %3, 3 × %4, %5")
                                    .arg(get(n.Line, "Pp").toDouble())
                                    .arg(get(n.Line, "Qp").toDouble())
                                    .arg(worst(p))
                                    .arg(worst(q))
                                    .arg(where)));
            if (n.Parent < 0)
                continue;  // the input: no line of the tree's
            const double hand = worst(firstOrderLoss(p, q, n.Length, n.R, n.X));
            const double shown = shownLoss(n.Line, cos, n.Length, n.R, n.X);
            QVERIFY2(shown >= hand * 0.995 - 1e-9,
                     qPrintable(QStringLiteral("loss %1 %% below %2 %%, %3").arg(shown).arg(hand).arg(where)));
        }
        // A load added on a random board: no line falls.
        const QList<std::array<double, 4>> before = read();
        const int at = int(g.bounded(t.Nodes.size() - 1)) + 1;
        Load added = randomLoad();
        if (rtm)
            for (const Load& l : t.Nodes[at].Loads)
                if (l.Kind != "flat") {
                    added.Cos = l.Cos;
                    break;
                }
        t.AddLoad(at, added);
        run();
        const QList<std::array<double, 4>> after = read();
        // Each field to two decimals may move by its rounding, 0,005; Ip is
        // Sp / 0,66 of an Sp that may move so by rows' Qc summed as shown:
        // 0,0076 more.
        for (int i = 0; i < t.Nodes.size(); ++i)
            for (std::size_t k = 0; k < 4; ++k)
                QVERIFY2(after[i][k] >= before[i][k] - (k == 3 ? 0.0126 : 0.005),
                         qPrintable(QStringLiteral("line of Щ%1 field %2 fell %3 → %4 adding %5 on Щ%6\n%7")
                                        .arg(i)
                                        .arg(k)
                                        .arg(before[i][k])
                                        .arg(after[i][k])
                                        .arg(added.Text())
                                        .arg(at)
                                        .arg(t.Text())));
    }
};

QTEST_MAIN(TestPhasesAcrossBoards)
#include "tst_PhasesAcrossBoards.moc"
