// The sorted orders a client dataset keeps per index field list must never
// go stale: thousands of random appends, inserts, key edits, deletes,
// save-point returns and index switches, each followed by a check of every
// walk and FindKey against a plain scan of a model kept beside the dataset.
#include "platform/ClientDataSet.h"

#include <QtTest>

#include <algorithm>
#include <limits>
#include <random>

namespace {

// Fields of the model rows; id is the autoincrement field.
enum Field { Id = 0, A, B, C, D, FieldCount };

struct ModelRow {
    QVariant v[FieldCount];
};

using Model = std::vector<ModelRow>;

const QStringList kIndexLists = {QString(), "A", "B;A", "D;C", "A;B;D", "C", "id", "b;a", "A;id", "A;id;B"};

std::vector<int> fieldsOf(const QString& list)
{
    std::vector<int> fields;
    for (const QString& name : list.split(';', Qt::SkipEmptyParts)) {
        const QString n = name.toLower();
        fields.push_back(n == "id" ? Id : n == "a" ? A : n == "b" ? B : n == "c" ? C : D);
    }
    return fields;
}

// Null first, then by value; texts exactly.
int compareValues(const QVariant& x, const QVariant& y)
{
    if (!x.isValid() || !y.isValid())
        return int(x.isValid()) - int(y.isValid());
    if (x.typeId() == QMetaType::QString)
        return QString::compare(x.toString(), y.toString(), Qt::CaseSensitive);
    const double a = x.toDouble(), b = y.toDouble();
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The order of a list by a plain stable sort of the natural order.
Model sortedBy(const Model& model, const std::vector<int>& fields)
{
    Model sorted = model;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const ModelRow& x, const ModelRow& y) {
        for (int f : fields)
            if (const int c = compareValues(x.v[f], y.v[f]))
                return c < 0;
        return false;
    });
    return sorted;
}

class Harness {
public:
    explicit Harness(unsigned seed) : rng_(seed)
    {
        ds_.SetFieldDefs({{"id", TFieldType::ftAutoInc, 0, true},
                          {"A", TFieldType::ftInteger},
                          {"B", TFieldType::ftString, 8},
                          {"C", TFieldType::ftFloat},
                          {"D", TFieldType::ftBoolean}});
        ds_.CreateDataSet();
    }

    TClientDataSet ds_;
    Model model_;
    std::vector<std::pair<int, Model>> savePoints_;
    std::mt19937 rng_;
    QString failure_;
    // Integer keys asked as the program's windows give them too: a text, a
    // real, an int rather than the stored 64-bit integer.
    bool mixedKeys_ = false;

    QVariant askedAs(const QVariant& key)
    {
        if (!mixedKeys_ || !key.isValid() || key.typeId() == QMetaType::QString || key.typeId() == QMetaType::Double
            || key.typeId() == QMetaType::Bool)
            return key;
        switch (pick(4)) {
        case 0: return QString::number(key.toLongLong());
        case 1: return double(key.toLongLong());
        case 2: return int(key.toLongLong());
        default: return key;
        }
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QVariant randomValue(int field)
    {
        if (pick(8) == 0)
            return QVariant();
        switch (field) {
        case A: return QVariant::fromValue<qint64>(pick(6));
        case B: return QStringList({"а", "Б", "b", "B", "щит"})[pick(5)];
        case C:
            // The second harness adds both zeros, which compare equal.
            return mixedKeys_ ? QList<double>({-1.0, -0.0, 0.0, 0.5, 1.25, 2.0})[pick(6)]
                              : QList<double>({-1.0, 0.5, 1.25, 2.0})[pick(4)];
        default: return bool(pick(2));
        }
    }

    int currentId() { return ds_.IsEmpty() ? -1 : ds_.FieldByName("id")->AsInteger(); }

    int modelIndexOf(int id) const
    {
        for (size_t i = 0; i < model_.size(); ++i)
            if (model_[i].v[Id].toInt() == id)
                return int(i);
        return -1;
    }

    // Writes random values to some key fields of the buffer, the same to the row.
    void fillRandom(ModelRow& row)
    {
        for (int f = A; f < FieldCount; ++f) {
            if (pick(2) == 0)
                continue;
            const QVariant value = randomValue(f);
            if (value.isValid())
                ds_.Fields(f)->SetValue(value);
            else
                ds_.Fields(f)->Clear();
            row.v[f] = f == A && value.isValid() ? QVariant::fromValue<qint64>(value.toLongLong()) : value;
        }
    }

    void append(bool insert)
    {
        const int before = currentId();
        insert ? ds_.Insert() : ds_.Append();
        ModelRow row;
        fillRandom(row);
        ds_.Post();
        row.v[Id] = currentId();
        const int at = insert && before >= 0 ? modelIndexOf(before) : int(model_.size());
        model_.insert(model_.begin() + at, row);
    }

    void edit()
    {
        if (ds_.IsEmpty())
            return;
        ModelRow& row = model_[size_t(modelIndexOf(currentId()))];
        ModelRow changed = row;
        ds_.Edit();
        fillRandom(changed);
        if (pick(10) == 0) {
            ds_.Cancel();
            return;
        }
        ds_.Post();
        row = changed;
    }

    void remove()
    {
        if (ds_.IsEmpty())
            return;
        model_.erase(model_.begin() + modelIndexOf(currentId()));
        ds_.Delete();
    }

    void returnToSavePoint()
    {
        if (savePoints_.empty())
            return;
        const size_t i = size_t(pick(int(savePoints_.size())));
        ds_.SetSavePoint(savePoints_[i].first);
        model_ = savePoints_[i].second;
        savePoints_.resize(i + 1);  // later markers describe states that are gone
    }

    void findKey()
    {
        const std::vector<int> fields = fieldsOf(ds_.IndexFieldNames());
        if (fields.empty())
            return;
        const int count = 1 + pick(int(fields.size()));
        QVariantList key;
        const bool fromRow = !model_.empty() && pick(3) != 0;
        const ModelRow& source = fromRow ? model_[size_t(pick(int(model_.size())))] : ModelRow();
        for (int j = 0; j < count; ++j)
            key.append(fromRow ? source.v[fields[j]] : (fields[j] == Id ? QVariant(pick(400)) : randomValue(fields[j])));
        QVariantList asked;
        for (int j = 0; j < count; ++j)
            asked.append(fields[j] == Id || fields[j] == A ? askedAs(key[j]) : key[j]);

        int expected = -1;
        for (const ModelRow& row : sortedBy(model_, fields)) {
            bool match = true;
            for (int j = 0; j < count && match; ++j)
                match = compareValues(row.v[fields[j]], key[j]) == 0;
            if (match) {
                expected = row.v[Id].toInt();
                break;
            }
        }
        const int before = currentId();
        const bool found = ds_.FindKey(asked);
        if (found != (expected >= 0) || currentId() != (found ? expected : before))
            fail(QStringLiteral("FindKey %1 on \"%2\": found %3 at %4, expected %5")
                     .arg(QVariant(key).toStringList().join(','), ds_.IndexFieldNames())
                     .arg(found)
                     .arg(currentId())
                     .arg(expected));
    }

    // Every row in the order of the current index list, forward and back.
    void checkWalk()
    {
        const Model expected = sortedBy(model_, fieldsOf(ds_.IndexFieldNames()));
        QList<int> want, forward, backward;
        for (const ModelRow& row : expected)
            want.append(row.v[Id].toInt());
        TField* id = ds_.FieldByName("id");
        for (ds_.First(); !ds_.Eof(); ds_.Next()) {
            forward.append(id->AsInteger());
            if (ds_.RecNo() != forward.size())
                fail(QStringLiteral("RecNo %1 at row %2").arg(ds_.RecNo()).arg(forward.size()));
        }
        for (ds_.Last(); !ds_.Bof(); ds_.Prior())
            backward.prepend(id->AsInteger());
        if (forward != want || backward != want || ds_.RecordCount() != int(want.size()))
            fail(QStringLiteral("walk on \"%1\" differs from a plain scan").arg(ds_.IndexFieldNames()));
        // Values too: a row's fields as the model has them.
        for (const ModelRow& row : model_) {
            ds_.SetIndexFieldNames("id");
            if (!ds_.FindKey({row.v[Id]}))
                fail(QStringLiteral("row %1 lost").arg(row.v[Id].toInt()));
            for (int f = A; f < FieldCount; ++f)
                if (compareValues(ds_.Fields(f)->Value(), row.v[f]) != 0)
                    fail(QStringLiteral("row %1 field %2 differs").arg(row.v[Id].toInt()).arg(f));
        }
    }

    void fail(const QString& what)
    {
        if (failure_.isEmpty())
            failure_ = what;
    }

    void step()
    {
        const int op = pick(100);
        if (op < 22)
            append(false);
        else if (op < 30)
            append(true);
        else if (op < 52)
            edit();
        else if (op < 62)
            remove();
        else if (op < 74)
            ds_.SetIndexFieldNames(kIndexLists[pick(int(kIndexLists.size()))]);
        else if (op < 90)
            findKey();
        else if (op < 93)
            savePoints_.emplace_back(ds_.SavePoint(), model_);
        else if (op < 96)
            returnToSavePoint();
        else if (op < 97 && pick(4) == 0)
            ds_.EmptyDataSet(), model_.clear();
        else if (!ds_.IsEmpty())
            pick(2) ? ds_.Next() : ds_.Prior();
    }
};

}  // namespace

class TestClientDataSetOrders : public QObject {
    Q_OBJECT

private slots:
    void keptOrdersMatchAPlainScan_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("steps");
        for (unsigned seed : {1u, 7u, 2024u, 31337u})
            QTest::addRow("seed %u", seed) << seed << 3000;
    }

    void keptOrdersMatchAPlainScan()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, steps);
        Harness h(seed);
        for (int i = 0; i < steps && h.failure_.isEmpty(); ++i) {
            h.step();
            // A full check every few steps keeps the run short; FindKey is checked at every call.
            if (i % 7 == 0) {
                const QString index = h.ds_.IndexFieldNames();
                h.checkWalk();
                h.ds_.SetIndexFieldNames(index);
            }
            if (!h.failure_.isEmpty())
                QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(i).arg(h.failure_)));
        }
        h.checkWalk();
        QVERIFY2(h.failure_.isEmpty(), qPrintable(h.failure_));
    }

    // A key search starts from a guess of where the key stands between the
    // first and the last rows' values: ids with gaps, bunched at one end, a
    // far outlier, repeated keys and keys between, below and above the rows
    // are all found at their first row, or not found with the cursor where
    // it was. Guards a guess that lands far from its row.
    void keysFarFromTheirGuessAreFound_data()
    {
        QTest::addColumn<QList<int>>("keys");  // the rows' A, in natural order
        QList<int> dense, bunched, outlier, repeated;
        for (int i = 1; i <= 300; ++i)
            dense << i;
        for (int i = 0; i < 200; ++i)
            bunched << i;
        for (int i = 0; i < 40; ++i)
            bunched << 1000000 + i;
        outlier = dense;
        outlier << 2000000000;
        for (int i = 0; i < 100; ++i)
            repeated << i / 7 * 3 << i / 7 * 3;
        QTest::newRow("dense") << dense;
        QTest::newRow("bunched at both ends") << bunched;
        QTest::newRow("a far outlier") << outlier;
        QTest::newRow("repeated, with gaps") << repeated;
        QTest::newRow("negative and positive") << QList<int>{-500000, -3, -2, -1, 0, 1, 2, 3, 17, 18, 19, 20,
                                                            21, 22, 23, 24, 25, 26, 27, 500000};
    }

    void keysFarFromTheirGuessAreFound()
    {
        QFETCH(QList<int>, keys);
        TClientDataSet ds;
        ds.SetFieldDefs({{"id", TFieldType::ftAutoInc, 0, true}, {"A", TFieldType::ftInteger}});
        ds.CreateDataSet();
        QMap<int, int> firstId;  // key: the id of its first row in natural order
        for (int key : keys) {
            ds.Append();
            ds.FieldByName("A")->SetAsInteger(key);
            ds.Post();
            if (!firstId.contains(key))
                firstId.insert(key, ds.FieldByName("id")->AsInteger());
        }
        ds.SetIndexFieldNames("A");
        QList<int> asked;
        for (int key : firstId.keys())
            asked << key << key - 1 << key + 1;
        asked << std::numeric_limits<int>::min() << std::numeric_limits<int>::max();
        for (int key : asked) {
            ds.First();
            const int before = ds.FieldByName("id")->AsInteger();
            const bool found = ds.FindKey({key});
            QVERIFY2(found == firstId.contains(key), qPrintable(QStringLiteral("key %1").arg(key)));
            QCOMPARE(ds.FieldByName("id")->AsInteger(), found ? firstId.value(key) : before);
        }
    }

    // Guards the packed keys of kept orders: a key given as a text, a real
    // or an int finds the same row as the stored integer, and both zeros of
    // a real sort as one value, through every change that moves rows.
    void integerKeysOfAnyTypeFindTheSameRows_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {3u, 11u, 4242u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void integerKeysOfAnyTypeFindTheSameRows()
    {
        QFETCH(unsigned, seed);
        Harness h(seed);
        h.mixedKeys_ = true;
        for (int i = 0; i < 3000 && h.failure_.isEmpty(); ++i) {
            h.step();
            if (i % 11 == 0) {
                const QString index = h.ds_.IndexFieldNames();
                h.checkWalk();
                h.ds_.SetIndexFieldNames(index);
            }
            if (!h.failure_.isEmpty())
                QFAIL(qPrintable(QStringLiteral("step %1: %2").arg(i).arg(h.failure_)));
        }
        QVERIFY2(h.failure_.isEmpty(), qPrintable(h.failure_));
    }

    // Guards the key search that reads an integer key as it is (an int, a
    // 64-bit integer or a null): on every index list it finds the row the
    // converted key finds (the same number asked as a text, a null asked as
    // a typed null), keys in braces and in a list alike, through nulls,
    // ties, negative values, keys between and beyond the rows, a key of an
    // integer and a text, and a key outside a field's range refused as the
    // conversion refuses it.
    void integerKeysAsTheyAreFindWhatConvertedKeysFind_data()
    {
        QTest::addColumn<QString>("index");
        QTest::newRow("A") << "A";
        QTest::newRow("A;id") << "A;id";
        QTest::newRow("W;A") << "W;A";
        QTest::newRow("A;W;id") << "A;W;id";
        QTest::newRow("A;B (an integer, then a text)") << "A;B";
        QTest::newRow("id") << "id";
    }

    void integerKeysAsTheyAreFindWhatConvertedKeysFind()
    {
        QFETCH(QString, index);
        TClientDataSet ds;
        ds.SetFieldDefs({{"id", TFieldType::ftAutoInc, 0, true},
                         {"A", TFieldType::ftInteger},
                         {"W", TFieldType::ftWord},
                         {"B", TFieldType::ftString, 8}});
        ds.CreateDataSet();
        // A: nulls, ties and negatives; W: a word with nulls and ties.
        const QList<QVariant> as = {QVariant(), 5, -3, 5, QVariant(), 0, 7, 5, -2147483647 - 1, 2147483647, 7, 0};
        const QList<QVariant> ws = {1, QVariant(), 1, 65535, 0, 2, QVariant(), 1, 3, 3, 0, 2};
        for (qsizetype i = 0; i < as.size(); ++i) {
            ds.Append();
            if (as[i].isValid())
                ds.FieldByName("A")->SetAsInteger(as[i].toLongLong());
            if (ws[i].isValid())
                ds.FieldByName("W")->SetAsInteger(ws[i].toLongLong());
            ds.FieldByName("B")->SetAsString(i % 2 ? QStringLiteral("щит") : QStringLiteral("b"));
            ds.Post();
        }
        ds.SetIndexFieldNames(index);
        const int fields = int(index.split(';').size());
        // Values of every field asked: those held, beside them, a null and the ends.
        const QList<qint64> values = {-2147483648LL, -4, -3, -2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 65535, 2147483647};
        const QVariant typedNull(QMetaType::fromType<qint64>(), nullptr);
        auto search = [&](const QVariantList& keys) {
            ds.First();
            const bool found = ds.FindKey(keys);
            return found ? ds.FieldByName("id")->AsInteger() : -1;
        };
        int asked = 0;
        for (int count = 1; count <= std::min(fields, 2); ++count) {
            for (const qint64 first : values) {
                for (int k = -1; k < int(values.size()); ++k) {
                    if (count == 1 && k >= 0)
                        break;
                    const bool firstNull = first == 4;  // stands for a null
                    QVariantList asIs = {firstNull ? QVariant() : QVariant(int(first))};
                    QVariantList wide = {firstNull ? QVariant() : QVariant(qlonglong(first))};
                    QVariantList converted = {firstNull ? typedNull : QVariant(QString::number(first))};
                    if (count == 2) {
                        const bool text = index == "A;B";
                        const qint64 second = k < 0 ? 0 : values[k];
                        const QVariant secondKey = text ? QVariant(second % 2 ? QStringLiteral("щит") : QStringLiteral("b"))
                                                   : k < 0 ? QVariant() : QVariant(int(second));
                        asIs << secondKey;
                        wide << (text || k < 0 ? secondKey : QVariant(qlonglong(second)));
                        converted << (text ? secondKey : k < 0 ? typedNull : QVariant(QString::number(second)));
                    }
                    int expected = -2;
                    bool refused = false;
                    try {
                        expected = search(converted);
                    } catch (const EConvertError&) {
                        refused = true;  // outside the word's range
                    }
                    if (refused) {
                        QVERIFY_THROWS_EXCEPTION(EConvertError, search(asIs));
                        QVERIFY_THROWS_EXCEPTION(EConvertError, search(wide));
                        continue;
                    }
                    const QString what = QStringLiteral("%1 on %2").arg(QVariant(converted).toStringList().join(','), index);
                    QVERIFY2(search(asIs) == expected, qPrintable(what));
                    QVERIFY2(search(wide) == expected, qPrintable(what));
                    if (count == 1) {
                        ds.First();
                        const bool found = firstNull ? ds.FindKey({QVariant()}) : ds.FindKey({int(first)});
                        QVERIFY2((found ? ds.FieldByName("id")->AsInteger() : -1) == expected, qPrintable(what));
                    }
                    asked += expected > 0 ? 1 : 0;
                }
            }
        }
        QVERIFY(asked > 0);
    }
};

QTEST_GUILESS_MAIN(TestClientDataSetOrders)
#include "tst_ClientDataSetOrders.moc"
