/*
 * Pins the translation between database names and the Russian captions shown for them, in both
 * directions, for fields and for whole tables. Field lookups go through two static helpers that
 * wrap a table name in a throwaway component, because the same field or caption can resolve
 * differently from table to table. Data-driven slots check single pairs, and two loop-based slots
 * check that a name survives the trip to its caption and back. Expected texts are compared
 * character for character, misspellings and double blanks included, so an edit to a dictionary
 * text has to be matched here.
 */
#include "data/BaseData.h"
#include "platform/Table.h"

#include <QtTest>

// The caption dictionaries are static: a table component only lends its
// table name, so an unbound one does.
class TestCaptions : public QObject {
    Q_OBJECT

    static QString caption(const QString& table, const QString& field)
    {
        // Only the third argument varies between calls. The component lives on the stack, so the
        // pointer handed to the lookup is good for this one call.
        TTable t(nullptr, "Table1", table);
        return TBaseData::FieldNameToCaption(&t, field);
    }
    static QString field(const QString& table, const QString& caption)
    {
        TTable t(nullptr, "Table1", table);
        return TBaseData::CaptionToFieldName(&t, caption);
    }

private slots:
    // Each row gives table, field and expected caption in the order of the columns below. String
    // literals streamed into a row are stored as QString, which is the type QFETCH must ask for.
    void fieldToCaption_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        // The unit in the caption depends on the table: Mass reads per kilometre on ElWire but as
        // plain kilograms on PWire.
        QTest::newRow("Mass on ElWire") << "ElWire" << "Mass" << "Масса, кг/км";
        QTest::newRow("Mass on PWire") << "PWire" << "Mass" << "Масса, кг";
        QTest::newRow("power on MdbLighting") << "MdbLighting" << "NominalPower" << "Ном. мощность, вт";
        QTest::newRow("power on ElDbEngine") << "ElDbEngine" << "NominalPower" << "Ном. мощность, КВТ";
        // Scale on a table that is not one of the scale tables yields an empty caption. That
        // differs from a field without an entry, which yields its own name, as the ChoiceType row
        // shows.
        QTest::newRow("Scale on ElAutomat") << "ElAutomat" << "Scale" << "";
        QTest::newRow("Scale on CurrentScale") << "CurrentScale" << "Scale" << "Шкала уставок";
        QTest::newRow("Scale on CurrentScaleKz") << "CurrentScaleKz" << "Scale" << "Щкала токов эл.маг. расцепителя";
        QTest::newRow("Scale on CurrentTypeScaleKz") << "CurrentTypeScaleKz" << "Scale" << "Кратность эл.маг. расцепителя";
        QTest::newRow("SafeDegree") << "ElUzo" << "SafeDegree" << "Степень зашиты";
        QTest::newRow("Degree") << "SafeDegree" << "Degree" << "Степень зашиты";
        // The way back is not symmetric: the same caption on ElBox resolves to Climate, not to
        // ClimateTable.
        QTest::newRow("ClimateTable") << "ElBox" << "ClimateTable" << "Климатическое исполнение";
        QTest::newRow("two blanks kept") << "ElWire" << "FullResistance" << "Полное  сопротивление петли фаза ноль, мОм/м";
        QTest::newRow("misspelt kept") << "ElWire" << "IsolationThickness" << "Толшина изоляции, мм";
        QTest::newRow("efficiency") << "ElDbEngine" << "Efficiency" << "КПД двитателя";
        QTest::newRow("last entry") << "ElDbEngine" << "ActivateMomenToNominalMoment" << "Отношение пускового момента к номинальному моменту";
        QTest::newRow("ChoiceType has no entry") << "ElAutomat" << "ChoiceType" << "ChoiceType";
        // The PEN fields say what to enter: a cable's PEN core itself, a bus duct's loop less its phase
        // (the short circuit makes the zero sequence from either).
        QTest::newRow("PEN core of a cable") << "ElWire" << "ActiveResistancePEN"
                                             << "Активное сопротивление нулевой (PEN) жилы, мОм/м";
        QTest::newRow("PEN wire") << "PWire" << "ReactiveResistancePEN"
                                  << "Реактивное сопротивление нулевой (PEN) жилы, мОм/м";
        QTest::newRow("bus duct loop less phase") << "EBusWire" << "ActiveResistancePEN"
                                                  << "Активное сопротивление петли фаза-ноль за вычетом фазы, мОм/м";
        QTest::newRow("bus duct loop less phase, X") << "EBusWire" << "ReactiveResistancePEN"
                                                     << "Реактивное сопротивление петли фаза-ноль за вычетом фазы, мОм/м";
        // Resistances say milliohms unmistakably (not «Мом», read as megaohms), a conductor's per metre.
        QTest::newRow("cable resistance per metre") << "ElWire" << "ActiveResistanceMain"
                                                    << "Активное сопротивление основных жил, мОм/м";
        QTest::newRow("bus duct reactance per metre") << "EBusWire" << "ReactiveResistanceMain"
                                                      << "Реактивное сопротивление основных жил, мОм/м";
        QTest::newRow("device resistance") << "ElAutomat" << "InductiveResistance"
                                           << "Реактивное сопротивление контактов, мОм";
        // A release's setting current, which a calculation's refusal names.
        QTest::newRow("setting current") << "ElAutomat" << "CurrentChoice" << "Ток уставки, А";
        // Matching is case-sensitive, and a name that finds no entry is handed back unchanged.
        QTest::newRow("case differs") << "ElBox" << "name" << "name";
    }
    void fieldToCaption()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        // The class qualifier is needed because the local variable made by QFETCH hides the static
        // function of the same name.
        QCOMPARE(TestCaptions::caption(table, field), caption);
    }

    // More captions are accepted here than the forward lookup gives for a table, and where several
    // fields share one caption the table name decides between them.
    void captionToField_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        // Both mass captions lead to Mass whatever the table: PWire is captioned in plain
        // kilograms, yet the per-kilometre text resolves on it too.
        QTest::newRow("mass per km") << "PWire" << "Масса, кг/км" << "Mass";
        QTest::newRow("mass") << "ElWire" << "Масса, кг" << "Mass";
        QTest::newRow("power in watts") << "ElDbEngine" << "Ном. мощность, вт" << "NominalPower";
        // This caption means Scale on its own table and CurrentReleaseScale elsewhere. Being some
        // other scale table is not enough, as the fourth row of this group shows with the currents
        // caption on CurrentKratnostScaleKz.
        QTest::newRow("multiplicity on its table") << "CurrentKratnostScaleKz" << "Шкала кратностей эл.маг. расцепителя" << "Scale";
        QTest::newRow("multiplicity on a breaker") << "ElAutomat" << "Шкала кратностей эл.маг. расцепителя" << "CurrentReleaseScale";
        QTest::newRow("currents on its table") << "CurrentScaleKz" << "Щкала токов эл.маг. расцепителя" << "Scale";
        QTest::newRow("currents on another scale") << "CurrentKratnostScaleKz" << "Щкала токов эл.маг. расцепителя" << "CurrentReleaseScale";
        // Unlike the two captions above, this one gives Scale even on a table that is not a scale
        // table.
        QTest::newRow("type multiplicity anywhere") << "ElFuze" << "Кратность эл.маг. расцепителя" << "Scale";
        QTest::newRow("settings anywhere") << "ElAutomat" << "Шкала уставок" << "Scale";
        QTest::newRow("type on its table") << "CurrentTypeScaleKz" << "Тип эл.маг. расцепителя" << "ScaleType";
        QTest::newRow("type on a fuse") << "ElFuze" << "Тип эл.маг. расцепителя" << "CurrentReleaseScale";
        QTest::newRow("degree on SafeDegree") << "SafeDegree" << "Степень зашиты" << "Degree";
        QTest::newRow("degree on ElUzo") << "ElUzo" << "Степень зашиты" << "SafeDegree";
        QTest::newRow("climate") << "ElBox" << "Климатическое исполнение" << "Climate";
        // ChoiceType is reachable from this caption only; in the forward direction it has no
        // caption and comes back as itself.
        QTest::newRow("release choice") << "ElAutomat" << "Выбор тока эл. магнитного расцепителя" << "ChoiceType";
        QTest::newRow("plain entry") << "ElBox" << "Ном. ток, А" << "NominalCurrent";
        QTest::newRow("PEN core") << "ElWire" << "Активное сопротивление нулевой (PEN) жилы, мОм/м"
                                  << "ActiveResistancePEN";
        QTest::newRow("bus duct loop less phase") << "EBusWire"
                                                  << "Реактивное сопротивление петли фаза-ноль за вычетом фазы, мОм/м"
                                                  << "ReactiveResistancePEN";
        // Captions are not trimmed before matching, so one extra blank makes the text unknown and
        // it returns as it came, blank included.
        QTest::newRow("trailing blank") << "ElBox" << "Ном. ток, А " << "Ном. ток, А ";
    }
    void captionToField()
    {
        QFETCH(QString, table);
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QCOMPARE(TestCaptions::field(table, caption), field);
    }

    // Every field caption but the table-dependent and shared ones comes back
    // as its own field on a table that is none of the special ones.
    void fieldCaptionsRoundTrip()
    {
        // Fields whose caption leads elsewhere must stay out of this list. ClimateTable, for
        // example, would come back from ElBox as Climate.
        const QStringList fields = {"id", "Name", "Series", "Climate", "Voltage", "NominalCurrent",
                                    "AmountVeinsPEN", "SectionVeinPEN", "markName", "CurScale",
                                    "HasABP", "LampCount", "DbInom", "Inom", "CurrentChoice"};
        for (const QString& f : fields)
            QCOMPARE(field("ElBox", caption("ElBox", f)), f);
    }

    void tableCaptionsRoundTrip()
    {
        const QStringList tables = {
            "CurrentScale", "ClimateTable", "SafeDegree", "CurrentScaleUzo",
            "CurrentKratnostScaleKz", "CurrentScaleKz", "CurrentTypeScaleKz", "ElAutomat",
            "ElUzo", "ElKnifeSwitch", "ElFuze", "ElStarter", "ElDbEngine", "ElLamps", "ElWire",
            "PWire", "EBusWire", "EBus", "ElBlockBoard", "ElBox", "ElCasing", "ElDistPanel",
            "ElInputAprBoard", "ElInputBusBoard", "ElStandartDistrBoard", "ElTransformer",
            "ElWireMark", "ElWireIsolationMaterial", "MdbComplex", "ElHeater", "MdbLighting",
            "TWallPlug", "EKpy"};
        QSet<QString> captions;
        for (const QString& t : tables) {
            const QString c = TBaseData::TableNameToCaption(t);
            // Without this check a table lacking an entry would slip through, since both lookups
            // return unknown text unchanged and the round trip would still match.
            QVERIFY2(c != t, qPrintable(t));
            captions.insert(c);
            QCOMPARE(TBaseData::CaptionToTableName(c), t);
        }
        // The set drops duplicates, so 33 captions for the 33 listed tables proves that no two
        // share one. A table added to the list raises this number by one.
        QCOMPARE(captions.size(), 33);
        QCOMPARE(TBaseData::TableNameToCaption("ElDistPanel"), QString("Панедь"));
        QCOMPARE(TBaseData::TableNameToCaption("MdbComplex"), QString("Комплексные электропремники"));
        QCOMPARE(TBaseData::TableNameToCaption("ElInputBusBoard"), QString("Шкаф ввода типа Щина"));
        // Text with no entry passes through unchanged in both directions, so callers get the raw
        // name back rather than an empty string.
        QCOMPARE(TBaseData::TableNameToCaption("TechnoEquipment"), QString("TechnoEquipment"));
        QCOMPARE(TBaseData::CaptionToTableName("ящик"), QString("ящик"));
    }
};

// Qt Test runs the private slots in declaration order and feeds each one from the slot of the same
// name ending in _data. Since the Q_OBJECT class is defined in a .cpp, its moc output has to be
// included after it.
QTEST_MAIN(TestCaptions)
#include "tst_Captions.moc"
