#include "calc/LineNeeds.h"

#include "calc/CableCatalogue.h"

#include "data/ProjectDatasets.h"
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/CatalogRecords.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"

#include "platform/DataSet.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace LineNeeds {
namespace {

enum class TDeviceTable { Breaker, ResidualCurrent, Fuse };

// The devices of a dcComutation kind that can protect a line: 0 breaker,
// 1 residual-current device, 3 fuse, 4 breaker and residual-current device,
// 5 knife switch and breaker, 6 knife switch and fuse; a knife switch (2)
// and kind 7 none.
QList<TDeviceTable> protectingTables(int kind)
{
    switch (kind) {
    case 0:
    case 5:
        return {TDeviceTable::Breaker};
    case 1:
        return {TDeviceTable::ResidualCurrent};
    case 3:
    case 6:
        return {TDeviceTable::Fuse};
    case 4:
        return {TDeviceTable::Breaker, TDeviceTable::ResidualCurrent};
    default:
        return {};
    }
}

// ChoiceType 0 and 1 (release given as a multiple of the setting current or
// as a current of its own) are the releases with a setting scale of the
// moulded-case breakers; 2 (characteristic B, C, D) the modular breakers'
// release of fixed rating.
bool isSetRelease(double choiceType) { return choiceType == 0.0 || choiceType == 1.0; }

// The device record's overcurrent protection; none for a residual-current
// device without a release of its own and for a device without a current.
std::optional<TProtectiveDevice> deviceOf(TDeviceTable table, const TCatalogRecord& record)
{
    TProtectiveDevice device;
    if (!record.Held(device.Missing))
        return device;  // named but not in the catalogue: its release is not known
    const double choiceType = record.Float("ChoiceType", -1.0);
    switch (table) {
    case TDeviceTable::Fuse:
        device.Release = TRelease::FuseLink;
        device.Current = record.Needed("CurrentChoice", device.Missing).value_or(0.0);
        break;
    case TDeviceTable::ResidualCurrent:
        if (!isSetRelease(choiceType) && choiceType != 2.0)
            return std::nullopt;
        [[fallthrough]];
    case TDeviceTable::Breaker:
        device.Release = isSetRelease(choiceType) ? TRelease::AdjustableInverseTime : TRelease::FixedInverseTime;
        device.Current =
            record.Needed(isSetRelease(choiceType) ? "CurrentChoice" : "NominalCurrent", device.Missing).value_or(0.0);
        break;
    }
    if (device.Current <= 0.0 && device.Missing.isEmpty())
        return std::nullopt;
    return device;
}

std::optional<TCatalogRecord> deviceRecord(TDeviceTable table, const TFiderSwitchIds& ids)
{
    switch (table) {
    case TDeviceTable::Breaker:
        return CatalogRecords::NeededRecord(ProjectBaseTable(QStringLiteral("ElAutomat")), ids.SafeAutomat);
    case TDeviceTable::ResidualCurrent:
        return CatalogRecords::NeededRecord(ProjectBaseTable(QStringLiteral("ElUzo")), ids.Uzo);
    case TDeviceTable::Fuse:
        return CatalogRecords::NeededRecord(ProjectBaseTable(QStringLiteral("ElFuze")), ids.SafeFuse);
    }
    return std::nullopt;
}

// The least of the requirements of the row's devices; 0 without one. A
// device whose current its record leaves empty is left out, its refusal in
// `missing`.
double deviceCurrent(int fiderRowId, QString& missing)
{
    std::optional<double> least;
    for (const TProtectiveDevice& device : FiderDevices(fiderRowId)) {
        if (!device.Missing.isEmpty()) {
            if (missing.isEmpty())
                missing = device.Missing;
            continue;
        }
        const double required = RequiredPermissibleCurrent(device);
        least = least ? std::min(*least, required) : required;
    }
    return least.value_or(0.0);
}

// The row at the far end of an input's line: the transformer's or the
// feeding outgoing feeder's; 0 when there is none.
int feedingRow(int inputRowId, int& feedingType)
{
    using namespace ModelRows;
    feedingType = 0;
    if (ModelBDEClient() == nullptr)
        return 0;
    KeepPosition keep;
    if (!locateRow(inputRowId))
        return 0;
    const int far = intOf("idConnectionToFider");
    if (!locateRow(far))
        return 0;
    feedingType = intOf("Type");
    return far;
}

}  // namespace

// ПУЭ 3.1.11: in a network protected against overload the device may be at
// most, of the conductor's permissible current, 100 % for the rated current
// of a breaker's inverse-time release without a setting (conductors of every
// mark), 100 % for the setting current of an adjustable inverse-time release
// (rubber and like insulation; 125 % for paper and cross-linked polyethylene)
// and 80 % for the rated current of a fuse link (PVC, rubber and like
// insulation; 100 % for paper). The base's marks are PVC-insulated: the
// ratios of that insulation, the stricter of each pair, apply to every mark.
double RequiredPermissibleCurrent(const TProtectiveDevice& device)
{
    // The device's current as a share of the conductor's permissible current.
    const double share = device.Release == TRelease::FuseLink ? 0.8 : 1.0;
    return device.Current / share;
}

QList<TProtectiveDevice> FiderDevices(int fiderRowId)
{
    using namespace ModelRows;
    QList<TProtectiveDevice> devices;
    if (ModelBDEClient() == nullptr)
        return devices;
    KeepPosition keep;
    if (!locateRow(fiderRowId))
        return devices;
    const int kind = intOf("dcComutation");
    const std::optional<TFiderSwitchIds> ids = ModelCatalog().FiderSwitches(intOf("idFiderTable"));
    if (!ids)
        return devices;
    for (TDeviceTable table : protectingTables(kind)) {
        const std::optional<TCatalogRecord> record = deviceRecord(table, *ids);
        if (!record)
            continue;
        if (const std::optional<TProtectiveDevice> device = deviceOf(table, *record))
            devices.append(*device);
    }
    return devices;
}

std::optional<bool> ClearsShortCircuit(int fiderRowId)
{
    using namespace ModelRows;
    if (ModelBDEClient() == nullptr)
        return std::nullopt;
    KeepPosition keep;
    if (!locateRow(fiderRowId))
        return std::nullopt;
    const QList<TDeviceTable> tables = protectingTables(intOf("dcComutation"));
    if (tables.isEmpty())
        return false;
    const std::optional<TFiderSwitchIds> ids = ModelCatalog().FiderSwitches(intOf("idFiderTable"));
    if (!ids)
        return std::nullopt;
    bool unknown = false;
    for (TDeviceTable table : tables) {
        const std::optional<TCatalogRecord> record = deviceRecord(table, *ids);
        if (!record)
            continue;
        if (record->Absent)
            unknown = true;  // its release, if any, is not known
        else if (deviceOf(table, *record))
            return true;
    }
    return unknown ? std::nullopt : std::optional<bool>(false);
}

double TLineNeed::PerCable() const
{
    return std::max(DesignCurrent, DeviceCurrent) / std::max(1, CableCount);
}

bool TLineNeed::Carries(double permissible) const { return CurrentShortfall(permissible) == TShortfall::None; }

double TLineNeed::LineCurrent(double permissible) const { return permissible * std::max(1, CableCount); }

TShortfall TLineNeed::CurrentShortfall(double permissible) const
{
    const double line = LineCurrent(permissible);
    if (permissible <= 0.0 || line < DesignCurrent)
        return TShortfall::Current;
    if (line < DeviceCurrent)
        return TShortfall::Device;
    return TShortfall::None;
}

namespace {

// Every reading of a need leaves BDEClient where it stood (when there is one).
class TNeedReading {
public:
    TNeedReading()
    {
        if (ModelBDEClient() != nullptr)
            keep_.emplace();
    }

private:
    std::optional<ModelRows::KeepPosition> keep_;
};

// The need of a line whose device stands on `deviceRow`.
template <class F>
TLineNeed lineNeedOf(F* fider, int deviceRow)
{
    TLineNeed need;
    need.DesignCurrent = fider->GetIp();
    need.DeviceCurrent = deviceCurrent(deviceRow, need.Missing);
    need.CableCount = std::max(1, fider->CountCable);
    need.Conductors = RowConductors(fider->RowId);
    return need;
}

}  // namespace

TLineNeed OfLine(TEOutFider* fider)
{
    if (fider == nullptr)
        return {};
    const TNeedReading reading;
    return lineNeedOf(fider, fider->RowId);
}

// A transformer line is protected by the input's own device; an input fed
// by an outgoing feeder is the far end of that feeder's line, protected by
// the feeder's device.
TLineNeed OfLine(TEInFider* fider)
{
    if (fider == nullptr)
        return {};
    const TNeedReading reading;
    int feedingType = 0;
    const int feeding = feedingRow(fider->RowId, feedingType);
    const bool transformerLine = feedingType == ElementType::Transformer;
    return lineNeedOf(fider, transformerLine || feeding == 0 ? fider->RowId : feeding);
}

bool ChosenByHand(int rowId)
{
    using namespace ModelRows;
    if (ModelBDEClient() == nullptr)
        return false;
    KeepPosition keep;
    if (!locateRow(rowId))
        return false;
    TField* flag = table()->FindField(QStringLiteral("CableByHand"));
    return flag != nullptr && flag->AsBoolean();
}

void SetChosenByHand(int rowId, bool byHand)
{
    using namespace ModelRows;
    if (ModelBDEClient() == nullptr)
        return;
    KeepPosition keep;
    if (!locateRow(rowId) || table()->FindField(QStringLiteral("CableByHand")) == nullptr)
        return;
    if (boolOf("CableByHand") != byHand)
        editRow({{"CableByHand", byHand}});
}

namespace {

// Whether the cores of the line's record are the line's conductors; the
// reason when they are not.
bool coresFit(TEFider* fider, const TConductors& conductors, QString& reason)
{
    using namespace ModelRows;
    const QString tableName = textOfRow(fider->GetRowId(), "TableName");
    const int wireId = intOfRow(fider->GetRowId(), "idWireTable", 0);
    const std::optional<TWireCatalogRecord> record = ModelCatalog().WireRecord(tableName, wireId);
    // A wire's cores are not catalogued per line, a single-core cable is
    // laid one per conductor (RunsPerCable), a bus line has no cores.
    if (!record || tableName != QLatin1String("ElWire"))
        return true;
    const TCableCores recordCores = RecordCores(tableName, record->AmountVeins, record->AmountVeinsPEN);
    if (recordCores.SingleCore())
        return true;
    const std::optional<TWireMarkRecord> mark = ModelCatalog().WireMark(record->wireMark);
    const int cores = recordCores.All();
    if (CableCatalogue::MeetsConductors(conductors, cores, GetLineWirePenSection(fider), mark && mark->Copper))
        return true;
    if (cores == conductors.WithPen() && !conductors.PenAllowed)
        reason = QStringLiteral("жила PEN, а N и PE этой линии должны быть раздельными (ПУЭ 7.1.36)");
    else if (cores == conductors.WithPen())
        reason = QStringLiteral("сечение жилы PEN меньше допустимого (ПУЭ 1.7.132)");
    else
        reason = QStringLiteral("%1 жил(ы), а линии нужно %2").arg(cores).arg(conductors.Separate());
    return false;
}

}  // namespace

QString CurrentText(double amperes)
{
    return FormatReal(std::round(amperes * 100.0) / 100.0) + QStringLiteral(" А");
}

TCableCheck CheckLineCable(TEFider* fider)
{
    TCableCheck check;
    if (fider == nullptr) {
        check.Shortfall = TShortfall::Current;
        return check;
    }
    const TNeedReading reading;
    TLineNeed need = OfFider(fider);
    const int rowCount = GetLineCableCount(fider);
    if (rowCount > 0)
        need.CableCount = rowCount;
    QString missing;
    const std::optional<double> permissibleRead = LineWirePermissibleCurrent(fider, missing);
    if (!permissibleRead || !need.Missing.isEmpty()) {
        check.Shortfall = permissibleRead ? TShortfall::Device : TShortfall::Current;
        check.Reason = permissibleRead ? need.Missing : missing;
        return check;
    }
    const double permissible = *permissibleRead;
    const double line = need.LineCurrent(permissible);
    check.Shortfall = need.CurrentShortfall(permissible);
    if (check.Shortfall == TShortfall::Current) {
        check.Reason = QStringLiteral("длительно допустимый ток %1 меньше расчётного %2")
                           .arg(CurrentText(line), CurrentText(need.DesignCurrent));
    } else if (check.Shortfall == TShortfall::Device) {
        check.Reason = QStringLiteral("аппарат защиты требует длительно допустимого тока не менее %1, "
                                      "кабель допускает %2 (ПУЭ 3.1.11)")
                           .arg(CurrentText(need.DeviceCurrent), CurrentText(line));
    } else if (!coresFit(fider, need.Conductors, check.Reason)) {
        check.Shortfall = TShortfall::Conductors;
    }
    return check;
}

bool LineCableMeetsNeed(TEFider* fider) { return CheckLineCable(fider).Met(); }

TLineNeed OfFider(TEFider* fider)
{
    if (auto* out = dynamic_cast<TEOutFider*>(fider))
        return OfLine(out);
    if (auto* in = dynamic_cast<TEInFider*>(fider))
        return OfLine(in);
    TLineNeed need;
    if (fider != nullptr)
        need.DesignCurrent = fider->GetIp();
    return need;
}

}  // namespace LineNeeds
