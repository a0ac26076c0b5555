// The network set-up wizard driven headless over a small project: the pages,
// the checks, the short-circuit rows, motor start, the transformer choice
// and "ОК", with numbers worked out by hand.
#include "setup/SetupWizardFixture.h"
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"
#include "data/OpenProject.h"
#include "model/ModelSources.h"
#include "support/BdeClientRows.h"
#include "support/TypedCombo.h"
#include "support/TypedNumberTable.h"
#include "setup/dbConsumer_Rows.h"

#include <QLineEdit>

#include <cmath>

using namespace SetupWizardTest;

class TestSetupWizard : public SetupWizardProject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void theMenuCommandShowsTheNetworkOnlyWithAProject()
    {
        Form1->N10Click();
        QVERIFY(!AdjustmentParameter->isVisible());
        openWizard();
        QVERIFY(AdjustmentParameter->isVisible());
        QCOMPARE(AdjustmentParameter->Caption(), QStringLiteral("мастер настройки сети"));
        QCOMPARE(AdjustmentParameter->Button1->text(), QStringLiteral("\u041E\u041A"));  // Cyrillic О, К
        QCOMPARE(tree()->RootCount(), 2);
        TTreeNode* main = tree()->Root(0);
        QCOMPARE(main->Object<TEEShield>(), FindShield(M));
        QCOMPARE(main->Count(), 4);
        QCOMPARE(main->Item(0)->Object<TEEShield>(), FindFiderInModel(MI));  // inputs first
        QCOMPARE(main->Item(3)->Object<TEEShield>(), FindFiderInModel(MO2));
    }

    void shieldPages()
    {
        openWizard();
        selectRow(B);
        QCOMPARE(captions(), QStringList({"", Caption::ShieldAlias, Caption::ShieldName, Caption::LengthRoute,
                                          Caption::MarkingCable}));
        QCOMPARE(valueOf(Caption::ShieldAlias), QStringLiteral("ЩР-1"));
        QCOMPARE(valueOf(Caption::LengthRoute), QStringLiteral("10"));
        QCOMPARE(valueOf(Caption::MarkingCable), QStringLiteral("1-1"));
        // A sectioned main board: rows 1-2 and the four section rows only.
        set(M, {{"isSection", true}});
        selectRow(MI);
        selectRow(M);
        QCOMPARE(captions(), QStringList({"", Caption::ShieldAlias, Caption::ShieldName,
                                          "Длина трассы, м (Секция №1)", "Маркировка фидера (Секция №1)",
                                          "Длина трассы, м (Секция №2)", "Маркировка фидера (Секция №2)"}));
        // A panel of a complete switchgear that is not a sectioned main board: the first two.
        FindShield(B)->IsKpySubShield = true;
        selectRow(MI);
        selectRow(B);
        QCOMPARE(captions(), QStringList({"", Caption::ShieldAlias, Caption::ShieldName}));
    }

    void aTransformerFedInput()
    {
        // The page shows what the calculation stored.
        calculate();
        openWizard();
        selectRow(MI);
        TcxEditorRow* equipment = rowOf(Caption::Equipment);
        QVERIFY(equipment != nullptr);
        QCOMPARE(equipment->EditProperties()->Kind, TcxEditorKind::Button);
        QCOMPARE(equipment->Parent(), rowOf(Caption::Connection));
        QCOMPARE(valueOf(Caption::TransformerPower), QStringLiteral("100"));
        TcxCustomRow* system = grid()->RowByCaption(Caption::SystemPower);
        QCOMPARE(grid()->RowByCaption(Caption::SkzMax)->Parent(), system);
        QCOMPARE(valueOf(Caption::SkzMax), QStringLiteral("200"));
        QCOMPARE(valueOf(Caption::SkzMin), QStringLiteral("100"));
        // The path: the transformer alone (the input is laid 0 m, no device).
        QCOMPARE(get(MI, "RDirect").toDouble(), 10.0);
        QCOMPARE(get(MI, "XDirect").toDouble(), 20.0);
        // The maximum at ГОСТ 28249-93's 400 V, its system at the larger power 400²/(200·1000) = 0,8:
        // 400/(√3·√(10² + 20,8²)) = 400/39,974 = 10,007 → 10,01 (9,54 at 380 V);
        // the minimum at 380 V, 380²/(100·1000) = 1,444: 380/(√3·√(10² + 21,444²)) = 9,272 → 9,27.
        QCOMPARE(valueOf(Caption::Ikz3Max), QStringLiteral("10,01"));
        QCOMPARE(valueOf(Caption::Ikz3Min), QStringLiteral("9,27"));
        // The peak current i_уд = √2·K_уд·I_п0: φ = atan 2,08 = 1,12265, t = (φ + π/2)·0,01/π = 0,0085735,
        // Ta = 20,8/(314·10) = 0,0066242, K_уд = 1 + 0,90125·exp(−1,29427) = 1 + 0,90125·0,27410 = 1,24703;
        // 1,41421·1,24703·10,0065 = 17,647 → 17,65 (at 380 V without √2 it showed 11,88).
        QCOMPARE(valueOf(Caption::Peak3), QStringLiteral("17,65"));
        QVERIFY(rowOf(Caption::ShortCircuit1)->HasValue());
        QCOMPARE(valueOf(Caption::CheckTransformerPower), Caption::Yes);  // 100 kV·A for Sp 100

        // A transformer without resistances: the sums come out 0 and no current
        // is left over from before.
        set(T, {{"idTransformerTable", 2}});
        static_cast<TEInFider*>(FindFiderInModel(MI))->Transformer->idTransformerTable = 2;
        AdjustmentParameter->RefreshShortCircuitRows(MI);
        QCOMPARE(get(MI, "RDirect").toDouble() + get(MI, "XDirect").toDouble() + get(MI, "RNull").toDouble()
                     + get(MI, "XNull").toDouble(),
                 0.0);
        for (const QString& c : {Caption::ShortCircuit1, Caption::Ikz3Max, Caption::Ikz3Min, Caption::Peak3,
                                 Caption::ArcInitial3, Caption::ArcSteady3, Caption::PeakArc3})
            QVERIFY2(valueOf(c) == QStringLiteral("<empty>"), qPrintable(c + ": " + valueOf(c)));

        // A single-phase input shows only the single-phase current.
        set(MI, {{"CountPhase", 1}});
        selectRow(M);
        selectRow(MI);
        QVERIFY(rowOf(Caption::ShortCircuit1) != nullptr);
        QVERIFY(rowOf(Caption::Metallic3) == nullptr);
        QVERIFY(rowOf(Caption::Ikz3Max) == nullptr);
    }

    void anOutgoingFeederWithoutConsumers()
    {
        openWizard();
        selectRow(MO1);
        QVERIFY(rowOf(Caption::ShortCircuit1) != nullptr);
        QVERIFY(rowOf(Caption::SystemEarth) != nullptr);
        QVERIFY(grid()->RowByCaption(Caption::Checks) != nullptr);
        for (const QString& c : {Caption::TotalLoss, Caption::PlannedLoss, Caption::DisposableLoss,
                                 Caption::DesignPower, Caption::DesignCurrent, Caption::CheckLoss})
            QVERIFY2(rowOf(c) == nullptr, qPrintable(c));
        // The cable rows: 75 A of one cable.
        QCOMPARE(valueOf(Caption::PermissibleCurrent), QStringLiteral("75"));
        QCOMPARE(valueOf(Caption::Fider), QStringLiteral("  1 (4x16)"));
        // Without its cable the chain is broken: none of them.
        selectRow(MO0);
        for (const QString& c : {Caption::ShortCircuit1, Caption::SystemEarth, Caption::Checks})
            QVERIFY2(grid()->RowByCaption(c) == nullptr, qPrintable(c));
    }

    // Guards the trip check read from the row's two decimals: a current shown
    // rounded up stood above a trip the calculated current is below (0,157 kA
    // shows 0,16 against a 160 A trip). The trip is set between the two.
    void theTripCheckComparesTheCalculatedCurrent()
    {
        calculate();
        openWizard();
        selectRow(MO1);
        const std::optional<double> calculated = MinimumSinglePhaseCurrent(FindFiderInModel(MO1));
        QVERIFY(calculated);
        QCOMPARE(valueOf(Caption::ShortCircuit1), FormatReal(RoundTo2(*calculated)));
        const double shown = RoundTo2(*calculated);
        QVERIFY2(std::abs(shown - *calculated) > 1e-6, "the fixture's current is a whole hundredth of a kA");
        const double trip = std::round(500.0 * (shown + *calculated) * 100.0) / 100.0;
        QVERIFY((trip < 1000.0 * shown) != (trip < 1000.0 * *calculated));
        rowOf(Caption::AutomatRelease)->SetValue(FormatReal(trip));
        AdjustmentParameter->RefreshAutomatChecks(grid());
        QCOMPARE(valueOf(Caption::CheckAutomatShortCircuit), trip < 1000.0 * *calculated ? Caption::Yes : Caption::No);
        // A row that reads otherwise than shown is taken as it reads.
        rowOf(Caption::ShortCircuit1)->SetValue(FormatReal(trip / 1000.0 + 0.01));
        AdjustmentParameter->RefreshAutomatChecks(grid());
        QCOMPARE(valueOf(Caption::CheckAutomatShortCircuit), Caption::Yes);
    }

    void deviceBlocksComeInTheirOrder()
    {
        set(MO1, {{"dcComutation", 4}, {"idFiderTable", 2}});
        BuildNetworkModel();
        openWizard();
        selectRow(MO1);
        const QStringList c = captions();
        QVERIFY(c.indexOf(Caption::Automat) < c.indexOf(Caption::Uzo));
        QVERIFY(c.indexOf(Caption::CheckAutomatNominal) < c.indexOf(Caption::CheckUzoNominal));
        QCOMPARE(valueOf(Caption::AutomatRelease), QStringLiteral("800"));
        QCOMPARE(rowOf(Caption::AutomatSetting)->EditProperties()->Kind, TcxEditorKind::Combo);
        // The motor feeder gets the reliability factor; a catalogue 0 counts as 1,25.
        selectRow(MO2);
        QCOMPARE(valueOf(Caption::AutomatK), QStringLiteral("1,25"));
        QVERIFY(rowOf(Caption::CheckAutomatStart) != nullptr);
        QVERIFY(rowOf(Caption::CheckSelfStart) == nullptr);  // no self-start asked for
        set(MO2, {{"StartItseftEngine", true}});
        selectRow(MO1);
        selectRow(MO2);
        QVERIFY(rowOf(Caption::CheckSelfStart) != nullptr);
    }

    // The comparison rules at their edges, on the page's own rows.
    void checkRules_data()
    {
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("otherValue");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rated = design") << Caption::AutomatNominal << "50" << Caption::DesignCurrent << "50"
                                        << Caption::CheckAutomatNominal << Caption::Yes;
        QTest::newRow("rated 0, design 0") << Caption::AutomatNominal << "0" << Caption::DesignCurrent << "0"
                                           << Caption::CheckAutomatNominal << Caption::No;
        QTest::newRow("release = 1000·I1") << Caption::AutomatRelease << "800" << Caption::ShortCircuit1 << "0,8"
                                           << Caption::CheckAutomatShortCircuit << Caption::No;
        QTest::newRow("release below") << Caption::AutomatRelease << "799" << Caption::ShortCircuit1 << "0,8"
                                       << Caption::CheckAutomatShortCircuit << Caption::Yes;
        QTest::newRow("no short-circuit row") << Caption::AutomatRelease << "800" << Caption::DesignCurrent
                                              << "5000" << Caption::CheckAutomatShortCircuit << Caption::No;
        QTest::newRow("St = Sp") << Caption::TransformerPower << "100" << Caption::FullDesignPower << "100"
                                 << Caption::CheckTransformerPower << Caption::Yes;
        QTest::newRow("St 0") << Caption::TransformerPower << "0" << Caption::FullDesignPower << "0"
                              << Caption::CheckTransformerPower << Caption::No;
        QTest::newRow("loss = available") << Caption::TotalLoss << "3,5" << Caption::DisposableLoss << "3,5"
                                          << Caption::CheckLoss << Caption::No;
        QTest::newRow("loss 0") << Caption::TotalLoss << "0" << Caption::DisposableLoss << "3,5"
                                << Caption::CheckLoss << Caption::No;
        QTest::newRow("loss below") << Caption::TotalLoss << "3,49" << Caption::DisposableLoss << "3,5"
                                    << Caption::CheckLoss << Caption::Yes;
    }

    void checkRules()
    {
        QFETCH(QString, operand);
        QFETCH(QString, value);
        QFETCH(QString, other);
        QFETCH(QString, otherValue);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        TcxVerticalGrid* g = grid();
        g->ClearRows();
        TcxCategoryRow* p = g->AddCategory();
        for (const auto& [caption, text] : {std::pair{operand, value}, std::pair{other, otherValue}}) {
            TcxEditorRow* r = g->AddEditor(p);
            r->SetCaption(caption);
            r->SetValue(text);
        }
        TcxEditorRow* result = g->AddEditor(p);
        result->SetCaption(check);
        result->SetValue(QStringLiteral("?"));
        AdjustmentParameter->RefreshAutomatChecks(g);
        AdjustmentParameter->RefreshLossVoltageCheck(g);
        AdjustmentParameter->RefreshTransformerPowerCheck(g);
        QCOMPARE(result->Value(), expected);
    }

    // A switchgear panel's input carrying load gets no cable check; an
    // ordinary input with load does.
    void theInputOfASwitchgearPanelHasNoCableCheck()
    {
        const int panel = row({{"Type", -1}, {"Alias", "П1"}});
        const int panelIn = row({{"Type", 2}, {"TypeFider", 1}, {"ParentShield", panel}, {"dcComutation", 7}});
        row({{"Type", 2}, {"TypeFider", 2}, {"ParentShield", panel}, {"IndexOutFider", 0},
             {"isConnectionFider", true}, {"idChild", G}});
        TEInFiderShieldKpy panelInput;
        panelInput.RowId = panelIn;
        panelInput.ShieldId = panel;
        QVERIFY(panelInput.HasConsumers());
        grid()->ClearRows();
        AdjustmentParameter->AddInFiderChecks(grid(), nullptr, &panelInput);
        QVERIFY(grid()->RowByCaption(Caption::Checks) != nullptr);
        QVERIFY(rowOf(Caption::CheckCableCurrent) == nullptr);
        grid()->ClearRows();
        AdjustmentParameter->AddInFiderChecks(grid(), nullptr, FindFiderInModel(MI));
        // The input's ВВГ 4x95 (240 A) carries its design current; no device.
        QCOMPARE(valueOf(Caption::CheckCableCurrent), Caption::Yes);
    }

    // The cable check «Iдлит.каб >= Iрас, Iзащ» of MO2's page: Iдоп × cables
    // at least the design current and what the feeder's device asks of the
    // line (ПУЭ 3.1.11: a release with a setting its setting current, 100 %;
    // a fuse link its current / 0,8). ВВГ 4x16 75 A, 4x25 95 A, 4x95 240 A;
    // ВА-100 set at 80 A (feeder set 1), ПН2-100 with an 80 A link (set 3).
    void theCableCheckMeetsTheDevice_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("cables");
        QTest::addColumn<int>("kind");  // dcComutation: 0 breaker, 3 fuse, 7 none
        QTest::addColumn<int>("fiderSet");
        QTest::addColumn<double>("ip");
        QTest::addColumn<QString>("expected");
        // 75 ≥ 50, but 75 < 80: the breaker does not protect the cable.
        QTest::newRow("4x16 behind 80 A on 50 A") << 2 << 1 << 0 << 1 << 50.0 << Caption::No;
        // 95 ≥ 50 and 95 ≥ 80.
        QTest::newRow("4x25 behind 80 A on 50 A") << 4 << 1 << 0 << 1 << 50.0 << Caption::Yes;
        // 2 × 75 = 150 ≥ 80.
        QTest::newRow("two 4x16 behind 80 A") << 2 << 2 << 0 << 1 << 50.0 << Caption::Yes;
        // 80 / 0,8 = 100 A: 95 < 100.
        QTest::newRow("4x25 behind an 80 A fuse link") << 4 << 1 << 3 << 3 << 50.0 << Caption::No;
        // 240 ≥ 100.
        QTest::newRow("4x95 behind an 80 A fuse link") << 1 << 1 << 3 << 3 << 50.0 << Caption::Yes;
        // No device: 75 ≥ 50; 75 < 100.
        QTest::newRow("4x16 without a device on 50 A") << 2 << 1 << 7 << 0 << 50.0 << Caption::Yes;
        QTest::newRow("4x16 without a device on 100 A") << 2 << 1 << 7 << 0 << 100.0 << Caption::No;
    }
    void theCableCheckMeetsTheDevice()
    {
        QFETCH(int, wire);
        QFETCH(int, cables);
        QFETCH(int, kind);
        QFETCH(int, fiderSet);
        QFETCH(double, ip);
        QFETCH(QString, expected);
        TTable* wires = ProjectBaseTable(QStringLiteral("ElWire"));
        wires->OpenIfClosed();
        wires->Append();
        wires->FieldByName(QStringLiteral("id"))->SetAsInteger(4);
        wires->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("ВВГ 4x25"));
        wires->FieldByName(QStringLiteral("PossibleLongCurrent"))->SetAsFloat(95.0);
        wires->FieldByName(QStringLiteral("AmountVeins"))->SetAsInteger(4);
        wires->FieldByName(QStringLiteral("CountAndSection"))->SetAsString(QStringLiteral("4x25"));
        wires->Post();
        set(MO2, {{"TableName", "ElWire"}, {"idWireTable", wire}, {"CountCable", cables}, {"dcComutation", kind},
                  {"idFiderTable", fiderSet}, {"Ip", ip}});
        BuildNetworkModel();
        openWizard();
        selectRow(MO2);
        QCOMPARE(rowOf(Caption::CheckCableCurrent)->Caption(), QStringLiteral("Iдлит.каб >= Iрас, Iзащ"));
        QCOMPARE(valueOf(Caption::CheckCableCurrent), expected);
    }

    // Ut: ua = 1,5·100/100 = 1,5, cos 1, β = 100/100: 1,5 %; D = 5 − 1,5 = 3,5 %.
    void directStart()
    {
        set(MO2, {{"RDirect", 16.0}, {"XDirect", 4.0}, {"KEngineMechanism", 0.5}, {"LossVoltage", 1.0}});
        QVERIFY(TAdjustmentParameter::CheckFiderDirectStart(MO2));  // the motor itself starts
        // Guards a refused line's null loss or sums read as 0, which promised the start.
        set(MO2, {{"LossVoltage", QVariant()}});
        QVERIFY(!TAdjustmentParameter::CheckFiderDirectStart(MO2));
        set(MO2, {{"LossVoltage", 1.0}, {"RDirect", QVariant()}});
        QVERIFY(!TAdjustmentParameter::CheckFiderDirectStart(MO2));
        set(MO2, {{"LossVoltage", 4.0}, {"RDirect", 16.0}});
        QVERIFY(!TAdjustmentParameter::CheckFiderDirectStart(MO2));  // 4 % > 3,5 %
        set(MO2, {{"LossVoltage", 1.0}, {"RDirect", 0.0}, {"XDirect", 0.0}});
        QVERIFY(!TAdjustmentParameter::CheckFiderDirectStart(MO2));
        // A transformer loss that gives no number (uк below ua) denies the start.
        set(MO2, {{"RDirect", 16.0}, {"XDirect", 4.0}});
        set(T, {{"idTransformerTable", 3}});
        set(MI, {{"CosMain", 0.0}});
        QVERIFY(!TAdjustmentParameter::CheckFiderDirectStart(MO2));
    }

    // A motor on ЩР-1 starts at the voltage of ЩР-1's bus: the loss to the
    // end of the line MO1 that feeds the board, whatever the board's input
    // kept from an older calculation. Guards the check that read the
    // input's stored loss, which could be the loss at the line's start.
    //   Ut 1,5 % (directStart); MO1 10 m of ВВГ 4x16 (R 1,0, X 0,08) carrying 100 kW at
    //   cos 1: 100·0,01·1,0·10⁵/380² = 0,692521 %; the input MI 0 m: 0.
    //   The motor (АИР132 7,5 kW, cos 0,85, η 0,88, Ki 7, mK 2, 1500/1450, as the motor
    //   start test works it): In = 15,234 A, Iпуск = 106,638 A, starting cos 0,422865,
    //   sin 0,906193; its path R 16, X 4 mΩ, the system 380²/(100·1000) = 1,444 mΩ:
    //   Z = √3·(0,016·0,422865 + 0,005444·0,906193)/380 = 5,33244e-5 per A, Z·Iпуск = 0,0056864.
    //   Bus loss 0:        u0 = 1,0526316 − 0,015 = 1,0376316, u = 1,031765, u²·mK = 2,12907;
    //   bus loss 0,692521: u0 = 1,0307064, u = 1,024879, u²·mK = 2,10075.
    //   Kmech 1,92 asks 1,1·1,92 = 2,112: the motor starts at the first, not at the second.
    void directStartBehindABoardReadsTheBusLoss()
    {
        set(B, {{"CountOutFider", 1}});
        const int motor = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", B}, {"IndexOutFider", 0},
                               {"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                               {"LengthRoute", 20.0}, {"CountCable", 1}, {"dcComutation", 0}, {"idFiderTable", 1},
                               {"CountPhase", 3}, {"Name", "Двигатель 2"}, {"PlannedLossVoltage", 5.0},
                               {"RDirect", 16.0}, {"XDirect", 4.0}, {"KEngineMechanism", 1.92}, {"LossVoltage", 1.0},
                               {"isConnectionFider", true}});
        const int group = row({{"Type", 4}, {"Parent", B}, {"idConnectionToFider", motor}, {"idConsumerTable", 1},
                               {"isConsumer", true}, {"Name", "Насос 2"}});
        set(motor, {{"idChild", group}, {"idConnectionToFider", group}});
        set(BI, {{"LossVoltage", 0.0}});  // an older calculation's
        set(MO1, {{"Pp", 0.0}});
        BuildNetworkModel();
        QVERIFY(TAdjustmentParameter::CheckFiderDirectStart(motor));
        set(MO1, {{"Pp", 100.0}});
        BuildNetworkModel();
        QVERIFY(!TAdjustmentParameter::CheckFiderDirectStart(motor));
        QCOMPARE(get(BI, "LossVoltage").toDouble(), 0.0);  // the check writes nothing
    }

    void choosingATransformer()
    {
        TClientDataSet* bom = FormBase->SpecificationClient;
        bom->Append();
        bom->FieldByName(QStringLiteral("id"))->SetAsInteger(1);
        bom->FieldByName(QStringLiteral("Type"))->SetAsInteger(3);
        bom->FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("ТМГ-400"));
        bom->FieldByName(QStringLiteral("Count"))->SetAsInteger(2);
        bom->Post();
        Form2->Image1->NewPicture(1000, 1000);
        openWizard();
        selectRow(MI);
        auto choose = [](int id) {
            TTable* t = ApplicationData->Table1;
            t->Close();
            t->SetTableName(QStringLiteral("ElTransformer"));
            t->Open();
            t->SetIndexFieldNames(QStringLiteral("id"));
            QVERIFY(t->FindKey({id}));
            AdjustmentParameter->ApplyTransformerChoice();
        };
        choose(3);
        QCOMPARE(text(T, "Name"), QStringLiteral("ТМ-25"));
        QCOMPARE(get(T, "idTransformerTable").toInt(), 3);
        auto* input = static_cast<TEInFider*>(FindFiderInModel(MI));
        QCOMPARE(input->Transformer->idTransformerTable, 3);
        QCOMPARE(bomCount("ТМГ-400"), 1);
        QCOMPARE(bomCount("ТМ-25"), 1);
        QCOMPARE(tree()->Selected()->Text(), input->GetRouteText());
        QCOMPARE(valueOf(Caption::Equipment), QStringLiteral("ТМ-25"));
        QCOMPARE(valueOf(Caption::TransformerPower), QStringLiteral("25"));
        QCOMPARE(valueOf(Caption::CheckTransformerPower), Caption::No);  // 25 kV·A for Sp 100
        // R 120, X 250 + 0,8: 400/(√3·√(120² + 250,8²)) = 400/481,562 = 0,831 → 0,83.
        QCOMPARE(valueOf(Caption::Ikz3Max), QStringLiteral("0,83"));

        choose(1);  // back: ТМ-25 goes (1 → 0, deleted), ТМГ-400 1 → 2
        QCOMPARE(bomCount("ТМ-25"), 0);
        bom->SetIndexFieldNames(QStringLiteral("Name"));
        QVERIFY(!bom->FindKey({QStringLiteral("ТМ-25")}));
        QCOMPARE(bomCount("ТМГ-400"), 2);
        choose(1);  // the same again: 2 → 1 → 2
        QCOMPARE(bomCount("ТМГ-400"), 2);

        // Fault guarded: the chosen transformer's object had no text.
        QCOMPARE(static_cast<TEInFider*>(FindFiderInModel(MI))->Transformer->Text, QStringLiteral("Трансформатор № 1"));
        QCOMPARE(static_cast<TEInFider*>(FindFiderInModel(MI))->Transformer->GetNameText(),
                 QStringLiteral("Трансформатор № 1"));
        set(MI, {{"IndexInFider", 2}});
        choose(1);
        QCOMPARE(static_cast<TEInFider*>(FindFiderInModel(MI))->Transformer->Text, QStringLiteral("Трансформатор № 2"));
    }

    // Fault guarded: a typed text that is none of a row's items stayed in
    // the row without the row's rule. Typed, an item gives what its pick
    // gives. Any other text: the self-start answer counts as "Нет", the
    // earthing system is stored as code 0 (the row showing the typed text
    // until it is built again).
    void typedComboValues_data()
    {
        QTest::addColumn<int>("feeder");  // 0: the motor feeder MO2, 1: MO0 made one-phase
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("item");  // the pick a typed value equals; −1: no value of the row
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("startsItself");  // MO2's stored self-start answer before
        QTest::addColumn<int>("takenAs");  // the item a text that is none is taken as; −1: none
        QTest::addColumn<int>("earthCode");  // the code such a text stores; −1: none
        QTest::newRow("self-start yes") << 0 << Caption::SelfStart << 1 << Caption::Yes << false << -1 << -1;
        QTest::newRow("self-start no") << 0 << Caption::SelfStart << 0 << Caption::No << true << -1 << -1;
        QTest::newRow("self-start unknown") << 0 << Caption::SelfStart << -1 << "Иногда" << true << 0 << -1;
        QTest::newRow("earthing TT") << 0 << Caption::SystemEarth << 3 << "TT" << false << -1 << -1;
        QTest::newRow("earthing unknown") << 0 << Caption::SystemEarth << -1 << "TN" << false << -1 << 0;
    }
    void typedComboValues()
    {
        QFETCH(int, feeder);
        QFETCH(QString, caption);
        QFETCH(int, item);
        QFETCH(QString, typed);
        QFETCH(bool, startsItself);
        QFETCH(int, takenAs);
        QFETCH(int, earthCode);
        TypedCombo::Window w;
        w.Grid = [] { return grid(); };
        w.Open = [this, feeder, startsItself] {
            tearDown();
            setUp();
            set(MO0, {{"CountPhase", 1}});
            set(G, {{"I_StartEngine", 50.0}});
            set(MO2, {{"StartItseftEngine", startsItself}, {"SystemEarth", SystemEarth::TN_S}});
            openWizard();
            AdjustmentParameter->resize(1400, 1600);
            QApplication::processEvents();
            selectRow(feeder == 0 ? MO2 : MO0);
        };
        w.State = [] { return TypedCombo::Rows(grid()) + BdeClientRows::Dump(FormBase->BDEClient); };
        if (takenAs >= 0) {
            TypedCombo::CheckTakenAs(w, caption, caption, typed, takenAs,
                                     takenAs == 0 ? Caption::No : Caption::Yes);
            QVERIFY(!get(MO2, "StartItseftEngine").toBool());
            return;
        }
        if (earthCode < 0) {
            TypedCombo::Check(w, caption, item, typed);
            return;
        }
        TypedCombo::Typed(w, caption, typed);
        QCOMPARE(get(MO2, "SystemEarth").toInt(), earthCode);
        QCOMPARE(rowOf(caption)->Value(), typed);
        // Built again, the row shows the code: no system.
        selectRow(MO0);
        selectRow(MO2);
        QCOMPARE(rowOf(caption)->Value(), QString());
    }

    void okAppliesAndRecalculates()
    {
        Form2->Image1->NewPicture(1000, 1000);
        Form2->Image1->Canvas()->TextOut(5, 5, QStringLiteral("метка"));
        openWizard();
        selectRow(MO2);
        AdjustmentParameter->ValueChanged = true;
        QTest::mouseClick(AdjustmentParameter->Button1, Qt::LeftButton);
        QVERIFY(!AdjustmentParameter->isVisible());
        QVERIFY(!AdjustmentParameter->ValueChanged);
        // Only the disposable losses: 380·100/380 − 1,5 − (100 − 5) = 3,5.
        QCOMPARE(get(MO2, "DisposableLossVoltage").toDouble(), 3.5);
        QCOMPARE(Form2->Image1->Picture()->Items().size(), 1);

        AdjustmentParameter->LoadsChanged = true;
        openWizard();
        QTest::mouseClick(AdjustmentParameter->Button1, Qt::LeftButton);
        QVERIFY(!AdjustmentParameter->LoadsChanged);
        QVERIFY(Equipment->SpResults != nullptr);
        QVERIFY(!SchemeHasText("метка"));
    }

    // Edits as the user makes them: "Фаза" takes no pick nor key (the combo
    // once showed a picked phase it never stored, and the stored one came
    // back at the next run or page), a pick in "Система заземления" ends the
    // edit at once, an edit's start notes values.
    void editsInTheGrid()
    {
        openWizard();
        AdjustmentParameter->resize(1400, 1600);
        QApplication::processEvents();
        auto click = [](const QRect& r) {
            QVERIFY(!r.isNull());
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
        };
        set(MO0, {{"CountPhase", 1}});
        selectRow(MO0);
        TcxEditorRow* phase = rowOf(Caption::Phase);
        const QString stored = phase->Value();
        QVERIFY(phase->EditProperties()->ReadOnly);
        QVERIFY(phase->EditProperties()->Kind != TcxEditorKind::Combo);
        click(grid()->ValueRect(phase));
        QVERIFY(!grid()->ListOpen());
        grid()->SetFocusedRow(phase);
        if (grid()->ShowEdit()) {
            auto* editor = qobject_cast<QLineEdit*>(grid()->InplaceEditor());
            QVERIFY(editor);
            QTest::keyClicks(editor, QStringLiteral("B"));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        click(grid()->CaptionRect(rowOf(Caption::Purpose)));
        QApplication::processEvents();
        QCOMPARE(rowOf(Caption::Phase)->Value(), stored);
        QVERIFY(!AdjustmentParameter->ValueChanged);
        QCOMPARE(get(MO0, "CountPhase").toInt(), 1);
        // After a run and another page, the same.
        QTest::mouseClick(AdjustmentParameter->Button1, Qt::LeftButton);
        openWizard();
        AdjustmentParameter->resize(1400, 1600);
        QApplication::processEvents();
        selectRow(MO1);
        selectRow(MO0);
        QCOMPARE(rowOf(Caption::Phase)->Value(), stored);
        selectRow(MO1);

        TcxEditorRow* earth = rowOf(Caption::SystemEarth);
        click(grid()->ButtonRect(earth));
        QVERIFY(grid()->ListOpen());
        click(grid()->ListItemRect(2));
        QApplication::processEvents();
        QVERIFY(AdjustmentParameter->ValueChanged);
        QVERIFY(grid()->EditingRow() == nullptr);
        QVERIFY(earth->EditProperties()->ReadOnly);

        click(grid()->ValueRect(rowOf(Caption::AutomatSetting)));
        QVERIFY(AdjustmentParameter->EditingAutomatSetting);
        QVERIFY(!AdjustmentParameter->EditingUzoSetting && !AdjustmentParameter->EditingFuzeSetting);
        click(grid()->ValueRect(rowOf(Caption::Fider)));
        QCOMPARE(AdjustmentParameter->FiderTextBeforeEdit, QStringLiteral("  1 (4x16)"));
        click(grid()->ValueRect(rowOf(Caption::Purpose)));
        QCOMPARE(AdjustmentParameter->FiderTextBeforeEdit, QString());
        QVERIFY(AdjustmentParameter->EditingAutomatSetting);  // other rows leave the flags
    }

    // The button opens the transformer catalogue for this wizard, its tree
    // rebuilt first when an import brought transformers.
    void theTransformerButton()
    {
        openWizard();
        selectRow(MI);
        TImportBaseForm::TransformersChanged = true;
        AMasterShield->Tag = 0;
        QString shown;
        project_->script().AnswerModal([&](QWidget* window) {
            shown = window->objectName();
            return int(mrCancel);
        });
        TcxEditorRow* equipment = rowOf(Caption::Equipment);
        equipment->EditProperties()->OnButtonClick(TcxEditSender{equipment, equipment->EditProperties(), {}}, 0);
        QCOMPARE(shown, TransformerForm->objectName());
        QCOMPARE(AMasterShield->Tag, 3);
        QVERIFY(!TImportBaseForm::TransformersChanged);
    }

    // A new route length: the line's loss and short circuit again; an input fed
    // from an outgoing feeder ends showing that feeder's loss.
    void aRouteLengthEdit()
    {
        set(B, {{"isConsumer", true}});
        openWizard();
        selectRow(BI);
        TcxEditorRow* total = rowOf(Caption::TotalLoss);
        QVERIFY(total != nullptr);
        total->SetValue(QStringLiteral("99"));
        set(MO1, {{"LengthRoute", 40.0}});
        AdjustmentParameter->ApplyRouteLengthEdit(rowOf(Caption::LengthRoute));
        const std::optional<double> outgoing = TEquipmentElectrics::CalcLossVoltage(MO1);
        QVERIFY(outgoing.has_value());
        QCOMPARE(ParseReal(rowOf(Caption::TotalLoss)->Value()), RoundTo2(*outgoing));
        // The second section's row of a sectioned main board recalculates input 2.
        const int second = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", M}, {"IndexInFider", 1},
                                {"idConnectionToFider", T}, {"TableName", "ElWire"}, {"idWireTable", 1},
                                {"dcComutation", 7}, {"CountPhase", 3}});
        set(M, {{"isSection", true}, {"CountInFider", 2}});
        BuildNetworkModel();
        openWizard();
        selectRow(M);
        // The opening worked out every line; the edit must work it out again.
        set(second, {{"RDirect", QVariant()}});
        QVERIFY(get(second, "RDirect").isNull());
        AdjustmentParameter->ApplyRouteLengthEdit(rowOf("Длина трассы, м (Секция №2)"));
        QCOMPARE(get(second, "RDirect").toDouble(), 10.0);
    }

    // The gate of the end of an edit: an unchanged cell writes nothing, a
    // change without a node only marks the project, an unlisted row only
    // refreshes the loss check; the element table ends on "id".
    void theEditGate()
    {
        openWizard();
        selectRow(MO2);
        markSaved();
        type(Caption::PlannedLoss, "5");
        QVERIFY(!Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Saved());

        rowOf(Caption::CheckLoss)->SetValue("x");
        tree()->SetSelected(nullptr);
        type(Caption::PlannedLoss, "7");
        QVERIFY(Form1->SaveButton->isEnabled());
        QVERIFY(!OpenProject().Saved());
        QCOMPARE(get(MO2, "PlannedLossVoltage").toDouble(), 5.0);
        QCOMPARE(rowOf(Caption::CheckLoss)->Value(), QStringLiteral("x"));

        selectRow(MO2);
        rowOf(Caption::CheckLoss)->SetValue("x");
        bde()->SetIndexFieldNames("Parent;IndexInFider");
        AdjustmentParameter->ValueChanged = true;
        AdjustmentParameter->cxVerticalGrid1Edited(rowOf(Caption::Purpose));
        QVERIFY(rowOf(Caption::CheckLoss)->Value() != QStringLiteral("x"));
        QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
        QVERIFY(!AdjustmentParameter->ValueChanged);
    }

    // A board renamed in the wizard: its row, the journal rows that name it
    // at either end, the wizard's nodes, the row that feeds its input.
    void renamingASwitchboard()
    {
        journalRows({{B, B, 0, "ЩР-1", ""}, {MO1, M, B, "ГРЩ", "ЩР-1"}, {MO2, M, G, "ГРЩ", "Насос"}});
        openWizard();
        selectRow(B);
        type(Caption::ShieldAlias, "7");
        QCOMPARE(get(B, "Alias").toString(), QStringLiteral("Щит 7"));
        QCOMPARE(journal(B, "Begin"), QStringLiteral("Щит 7"));
        QCOMPARE(journal(MO1, "End"), QStringLiteral("Щит 7"));
        QCOMPARE(journal(MO1, "Begin"), QStringLiteral("ГРЩ"));
        QCOMPARE(journal(MO2, "End"), QStringLiteral("Насос"));
        QCOMPARE(nodeText(B), QStringLiteral("Щит 7 (ПР11)"));
        QVERIFY2(nodeText(MO1).contains(QStringLiteral("Щит 7")), qPrintable(nodeText(MO1)));
        QCOMPARE(get(MO1, "Alias").toString(), QStringLiteral("Щит 7"));
        QVERIFY(Form1->SaveButton->isEnabled());
        // A typed text that already has the prefix is not prefixed again.
        type(Caption::ShieldAlias, "Щит 8");
        QCOMPARE(get(B, "Alias").toString(), QStringLiteral("Щит 8"));
        QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
    }

    void renamingAGroup()
    {
        set(G, {{"Alias", "Гр. 1"}});
        journalRows({{MO1, M, B, "ГРЩ", "ЩР-1"}, {MO2, M, G, "ГРЩ", "Гр. 1"}});
        openWizard();
        selectRow(MO2);
        type(Caption::GroupAlias, "X");
        QCOMPARE(get(G, "Alias").toString(), QStringLiteral("Гр. X"));
        QCOMPARE(journal(MO2, "End"), QStringLiteral("Гр. X"));
        QCOMPARE(journal(MO2, "Begin"), QStringLiteral("ГРЩ"));
        QCOMPARE(journal(MO1, "End"), QStringLiteral("ЩР-1"));
    }

    // 40,6 → 55,9 m on a line of two four-core cables that feeds a board:
    // every row of the line, the journal row keyed by the board (55,9 × 2)
    // and the bill of materials −81,2 +111,8 m, each rounded up: −82 +112.
    void aNewRouteLength()
    {
        for (int id : {MO1, BI, B})
            set(id, {{"CountCable", 2}, {"LengthRoute", 40.6}});
        const double mainRoute = get(M, "LengthRoute").toDouble();
        BuildNetworkModel();
        journalRows({{B, M, B, "ГРЩ", "ЩР-1"}});
        bomRow("ВВГ 4x16", 100);
        openWizard();
        selectRow(MO1);
        type(Caption::LengthRoute, "55,9");
        for (int id : {MO1, BI, B})
            QCOMPARE(get(id, "LengthRoute").toDouble(), 55.9);
        QCOMPARE(get(M, "LengthRoute").toDouble(), mainRoute);
        QCOMPARE(journal(B, "Length"), QStringLiteral("111,8"));
        QCOMPARE(bomCount("ВВГ 4x16"), 100 - 82 + 112);
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO1))->LengthRoute, 55.9);
        // The same length again is no change; a text that is no length is
        // refused with the conversion message, and the length stays (it became 1).
        type(Caption::LengthRoute, "55,9");
        QCOMPARE(bomCount("ВВГ 4x16"), 130);
        project_->script().Answer(mrOk);
        type(Caption::LengthRoute, "inf");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + Caption::LengthRoute + "»: \"inf\" не является числом."));
        QCOMPARE(rowOf(Caption::LengthRoute)->Value(), QStringLiteral("55,9"));
        QCOMPARE(get(BI, "LengthRoute").toDouble(), 55.9);
        QCOMPARE(bomCount("ВВГ 4x16"), 130);
        QCOMPARE(journal(B, "Length"), QStringLiteral("111,8"));
    }

    // Fault guarded: «1e9» was taken as a route (a loss of 20 770 991,84 %
    // and Ik 0 followed), 0 and -5 became 1 m without a word. The route
    // takes the table's 18,5 in either separator; the rest is refused naming
    // the field and the text, and the line, its journal row and the bill of
    // materials keep 40,6 m.
    void routeLengthInputs_data() { TypedNumberTable::AddRows(); }
    void routeLengthInputs()
    {
        QFETCH(QString, typed);
        QFETCH(double, taken);
        for (int id : {MO1, BI, B})
            set(id, {{"LengthRoute", 40.6}});
        BuildNetworkModel();
        openWizard();
        selectRow(MO1);
        const bool accepted = TypedNumberTable::Taken(taken);
        const qsizetype before = project_->script().Messages().size();
        if (!accepted)
            project_->script().Answer(mrOk);
        type(Caption::LengthRoute, typed);
        const QStringList told = project_->script().Messages().mid(before);
        if (accepted)
            QCOMPARE(told, QStringList());
        else
            QVERIFY2(TypedNumberTable::IsOneRefusal(told, Caption::LengthRoute, typed), qPrintable(told.join('\n')));
        const double metres = accepted ? taken : 40.6;
        for (int id : {MO1, BI, B})
            QCOMPARE(get(id, "LengthRoute").toDouble(), metres);
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO1))->LengthRoute, metres);
        if (!accepted)
            QCOMPARE(rowOf(Caption::LengthRoute)->Value(), QStringLiteral("40,6"));
    }

    // Fault guarded: Esc did nothing in the set-up wizard. It closes it as
    // its title bar's close does.
    void escapeLeavesTheWizard()
    {
        openWizard();
        selectRow(MO1);
        QVERIFY(AdjustmentParameter->isVisible());
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!AdjustmentParameter->isVisible());
    }

    // Fault guarded: a length changed to 25 and Esc kept 25 (the wizard
    // reopened read 25). Esc asks «Отменить изменения?»; «Нет» keeps the
    // wizard open with 25 stored, «Да» stores every edited row's opening
    // value again: the line's rows, its model object, the journal row, the
    // bill and the board's name as they were, and the wizard reads 40,6.
    // Bill: 100 − 41 (40,6 m rounded up) + 25 = 84 after the edit; back,
    // 84 − 25 + 41 = 100.
    void escapeTakesBackTheEditsAfterAsking()
    {
        for (int id : {MO1, BI, B})
            set(id, {{"CountCable", 1}, {"LengthRoute", 40.6}});
        set(B, {{"Alias", "Щит 1"}});
        BuildNetworkModel();
        journalRows({{B, M, B, "ГРЩ", "Щит 1"}});
        // The journal row as the route wrote it: «Да» returns the rows to
        // what they were at the opening, not to values worked out again.
        FormBase->CableJournalClient->SetIndexFieldNames("id");
        QVERIFY(FormBase->CableJournalClient->FindKey({B}));
        FormBase->CableJournalClient->Edit();
        FormBase->CableJournalClient->FieldByName("Length")->SetAsString(QStringLiteral("40,6"));
        FormBase->CableJournalClient->Post();
        bomRow("ВВГ 4x16", 100);
        openWizard();
        selectRow(MO1);
        type(Caption::LengthRoute, "25");
        selectRow(B);
        type(Caption::ShieldAlias, "7");
        QCOMPARE(bomCount("ВВГ 4x16"), 84);
        QCOMPARE(get(B, "Alias").toString(), QStringLiteral("Щит 7"));

        project_->script().Answer(mrNo);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QCOMPARE(project_->script().Messages().last(), Caption::WindowCaption + "|Отменить изменения?");
        QVERIFY(AdjustmentParameter->isVisible());
        QCOMPARE(get(BI, "LengthRoute").toDouble(), 25.0);

        project_->script().Answer(mrYes);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!AdjustmentParameter->isVisible());
        QCOMPARE(project_->script().Pending(), 0);
        for (int id : {MO1, BI, B})
            QCOMPARE(get(id, "LengthRoute").toDouble(), 40.6);
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO1))->LengthRoute, 40.6);
        QCOMPARE(journal(B, "Length"), QStringLiteral("40,6"));
        QCOMPARE(bomCount("ВВГ 4x16"), 100);
        QCOMPARE(get(B, "Alias").toString(), QStringLiteral("Щит 1"));
        QCOMPARE(journal(B, "End"), QStringLiteral("Щит 1"));

        openWizard();
        selectRow(MO1);
        QCOMPARE(valueOf(Caption::LengthRoute), QStringLiteral("40,6"));
        // Taken back, nothing is left to discard: Esc asks nothing now.
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!AdjustmentParameter->isVisible());
    }

    // "ОК" keeps the edits: a later Esc has nothing of them to take back.
    void okKeepsTheEdits()
    {
        openWizard();
        selectRow(MO1);
        type(Caption::LengthRoute, "25");
        AdjustmentParameter->Button1->click();
        openWizard();
        selectRow(MO1);
        QTest::keyClick(AdjustmentParameter, Qt::Key_Escape);
        QVERIFY(!AdjustmentParameter->isVisible());
        QCOMPARE(get(MO1, "LengthRoute").toDouble(), 25.0);
    }

    // A group's route goes to its feeder and the group, never to the board
    // the feeder leaves (that board's route is its own input's line).
    void aGroupRouteLeavesItsBoard()
    {
        set(M, {{"LengthRoute", 3.0}});
        openWizard();
        selectRow(MO2);
        type(Caption::LengthRoute, "12");
        QCOMPARE(get(MO2, "LengthRoute").toDouble(), 12.0);
        QCOMPARE(get(G, "LengthRoute").toDouble(), 12.0);
        QCOMPARE(get(M, "LengthRoute").toDouble(), 3.0);
    }

    void aSectionRouteLength()
    {
        const int second = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", M}, {"IndexInFider", 1},
                                {"idConnectionToFider", T}, {"TableName", "ElWire"}, {"idWireTable", 1},
                                {"dcComutation", 7}, {"CountPhase", 3}, {"LengthRoute", 5.0}});
        set(M, {{"isSection", true}, {"CountInFider", 2}});
        BuildNetworkModel();
        openWizard();
        selectRow(M);
        type(Caption::LengthRoute + Caption::Section2, "7,5");
        QCOMPARE(get(second, "LengthRoute").toDouble(), 7.5);
        QCOMPARE(get(MI, "LengthRoute").toDouble(), 0.0);
        // Without a section in the caption no input of the board is meant.
        const double board = get(M, "LengthRoute").toDouble();
        AdjustmentParameter->PropagateRouteLength(Caption::LengthRoute, 9.0);
        QCOMPARE(get(second, "LengthRoute").toDouble(), 7.5);
        QCOMPARE(get(MI, "LengthRoute").toDouble(), 0.0);
        QCOMPARE(get(M, "LengthRoute").toDouble(), board);
    }

    // Short-circuit power into the input and its board; the planned loss
    // with the disposable loss D = P − T to two decimals; the earthing code.
    void sourceAndLineData()
    {
        openWizard();
        selectRow(MI);
        // A power below 0 is refused naming the row (it became 0 without a word).
        const QString heldPower = rowOf(Caption::SkzMax)->Value();
        const double heldMax = get(MI, "Skz_Max").toDouble();
        project_->script().Answer(mrOk);
        type(Caption::SkzMax, "-5");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + Caption::SkzMax + "»: \"-5\" вне допустимого."));
        QCOMPARE(rowOf(Caption::SkzMax)->Value(), heldPower);
        QCOMPARE(get(MI, "Skz_Max").toDouble(), heldMax);
        type(Caption::SkzMax, "0");
        QCOMPARE(rowOf(Caption::SkzMax)->Value(), QStringLiteral("0"));
        QCOMPARE(get(MI, "Skz_Max").toDouble(), 0.0);
        QCOMPARE(get(M, "Skz_Max").toDouble(), 0.0);
        QCOMPARE(get(M, "Skz_Min").toDouble(), 100.0);

        selectRow(MO2);
        // A loss at or below 0 % is refused naming the row (it became 1 %).
        const double heldLoss = get(MO2, "PlannedLossVoltage").toDouble();
        project_->script().Answer(mrOk);
        type(Caption::PlannedLoss, "-3");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + Caption::PlannedLoss + "»: \"-3\" вне допустимого."));
        QCOMPARE(get(MO2, "PlannedLossVoltage").toDouble(), heldLoss);
        type(Caption::PlannedLoss, "1");
        QCOMPARE(get(MO2, "PlannedLossVoltage").toDouble(), 1.0);
        const std::optional<double> t = TAdjustmentParameter::CalcTransformerLossVoltage(M, 2);
        QVERIFY(t.has_value());
        const double d = std::nearbyint((1.0 - *t) * 100.0) / 100.0;
        QCOMPARE(get(MO2, "DisposableLossVoltage").toDouble(), d);
        QCOMPARE(rowOf(Caption::DisposableLoss)->Value(), FormatReal(d));

        selectRow(MO1);
        AdjustmentParameter->resize(1400, 1600);
        QApplication::processEvents();
        TcxEditorRow* earth = rowOf(Caption::SystemEarth);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ButtonRect(earth).center());
        QVERIFY(grid()->ListOpen());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ListItemRect(4).center());
        QApplication::processEvents();
        QCOMPARE(get(MO1, "SystemEarth").toInt(), 5);
    }

    // A marking goes to the rows at both ends of its cable, to the board's
    // row that keeps a copy of its line, and to the journal row keyed as the
    // journal keys that line; "" is stored as "". Fault guarded: the input
    // at the far end kept its old marking (and the main board's row none)
    // until a reopen wrote the copies.
    void markingACable()
    {
        journalRows({{B, M, B, "ГРЩ", "ЩР-1"}, {MI, 0, M, "Трансформатор", "ГРЩ"}, {MO2, M, G, "ГРЩ", "Насос"}});
        openWizard();
        selectRow(MO1);
        type(Caption::MarkingCable, "2-1");
        QCOMPARE(get(MO1, "MarkingCable").toString(), QStringLiteral("2-1"));
        QCOMPARE(get(B, "MarkingCable").toString(), QStringLiteral("2-1"));
        QCOMPARE(journal(B, "MarkingCable"), QStringLiteral("2-1"));
        QCOMPARE(get(BI, "MarkingCable").toString(), QStringLiteral("2-1"));

        selectRow(M);
        type(Caption::MarkingCable, "В1");
        QCOMPARE(get(MI, "MarkingCable").toString(), QStringLiteral("В1"));
        QCOMPARE(journal(MI, "MarkingCable"), QStringLiteral("В1"));
        QCOMPARE(get(M, "MarkingCable").toString(), QStringLiteral("В1"));
        QCOMPARE(journal(B, "MarkingCable"), QStringLiteral("2-1"));

        selectRow(MO1);
        type(Caption::MarkingCable, "");
        QCOMPARE(get(MO1, "MarkingCable").toString(), QString());
        QCOMPARE(journal(B, "MarkingCable"), QString());
        QCOMPARE(journal(MO2, "MarkingCable"), QString());
    }

    // 1 → 2 cables on the input of a non-main board: both ends of the line,
    // the board, their model objects, the journal row keyed by the board
    // (10 m × 2) and the bill of materials (+10 m).
    void theCableCountOfABoardInput()
    {
        journalRows({{B, M, B, "ГРЩ", "ЩР-1"}});
        bomRow("ВВГ 4x16", 50);
        openWizard();
        selectRow(BI);
        type(Caption::CableCount, "2");
        for (int id : {BI, B, MO1})
            QCOMPARE(get(id, "CountCable").toInt(), 2);
        QCOMPARE(static_cast<TEInFider*>(FindFiderInModel(BI))->CountCable, 2);
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO1))->CountCable, 2);
        QCOMPARE(FindShield(B)->CountCable, 2);
        QCOMPARE(journal(B, "Length"), QStringLiteral("20"));
        QVERIFY2(journal(B, "CountAndSectionVoltage").startsWith(QStringLiteral("2(4x16)")),
                 qPrintable(journal(B, "CountAndSectionVoltage")));
        QCOMPARE(bomCount("ВВГ 4x16"), 60);
        // 75 A per cable.
        QCOMPARE(rowOf(Caption::PermissibleCurrent)->Value(), QStringLiteral("150"));
        QCOMPARE(bde()->IndexFieldNames(), QStringLiteral("id"));
    }

    // 20 m of a multi-core cable, 1 → 3 → 1: +40 then −40; a text that is
    // no count is refused and the count stays; a count below 1 is 1 everywhere.
    void theCableCountOfAGroupLine()
    {
        bomRow("ВВГ 4x16", 50);
        openWizard();
        selectRow(MO2);
        type(Caption::CableCount, "3");
        QCOMPARE(bomCount("ВВГ 4x16"), 90);
        type(Caption::CableCount, "1");
        QCOMPARE(bomCount("ВВГ 4x16"), 50);
        type(Caption::CableCount, "3");
        project_->script().Answer(mrOk);
        type(Caption::CableCount, "abc");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + Caption::CableCount + "»: \"abc\" не является целым числом."));
        // Refused: the count stays 3 (it became 1); so does a count below 1.
        QCOMPARE(rowOf(Caption::CableCount)->Value(), QStringLiteral("3"));
        QCOMPARE(get(MO2, "CountCable").toInt(), 3);
        QCOMPARE(bomCount("ВВГ 4x16"), 90);
        project_->script().Answer(mrOk);
        type(Caption::CableCount, "0");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + Caption::CableCount + "»: \"0\" вне допустимого."));
        QCOMPARE(rowOf(Caption::CableCount)->Value(), QStringLiteral("3"));
        QCOMPARE(get(MO2, "CountCable").toInt(), 3);
        QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO2))->CountCable, 3);
        QCOMPARE(bomCount("ВВГ 4x16"), 90);
    }

    // A line laid with a bus duct or a busbar is one conductor on its
    // journal, its bill and a riser's runs: a count other than 1 typed on
    // its page is refused in words naming the row and the conductor, and
    // the rows, the model and the page keep 1. Faults guarded: 2 typed on a
    // bus-duct riser's feed stood in the feed's and the head's rows while
    // the runs, the journal and the bill counted one duct; 2 typed on a run
    // of a busbar riser (whose input holds a cable record of its own, as the
    // open hands the riser's cable to its runs) was taken, and the page
    // showed 2 while the runs of the same rows read 1.
    void theCountOfABusLineIsRefusedInWords_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("word");  // the conductor the refusal names
        QTest::addColumn<bool>("run");      // typed on a member's run of a riser the line heads
        QTest::newRow("bus duct") << "EBusWire" << "шинопроводом" << false;
        QTest::newRow("busbar") << "EBus" << "шиной" << false;
        QTest::newRow("a busbar riser's run") << "EBus" << "шиной" << true;
    }
    void theCountOfABusLineIsRefusedInWords()
    {
        QFETCH(QString, table);
        QFETCH(QString, word);
        QFETCH(bool, run);
        for (int id : {MO1, BI})
            set(id, {{"TableName", table}, {"idWireTable", 1}});
        QList<int> pages{MO1, BI};
        QList<int> lines{MO1, BI};
        if (run) {
            set(B, {{"isMainMagistral", true}});
            const int C = row({{"Type", 1}, {"Alias", "ЩР-2"}, {"isMagistral", true}, {"ParentShield", B},
                               {"CountInFider", 1}, {"CountPhase", 3}, {"LengthRoute", 15.0}, {"CountCable", 1}});
            const int CI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", C}, {"IndexInFider", 0},
                                {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 15.0},
                                {"CountCable", 1}, {"dcComutation", 7}, {"CountPhase", 3}});
            pages = {CI};
            lines = {MO1, BI, C, CI};
        }
        BuildNetworkModel();
        openWizard();
        for (int page : pages) {
            selectRow(page);
            QCOMPARE(rowOf(Caption::CableCount)->Value(), QStringLiteral("1"));
            const qsizetype told = project_->script().Messages().size();
            project_->script().Answer(mrOk);
            type(Caption::CableCount, "2");
            const QStringList said = project_->script().Messages().mid(told);
            QCOMPARE(said.size(), 1);
            QVERIFY2(said[0].startsWith("|«" + Caption::CableCount + "»: линия проложена " + word), qPrintable(said[0]));
            QCOMPARE(rowOf(Caption::CableCount)->Value(), QStringLiteral("1"));
            for (int id : lines)
                QCOMPARE(get(id, "CountCable").toInt(), 1);
            QCOMPARE(static_cast<TEOutFider*>(FindFiderInModel(MO1))->CountCable, 1);
            // 1 is the count it holds: taken without a word.
            type(Caption::CableCount, "1");
            QCOMPARE(project_->script().Messages().size(), told + 1);
        }
    }

    // Single-core cable, three phases, 10 m × 2: every conductor counts.
    void theCableCountOfSingleCoreCable()
    {
        set(MO2, {{"idWireTable", 3}, {"LengthRoute", 10.0}});
        BuildNetworkModel();
        journalRows({{MO2, M, G, "ГРЩ", "Насос"}});
        openWizard();
        selectRow(MO2);
        type(Caption::CableCount, "2");
        QCOMPARE(journal(MO2, "Length"), QStringLiteral("80"));
        QVERIFY2(journal(MO2, "CountAndSectionVoltage").startsWith(QStringLiteral("2(4(1x95))")),
                 qPrintable(journal(MO2, "CountAndSectionVoltage")));
        QCOMPARE(journal(MO2, "LayCountAndSectionVoltage"), journal(MO2, "CountAndSectionVoltage"));
    }

    // K of the breaker's release: below 1 the default, 1 accepted, stored in
    // the catalogue record every feeder with that breaker reads; the start
    // check follows at once (release > K × start current).
    void theReliabilityFactor()
    {
        giveMotorACos();
        openWizard();
        selectRow(MO2);
        TcxEditorRow* k = rowOf(Caption::AutomatK);
        QVERIFY(k != nullptr);
        // Below 1 refused naming the row (it became 1,25 without a word).
        const QString held = k->Value();
        project_->script().Answer(mrOk);
        type(Caption::AutomatK, "0,99");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + Caption::AutomatK + "»: \"0,99\" вне допустимого."));
        QCOMPARE(rowOf(Caption::AutomatK)->Value(), held);
        type(Caption::AutomatK, "1");
        QCOMPARE(ApplicationData->AutomatTable->FieldByName("K_Pic")->AsFloat(), 1.0);
        // The release the page shows is the breaker's; K decides: release
        // above start × K «Да», at or below it «Нет».
        const double start = GetFiderTechnoData(FindFiderInModel(MO2));
        const double release = AdjustmentRows::Number(AdjustmentParameter->cxVerticalGrid1, Caption::AutomatRelease);
        QVERIFY(start > 0 && release > start);
        type(Caption::AutomatK, FormatReal(std::ceil(release / start) + 1));
        QCOMPARE(valueOf(Caption::CheckAutomatStart), QStringLiteral("Нет"));
        type(Caption::AutomatK, "1,0");
        QCOMPARE(valueOf(Caption::CheckAutomatStart), QStringLiteral("Да"));
    }

    // Self-start on: the check row under "Проверки" and the motor's start
    // current up the chain; off: the row gone and the current taken back.
    void selfStart()
    {
        set(G, {{"I_StartEngine", 50.0}});
        set(MI, {{"I_StartEngine", 10.0}});
        openWizard();
        AdjustmentParameter->resize(1400, 1600);
        QApplication::processEvents();
        auto pick = [this](int item) {
            selectRow(MO1);  // the page is built anew, its combo editable again
            selectRow(MO2);
            TcxEditorRow* row = rowOf(Caption::SelfStart);
            QVERIFY(row != nullptr);
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ButtonRect(row).center());
            QVERIFY(grid()->ListOpen());
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->ListItemRect(item).center());
            QApplication::processEvents();
        };
        QVERIFY(rowOf(Caption::CheckSelfStart) == nullptr || !get(MO2, "StartItseftEngine").toBool());
        pick(1);
        QVERIFY(get(MO2, "StartItseftEngine").toBool());
        QVERIFY(rowOf(Caption::CheckSelfStart) != nullptr);
        QCOMPARE(rowOf(Caption::CheckSelfStart)->Parent()->Caption(), Caption::Checks);
        const double on = get(MI, "I_StartEngine").toDouble();
        pick(0);
        QVERIFY(!get(MO2, "StartItseftEngine").toBool());
        QVERIFY(rowOf(Caption::CheckSelfStart) == nullptr);
        QCOMPARE(get(MI, "I_StartEngine").toDouble(), on - 50.0);
    }

    // Choosing the stored answer again moves no start current: the motor
    // is counted up the chain once however often "Да" is picked.
    void selfStartChosenTwiceCountsOnce()
    {
        set(G, {{"I_StartEngine", 50.0}});
        set(MI, {{"I_StartEngine", 10.0}});
        openWizard();
        selectRow(MO2);
        auto answer = [](const QString& text) {
            TcxEditorRow* row = rowOf(Caption::SelfStart);
            QVERIFY(row != nullptr);
            row->SetValue(text);
            AdjustmentParameter->ValueChanged = true;
            AdjustmentParameter->cxVerticalGrid1Edited(row);
        };
        auto checkRows = [] { return int(captions().count(Caption::CheckSelfStart)); };
        answer(Caption::Yes);
        const double once = get(MI, "I_StartEngine").toDouble();
        QCOMPARE(once, 60.0);
        QCOMPARE(checkRows(), 1);
        answer(Caption::Yes);
        QCOMPARE(get(MI, "I_StartEngine").toDouble(), once);
        QCOMPARE(checkRows(), 1);
        answer(Caption::No);
        QCOMPARE(get(MI, "I_StartEngine").toDouble(), 10.0);
        answer(Caption::No);
        QCOMPARE(get(MI, "I_StartEngine").toDouble(), 10.0);
    }

    // K of each device kind: below 1 refused, else stored in the device's
    // catalogue record, which a second motor feeder with the same device reads.
    void theReliabilityFactorOfEachDevice_data()
    {
        QTest::addColumn<int>("comutation");
        QTest::addColumn<int>("fiderTable");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        QTest::newRow("breaker") << 0 << 1 << Caption::AutomatK << "ElAutomat";
        QTest::newRow("RCD") << 1 << 4 << Caption::UzoK << "ElUzo";
        QTest::newRow("fuse") << 3 << 3 << Caption::FuzeK << "ElFuze";
    }

    void theReliabilityFactorOfEachDevice()
    {
        QFETCH(int, comutation);
        QFETCH(int, fiderTable);
        QFETCH(QString, caption);
        QFETCH(QString, table);
        set(MO2, {{"dcComutation", comutation}, {"idFiderTable", fiderTable}});
        const int second = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", M}, {"IndexOutFider", 3},
                                {"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                                {"LengthRoute", 5.0}, {"CountCable", 1}, {"dcComutation", comutation},
                                {"idFiderTable", fiderTable}, {"CountPhase", 3}, {"Name", "Двигатель 2"},
                                {"Ip", 100.0}, {"SpCos", 1.0}, {"isConnectionFider", true}});
        const int group = row({{"Type", 4}, {"Parent", M}, {"idConnectionToFider", second}, {"idConsumerTable", 1},
                               {"isConsumer", true}, {"Name", "Насос 2"}});
        set(second, {{"idChild", group}, {"idConnectionToFider", group}});
        set(M, {{"CountOutFider", 4}});
        BuildNetworkModel();
        auto storedK = [&table] {
            TTable* t = Equipment->TableByName(table);
            t->OpenIfClosed();
            t->SetIndexFieldNames("id");
            return t->FindKey({1}) ? t->FieldByName("K_Pic")->AsFloat() : -1.0;
        };
        openWizard();
        selectRow(MO2);
        QVERIFY2(rowOf(caption) != nullptr, qPrintable(caption));
        // Below 1 no reliability factor: refused naming the row (it became
        // the default without a word), the factor kept.
        const double heldK = storedK();
        const QString heldText = valueOf(caption);
        project_->script().Answer(mrOk);
        type(caption, "0,99");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + caption + "»: \"0,99\" вне допустимого."));
        QCOMPARE(valueOf(caption), heldText);
        QCOMPARE(storedK(), heldK);
        type(caption, "1,7");
        QCOMPARE(storedK(), 1.7);
        // Either decimal separator, whatever the system locale (LC_ALL=C).
        type(caption, "1.8");
        QCOMPARE(storedK(), 1.8);
        // Fault guarded: a text that is no number became the default, without
        // a word and then after its message; it is refused and 1,8 stays.
        project_->script().Answer(mrOk);
        type(caption, "1,7к");
        QVERIFY(project_->script().Messages().last().startsWith("|«" + caption + "»: \"1,7к\" не является числом."));
        QCOMPARE(project_->script().Pending(), 0);
        QVERIFY(valueOf(caption) == "1.8" || valueOf(caption) == "1,8");
        QCOMPARE(storedK(), 1.8);
        type(caption, "1,7");
        selectRow(second);
        QCOMPARE(valueOf(caption), QStringLiteral("1,7"));
    }

    // The fuse's start check compares its setting with the start current
    // over K: start 100 A, K 2, setting 50 "Нет", 51 "Да".
    void theFuseStartCheckFollowsK()
    {
        set(MO2, {{"dcComutation", 3}, {"idFiderTable", 3}});
        giveMotorACos();
        BuildNetworkModel();
        openWizard();
        selectRow(MO2);
        // The setting the page shows is the fuse's; K decides: setting
        // above start / K «Да», at or below it «Нет».
        const double start = GetFiderTechnoData(FindFiderInModel(MO2));
        const double setting = AdjustmentRows::Number(AdjustmentParameter->cxVerticalGrid1, Caption::FuzeSetting);
        QVERIFY(start > 0 && setting > 0 && setting < start);
        type(Caption::FuzeK, "1");
        QCOMPARE(valueOf(Caption::CheckFuzeStart), Caption::No);
        type(Caption::FuzeK, FormatReal(std::ceil(start / setting) + 1));
        QCOMPARE(valueOf(Caption::CheckFuzeStart), Caption::Yes);
    }

    // Fault guarded: a new feeder's disposable loss read 0 until the first
    // calculation, so «U%сумм <= U%располагаемая» said «Нет» for a line that
    // fits. The page works it out: the transformer (100 kV·A, ΔPк 1,5 kW,
    // uк 5 %) carries 100 kW at cos φ 1, β = 1, ΔUт = β·ΔPк/Sном·100 =
    // 1,5 %, so 5 − 1,5 = 3,5 % is left for the line. The wizard opened
    // on rows that moved since the last run works its figures out first,
    // so the row holds the 3,5 the page shows.
    void aNewFeedersDisposableLossIsKnownAtOnce()
    {
        QVERIFY(get(MO2, "DisposableLossVoltage").toDouble() == 0.0);
        openWizard();
        selectRow(MO2);
        QCOMPARE(valueOf(Caption::DisposableLoss), QStringLiteral("3,5"));
        QCOMPARE(get(MO2, "DisposableLossVoltage").toDouble(), 3.5);
        // Its line carries nothing: the run's loss is 0, which the check
        // never takes for a fit (Us ≠ 0 is part of the rule).
        QCOMPARE(valueOf(Caption::TotalLoss), QStringLiteral("0"));
        QCOMPARE(get(MO2, "LossVoltage").toDouble(), 0.0);
        QCOMPARE(valueOf(Caption::CheckLoss), Caption::No);
    }

    // A planned loss typed on a feeder whose row is no outgoing one stays in
    // the cell and is stored nowhere.
    void aPlannedLossOnAnotherFeederKindIsNotStored()
    {
        openWizard();
        selectRow(MO2);
        set(MO2, {{"DisposableLossVoltage", 2.5}, {"TypeFider", 3}});
        type(Caption::PlannedLoss, "7");
        QCOMPARE(valueOf(Caption::PlannedLoss), QStringLiteral("7"));
        QCOMPARE(get(MO2, "PlannedLossVoltage").toDouble(), 5.0);
        QCOMPARE(get(MO2, "DisposableLossVoltage").toDouble(), 2.5);
        QVERIFY(get(M, "PlannedLossVoltage").isNull() || get(M, "PlannedLossVoltage").toDouble() == 0.0);
    }

    // Fault guarded: a route typed for a board without inputs left the
    // line's journal row at the old length (written before the board's row,
    // which the row is read from, took the route). 10 → 15 m of one 4x16
    // cable feeding ЩР-1: the feeder and the board 15 m, the journal row
    // keyed by the board 15 × 1 = 15 m, the bill 50 − 10 + 15 = 55 m.
    void aRouteOfABoardWithoutInputs()
    {
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({BI}));
        bde()->Delete();
        set(B, {{"CountInFider", 0}, {"LengthRoute", 10.0}});
        set(MO1, {{"idConnectionToFider", 0}});
        BuildNetworkModel();
        journalRows({{B, M, B, "ГРЩ", "ЩР-1"}});
        bomRow("ВВГ 4x16", 50);
        openWizard();
        selectRow(B);
        type(Caption::LengthRoute, "15");
        for (int id : {MO1, B})
            QCOMPARE(get(id, "LengthRoute").toDouble(), 15.0);
        QCOMPARE(journal(B, "Length"), QStringLiteral("15"));
        QCOMPARE(bomCount("ВВГ 4x16"), 55);
    }

    // A trunk member's route: its input and board take it, the row at the
    // far end of its input's line keeps its own.
    void aTrunkBoardRouteLength()
    {
        set(B, {{"isMainMagistral", true}});
        const int C = row({{"Type", 1}, {"Alias", "ЩР-2"}, {"isMagistral", true}, {"ParentShield", B},
                           {"CountInFider", 1}, {"CountPhase", 3}, {"LengthRoute", 15.0}});
        const int CI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", C}, {"IndexInFider", 0}, {"TableName", "ElWire"},
                            {"idWireTable", 2}, {"LengthRoute", 15.0}, {"CountCable", 1}, {"dcComutation", 7},
                            {"CountPhase", 3}, {"idConnectionToFider", MO0}});
        set(MO0, {{"LengthRoute", 4.0}});
        BuildNetworkModel();
        openWizard();
        selectRow(CI);
        type(Caption::LengthRoute, "30");
        QCOMPARE(get(CI, "LengthRoute").toDouble(), 30.0);
        QCOMPARE(get(C, "LengthRoute").toDouble(), 30.0);
        QCOMPARE(get(MO0, "LengthRoute").toDouble(), 4.0);
    }

    // The count of the feeder of a trunk head: the chain step carries it to
    // every member and moves the bill of materials segment by segment (head
    // 10 m, member 15 m: +10 +15); the feeder's own step adds nothing more.
    void theCableCountOfATrunkHead()
    {
        set(B, {{"isMainMagistral", true}, {"LengthRoute", 10.0}});
        const int C = row({{"Type", 1}, {"Alias", "ЩР-2"}, {"Name", "ПР12"}, {"isMagistral", true},
                           {"ParentShield", B}, {"CountInFider", 1}, {"CountPhase", 3}, {"LengthRoute", 15.0},
                           {"CountCable", 1}});
        const int CI = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", C}, {"IndexInFider", 0}, {"TableName", "ElWire"},
                            {"idWireTable", 2}, {"LengthRoute", 15.0}, {"CountCable", 1}, {"dcComutation", 7},
                            {"CountPhase", 3}});
        BuildNetworkModel();
        journalRows({{B, M, B, "ГРЩ", "ЩР-1"}, {C, B, C, "ЩР-1", "ЩР-2"}});
        bomRow("ВВГ 4x16", 50);
        openWizard();
        selectRow(MO1);
        type(Caption::CableCount, "2");
        for (int id : {MO1, BI, B, C, CI})
            QCOMPARE(get(id, "CountCable").toInt(), 2);
        QCOMPARE(FindShield(C)->CountCable, 2);
        QCOMPARE(bomCount("ВВГ 4x16"), 50 + 10 + 15);
        QVERIFY2(journal(C, "CountAndSectionVoltage").startsWith(QStringLiteral("2(4x16)")),
                 qPrintable(journal(C, "CountAndSectionVoltage")));
    }

    // Guards a rename from the wizard that leaves part of the old, wider
    // label on the scheme: every pixel of the old text outside the new text
    // is white again.
    void renamingRewritesTheSchemeLabel()
    {
        set(B, {{"Alias", "ЩР-1 силового этажа"}, {"X", 100}, {"Y", 100}});
        BuildNetworkModel();
        openWizard();
        ShieldsForm->RedrawScheme(100, 5, QString());
        const TDrawItem* old = nullptr;
        for (const TDrawItem& item : Form2->Image1->Picture()->Items())
            if ((item.Kind == TDrawKind::dkText || item.Kind == TDrawKind::dkTextRect)
                && item.Text.contains(QStringLiteral("силового этажа")))
                old = &item;
        QVERIFY(old != nullptr);
        const QRect area = old->Bounds;
        QImage before(area.size(), QImage::Format_RGB32);  // the old label's own pixels
        before.fill(Qt::white);
        TCanvas(&before).TextOut(old->Points.first().x() - area.left(), old->Points.first().y() - area.top(), old->Text);
        const int items = Form2->Image1->Picture()->Items().size();
        // The redraw docks the scheme into the main window; the wizard, open
        // already, shows the model as it stands.
        AdjustmentParameter->FillNetworkTree(tree());
        selectRow(B);
        type(Caption::ShieldAlias, "7");
        const QList<TDrawItem>& drawn = Form2->Image1->Picture()->Items();
        const TDrawItem* box = nullptr;
        for (int i = items; i < drawn.size(); ++i)
            if (drawn[i].Kind == TDrawKind::dkTextRect && drawn[i].Text.contains(QStringLiteral("Щит 7")))
                box = &drawn[i];
        QVERIFY(box != nullptr);
        QImage alone(area.size(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        TCanvas(&alone).TextOut(box->Left - area.left(), box->Top - area.top(), box->Text);
        const QImage after = Form2->Image1->Render(area).convertToFormat(QImage::Format_RGB32);
        int oldPixels = 0;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) {
                if (before.pixel(x, y) == qRgb(255, 255, 255) || alone.pixel(x, y) != qRgb(255, 255, 255))
                    continue;
                ++oldPixels;
                QVERIFY2(after.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        QVERIFY(oldPixels > 20);
    }

    void conversions()
    {
        QCOMPARE(TAdjustmentParameter::PhaseCode("ABC"), 123);
        QCOMPARE(TAdjustmentParameter::PhaseCode("BC"), 23);
        QCOMPARE(TAdjustmentParameter::PhaseCode("abc"), 0);
        QCOMPARE(TAdjustmentParameter::EarthSystemCode("TN_C_S"), 3);
        QCOMPARE(TAdjustmentParameter::EarthSystemCode("tn_c"), 0);
        QCOMPARE(TAdjustmentParameter::FiderTypeText(0), QString());
        QCOMPARE(TAdjustmentParameter::FiderTypeText(2), QStringLiteral("Отходящий"));
        QCOMPARE(GetFiderTypeText(MO1), TAdjustmentParameter::FiderTypeText(2));
    }

    // Removing a switchboard while its page shows: its nodes go with it.
    void aSwitchboardDeletedWhileTheWizardShows()
    {
        openWizard();
        selectRow(B);
        RemoveShieldFromModel(B);
        for (TTreeNode* n = tree()->GetFirstNode(); n != nullptr; n = n->GetNext())
            QVERIFY(n->Object<TEEShield>() != nullptr);
        QCOMPARE(tree()->RootCount(), 1);
        selectRow(MO1);
        QVERIFY(rowOf(Caption::Purpose) != nullptr);
        ClearNetworkModel();
        QCOMPARE(tree()->Count(), 0);
        QCOMPARE(grid()->RowCount(), 0);
    }

private:
    static bool SchemeHasText(const char* text)
    {
        for (const TDrawItem& item : Form2->Image1->Picture()->Items())
            if (item.Text == QString::fromUtf8(text))
                return true;
        return false;
    }
};

QTEST_MAIN(TestSetupWizard)
#include "tst_SetupWizard.moc"
