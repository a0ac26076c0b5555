#include "calc/BillOfMaterials.h"

#include "calc/CableBillOfMaterials.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/FiderWires.h"
#include "model/GroupCatalog.h"
#include "model/LineConductors.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace BillOfMaterials {
namespace {

using ModelRows::table;
using ModelRows::intOf;
using ModelRows::textOf;

std::optional<QString> optionalText(TTable* table, const char* name)
{
    if (TField* field = table->FindField(QString::fromLatin1(name)))
        return field->AsString();
    return std::nullopt;
}

void copyOptionalText(const std::optional<QString>& text, TClientDataSet* bomRows, const char* to)
{
    if (text)
        bomRows->FieldByName(QLatin1String(to))->SetAsString(*text);
}

bool isWireTable(const QString& name) { return name == QLatin1String("ElWire") || name == QLatin1String("PWire"); }

}  // namespace

TTable* TableByName(const QString& tableName)
{
    // The catalogue tables whose records are items of the bill: lines,
    // boards, devices and consumers (not the feeder types, marks, scales
    // or transformers). The table itself is the project base's of that name.
    static const char* const billTables[] = {
        "ElWire", "PWire", "EBusWire", "EBus",
        "ElBlock", "ElBlockBoard", "ElBox", "ElCasing", "ElDistPanel", "ElInputAprBoard", "ElInputBusBoard",
        "ElStandartDistrBoard",
        "ElAutomat", "ElFuze", "ElUzo", "ElKnifeSwitch",
        "ElDbEngine", "ElHeater", "MdbComplex", "MdbLighting", "TWallPlug", "TechnoEquipment",
    };
    for (const char* name : billTables)
        if (tableName == QLatin1String(name))
            return ProjectBaseTable(tableName);
    return nullptr;
}

TTable* PositionedCable(const QString& tableName, int wireId)
{
    if (tableName.isEmpty() || wireId == 0)
        return nullptr;
    TTable* table = TableByName(tableName);
    if (!table)
        return nullptr;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return table->FindKey({wireId}) ? table : nullptr;
}

namespace {

// The table's name and, for the wires, the record's cores: all an
// occurrence's quantity takes from the record.
TCatalogueItem quantityFields(TTable* table)
{
    TCatalogueItem item;
    item.TableName = table->TableName();
    if (isWireTable(item.TableName)) {
        item.AmountVeins = intOf(table, "AmountVeins");
        item.RecordId = intOf(table, "id");
    }
    return item;
}

}  // namespace

namespace {

bool isTechnoTable(const QString& name) { return name == QLatin1String("TechnoEquipment"); }

// What the technological item the table stands on is in the bill of
// materials: its type and power, and its machine's mark.
TTechnoBillTexts technoTexts(TTable* table)
{
    return TechnoBillTexts(textOf(table, "SpecDescription"), textOf(table, "Name"), textOf(table, "IdText"),
                           textOf(table, "MarkEquipment"), table->FieldByName(QStringLiteral("Power"))->AsFloat());
}

// Whether the bill's current row is the item of that name (and
// description), typed with either alphabet's look-alike letters or in either
// case (LookAlikesFolded).
bool sameItem(TClientDataSet* bomRows, const QString& foldedName, const std::optional<QString>& foldedDescription)
{
    return LookAlikesFolded(textOf(bomRows, "Name")) == foldedName
           && (!foldedDescription || LookAlikesFolded(textOf(bomRows, "SpecDescription")) == *foldedDescription);
}

// The bill of materials standing on the row of that name (and, where the
// name alone does not tell an item, of that description); false when there
// is none. The name as typed is found through the index; another form of
// it (a Cyrillic М for a Latin M, a small letter) by the fold, row by row,
// which only a row the bill does not hold yet or a type typed otherwise
// than its row's first form costs.
bool locateBomRow(TClientDataSet* bomRows, const QString& name, const std::optional<QString>& description)
{
    if (!description) {
        bomRows->SetIndexFieldNames(QStringLiteral("Name"));
        if (bomRows->FindKey({name}))
            return true;
    } else {
        bomRows->SetIndexFieldNames(QStringLiteral("Name;SpecDescription"));
        if (bomRows->FindKey({name, *description}))
            return true;
    }
    const QString foldedName = LookAlikesFolded(name);
    const std::optional<QString> foldedDescription =
        description ? std::optional<QString>(LookAlikesFolded(*description)) : std::nullopt;
    bomRows->SetIndexFieldNames(QStringLiteral("id"));
    for (bomRows->First(); !bomRows->Eof(); bomRows->Next())
        if (sameItem(bomRows, foldedName, foldedDescription))
            return true;
    return false;
}

}  // namespace

TCatalogueItem TCatalogueItem::Read(TTable* table)
{
    TCatalogueItem item = quantityFields(table);
    item.SpecDescription =
        isTechnoTable(item.TableName) ? technoTexts(table).Description : textOf(table, "SpecDescription");
    item.Manufacturer = textOf(table, "Manufacturer");
    item.Code = optionalText(table, "Code");
    item.Mass = optionalText(table, "Mass");
    item.Note = optionalText(table, "Note");
    return item;
}

qint64 OccurrenceQuantity(TTable* table) { return OccurrenceQuantity(quantityFields(table)); }

qint64 LineQuantity(const TCatalogueItem& item, const TLineOccurrence& line, int runsPerCable)
{
    const QString& name = item.TableName;
    // A line counts its route times its runs, rounded up once.
    const auto lineMetres = [&line](qint64 runs) { return LineMetres(line.LengthRoute, runs); };
    // Single-core cables and wires: one per conductor the line is laid with.
    if (isWireTable(name))
        return lineMetres(qint64(line.CountCable) * (item.AmountVeins == 1 ? runsPerCable : 1));
    if (name == QLatin1String("EBusWire"))
        return lineMetres(1);
    // A busbar: its phase bars and its PEN bar.
    return lineMetres(LineNeeds::BusbarBars(line.CountPhase));
}

qint64 OccurrenceQuantity(const TCatalogueItem& item)
{
    TDataSet* row = table();
    const QString& name = item.TableName;
    if (name == QLatin1String("MdbLighting") || name == QLatin1String("TWallPlug"))
        return qint64(intOf(row, "CountLampA")) + intOf(row, "CountLampB") + intOf(row, "CountLampC");
    const auto route = [row] { return row->FieldByName(QLatin1String("LengthRoute"))->AsFloat(); };
    if (isWireTable(name)) {
        const int runs = item.AmountVeins == 1 ? LineNeeds::RunsPerCable(intOf(row, "id"), name, item.RecordId) : 1;
        return LineQuantity(item, {route(), intOf(row, "CountCable"), 0}, runs);
    }
    if (name == QLatin1String("EBusWire"))
        return LineQuantity(item, {route(), 0, 0}, 1);
    if (name == QLatin1String("EBus"))
        return LineQuantity(item, {route(), 0, intOf(row, "CountPhase")}, 1);
    if (name == QLatin1String("ElFuze"))
        return intOf(row, "CountPhase") == 3 ? 3 : 1;
    return 1;
}

void AddToSpecification(TTable* table, const QString& itemName, int group)
{
    AddToSpecification(TCatalogueItem::Read(table), itemName, group);
}

void AddToSpecification(const TCatalogueItem& item, const QString& itemName, int group)
{
    AddToSpecification(item, itemName, group, OccurrenceQuantity(item));
}

namespace {

// The row of the bill the occurrence counts into, found or added, written.
void writeOccurrence(const TCatalogueItem& item, const QString& itemName, int group, qint64 quantity)
{
    TClientDataSet* bomRows = BaseData->SpecificationClient;
    bomRows->OpenIfClosed();

    // A technological item and its machine are told apart by what they are
    // as well as by their mark: a motor and the items it drives share one.
    std::optional<QString> description;
    if (group == SpecificationGroup::Techno)
        description = item.SpecDescription;
    int id = 1;
    bool found = false;
    if (bomRows->IsEmpty()) {
        bomRows->Append();
    } else {
        found = locateBomRow(bomRows, itemName, description);
        if (found) {
            quantity += intOf(bomRows, "Count");
            id = intOf(bomRows, "id");
            bomRows->Edit();
        } else {
            bomRows->SetIndexFieldNames(QStringLiteral("id"));
            bomRows->Last();
            id = intOf(bomRows, "id") + 1;
            // A new item goes next to the items of its group.
            bomRows->SetIndexFieldNames(QStringLiteral("Type"));
            if (bomRows->FindKey({group}))
                bomRows->Insert();
            else
                bomRows->Append();
        }
    }

    const bool cable = FiderWires::IsLineTable(item.TableName);
    bomRows->FieldByName(QLatin1String("id"))->SetAsInteger(id);
    bomRows->FieldByName(QLatin1String("Type"))
        ->SetAsInteger(cable ? SpecificationGroup::Cables : intOf("Type"));
    // A row found keeps the form its type was first typed in; only a new
    // row takes this one's.
    if (!found || !description)
        bomRows->FieldByName(QLatin1String("SpecDescription"))->SetAsString(item.SpecDescription);
    if (!found)
        bomRows->FieldByName(QLatin1String("Name"))->SetAsString(itemName);
    copyOptionalText(item.Code, bomRows, "Code");
    bomRows->FieldByName(QLatin1String("Manufacture"))->SetAsString(item.Manufacturer);
    bomRows->FieldByName(QLatin1String("MeasurementUnit"))
        ->SetAsString(cable ? QStringLiteral("м") : QStringLiteral("шт"));
    bomRows->FieldByName(QLatin1String("Count"))->SetAsInteger(quantity);
    copyOptionalText(item.Mass, bomRows, "Mass");
    copyOptionalText(item.Note, bomRows, "Note");
    bomRows->Post();
}

TCableTally* cableTally = nullptr;

}  // namespace

void AddToSpecification(const TCatalogueItem& item, const QString& itemName, int group, qint64 quantity)
{
    if (!TCableTally::Count(item, itemName, group, quantity))
        writeOccurrence(item, itemName, group, quantity);
}

TCableTally::TCableTally()
    : outer_(cableTally)
{
    cableTally = this;
}

TCableTally::~TCableTally() { cableTally = outer_; }

bool TCableTally::Count(const TCatalogueItem& item, const QString& itemName, int group, qint64 quantity)
{
    if (cableTally == nullptr || group == SpecificationGroup::Techno || !FiderWires::IsLineTable(item.TableName))
        return false;
    cableTally->occurrences_.append({item, itemName, quantity});
    return true;
}

void TCableTally::Write()
{
    const QList<Occurrence> counted = std::exchange(occurrences_, {});
    // Each name's occurrences in one: the sum, and the last one's texts
    // (each write sets them). Only while no two names fold alike: those
    // count into one row (LocateRow), whose texts the last of either sets.
    QHash<QString, qsizetype> byName;
    QSet<QString> folds;
    QList<Occurrence> rows;
    for (const Occurrence& o : counted) {
        const auto known = byName.constFind(o.Name);
        if (known == byName.cend()) {
            folds.insert(LookAlikesFolded(o.Name));
            byName.insert(o.Name, rows.size());
            rows.append(o);
            continue;
        }
        Occurrence& row = rows[*known];
        row.Item = o.Item;
        row.Quantity += o.Quantity;
    }
    const QList<Occurrence>& writes = folds.size() == rows.size() ? rows : counted;
    for (const Occurrence& o : writes)
        writeOccurrence(o.Item, o.Name, SpecificationGroup::Cables, o.Quantity);
}

namespace {

// The devices of a feeder type: the feeder type's field naming the device
// and the project-base table holding it.
struct TFiderDevice {
    const char* field;
    TTable* TApplicationData::*table;
};
const TFiderDevice breakerDevice{"SafeAutomat", &TApplicationData::AutomatTable};
const TFiderDevice rcdDevice{"Uzo", &TApplicationData::UzoTable};
const TFiderDevice knifeDevice{"KnifeSwitch", &TApplicationData::KnifeSwitchTable};
const TFiderDevice fuseDevice{"SafeFuse", &TApplicationData::FuzeTable};

// The devices of a device kind in their order; empty for 7 or anything else.
QList<TFiderDevice> devicesOfKind(int kind)
{
    switch (kind) {
    case 0: return {breakerDevice};
    case 1: return {rcdDevice};
    case 2: return {knifeDevice};
    case 3: return {fuseDevice};
    case 4: return {breakerDevice, rcdDevice};
    case 5: return {knifeDevice, breakerDevice};
    case 6: return {knifeDevice, fuseDevice};
    default: return {};
    }
}

// The table opened, indexed on "id" and standing on that record.
bool locateRecord(TTable* table, int id)
{
    if (table == nullptr)
        return false;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return table->FindKey({id});
}

// ElFiderTable standing on the feeder type, or nullptr.
TTable* feederType(int fiderTypeId)
{
    TTable* fiders = ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr;
    return locateRecord(fiders, fiderTypeId) ? fiders : nullptr;
}

}  // namespace

bool LocateRow(const QString& name, const std::optional<QString>& description)
{
    TClientDataSet* bomRows = BaseData->SpecificationClient;
    bomRows->OpenIfClosed();
    return locateBomRow(bomRows, name, description);
}

void SubtractFromCurrentRow(qint64 quantity)
{
    TClientDataSet* bomRows = BaseData->SpecificationClient;
    const qint64 left = qint64(bomRows->FieldByName(QStringLiteral("Count"))->AsInteger()) - quantity;
    // A row counted down to nothing or below is no item of the bill any more.
    if (left <= 0) {
        bomRows->Delete();
        return;
    }
    bomRows->Edit();
    bomRows->FieldByName(QStringLiteral("Count"))->SetAsInteger(left);
    bomRows->Post();
}

namespace {

// One occurrence of the record the table stands on out of its row, told by
// its name and, in the technological group, its description too.
void subtractRecord(TTable* table, const QString& name, bool technoGroup)
{
    // Read with the table on the record: the single-core and busbar factors
    // take the record's cores.
    const TCatalogueItem item = TCatalogueItem::Read(table);
    const qint64 quantity = OccurrenceQuantity(item);
    if (LocateRow(name, technoGroup ? std::optional<QString>(item.SpecDescription) : std::nullopt))
        SubtractFromCurrentRow(quantity);
}

// A technological item goes with its machine, as it was counted: the
// machine's own row only where the item's «Марка» did not name it.
void subtractTechnoItem(TTable* items)
{
    const TTechnoBillTexts texts = technoTexts(items);
    const QString machineTable = TechnoMachineTable(items->FieldByName(QStringLiteral("TypeEquipment"))->AsInteger());
    const int machineId = intOf(items, "idConsumerTable");
    subtractRecord(items, texts.Mark, true);
    if (machineTable.isEmpty() || machineId == 0)
        return;
    if (TTable* machine = ProjectBaseRecord(machineTable, machineId)) {
        const QString name = textOf(machine, "Name");
        if (TechnoMachineBilledApart(texts.Mark, name))
            subtractRecord(machine, name, true);
    }
}

}  // namespace

void RemoveFromSpecification(TTable* table, int id)
{
    if (table == nullptr || !locateRecord(table, id))
        return;
    if (isTechnoTable(table->TableName()))
        subtractTechnoItem(table);
    else
        subtractRecord(table, textOf(table, "Name"), false);
}

void RemoveFiderDevicesFromSpecification(int kind, int fiderTypeId)
{
    TTable* fiders = feederType(fiderTypeId);
    if (fiders == nullptr)
        return;
    for (const TFiderDevice& device : devicesOfKind(kind)) {
        const int deviceId = intOf(fiders, device.field);
        RemoveFromSpecification(ApplicationData->*device.table, deviceId);
    }
}

void AddFiderDevicesToSpecification(int kind, int fiderTypeId)
{
    for (const TFiderDevice& device : devicesOfKind(kind)) {
        TTable* fiders = feederType(fiderTypeId);
        if (fiders == nullptr)
            return;
        const int deviceId = intOf(fiders, device.field);
        TTable* table = ApplicationData->*device.table;
        if (locateRecord(table, deviceId))
            AddToSpecification(table, textOf(table, "Name"), SpecificationGroup::Apparatus);
    }
}

void GetFiderDeviceCurrents(int kind, int fiderTypeId, float& firstNominal, float& firstSetting,
                            float& secondNominal, float& secondSetting)
{
    TTable* fiders = feederType(fiderTypeId);
    if (fiders == nullptr)
        return;
    const QList<TFiderDevice> devices = devicesOfKind(kind);
    float* nominals[] = {&firstNominal, &secondNominal};
    float* settings[] = {&firstSetting, &secondSetting};
    for (int k = 0; k < devices.size(); ++k) {
        const int deviceId = intOf(fiders, devices[k].field);
        TTable* table = ApplicationData->*devices[k].table;
        if (!locateRecord(table, deviceId))
            continue;
        *nominals[k] = float(table->FieldByName(QLatin1String("NominalCurrent"))->AsFloat());
        // A knife switch has no setting.
        if (devices[k].field != knifeDevice.field)
            *settings[k] = float(table->FieldByName(QLatin1String("CurrentChoice"))->AsFloat());
    }
}

}  // namespace BillOfMaterials
