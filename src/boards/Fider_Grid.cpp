// The read-only property grid of a project-base feeder (the equipment
// window's grid): the feeder's properties, its device set and, under each
// device, the device's catalogue values and release scales.
#include "boards/Fider.h"
#include "data/ApplicationBases.h"
#include "data/dbBase.h"
#include "platform/Table.h"
#include "platform/VerticalGrid.h"
#include "scheme/ProjectBase.h"

#include <QSet>

namespace {

QString PurposeText(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Вводной");
    case 2: return QStringLiteral("Отходящий");
    case 3: return QStringLiteral("Секционный");
    default: return QString();
    }
}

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
    if (knife && automat)
        text = QStringLiteral("Рубильник + автомат");
    return text;
}

struct DeviceRow {
    const char* caption;
    const char* idField;
    const char* table;
};
const DeviceRow kAutomat{"Автомат", "SafeAutomat", "ElAutomat"};
const DeviceRow kUzo{"УЗО", "Uzo", "ElUzo"};
const DeviceRow kFuse{"Предохранитель", "SafeFuse", "ElFuze"};
const DeviceRow kKnife{"Рубильник", "KnifeSwitch", "ElKnifeSwitch"};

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
    scale->OpenIfClosed();
    scale->SetIndexFieldNames(QStringLiteral("id"));
    return scale->FindKey({id}) ? scale->Fields(fieldIndex)->AsString() : QString();
}

}  // namespace

void TPFider::AddProjectDeviceRows(TcxVerticalGrid* grid, TcxEditorRow* deviceRow, int, const QString&)
{
    TApplicationData* d = ApplicationData;
    TTable* device = d->Table1;
    QString choice;
    for (int i = 0; i < device->FieldCount(); ++i) {
        TField* f = device->Fields(i);
        const QString name = f->FieldName();
        if (name == QLatin1String("ChoiceType"))
            choice = f->AsString();
        if (!ShownFields().contains(name))
            continue;
        QString value = f->AsString();
        if (name == QLatin1String("PhaseCount"))
            value = QString::number(f->IsNull() ? 0 : f->AsInteger());
        else if (value == QLatin1String("-1"))
            value.clear();
        ProjectBS->AddTextRow(grid, deviceRow, TFormBase::FieldNameToCaption(device, name), value, true);
    }
    const QString table = device->TableName();
    if (table == QLatin1String("ElFuze") || table == QLatin1String("ElAutomat")) {
        const int scale = device->FieldByName(QStringLiteral("CurScale"))->AsInteger();
        TTable* thermal = d->CurrentScaleTable;
        thermal->OpenIfClosed();
        thermal->SetIndexFieldNames(QStringLiteral("id"));
        const QString text = thermal->FindKey({scale}) ? thermal->FieldByName(QStringLiteral("Scale"))->AsString()
                                                        : QString();
        ProjectBS->AddTextRow(grid, deviceRow, QStringLiteral("Шкала уставок теплового расцепителя"), text, true);
    }
    if (table == QLatin1String("ElAutomat")) {
        const int kind = choice.isEmpty() ? 0 : choice.toInt();
        static const char* const texts[] = {"По кратности", "По току", "По типу расцепителя (A/B/C/D...)"};
        static const char* const captions[] = {"Шкала кратностей эл.маг. расцепителя", "Щкала токов эл.маг. расцепителя",
                                               "Тип эл.маг. расцепителя"};
        TTable* const scales[] = {d->CurrentKratnostScaleKzTable, d->CurrentScaleKzTable, d->CurrentTypeScaleKzTable};
        const bool known = kind >= 0 && kind <= 2;
        ProjectBS->AddTextRow(grid, deviceRow, QStringLiteral("Выбор тока эл. магнитного расцепителя"),
                              known ? QString::fromUtf8(texts[kind]) : QString(), true);
        if (known) {
            const int release = device->FieldByName(QStringLiteral("CurrentReleaseScale"))->AsInteger();
            ProjectBS->AddTextRow(grid, deviceRow, QString::fromUtf8(captions[kind]),
                                  ScaleText(scales[kind], release, 1), true);
        }
    }
    deviceRow->Collapse();
}

void TPFider::FillFiderGrid(TcxVerticalGrid* grid, const QString&, int, int)
{
    TTable* fiders = ApplicationData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    const bool found = fiders->FindKey({SelectedFiderId}) && !NewFiderPending;
    auto text = [&](const char* field) { return found ? fiders->FieldByName(QLatin1String(field))->AsString() : QString(); };
    auto number = [&](const char* field) { return fiders->FieldByName(QLatin1String(field))->AsInteger(); };

    grid->BeginUpdate();
    grid->ClearRows();
    TcxCategoryRow* properties = FormBase->AddCategoryRow(grid, QStringLiteral("Свойство фидера"));
    ProjectBS->AddTextRow(grid, properties, QStringLiteral("Имя"), text("Name"), true);
    ProjectBS->AddTextRow(grid, properties, QStringLiteral("Назначение"), found ? PurposeText(number("FiderType")) : QString(),
                          true);
    ProjectBS->AddTextRow(grid, properties, QStringLiteral("Количество фаз"),
                          found ? QString::number(number("PoleCount")) : QString(), true);
    ProjectBS->AddTextRow(grid, properties, QStringLiteral("Фаза"),
                          found ? PhaseText(number("ConnectionToPhase")) : QString(), true);
    TcxCategoryRow* set = FormBase->AddCategoryRow(grid, QStringLiteral("Комплектация"));
    const QString deviceSet = found ? DeviceSetText(fiders) : QString();
    TcxEditorRow* filling = ProjectBS->AddTextRow(grid, set, QStringLiteral("Наполнение фидера"), deviceSet, true);

    const QList<DeviceRow> devices = found ? DevicesOfSet(deviceSet) : QList<DeviceRow>();
    for (const DeviceRow& device : devices) {
        const int id = number(device.idField);
        TTable* table = ApplicationData->Table1;
        QString name;
        if (FormBase->OpenTableIndexed(table, QString::fromLatin1(device.table), 0, -1) && table->FindKey({id}))
            name = table->FieldByName(QStringLiteral("Name"))->AsString();
        if (name.isEmpty() && devices.size() == 1)
            continue;
        QString& slot = device.idField == kAutomat.idField ? AutomatName
                        : device.idField == kUzo.idField   ? UzoName
                        : device.idField == kFuse.idField  ? FuzeName
                                                           : KnifeSwitchName;
        slot = name;
        TcxEditorRow* row = ProjectBS->AddTextRow(grid, filling, QString::fromUtf8(device.caption), name, true);
        if (!name.isEmpty())
            AddProjectDeviceRows(grid, row, id, text("Name"));
        // The next device's lookup moves Table1; the feeder stays on its row.
    }
    grid->EndUpdate();
}
