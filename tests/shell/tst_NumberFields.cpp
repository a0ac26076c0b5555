// Every number field of the program's property grids, as a user types into
// it: the row's rule says what number it holds, a number reads with either
// decimal separator, and a text that is no number is refused with the
// conversion message while the field keeps the value it held. Runs under
// LC_ALL=C (see numberfields.cmake).
#include "boards/MasterShield.h"
#include "boards/MasterShield_Captions.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "boards/Switch.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/Rozetka.h"
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"
#include "equipment/Transformer.h"
#include "equipment/Wire.h"
#include "loads/RedactionSpGroup.h"
#include "loads/RedactionSpGroup_Captions.h"
#include "loads/SpGroupDialog.h"
#include "loads/SpParameter.h"
#include "loads/SpTechnoParameter.h"
#include "normbase/dbBase.h"
#include "platform/DataSet.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "widgets/Dialogs.h"
#include "widgets/VerticalGrid.h"
#include "support/GlobalObjectsFixture.h"
#include "support/GridInput.h"

#include <QtTest>

#include <limits>
#include <memory>
#include <utility>

namespace {

// The grid of a window, by the window's global name.
TcxVerticalGrid* gridOf(const QString& window)
{
    static const QHash<QString, std::function<TcxVerticalGrid*()>> grids = {
        {"AMasterEquipment", [] { return AMasterEquipment->cxVerticalGrid1; }},
        {"ATechnologicalEquipment", [] { return ATechnologicalEquipment->cxVerticalGrid1; }},
        {"AdjustmentParameter", [] { return AdjustmentParameter->cxVerticalGrid1; }},
        {"AMasterShield", [] { return AMasterShield->cxVerticalGrid1; }},
        {"SpParameterForm", [] { return SpParameterForm->cxVerticalGrid1; }},
        {"SpTechnoParameterForm", [] { return SpTechnoParameterForm->cxVerticalGrid1; }},
        {"RedactionSpGroupForm", [] { return RedactionSpGroupForm->cxVerticalGrid1; }},
        {"FormBase", [] { return FormBase->cxVerticalG; }},
        {"ShieldsForm", [] { return ShieldsForm->cxVerticalGrid1; }},
        {"SwitchForm", [] { return SwitchForm->cxVerticalGridSwitch; }},
        {"AShieldsUnitForm", [] { return AShieldsUnitForm->cxVerticalGrid; }},
        {"LightingForm", [] { return LightingForm->cxVerticalGrid1; }},
        {"RozetkaForm", [] { return RozetkaForm->cxVerticalGrid1; }},
        {"EngineForm", [] { return EngineForm->cxVerticalGrid1; }},
        {"HeaterForm", [] { return HeaterForm->cxVerticalGrid1; }},
        {"ComplexForm", [] { return ComplexForm->cxVerticalGrid1; }},
        {"TransformerForm", [] { return TransformerForm->cxVerticalGrid1; }},
        {"WireForm", [] { return WireForm->cxVerticalGrid1; }},
    };
    const auto found = grids.constFind(window);
    return found == grids.constEnd() ? nullptr : found.value()();
}

void addRows(const char* window, const QStringList& captions, const TcxNumber& number)
{
    for (const QString& caption : captions)
        QTest::addRow("%s: %s", window, qPrintable(caption)) << QString::fromLatin1(window) << caption
                                                             << int(number.kind);
}

// The captions of the normative base's number rows (its record grid and the
// catalogue choosers' grids share them).
const QStringList kCatalogueReals = {
    "Ном. ток, А", "Ном. напряжение, В", "Время срабатывания эл.маг. расцепителя, сек", "Мак. сечение кв.мм",
    "Ударный ток к.з. главных шин, КА", "Номинальный ток главных шин, А", "Ном. мощность, КВТ",
    "Кратность пуск. тока, Iп/Iн", "Частота вращения, об/мин", "Синхронная частота вращения, об/мин",
    "Диаметр кабеля, мм", "Сечение основных жил, кв.мм", "Сечение нулевой жилы, кв.мм",
    "Толшина изоляции, мм", "Активное сопротивление основных жил, мОм/м", "Реактивное сопротивление основных жил, мОм/м",
    "Активное сопротивление нулевой (PEN) жилы, мОм/м", "Реактивное сопротивление нулевой (PEN) жилы, мОм/м",
    "Активное сопротивление петли фаза-ноль за вычетом фазы, мОм/м",
    "Реактивное сопротивление петли фаза-ноль за вычетом фазы, мОм/м", "Полное  сопротивление петли фаза ноль, мОм/м",
    "Номинальная мощность, кВ*А", "Напряжение высшее, кВ", "Напряжение низшее, кВ", "Потери, кВт холостого хода",
    "Потери, кВт короткого замыкания", "Напряжение короткого замыкания, %", "Ток холостого хода, %",
    "Активное сопротивление прямой последовательности, мОм", "Реактивное сопротивление прямой последовательности, мОм",
    "Активное сопротивление нулевой последовательности, мОм",
    "Реактивное сопротивление нулевой последовательности, мОм", "Полное сопротивление, мОм",
    "Отношение пускового момента к номинальному моменту", "Номинальный ток, А", "КПД двитателя", "COSf",
    "Активное сопротивление контактов, мОм", "Реактивное сопротивление контактов, мОм"};
// The normative-base window and the catalogue windows, whose rows take the
// catalogue's ranges.
const QStringList kCatalogueWindows = {"FormBase",     "ShieldsForm", "SwitchForm",      "AShieldsUnitForm",
                                       "LightingForm", "RozetkaForm", "EngineForm",      "HeaterForm",
                                       "ComplexForm",  "TransformerForm", "WireForm"};
const QStringList kCatalogueCounts = {"Количество жил", "Количество ламп", "Количество тонких жил",
                                      "Допустимый длит. ток, А"};

}  // namespace

class TestNumberFields : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<GlobalObjectsFixture> objects_;

private slots:
    void initTestCase() { objects_ = std::make_unique<GlobalObjectsFixture>(); }
    void cleanupTestCase() { objects_.reset(); }

    // Fault guarded: the set-up wizard's setting currents took «0» and told
    // «1e9» without naming the row.
    // Fault guarded: the equipment wizard's «Длина кабеля, м» took "18.5" as
    // 185 (its keys took no point), and after «"0,9a" не является числом.» a
    // field of the wizards and dialogs became 1, not the value it held.
    void everyNumberFieldReadsBothSeparatorsAndKeepsItsValueOverOtherText_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("number");
        using namespace MasterCaptions;
        addRows("AMasterEquipment",
                {CableLength, SocketUnitPower, SocketKo, TechnoKc, SpecificLoad, EliteKo, EliteKc, PowerFactor,
                 EliteFlatPower, FlatArea, LiftsPower, SanitaryPower, SanitaryCos, SanitaryKc, PublicLightingPower,
                 PublicLightingCos, PublicLightingKc, PublicSocketPower, PublicSocketKc, PublicSocketCos, LinePower,
                 LineCos, LineKc, SharePower4Caption},
                TcxNumber::Real);
        addRows("AMasterEquipment",
                {LampsA, LampsB, LampsC, SocketsA, SocketsB, SocketsC, Sockets, FlatCount, Lifts12Count,
                 Lifts13Count, SanitaryCount, LineCount, PublicSocketCount},
                TcxNumber::Whole);
        using namespace TechnoCaptions;
        addRows("ATechnologicalEquipment",
                {TechnoCaptions::Power, NominalRotation, SynchronousRotation, StartTorque, TechnoCaptions::Ku,
                 TechnoCaptions::Cos, CosConsumer, MechanismTorque, Kpd, StartCurrent},
                TcxNumber::Real);
        using namespace AdjustmentCaption;
        addRows("AdjustmentParameter",
                {LengthRoute, LengthRoute + Section1, LengthRoute + Section2, SkzMax, SkzMin, PlannedLoss, AutomatK,
                 UzoK, FuzeK, AdjustmentCaption::KEngineMechanism, AutomatSetting, UzoSetting, FuzeSetting},
                TcxNumber::Real);
        addRows("AdjustmentParameter", {CableCount}, TcxNumber::Whole);
        QStringList boardRows = {MasterShieldCaption::Length};
        for (int section = 0; section <= 2; ++section)
            for (const QString& factor : {MasterShieldCaption::SocketCos, MasterShieldCaption::SocketKo,
                                          MasterShieldCaption::LightingKc, MasterShieldCaption::GroupCos,
                                          MasterShieldCaption::LightingKi, MasterShieldCaption::SocketKi})
                boardRows << factor + MasterShieldCaption::SectionSuffix(section);
        addRows("AMasterShield", boardRows, TcxNumber::Real);
        addRows("SpParameterForm", {TSpGroupDialog::kCosCaption}, TcxNumber::Real);
        addRows("SpTechnoParameterForm", {TSpGroupDialog::kCosCaption}, TcxNumber::Real);
        addRows("RedactionSpGroupForm",
                {RedactionSpGroupCaptions::Cos, RedactionSpGroupCaptions::Ku, RedactionSpGroupCaptions::LightingKc,
                 RedactionSpGroupCaptions::SocketKc, RedactionSpGroupCaptions::TechnoKc},
                TcxNumber::Real);
        addRows("FormBase", kCatalogueReals, TcxNumber::Real);
        addRows("FormBase", kCatalogueCounts, TcxNumber::Whole);
        for (const QString& chooser : kCatalogueWindows.mid(1)) {
            addRows(qPrintable(chooser), {kCatalogueReals.first()}, TcxNumber::Real);
            addRows(qPrintable(chooser), {kCatalogueCounts.first()}, TcxNumber::Whole);
        }
    }
    void everyNumberFieldReadsBothSeparatorsAndKeepsItsValueOverOtherText()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(int, number);
        TcxVerticalGrid* grid = gridOf(window);
        QVERIFY(grid && grid->NumberOf);
        // The field as its window shows it, with a value it holds (one that
        // every rule of its kind takes).
        const bool whole = TNumberRule::Kind(number) == TNumberRule::Kind::Whole;
        const QString held = whole ? QStringLiteral("3") : QStringLiteral("0,5");
        grid->ClearRows();
        TcxEditorRow* row = grid->AddEditor(nullptr);
        row->SetCaption(caption);
        row->SetValue(held);
        const TcxNumber rule = grid->NumberOf(row);
        QCOMPARE(int(rule.kind), number);

        // Refused naming the field and the text, the field keeping its value.
        Dialogs::Script script;
        script.Answer(mrOk);
        const QString refused = whole ? QStringLiteral("2.5") : QStringLiteral("0,9a");
        GridInput::Type(grid, row, refused);
        QCOMPARE(script.Messages().size(), 1);
        const QString told = "|«" + caption + "»: \"" + refused + "\" не является " + (whole ? "целым числом." : "числом.");
        QVERIFY2(script.Messages()[0].startsWith(told), qPrintable(script.Messages()[0]));
        QCOMPARE(row->Value(), held);

        // Fault guarded: the catalogue grids took «0» and «-5» in a row whose
        // check then put its default («1») in the row without a word. Every
        // number row has a range, and a number below it is refused the same way.
        QVERIFY2(rule.low > -std::numeric_limits<double>::max(), "the row has no range");
        {
            const QString below = FormatReal(rule.lowIncluded ? rule.low - 1 : rule.low);
            script.Answer(mrOk);
            GridInput::Type(grid, row, below);
            QCOMPARE(script.Messages().size(), 2);
            const QString outside = "|«" + caption + "»: \"" + below + "\" вне допустимого.";
            QVERIFY2(script.Messages()[1].startsWith(outside), qPrintable(script.Messages()[1]));
            QCOMPARE(row->Value(), held);
        }
        // Fault guarded: a catalogue row took «99999999999999999999999» and
        // stored 1e+23. Every number row of the catalogue has an upper end, and
        // a number above it is refused the same way.
        const bool catalogue = kCatalogueWindows.contains(window);
        QVERIFY2(!catalogue || rule.high < std::numeric_limits<double>::max(), "the row has no upper end");
        if (catalogue) {
            const QString above = FormatReal(rule.high + 1);
            script.Answer(mrOk);
            GridInput::Type(grid, row, above);
            QCOMPARE(script.Messages().size(), 3);
            const QString outside = "|«" + caption + "»: \"" + above + "\" вне допустимого.";
            QVERIFY2(script.Messages()[2].startsWith(outside), qPrintable(script.Messages()[2]));
            QCOMPARE(row->Value(), held);
        }

        // A number passes the row's rule in either form (the window's stores,
        // which need a project, are left out here).
        const auto onEditing = std::exchange(grid->OnEditing, nullptr);
        const auto onChanged = std::exchange(grid->OnEditValueChanged, nullptr);
        const auto onEdited = std::exchange(grid->OnEdited, nullptr);
        const auto onKey = std::exchange(grid->OnKeyPress, nullptr);
        const QStringList reals = rule.Takes(0.5) ? QStringList{"0.25", "0,25"} : QStringList{"18.5", "18,5"};
        const QStringList wholes = rule.Takes(18) ? QStringList{"18", rule.Takes(0) ? "-0" : "7"} : QStringList{"4", "2"};
        for (const QString& typed : whole ? wholes : reals) {
            GridInput::Type(grid, row, typed);
            QCOMPARE(row->Value(), typed);
        }
        grid->OnEditing = onEditing;
        grid->OnEditValueChanged = onChanged;
        grid->OnEdited = onEdited;
        grid->OnKeyPress = onKey;
        QCOMPARE(script.Pending(), 0);
        QCOMPARE(script.Asked().size(), catalogue ? 3 : 2);
        grid->ClearRows();
    }

    // Fault guarded: the coefficient editor took a demand or simultaneity
    // factor of 5 (design load five times the installed power) where the
    // wizards refuse anything above 1 for the same factor.
    void aFactorTypedInAnyWindowIsRefusedAboveOne_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("number");
        addRows("RedactionSpGroupForm",
                {RedactionSpGroupCaptions::LightingKc, RedactionSpGroupCaptions::SocketKc,
                 RedactionSpGroupCaptions::TechnoKc, RedactionSpGroupCaptions::Cos, RedactionSpGroupCaptions::Ku},
                TcxNumber::Real);
        addRows("AMasterShield", {MasterShieldCaption::LightingKc, MasterShieldCaption::SocketKo}, TcxNumber::Real);
        addRows("AMasterEquipment",
                {MasterCaptions::SocketKo, MasterCaptions::TechnoKc, MasterCaptions::PublicLightingKc,
                 MasterCaptions::PublicSocketKc},
                TcxNumber::Real);
    }
    void aFactorTypedInAnyWindowIsRefusedAboveOne()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        TcxVerticalGrid* grid = gridOf(window);
        QVERIFY(grid && grid->NumberOf);
        grid->ClearRows();
        TcxEditorRow* row = grid->AddEditor(nullptr);
        row->SetCaption(caption);
        row->SetValue(QStringLiteral("0,8"));
        // A number taken would go on to the window's stores, which need a
        // project: here it only has to be refused before them.
        const auto onEditing = std::exchange(grid->OnEditing, nullptr);
        const auto onChanged = std::exchange(grid->OnEditValueChanged, nullptr);
        const auto onEdited = std::exchange(grid->OnEdited, nullptr);
        Dialogs::Script script;
        script.Answer(mrOk);
        GridInput::Type(grid, row, QStringLiteral("5"));
        grid->OnEditing = onEditing;
        grid->OnEditValueChanged = onChanged;
        grid->OnEdited = onEdited;
        QCOMPARE(script.Messages().size(), 1);
        const QString told = "|«" + caption + "»: \"5\" вне допустимого. Введите число больше 0 и не больше 1.";
        QVERIFY2(script.Messages()[0].startsWith(told), qPrintable(script.Messages()[0]));
        QCOMPARE(row->Value(), QStringLiteral("0,8"));
        grid->ClearRows();
    }
};

QTEST_MAIN(TestNumberFields)
#include "tst_NumberFields.moc"
