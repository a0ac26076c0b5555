// The feeder property grid in its two variants: the structure editor's
// grid over a catalogue feeder (normative base, choice rows as combos with
// the structure rules behind them) and the read-only grid of a project-base
// feeder (the equipment window's grid). Both show the feeder's properties,
// its device set and, under each device, the device's catalogue values and
// release scales.
#include "boards/Fider.h"
#include "data/BaseData.h"
#include "widgets/GridRows.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"

#include <QSet>

namespace {

// Codes outside 1 to 3 give an empty text, so the row stands without a value. The three texts are
// the same as the items of kPurposeItems.
QString PurposeText(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Вводной");
    case 2: return QStringLiteral("Отходящий");
    case 3: return QStringLiteral("Секционный");
    default: return QString();
    }
}

// The digits of the code are the phases in order, 1 for A, 2 for B and 3 for C: 13 gives "AC". A
// code outside the list is shown as its number, so 0 reads "0".
QString PhaseText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 3: return QStringLiteral("C");
    case 12: return QStringLiteral("AB");
    case 13: return QStringLiteral("AC");
    case 23: return QStringLiteral("BC");
    case 123: return QStringLiteral("ABC");
    default: return QString::number(code);
    }
}

bool FlagOf(TTable* t, const char* field) { return t->FieldByName(QLatin1String(field))->AsBoolean(); }

// The device set of the feeder's flags: the last text that applies.
QString DeviceSetText(TTable* t)
{
    // The tests below overwrite one another, so their order is the precedence. Single devices come
    // first and pairs last: with the automat and uzo flags set, the text goes from "Автомат" to
    // "УЗО" and ends as "Автомат + УЗО". With no flag set it stays empty.
    const bool automat = FlagOf(t, "IsSafeAutomat");
    const bool uzo = FlagOf(t, "IsUzo");
    const bool knife = FlagOf(t, "IsKnifeSwitch");
    const bool fuse = FlagOf(t, "IsSafeFuse");
    QString text;
    if (automat)
        text = QStringLiteral("Автомат");
    if (uzo)
        text = QStringLiteral("УЗО");
    if (knife)
        text = QStringLiteral("Рубильник");
    if (fuse)
        text = QStringLiteral("Предохранитель");
    if (uzo && automat)
        text = QStringLiteral("Автомат + УЗО");
    if (knife && fuse)
        text = QStringLiteral("Рубильник + предохранитель");
    // Tested last, so a record with knife, fuse and automat all set reads "Рубильник + автомат".
    if (knife && automat)
        text = QStringLiteral("Рубильник + автомат");
    return text;
}

// Ties a device's row caption to the feeder field holding the device's id and to the table where
// that id is looked up. FillFeederRows also tells the devices apart by the idField pointer, so
// copies must keep the pointer of the constants below.
struct DeviceRow {
    const char* caption;
    const char* idField;
    const char* table;
};
const DeviceRow kAutomat{"Автомат", "SafeAutomat", "ElAutomat"};
const DeviceRow kUzo{"УЗО", "Uzo", "ElUzo"};
const DeviceRow kFuse{"Предохранитель", "SafeFuse", "ElFuze"};
const DeviceRow kKnife{"Рубильник", "KnifeSwitch", "ElKnifeSwitch"};

// The way back from DeviceSetText: the text is compared exactly, spaces around the plus included,
// and the order of the result is the order of the device rows. Any other text, the empty one too,
// gives no devices.
QList<DeviceRow> DevicesOfSet(const QString& set)
{
    if (set == QStringLiteral("Автомат"))
        return {kAutomat};
    if (set == QStringLiteral("УЗО"))
        return {kUzo};
    if (set == QStringLiteral("Предохранитель"))
        return {kFuse};
    if (set == QStringLiteral("Рубильник"))
        return {kKnife};
    if (set == QStringLiteral("Автомат + УЗО"))
        return {kAutomat, kUzo};
    if (set == QStringLiteral("Рубильник + предохранитель"))
        return {kKnife, kFuse};
    if (set == QStringLiteral("Рубильник + автомат"))
        return {kKnife, kAutomat};
    return {};
}

// The catalogue fields a device row lists, whatever the device's table.
const QSet<QString>& ShownFields()
{
    // Built once, at the first call. The set only filters: the rows follow the field order of the
    // device's table, and a name that table lacks simply yields no row.
    static const QSet<QString> names{
        "Voltage", "NominalCurrent", "DbPoleCountEnum", "ActiveResistance", "UnlinkTime", "InductiveResistance",
        "NominalPower", "PhaseCount", "StarterAndNominalCurrentRatio", "Efficiency", "PowerCoef",
        "NominalRotationFrequencyStr", "SynchronouslRotationFrequency", "PossibleLongCurrent", "CountAndSection",
        "Inom", "StrikingKz", "AmountVeins", "AmountVeinsPEN", "SectionVein", "SectionVeinPEN", "HasABP", "Power",
        "HighVoltage", "LowVoltage", "LossCastratedMove", "LossShortCircuit", "KzPower", "CurrentCastratedMove",
        "ActiveResistanceDirect", "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull",
        "FullResistanceTransformer", "ConnectingScheme", "LampCount", "ActivateMomenToNominalMoment"};
    return names;
}

// The text of a field of the scale row with that id; empty without one.
QString ScaleText(TTable* scale, int id, int fieldIndex)
{
    // FindKey searches by the index fields, so the table has to be open and indexed by id first.
    // The search also moves the scale table's current record. fieldIndex counts from 0.
    scale->OpenIfClosed();
    scale->SetIndexFieldNames(QStringLiteral("id"));
    return scale->FindKey({id}) && fieldIndex < scale->FieldCount() ? scale->Fields(fieldIndex)->AsString()
                                                                    : QString();
}

const QStringList kPurposeItems{QStringLiteral("Вводной"), QStringLiteral("Отходящий"), QStringLiteral("Секционный")};
const QStringList kPoleItems{QStringLiteral("1"), QStringLiteral("3")};
const QStringList kPhaseItems{QStringLiteral("ABC"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
// A two-pole feeder is reached only by typing: its count and its phases.
const QStringList kTypedPoleCounts{QStringLiteral("2")};
const QStringList kTypedPhases{QStringLiteral("AB"), QStringLiteral("AC"), QStringLiteral("BC")};
// These texts are keys as well as labels: DeviceSetText produces them, DevicesOfSet splits them
// into devices, and the filling rule looks them up in its own table and clears the row when none
// matches. A changed wording has to change in all of these places.
const QStringList kFillingItems{QStringLiteral("Автомат"),
                                QStringLiteral("УЗО"),
                                QStringLiteral("Автомат + УЗО"),
                                QStringLiteral("Рубильник"),
                                QStringLiteral("Рубильник + предохранитель"),
                                QStringLiteral("Рубильник + автомат"),
                                QStringLiteral("Предохранитель")};

}  // namespace

// Reads the current record of fiders, so the feeder must have been found before. On success
// deviceTable is left standing on the device, which AddDeviceRows relies on. An empty name can
// mean that the table did not open, that it has no such id, or that the device is unnamed; id is
// set in each case.
void TPFider::GetDeviceName(TTable* fiders, TTable* deviceTable, QString& name, int& id, const QString& idField,
                            const QString& deviceTableName)
{
    id = fiders->FieldByName(idField)->AsInteger();
    name.clear();
    if (BaseData->OpenTableIndexed(deviceTable, deviceTableName, 0, -1) && deviceTable->FindKey({id}))
        name = deviceTable->FieldByName(QStringLiteral("Name"))->AsString();
}

// Takes the values from the record device stands on; the caller positions it. The table's name
// then decides what follows the plain fields: a thermal scale for fuses and automats, the release
// choice and its scale for automats alone.
void TPFider::AddDeviceRows(TTable* device, TTable* thermalScale, TcxEditorRow* row, TcxVerticalGrid* grid,
                            TTable* typeScale, TTable* scaleKz, TTable* kratnostScale)
{
    QString choice;
    for (int i = 0; i < device->FieldCount(); ++i) {
        TField* f = device->Fields(i);
        const QString name = f->FieldName();
        // Picked up ahead of the filter because ChoiceType is not among the shown fields; it is
        // needed after the loop. A table without that field leaves choice empty.
        if (name == QLatin1String("ChoiceType"))
            choice = f->AsString();
        if (!ShownFields().contains(name))
            continue;
        QString value = f->AsString();
        // A null phase count is written as 0. In the other fields -1 stands for no value and is
        // shown as an empty text.
        if (name == QLatin1String("PhaseCount"))
            value = QString::number(f->IsNull() ? 0 : f->AsInteger());
        else if (value == QLatin1String("-1"))
            value.clear();
        AddTextRow(grid, row, TBaseData::FieldNameToCaption(device, name), value, true);
    }
    const QString table = device->TableName();
    if (table == QLatin1String("ElFuze") || table == QLatin1String("ElAutomat")) {
        // CurScale is the id of a row in the thermal scale table. When no such row exists, the
        // grid row is still added, with an empty value.
        const int scale = device->FieldByName(QStringLiteral("CurScale"))->AsInteger();
        TTable* thermal = thermalScale;
        thermal->OpenIfClosed();
        thermal->SetIndexFieldNames(QStringLiteral("id"));
        const QString text = thermal->FindKey({scale}) ? thermal->FieldByName(QStringLiteral("Scale"))->AsString()
                                                        : QString();
        AddTextRow(grid, row, QStringLiteral("Шкала уставок теплового расцепителя"), text, true);
    }
    if (table == QLatin1String("ElAutomat")) {
        // toInt clears this flag when the text is not a number. An empty choice skips the
        // conversion and counts as kind 0.
        bool numeric = true;
        const int kind = choice.isEmpty() ? 0 : choice.toInt(&numeric);
        static const char* const texts[] = {"По кратности", "По току", "По типу расцепителя (A/B/C/D...)"};
        static const char* const captions[] = {"Шкала кратностей эл.маг. расцепителя", "Щкала токов эл.маг. расцепителя",
                                               "Тип эл.маг. расцепителя"};
        // The three arrays share the index kind and must keep the same order: kind 1 gives "По
        // току", the caption for currents and scaleKz.
        TTable* const scales[] = {kratnostScale, scaleKz, typeScale};
        // The range check guards the array accesses below. A choice of "5" or of letters leaves
        // the choice row empty and adds no scale row.
        const bool known = numeric && kind >= 0 && kind <= 2;
        AddTextRow(grid, row, QStringLiteral("Выбор тока эл. магнитного расцепителя"),
                              known ? QString::fromUtf8(texts[kind]) : QString(), true);
        if (known) {
            const int release = device->FieldByName(QStringLiteral("CurrentReleaseScale"))->AsInteger();
            AddTextRow(grid, row, QString::fromUtf8(captions[kind]), ScaleText(scales[kind], release, 1),
                                  true);
        }
    }
}

// The id and the name are not used: the rows come from the record on which GetDeviceName left the
// project base's Table1.
void TPFider::AddProjectDeviceRows(TcxVerticalGrid* grid, TcxEditorRow* deviceRow, int, const QString&)
{
    TApplicationData* d = ApplicationData;
    AddDeviceRows(d->Table1, d->CurrentScaleTable, deviceRow, grid, d->CurrentTypeScaleKzTable,
                  d->CurrentScaleKzTable, d->CurrentKratnostScaleKzTable);
    deviceRow->Collapse();
}

// The same for the normative base. ShowChosenDevice calls it too, after finding the picked device
// in Table1 itself.
void TPFider::AddBaseDeviceRows(TcxVerticalGrid* grid, TcxEditorRow* deviceRow, int, const QString&)
{
    TMainData* d = MainData;
    AddDeviceRows(d->Table1, d->CurrentScaleTable, deviceRow, grid, d->CurrentTypeScaleKzTable,
                  d->CurrentScaleKzTable, d->CurrentKratnostScaleKzTable);
    deviceRow->Collapse();
}

// Only the grid is used; the feeder shown is the one in SelectedFiderId.
void TPFider::FillFiderGrid(TcxVerticalGrid* grid, const QString&, int, int)
{
    FillFeederRows(grid, false);
}

void TPFider::FillFiderEditGrid(TcxVerticalGrid* grid, const QString&, int, int)
{
    FillFeederRows(grid, true);
    // The device lookups moved Table1; the normative-base window's record
    // is put back under it (only a board table: nothing else is reopened).
    if (!TBaseData::FiderParentField(BaseData->CurrentTableName).isEmpty()
        && BaseData->OpenTableIndexed(MainData->Table1, BaseData->CurrentTableName, 0, -1))
        MainData->Table1->FindKey({BaseData->CurrentId});
}

void TPFider::FillFeederRows(TcxVerticalGrid* grid, bool editable)
{
    // Feeders and devices must come from the same base, as the ids in the feeder's record point
    // into that base's device tables.
    TTable* fiders = editable ? MainData->ElFiderTable : ApplicationData->ElFiderTable;
    TTable* devices = editable ? MainData->Table1 : ApplicationData->Table1;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    // The search comes first and runs even for a pending new feeder, which then counts as not
    // found: its rows appear with empty values and no devices.
    const bool found = fiders->FindKey({SelectedFiderId}) && !NewFiderPending;
    auto text = [&](const char* field) { return found ? fiders->FieldByName(QLatin1String(field))->AsString() : QString(); };
    // Unlike text, this does not check found, so each call below stands behind that check.
    auto number = [&](const char* field) { return fiders->FieldByName(QLatin1String(field))->AsInteger(); };
    const QString purpose = found ? PurposeText(number("FiderType")) : QString();
    const QString poles = found ? QString::number(number("PoleCount")) : QString();
    const QString phase = found ? PhaseText(number("ConnectionToPhase")) : QString();
    const QString deviceSet = found ? DeviceSetText(fiders) : QString();

    grid->BeginUpdate();
    grid->ClearRows();
    TcxCategoryRow* properties = FormBase->AddCategoryRow(grid, QStringLiteral("Свойство фидера"));
    // Row captions serve as keys: FillingComboChange and the editing handler find name, phase
    // count, phase and filling by them, so a caption changed here must change there.
    AddTextRow(grid, properties, QStringLiteral("Имя"), text("Name"), true);
    TcxEditorRow* filling = nullptr;
    if (editable) {
        // Each rule has a result for its items and, typed, for the values
        // listed with it; any other typed text changes nothing.
        auto bind = [this](TcxEditorRow* row, void (TPFider::*handler)(const TcxEditSender&),
                           const QStringList& alsoValid = {}) {
            // this and the handler are captured by value because the callback runs after this
            // method has returned, when bind's own parameters are gone.
            row->EditProperties()->OnChange = KnownComboTextOnly(
                [this, handler](const TcxEditSender& sender, int) { (this->*handler)(sender); }, alsoValid);
        };
        // The row is created with its value before bind attaches the rule, so filling in the
        // stored purpose cannot run that rule. The same holds for the combos below.
        bind(AddComboRow(grid, properties, QStringLiteral("Назначение"), purpose, kPurposeItems, true),
             &TPFider::PurposeComboChange);
        bind(AddComboRow(grid, properties, QStringLiteral("Количество фаз"), poles, kPoleItems, true),
             &TPFider::PhaseCountComboChange, kTypedPoleCounts);
        bind(AddComboRow(grid, properties, QStringLiteral("Фаза"), phase, kPhaseItems, true),
             &TPFider::PhaseComboChange, kTypedPhases);
        TcxCategoryRow* set = FormBase->AddCategoryRow(grid, QStringLiteral("Комплектация"));
        filling = AddComboRow(grid, set, QStringLiteral("Наполнение фидера"), deviceSet, kFillingItems, true);
        bind(filling, &TPFider::FillingComboChange);
    } else {
        AddTextRow(grid, properties, QStringLiteral("Назначение"), purpose, true);
        AddTextRow(grid, properties, QStringLiteral("Количество фаз"), poles, true);
        AddTextRow(grid, properties, QStringLiteral("Фаза"), phase, true);
        TcxCategoryRow* set = FormBase->AddCategoryRow(grid, QStringLiteral("Комплектация"));
        filling = AddTextRow(grid, set, QStringLiteral("Наполнение фидера"), deviceSet, true);
    }

    // The set is read back from the filling row, so the device rows match the text that row shows.
    const QList<DeviceRow> rows = found ? DevicesOfSet(filling->Value()) : QList<DeviceRow>();
    for (const DeviceRow& device : rows) {
        QString name;
        int id = 0;
        GetDeviceName(fiders, devices, name, id, QString::fromLatin1(device.idField),
                      QString::fromLatin1(device.table));
        // A lone device that was not found gets no row. In a pair the row stays, empty, so
        // "Автомат + УЗО" without its УЗО still shows both captions, and in the editor the missing
        // device can be chosen from that row.
        if (name.isEmpty() && rows.size() == 1)
            continue;
        // Compares pointers, not texts; this works because the list holds copies of the constants.
        // The reference makes the assignment below write to the matching member.
        QString& slot = device.idField == kAutomat.idField ? AutomatName
                        : device.idField == kUzo.idField   ? UzoName
                        : device.idField == kFuse.idField  ? FuzeName
                                                           : KnifeSwitchName;
        slot = name;
        TcxEditorRow* row = AddTextRow(grid, filling, QString::fromUtf8(device.caption), name, true);
        if (name.isEmpty())
            continue;
        // Has to come before the next turn of the loop, where GetDeviceName moves Table1 on to
        // another device.
        if (editable)
            AddBaseDeviceRows(grid, row, id, text("Name"));
        else
            AddProjectDeviceRows(grid, row, id, text("Name"));
    }
    grid->EndUpdate();
}
