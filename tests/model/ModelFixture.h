#pragma once
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"

#include <QMap>
#include <QPair>
#include <QVariantMap>

// Catalogue records of a test, kept in maps.
class FakeCatalog : public TModelCatalog {
public:
    std::optional<TFiderSwitchIds> FiderSwitches(int idFiderTable) override
    {
        ++Asks[QStringLiteral("ElFider %1").arg(idFiderTable)];
        if (!Fiders.contains(idFiderTable))
            return std::nullopt;
        return Fiders.value(idFiderTable);
    }
    std::optional<int> FiderConnectionToPhase(int idFiderTable) override
    {
        if (!Phases.contains(idFiderTable))
            return std::nullopt;
        return Phases.value(idFiderTable);
    }
    std::optional<TWireCatalogRecord> WireRecord(const QString& tableName, int id) override
    {
        ++Asks[QStringLiteral("%1 %2").arg(tableName).arg(id)];
        if (!Wires.contains({tableName, id}))
            return std::nullopt;
        return Wires.value({tableName, id});
    }
    std::optional<TWireMarkRecord> WireMark(int id) override
    {
        ++Asks[QStringLiteral("ElWireMark %1").arg(id)];
        if (!Marks.contains(id))
            return std::nullopt;
        return Marks.value(id);
    }
    int KpyShieldCount(int idShieldTable) override { return Kpy.value(idShieldTable, 0); }
    qint64 Generation() override { return BaseGeneration; }
    // A record written as the base's write log tells it: the generation
    // moves on and WritesSince tells the record. A generation moved on by
    // hand (++BaseGeneration) is a change no log tells.
    void Write(TTableRead table, int id)
    {
        Written.insert(++BaseGeneration, TRecordWrite{table, id});
    }
    std::optional<std::vector<TRecordWrite>> WritesSince(qint64 generation) override
    {
        std::vector<TRecordWrite> writes;
        for (qint64 g = generation + 1; g <= BaseGeneration; ++g) {
            if (!Written.contains(g))
                return std::nullopt;
            writes.push_back(Written.value(g));
        }
        return writes;
    }
    // Every feeder record in one pass, counted as "ElFider whole", when the
    // test offers it (WholePass).
    bool AllFiderSwitches(std::unordered_map<int, TFiderSwitchIds>& into) override
    {
        if (!WholePass)
            return false;
        ++Asks[QStringLiteral("ElFider whole")];
        for (auto it = Fiders.cbegin(); it != Fiders.cend(); ++it)
            into.emplace(it.key(), it.value());
        return true;
    }

    QMap<int, TFiderSwitchIds> Fiders;
    QMap<int, int> Phases;  // ElFider id -> ConnectionToPhase
    QMap<QPair<QString, int>, TWireCatalogRecord> Wires;
    QMap<int, TWireMarkRecord> Marks;
    QMap<int, int> Kpy;
    qint64 BaseGeneration = 0;
    QMap<qint64, TRecordWrite> Written;  // by the generation the write gave
    bool WholePass = false;
    // How often each record was asked ("ElFider 40", "ElWire 5", "ElWireMark 70").
    QMap<QString, int> Asks;
};

// A BDEClient of its own with the program's definitions, installed as the
// model's element table together with a fake catalogue for one test. The
// model is cleared when the fixture goes.
class ModelFixture {
public:
    ModelFixture();
    ~ModelFixture();
    ModelFixture(const ModelFixture&) = delete;
    ModelFixture& operator=(const ModelFixture&) = delete;

    // Appends a row with these field values and returns its id.
    int Row(const QVariantMap& values);
    // Inserts a row before the first one in natural order; returns its id.
    int RowAtFront(const QVariantMap& values);
    // A switchboard row (Type 1) with its feeder counts.
    int Shield(int countIn, int countOut, QVariantMap values = {});
    // Feeder rows (Type 2) of a switchboard at a position.
    int InFider(int parent, int index, QVariantMap values = {});
    int OutFider(int parent, int index, QVariantMap values = {});
    // Changes fields of an existing row.
    void Set(int rowId, const QVariantMap& values);
    QVariant Get(int rowId, const QString& field);

    TClientDataSet Table;
    FakeCatalog Catalog;

private:
    void Fill(const QVariantMap& values);
};
