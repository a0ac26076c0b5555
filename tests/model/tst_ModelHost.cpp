// The model's questions to the windows go through its host (model/ModelHost.h):
// the model runs here with a host that answers the calculation-method switches
// and records what it is told, and with none.
#include "model/AEquipment.h"
#include "model/ModelFixture.h"
#include "model/ModelHost.h"

#include <QtTest>

#include <optional>

namespace {

class RecordingHost : public TModelHost {
public:
    std::optional<TCalcMethodSwitches> Switches;
    // The removed switchboard and one that stays, asked of the removal's predicate.
    const TEEShield* Removed = nullptr;
    const TEEShield* Stays = nullptr;
    QList<bool> RemovalAnswers;  // Removed's answer, then Stays'
    int Clears = 0;
    int LoadRuns = 0;

    std::optional<TCalcMethodSwitches> CalcMethod() override { return Switches; }
    void RunLoadCalculation() override { ++LoadRuns; }
    void ShieldObjectsRemoved(const std::function<bool(const TEEShield*)>& goes) override
    {
        RemovalAnswers = {goes(Removed), goes(Stays)};
    }
    void NetworkModelCleared() override { ++Clears; }
};

// Installs a host for one test and takes it away after.
class HostScope {
public:
    explicit HostScope(TModelHost* host) { SetModelHost(host); }
    ~HostScope() { SetModelHost(nullptr); }
};

}  // namespace

class TestModelHost : public QObject {
    Q_OBJECT

    // Whether the host is installed (and which switches it answers).
    enum Host { NoHost, NoWindow, Sp, Rtm, Both, Neither };

    static std::optional<TCalcMethodSwitches> switchesOf(Host host)
    {
        switch (host) {
        case Sp: return TCalcMethodSwitches{true, false};
        case Rtm: return TCalcMethodSwitches{false, true};
        case Both: return TCalcMethodSwitches{true, true};
        case Neither: return TCalcMethodSwitches{false, false};
        default: return std::nullopt;
        }
    }

private slots:
    void cleanup() { SetModelHost(nullptr); }

    // The built model calculates by SP unless the Equipment object has its
    // SP switch off; a line's cos is the method's own, RTM's when both are on.
    void methodOfModelAndLine_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<int>("calcMethod");
        QTest::addColumn<double>("lineCos");
        QTest::newRow("no host") << int(NoHost) << 1 << 1.0;
        QTest::newRow("no Equipment object") << int(NoWindow) << 1 << 1.0;
        QTest::newRow("SP") << int(Sp) << 1 << 0.8;
        QTest::newRow("RTM") << int(Rtm) << 0 << 0.7;
        QTest::newRow("both: RTM's cos") << int(Both) << 1 << 0.7;
        QTest::newRow("neither") << int(Neither) << 0 << 1.0;
    }
    void methodOfModelAndLine()
    {
        QFETCH(int, host);
        QFETCH(int, calcMethod);
        QFETCH(double, lineCos);
        RecordingHost recording;
        recording.Switches = switchesOf(Host(host));
        if (host != NoHost)
            SetModelHost(&recording);
        ModelFixture m;
        const int a = m.Shield(0, 1);
        const int out = m.OutFider(a, 0, {{"SpCos", 0.8}, {"RtmCos", 0.7}});
        BuildNetworkModel();
        QCOMPARE(NetworkRoot->CalcMethod(), calcMethod);
        auto* f = dynamic_cast<TEOutFider*>(FindFider(FindShield(a), out));
        QVERIFY(f);
        QCOMPARE(f->GetLineCos(), lineCos);
    }

    // The set-up wizard drops the nodes of what goes, and only those; a
    // cleared model empties its tree.
    void removalAndClearReachTheTree()
    {
        RecordingHost recording;
        HostScope scope(&recording);
        ModelFixture m;
        const int a = m.Shield(0, 1);
        const int b = m.Shield(0, 1);
        BuildNetworkModel();
        recording.Removed = FindShield(a);
        recording.Stays = FindShield(b);
        QVERIFY(recording.Removed && recording.Stays);
        RemoveShieldFromModel(a, false);
        QCOMPARE(recording.RemovalAnswers, QList<bool>({true, false}));
        QCOMPARE(recording.Clears, 0);
        ClearNetworkModel();
        QCOMPARE(recording.Clears, 1);
    }

    void loadCalculationRunsThroughTheHost()
    {
        RecordingHost recording;
        {
            HostScope scope(&recording);
            RunProjectLoadCalculation();
        }
        RunProjectLoadCalculation();  // without a host nothing runs
        QCOMPARE(recording.LoadRuns, 1);
    }
};

QTEST_GUILESS_MAIN(TestModelHost)
#include "tst_ModelHost.moc"
