#pragma once
// The bill of materials as placing keeps it: one row per item Name (in the
// technological group per Name and SpecDescription: what the item is, its
// power included, and its mark; look-alike letters and case folded, LocateRow), its Count the sum of the occurrences placed. An occurrence's quantity is read
// from BDEClient's current row (the element that places it) and from the
// catalogue record it stands on. The Equipment object's members of the same
// names forward here; the cable choice calls these directly.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class TTable;

namespace BillOfMaterials {

// What a bill of materials row takes from a catalogue record, read once with
// the table standing on the record: a pass counting many occurrences of a
// few records reads each record once.
struct TCatalogueItem {
    QString TableName;
    int AmountVeins = 0;  // of ElWire and PWire records only
    int RecordId = 0;     // of ElWire and PWire records only
    QString SpecDescription;
    QString Manufacturer;
    std::optional<QString> Code;  // fields some tables lack
    std::optional<QString> Mass;
    std::optional<QString> Note;

    static TCatalogueItem Read(TTable* table);
};

// The project-base table of a catalogue name (ElWire, ElFuze, ...), or
// nullptr for any other name.
TTable* TableByName(const QString& tableName);
// The cable table of that name opened and standing on the cable wireId;
// nullptr when the name is unknown or the table does not hold the cable.
TTable* PositionedCable(const QString& tableName, int wireId);
// The quantity one occurrence of the record the table stands on counts from
// BDEClient's current row (a cable line its route times its runs, rounded up
// to the metre).
qint64 OccurrenceQuantity(TTable* table);
// Counts one occurrence of the record the table stands on, its quantity read
// from BDEClient's current row, into the bill of materials row of that name
// (a new row goes next to the rows of its group). A TechnoEquipment record's
// description is its type and power (TechnoBillTexts); the caller names it
// by its mark.
void AddToSpecification(TTable* table, const QString& itemName, int group);
// The same from the record read before.
qint64 OccurrenceQuantity(const TCatalogueItem& item);
void AddToSpecification(const TCatalogueItem& item, const QString& itemName, int group);
// The same for an occurrence whose quantity is given.
void AddToSpecification(const TCatalogueItem& item, const QString& itemName, int group, qint64 quantity);

// What one occurrence of a line's cable, wire, bus duct or busbar counts
// from the line's row: its route times its runs, rounded up once. For a
// single-core cable or wire `runsPerCable` is the lengths one cable takes
// (LineNeeds::RunsPerCable); any other record leaves it unread.
// OccurrenceQuantity counts a line by it.
struct TLineOccurrence {
    double LengthRoute = 0.0;
    int CountCable = 0;
    int CountPhase = 0;
};
qint64 LineQuantity(const TCatalogueItem& item, const TLineOccurrence& line, int runsPerCable);

// While one lives, AddToSpecification of a line's cable, wire or bus (not
// in the technological group) only counts the occurrence here; Write then
// writes each row of the bill once, in the order the rows were first
// counted, as the occurrences one by one would leave it: the count their
// sum, the texts the last occurrence's. A pass counting thousands of lines
// of a few cables (the rebuild after an open) writes a few rows.
class TCableTally {
public:
    TCableTally();
    ~TCableTally();
    TCableTally(const TCableTally&) = delete;
    TCableTally& operator=(const TCableTally&) = delete;
    // Writes what was counted since the last Write; the tally goes on.
    void Write();
    // Counts the occurrence in the tally alive; false without one.
    static bool Count(const TCatalogueItem& item, const QString& itemName, int group, qint64 quantity);

private:
    struct Occurrence {
        TCatalogueItem Item;
        QString Name;
        qint64 Quantity = 0;
    };
    QList<Occurrence> occurrences_;
    TCableTally* outer_;
};
// Takes one occurrence of the record `id` of the table back out; a row
// counted down to 0 or below goes. Nothing when the table is null or does
// not hold the record. A technological item takes its machine's row down
// with its own.
void RemoveFromSpecification(TTable* table, int id);
// The bill of materials (SpecificationClient) standing on the row of that
// Name, or of that Name and SpecDescription where a description is given
// (the technological group's rows, which a name alone does not tell apart),
// each compared as LookAlikesFolded (model/GroupCatalog.h) folds it: a type
// typed with look-alike letters of the other alphabet or in another case
// is the same row, which keeps the form it was first typed in. Every count
// and removal of a row finds it here.
bool LocateRow(const QString& name, const std::optional<QString>& description = std::nullopt);
// Lowers the Count of the row located by the quantity; at 0 or below the
// row goes.
void SubtractFromCurrentRow(qint64 quantity);

// The devices of a feeder type of the project base's ElFider (dcComutation
// kind 0..6: breaker, RCD, knife switch, fuse, breaker and RCD, knife switch
// and breaker, knife switch and fuse). Nothing for a feeder type not found.
// One occurrence of each device taken out, or counted in (group 2; BDEClient
// stands on the feeder row, so a fuse counts its poles).
void RemoveFiderDevicesFromSpecification(int kind, int fiderTypeId);
void AddFiderDevicesToSpecification(int kind, int fiderTypeId);
// Rated and setting currents of the feeder type's devices: first nominal,
// first setting, second nominal, second setting. Outputs a kind does not
// name, or of a device not found, keep what the caller put in them.
void GetFiderDeviceCurrents(int kind, int fiderTypeId, float& firstNominal, float& firstSetting,
                            float& secondNominal, float& secondSetting);

}  // namespace BillOfMaterials
