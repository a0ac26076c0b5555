#include "calc/LineNeeds.h"

#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/CatalogRecords.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"

#include <algorithm>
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
    const double choiceType = record.Float("ChoiceType", -1.0);
    TProtectiveDevice device;
    switch (table) {
    case TDeviceTable::Fuse:
        device.Release = TRelease::FuseLink;
        device.Current = record.Float("CurrentChoice");
        break;
    case TDeviceTable::ResidualCurrent:
        if (!isSetRelease(choiceType) && choiceType != 2.0)
            return std::nullopt;
        [[fallthrough]];
    case TDeviceTable::Breaker:
        device.Release = isSetRelease(choiceType) ? TRelease::AdjustableInverseTime : TRelease::FixedInverseTime;
        device.Current = record.Float(isSetRelease(choiceType) ? "CurrentChoice" : "NominalCurrent");
        break;
    }
    if (device.Current <= 0.0)
        return std::nullopt;
    return device;
}

std::optional<TCatalogRecord> deviceRecord(TDeviceTable table, const TFiderSwitchIds& ids)
{
    switch (table) {
    case TDeviceTable::Breaker:
        return CatalogRecords::Record(ProjectBaseTable(QStringLiteral("ElAutomat")), ids.SafeAutomat);
    case TDeviceTable::ResidualCurrent:
        return CatalogRecords::Record(ProjectBaseTable(QStringLiteral("ElUzo")), ids.Uzo);
    case TDeviceTable::Fuse:
        return CatalogRecords::Record(ProjectBaseTable(QStringLiteral("ElFuze")), ids.SafeFuse);
    }
    return std::nullopt;
}

double cableCurrent(int fiderRowId, int cableCount)
{
    const QList<TProtectiveDevice> devices = FiderDevices(fiderRowId);
    if (devices.isEmpty())
        return 0.0;
    double least = RequiredPermissibleCurrent(devices.first());
    for (const TProtectiveDevice& device : devices)
        least = std::min(least, RequiredPermissibleCurrent(device));
    return least / std::max(1, cableCount);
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

double CableCurrentForDevices(TEOutFider* fider)
{
    return fider != nullptr ? cableCurrent(fider->RowId, fider->CountCable) : 0.0;
}

double CableCurrentForDevices(TEInFider* fider)
{
    return fider != nullptr ? cableCurrent(fider->RowId, fider->CountCable) : 0.0;
}

bool IsGroupLine(TEOutFider* fider)
{
    if (fider == nullptr || !fider->Consumer)
        return false;
    const QString cls = fider->Consumer->ClassName();
    return cls == QLatin1String("TELamp") || cls == QLatin1String("TERozetka") || cls == QLatin1String("TETechno");
}

}  // namespace LineNeeds
