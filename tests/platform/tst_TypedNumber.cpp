// The one reading of a typed number: what each kind of field takes and the
// words of a refusal.
#include "platform/TypedNumber.h"

#include <QtTest>

#include <limits>

// Checks ReadTypedNumber row by row: each data row pairs a typed text and a rule with either the
// number expected or the exact words of the refusal. The data function fills the table, and Qt
// Test then runs the test function of the same name once for each row. The rule travels as an
// index into an array built in the test function, so the two must keep the same order. A last test
// covers the call without a field name.
class TestTypedNumber : public QObject {
    Q_OBJECT

private slots:
    // Fault guarded: «1e9» was taken as a number, 0 and -5 as a length
    // (then made 1 m), and «"" не является числом.» named no field.
    void readsAgainstTheFieldsRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rule");  // 0 length, 1 power, 2 factor, 3 count, 4 any real, 5 any whole
        QTest::addColumn<double>("value");  // NaN: refused
        QTest::addColumn<QString>("refusal");
        // NaN stands for "no value", so one double column serves both outcomes; the test turns it
        // into the expected has_value().
        const double no = std::numeric_limits<double>::quiet_NaN();
        const QString f = "«Поле»: ";
        QTest::newRow("length 18.5") << "18.5" << 0 << 18.5 << "";
        QTest::newRow("length 18,5") << "18,5" << 0 << 18.5 << "";
        // Spaces around the number are dropped, while the row "1 000" below shows that a space
        // inside it is refused.
        QTest::newRow("length ' 7 '") << " 7 " << 0 << 7.0 << "";
        // The upper limit itself is accepted; 0 and "10000,5" below are refused, so the range is
        // open at 0 and closed at 10000.
        QTest::newRow("length 10000") << "10000" << 0 << 10000.0 << "";
        QTest::newRow("length 1e9") << "1e9" << 0 << no
                                    << f + "\"1e9\" не является числом. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length 0") << "0" << 0 << no << f + "\"0\" вне допустимого. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length -5") << "-5" << 0 << no << f + "\"-5\" вне допустимого. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length empty") << "" << 0 << no << f + "значение не введено. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length 12x") << "12x" << 0 << no
                                    << f + "\"12x\" не является числом. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length 10000,5") << "10000,5" << 0 << no
                                        << f + "\"10000,5\" вне допустимого. Введите число больше 0 и не больше 10000.";
        // A 1 with 400 zeros is beyond the largest double (about 1.8e308). It is still a
        // well-formed number, so the refusal must speak of the range and not say that it is no
        // number.
        const QString huge = "1" + QString(400, '0');
        QTest::newRow("length huge") << huge << 0 << no
                                     << f + "\"" + huge + "\" вне допустимого. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length two separators") << "1,2.3" << 0 << no
                                               << f + "\"1,2.3\" не является числом. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length inf") << "inf" << 0 << no << f + "\"inf\" не является числом. Введите число больше 0 и не больше 10000.";
        QTest::newRow("length inner space") << "1 000" << 0 << no
                                            << f + "\"1 000\" не является числом. Введите число больше 0 и не больше 10000.";
        QTest::newRow("power 10000") << "10000" << 1 << 10000.0 << "";
        QTest::newRow("power 1e9") << "1e9" << 1 << no << f + "\"1e9\" не является числом. Введите число больше 0 и не больше 10000.";
        QTest::newRow("power 1000000") << "1000000" << 1 << no
                                       << f + "\"1000000\" вне допустимого. Введите число больше 0 и не больше 10000.";
        QTest::newRow("factor 1") << "1" << 2 << 1.0 << "";
        QTest::newRow("factor 1,01") << "1,01" << 2 << no << f + "\"1,01\" вне допустимого. Введите число больше 0 и не больше 1.";
        QTest::newRow("count 3") << "3" << 3 << 3.0 << "";
        // 2,5 lies within the limits of a count, so only the missing wholeness can refuse it, and
        // the words differ from those for a text that is no number.
        QTest::newRow("count 2,5") << "2,5" << 3 << no
                                   << f + "\"2,5\" не является целым числом. Введите целое число не меньше 1 и не больше 1000000000.";
        QTest::newRow("count 0") << "0" << 3 << no
                                 << f + "\"0\" вне допустимого. Введите целое число не меньше 1 и не больше 1000000000.";
        QTest::newRow("any real -5") << "-5" << 4 << -5.0 << "";
        QTest::newRow("any real 1e9") << "1e9" << 4 << no << f + "\"1e9\" не является числом.";
        // The one row with neither a value nor a refusal: a caller that looks only at the refusal
        // would take an empty optional field for a number.
        QTest::newRow("any real empty left") << "" << 4 << no << "";
        // The comparison treats -0.0 and 0.0 as equal, so this row checks that the text is
        // accepted, not the sign of the result.
        QTest::newRow("any whole -0") << "-0" << 5 << 0.0 << "";
        QTest::newRow("any whole 2.5") << "2.5" << 5 << no << f + "\"2.5\" не является целым числом.";
    }
    void readsAgainstTheFieldsRule()
    {
        QFETCH(QString, text);
        QFETCH(int, rule);
        QFETCH(double, value);
        QFETCH(QString, refusal);
        // The order must follow the numbers in the "rule" column: index 3, for example, has to be
        // Count. The last two carry no limits, so their refusals end without a hint of what to
        // enter.
        const TNumberRule rules[] = {NumberRules::Length, NumberRules::Power, NumberRules::Factor,
                                     NumberRules::Count,  TNumberRule::Real,  TNumberRule::Whole};
        const TTypedNumber read = ReadTypedNumber("Поле", text, rules[rule]);
        QCOMPARE(read.refusal, refusal);
        QCOMPARE(read.value.has_value(), !std::isnan(value));
        // The line before has already matched presence with expectation, so the optional is read
        // only when it holds a number and NaN is never compared.
        if (read.value)
            QCOMPARE(*read.value, value);
    }

    // A field without a name says the text alone, as before.
    void refusalWithoutAField()
    {
        QCOMPARE(ReadTypedNumber(QString(), "0,9a", TNumberRule::Real).refusal, QString("\"0,9a\" не является числом."));
    }
};

QTEST_MAIN(TestTypedNumber)
#include "tst_TypedNumber.moc"
