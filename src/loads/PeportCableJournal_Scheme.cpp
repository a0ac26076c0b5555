// The schematic table of one switchboard: 16 cells for each of its feeders,
// and its export as a switchboard-scheme document (kind 5).
#include "loads/PeportCableJournal.h"

#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "model/AEquipment_Records.h"
#include "model/GroupCatalog.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "reports/ReportLibrary.h"
#include "scheme/drawingSh.h"

#include <charconv>

namespace {

constexpr int kSchemeColumns = 16;
constexpr int kSchemeFirstRow = 3;
const QChar LF('\n');

enum class FeederRole { Input1, Input2, Outgoing };

using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::floatOf;
using ModelRows::textOf;

QString twoDecimals(double value) { return FormatReal(RoundTo2(value) + 0.0); }

// A catalogue current as the float it was read into holds it (16, not 16.0000000001).
QString asStored(float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return FormatReal(QByteArray(buffer, int(end - buffer)).toDouble());
}

bool findRow(TDataSet* d, int id)
{
    d->SetIndexFieldNames(QStringLiteral("id"));
    return d->FindKey({id});
}

// Stands the catalogue table on its row `id`; false when the table or the row is missing.
bool locate(TTable* table, int id)
{
    if (!table)
        return false;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return table->FindKey({id});
}

// The catalogue text of `field` in the row `id` of the table; empty when the
// table or the row is missing.
QString catalogueText(TTable* table, const char* field, int id)
{
    if (!table)
        return QString();
    table->OpenIfClosed();
    return BaseData->GetFieldById(table, QLatin1String(field), id);
}

struct CableTexts {
    QString mark;
    QString section;
};

// Mark and section of the feeder's cable, from its catalogue table.
CableTexts cableTexts(TDataSet* feeder)
{
    CableTexts texts;
    const QString tableName = textOf(feeder, "TableName");
    TTable* cables = Equipment->TableByName(tableName);
    if (!locate(cables, intOf(feeder, "idWireTable")))
        return texts;
    if (cables->FindField(QStringLiteral("wireMark")))
        texts.mark = catalogueText(ApplicationData->ElWireMarkTable, "markName",
                                   cables->FieldByName(QStringLiteral("wireMark"))->AsInteger());
    else if (tableName == QLatin1String("EBus") || tableName == QLatin1String("EBusWire"))
        texts.mark = textOf(cables, "Name");
    // The line's cable as the scheme labels it: the runs of a single-core
    // cable, the count of parallel cables.
    if (cables->FindField(QStringLiteral("CountAndSection")))
        texts.section = TDrawingShield::LineSizeText(tableName, intOf(feeder, "idWireTable"), intOf(feeder, "id"),
                                                     textOf(cables, "CountAndSection"),
                                                     intOf(cables, "AmountVeins") == 1);
    return texts;
}

// The feeder's devices: name, rated current and, when set, " / " setting;
// the second device on lines of its own.
QString deviceText(TDataSet* feeder, FeederRole role)
{
    const int kind = TDrawingShield::SwitchKindOf(intOf(feeder, "dcComutation"));
    float firstNominal = 0, firstSetting = 0, secondNominal = 0, secondSetting = 0;
    Equipment->GetFiderDeviceCurrents(kind, intOf(feeder, "idFiderTable"), firstNominal, firstSetting,
                                      secondNominal, secondSetting);
    const QString name1 = textOf(feeder, "NameFider1");
    const QString name2 = textOf(feeder, "NameFider2");
    const bool twoDevices = !name2.isEmpty();
    const bool roundSettings = role == FeederRole::Input1 || (role == FeederRole::Input2 && twoDevices);
    auto device = [&](const QString& name, float nominal, float setting) {
        QString text = name + LF + asStored(nominal);
        if (setting != 0)
            text += QStringLiteral(" / ") + (roundSettings ? twoDecimals(setting) : asStored(setting));
        return text;
    };
    QString text = device(name1, firstNominal, firstSetting);
    if (twoDevices)
        text += LF + device(name2, secondNominal, secondSetting);
    return text;
}

// Where input 1 comes from: the transformer of the main switchboard, or the
// upstream switchboard whose feeder it is connected to.
QString sourceText(TDataSet* d, int connectedId, bool fromTransformer)
{
    if (!findRow(d, connectedId))
        return QString();
    if (fromTransformer)
        return QStringLiteral("Ввод от трансформатора") + LF + textOf(d, "Name");
    if (!findRow(d, intOf(d, "Parent")))
        return QString();
    return QStringLiteral("Ввод от") + LF + textOf(d, "Alias") + LF + textOf(d, "Name");
}

// What an outgoing feeder supplies, by the kind of the row it is connected to.
QString destinationText(TDataSet* d, int connectedId)
{
    if (!findRow(d, connectedId))
        return QString();
    const int consumer = intOf(d, "idConsumerTable");
    auto consumerText = [&](TTable* table, const QString& prefix) {
        if (!locate(table, consumer))
            return QString();
        // A technological item: its designation over its name, the editor's
        // placeholders left out (its title alone, as elsewhere, when either is).
        if (prefix.isNull()) {
            const QString idText = textOf(table, "idText");
            const QString name = textOf(table, "Name");
            if (TechnoTextGiven(idText) && TechnoTextGiven(name))
                return idText + LF + name;
            return TechnoItemTitle(idText, name, textOf(table, "MarkEquipment"));
        }
        return prefix + LF + textOf(table, "Name");
    };
    switch (intOf(d, "Type")) {
    case 4: return consumerText(ApplicationData->TechnoTable, QString());
    case 5: return consumerText(ApplicationData->ElLampsTable, QStringLiteral("Освещение"));
    case 7: return consumerText(ApplicationData->ElWallPlugTable, QStringLiteral("Розетки"));
    case 8: return QStringLiteral("Щит с нагрузкой");
    case 1: return QStringLiteral("Распределительное устройство") + LF + textOf(d, "Name");
    case 2:
        return findRow(d, intOf(d, "Parent")) ? QStringLiteral("Распределительное устройство") + LF + textOf(d, "Name")
                                              : QString();
    default: return QString();
    }
}

// The 16 cells of the feeder row the dataset stands on; moves the dataset.
void appendFeederRow(TDataSet* d, FeederRole role, const QString& shieldAlias, bool mainShield, QStringList& list)
{
    const bool outgoing = role == FeederRole::Outgoing;
    const CableTexts cable = cableTexts(d);
    const QString device = deviceText(d, role);
    const QString marking = textOf(d, "MarkingCable");
    const QString alias = textOf(d, "Alias");
    const double length = floatOf(d, "LengthRoute");
    const double pp = floatOf(d, "Pp");
    const double ip = floatOf(d, "Ip");
    const double startCurrent = floatOf(d, "I_StartEngine");
    const int connectedId = intOf(d, "idConnectionToFider");

    // An outgoing feeder leaves a value of 0 empty; an input shows it.
    auto value = [&](double v) { return outgoing && v == 0 ? QString() : twoDecimals(v); };
    QString current = value(ip);
    if (outgoing && ip != 0 && startCurrent != 0)
        current += LF + QStringLiteral("---") + LF + twoDecimals(startCurrent);

    QString far;
    switch (role) {
    case FeederRole::Input1: far = sourceText(d, connectedId, mainShield); break;
    case FeederRole::Input2: far = sourceText(d, connectedId, true); break;
    case FeederRole::Outgoing: far = destinationText(d, connectedId); break;
    }

    list << (role == FeederRole::Input1 ? shieldAlias : QString()) << device << QString() << QString() << QString()
         << QString() << marking << cable.mark << cable.section << value(length) << QString() << QString()
         << (outgoing ? alias : QString()) << value(pp) << current << far;
}

bool findFeeder(TDataSet* d, const char* indexField, int idShield, int index)
{
    d->SetIndexFieldNames(QStringLiteral("Parent;") + QLatin1String(indexField));
    return d->FindKey({idShield, index});
}

}  // namespace

void TReportJournalForm::BuildShieldSchemeRows(TClientDataSet* dataset, int idShield, QStringList& list)
{
    if (!findRow(dataset, idShield))
        return;
    const bool mainShield = boolOf(dataset, "MainShield");
    const QString alias = textOf(dataset, "Alias");
    const int outgoing = intOf(dataset, "CountOutFider");
    if (findFeeder(dataset, "IndexInFider", idShield, 0))
        appendFeederRow(dataset, FeederRole::Input1, alias, mainShield, list);
    if (findFeeder(dataset, "IndexInFider", idShield, 1))
        appendFeederRow(dataset, FeederRole::Input2, alias, mainShield, list);
    for (int k = 0; k < outgoing; ++k)
        if (findFeeder(dataset, "IndexOutFider", idShield, k))
            appendFeederRow(dataset, FeederRole::Outgoing, alias, mainShield, list);
}

bool ExportShieldSchemeDocument(int idShield)
{
    QStringList cells;
    TReportJournalForm::BuildShieldSchemeRows(BaseData->BDEClient, idShield, cells);
    const int rows = TReportJournalForm::GetRowCount(cells, kSchemeColumns) - 1;
    const int doc = StartDocument(5, rows);
    if (doc == 0)
        return false;
    ReportLibrary& library = ReportLibrary::Instance();
    // The switchboard's Alias names the document instead of standing in its cell.
    QString name;
    if (library.Has("_Report") && !cells.isEmpty()) {
        name = cells[0];
        cells[0].clear();
    }
    WriteFlatRows(doc, cells, kSchemeFirstRow, kSchemeColumns);
    library.AddHeaders(doc);
    WriteTitleBlock(doc, 5);
    library.MergeColumnsShield(doc, rows);
    library.AddNameShield(doc, name);
    const QString fileName = name.isEmpty() ? QStringLiteral("Принципиальная схема щита") : name;
    return SaveAndShowDocument(doc, fileName);
}
