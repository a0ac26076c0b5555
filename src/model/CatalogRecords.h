#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>

class TDataSet;
class TTable;

// Catalogue records as the model and the calculations read them: a line's
// conductor table by the name a feeder's row gives, and one record of a
// table by id, read once per whole-project run (TCatalogRun).

// One catalogue record: its values by field name (a null value is an
// invalid QVariant), and the table it was read from.
struct TCatalogRecord {
    QHash<QString, QVariant> Values;
    const TTable* Table = nullptr;
    // A record a row names that the table does not hold (deleted in the
    // base editor): Values holds only its id (CatalogRecords::NeededRecord).
    bool Absent = false;
    // The value as a number; the fallback when the table lacks the field or
    // the record leaves it empty. Only for a field whose empty value has a
    // meaning of its own; a number a result needs is read by Needed.
    double Float(const char* field, double fallback = 0.0) const;
    int Int(const char* field) const { return int(Float(field, 0.0)); }
    // A number a calculation cannot go without: none when the record leaves
    // it empty, holds no number there (a base edited elsewhere, an imported
    // record) or a negative one (no resistance, current, power or loss is),
    // or is itself Absent; `refusal` (when still empty) then names the
    // record and the field's caption (Refusal). A field the table lacks
    // gives `absent`.
    std::optional<double> Needed(const char* field, QString& refusal, std::optional<double> absent = 0.0) const;
    // False for an Absent record, `refusal` (when still empty) then naming
    // the table and the id: for a reader whose first question is not a number.
    bool Held(QString& refusal) const;
    // "в записи «name» (table caption) не задано «field caption»".
    QString Refusal(const char* field) const;
};

// While one lives (the outermost one counts), each catalogue record and each
// branch's transformer loss is read once: a whole-project run does not go
// back to the base for every feeder. Each is kept with what it was read
// from (a record and a limit temperature with its base's generation, a
// branch's loss with the element table's and the catalogue's state,
// RunSeal::Now) and read again once that has changed: a write during a run
// is never answered from before it.
class TCatalogRun {
public:
    TCatalogRun();
    ~TCatalogRun();
    TCatalogRun(const TCatalogRun&) = delete;
    TCatalogRun& operator=(const TCatalogRun&) = delete;

    // The transformer loss of branch k found earlier in the running run, if
    // any and the rows and catalogue it read are unchanged since.
    static std::optional<std::optional<double>> BranchLoss(int k);
    static void KeepBranchLoss(int k, const std::optional<double>& loss);
    // The short-circuit limit temperature of a conductor record found
    // earlier in the running run, if any and its base is unchanged since:
    // every walk through a line asks it.
    static std::optional<double> LimitTemperature(const TTable* table, int id);
    static void KeepLimitTemperature(const TTable* table, int id, double temperature);

private:
    bool owner_ = false;
};

namespace CatalogRecords {
// A catalogue value a result can be worked with: a number of at least 0;
// none for an empty value (invalid), a text that is no number, or a
// negative number (−1 is typed for "none": no resistance, current, power or
// loss is negative). TCatalogRecord::Needed and the cable choice's scan
// both ask it, so the choice never takes a record the calculations refuse.
std::optional<double> UsableNumber(const QVariant& value);
// Whether each of these fields that the table a record stands on has holds
// a usable number (UsableNumber); a field the table lacks is not asked. The
// choosers of a conductor ask it of the resistances the calculations read,
// so no chooser offers a record the calculations then refuse.
bool HoldsUsable(TDataSet* record, std::initializer_list<const char*> fields);
// The record with that id of the table (opened when closed, index "id"), or
// none; within a TCatalogRun from the run's copy while the table's base is
// unchanged since it was read.
std::optional<TCatalogRecord> Record(TTable* table, int id);
// The record a calculation reads its numbers from: none when the row names
// none (id 0 or less: no cable, no device) or there is no table; an id the
// table does not hold gives an Absent record, whose every Needed number is
// refused naming the table and the id, where reading it as none would count
// a cable of 0 Ohm or a device of 0 A.
std::optional<TCatalogRecord> NeededRecord(TTable* table, int id);

// The project base's table of a line conductor kind named by a feeder's
// TableName ("ElWire", "PWire", "EBusWire", "EBus"); nullptr for any other
// name (the empty one, "None") and without a project base.
TTable* LineTable(const QString& tableName);
}  // namespace CatalogRecords
