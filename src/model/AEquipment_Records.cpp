// Readers of the rows behind switchboards and feeders: each looks its rows up
// at the call and answers a fixed neutral value for a missing row.
#include "model/AEquipment_Records.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"

#include <cmath>

using namespace ModelRows;

double RoundTo2(double value)
{
    // The quotient is rounded in the current mode, to nearest with ties to even.
    return std::nearbyint(value / 0.01) * 0.01;
}

QString SystemEarthText(int code)
{
    switch (code) {
    case SystemEarth::TN_C: return QStringLiteral("TN_C");
    case SystemEarth::TN_S: return QStringLiteral("TN_S");
    case SystemEarth::TN_C_S: return QStringLiteral("TN_C_S");
    case SystemEarth::TT: return QStringLiteral("TT");
    case SystemEarth::IT: return QStringLiteral("IT");
    default: return QString();
    }
}

// --- Switchboard rows ---

int TEEShield::GetIndexFiderMainShield()
{
    if (!locateRow(id) || boolOf("MainShield"))
        return -1;
    return intOf("IndexFiderMainShield");
}

QString TEEShield::GetAlias() { return textOfRow(id, "Alias"); }

QString TEEShield::GetCaption()
{
    if (!locateRow(id))
        return QString();
    return aliasWithName();
}

QString TEEShield::GetName() { return textOfRow(id, "Name"); }
bool TEEShield::IsSection() { return locateRow(id) && boolOf("isSection"); }
bool TEEShield::IsMainShield() { return locateRow(id) && boolOf("MainShield"); }

int TEEShield::GetType()
{
    // A row without a Type is of no kind: a null must not read as 0, the complete switchgear.
    if (!locateRow(id) || field("Type")->IsNull())
        return -1;
    return intOf("Type");
}

namespace {
// Positions the table on a switchboard's input row at a position.
bool locateInput(int shieldId, int position) { return locate("Parent;IndexInFider", {shieldId, position}); }

// The first input's row, or the switchboard's own row when it has none.
bool locateFirstInputOrOwn(int shieldId) { return locateInput(shieldId, 0) || locateRow(shieldId); }
}  // namespace

QString TEEShield::GetInput1MarkingCable()
{
    return locateFirstInputOrOwn(id) ? textOf("MarkingCable") : QString();
}

QString TEEShield::GetInput2MarkingCable() { return locateInput(id, 1) ? textOf("MarkingCable") : QString(); }

double TEEShield::GetInput1LengthRoute()
{
    KeepPosition keep;
    return locateFirstInputOrOwn(id) ? floatOf("LengthRoute") : -1.0;
}

double TEEShield::GetInput2LengthRoute() { return locateInput(id, 1) ? floatOf("LengthRoute") : -1.0; }

// --- Input-feeder rows ---

QString TEInFider::GetRowName() { return textOfRow(RowId, "Name"); }

QString TEInFider::GetSourceName()
{
    if (!locateRow(RowId))
        return QString();
    return textOfRow(intOf("idConnectionToFider"), "Name");
}

QString TEInFider::GetSourceShieldAlias()
{
    if (!locateRow(RowId) || !locateRow(intOf("idConnectionToFider")))
        return QString();
    if (field("Type")->IsNull() || intOf("Type") != ElementType::Fider)
        return QString();
    return textOfRow(intOf("Parent"), "Alias");
}

// --- Feeder rows ---

namespace {
int rowIdOf(TEFider* fider) { return fider != nullptr ? fider->GetRowId() : 0; }

double roundedOfFider(TEFider* fider, const char* name)
{
    return RoundTo2(locateRow(rowIdOf(fider)) ? floatOf(name) : 0.0);
}

// The feeder's own row for an input; for any other feeder the row it is
// connected to. False when the row to read is missing.
bool locateOwnOrConnected(TEFider* fider)
{
    if (!locateRow(rowIdOf(fider)))
        return false;
    if (IsExactClass(fider, QStringLiteral("TEInFider")))
        return true;
    return locateRow(intOf("idConnectionToFider"));
}

// A flag of the feeder's switchboard row.
bool parentFlag(TEFider* fider, const char* name)
{
    return locateRow(rowIdOf(fider)) && locateRow(intOf("Parent")) && boolOf(name);
}
}  // namespace

double GetFiderSp(TEFider* fider) { return roundedOfFider(fider, "Sp"); }
std::optional<double> GetFiderLossVoltage(TEFider* fider)
{
    if (!locateRow(rowIdOf(fider)) || field("LossVoltage")->IsNull())
        return std::nullopt;
    return RoundTo2(floatOf("LossVoltage"));
}
double GetFiderPlannedLossVoltage(TEFider* fider) { return roundedOfFider(fider, "PlannedLossVoltage"); }
double GetFiderDisposableLossVoltage(TEFider* fider) { return roundedOfFider(fider, "DisposableLossVoltage"); }
int GetFiderConnectionId(TEFider* fider) { return intOfRow(rowIdOf(fider), "idConnectionToFider", 0); }

QString GetFiderSystemEarthText(TEFider* fider)
{
    return locateRow(rowIdOf(fider)) ? SystemEarthText(intOf("SystemEarth")) : QString();
}

double GetFiderLengthRoute(TEFider* fider) { return locateOwnOrConnected(fider) ? floatOf("LengthRoute") : 0.0; }
QString GetFiderAlias(TEFider* fider) { return locateOwnOrConnected(fider) ? textOf("Alias") : QString(); }

bool IsMainShieldInputFider(TEFider* fider)
{
    if (!locateRow(rowIdOf(fider)) || intOf("TypeFider") != FiderPurpose::Input)
        return false;
    return locateRow(intOf("Parent")) && boolOf("MainShield");
}

bool IsMainMagistralFider(TEFider* fider) { return parentFlag(fider, "isMainMagistral"); }
bool IsMagistralFider(TEFider* fider) { return parentFlag(fider, "isMagistral"); }

bool HasFiderConnection(TEFider* fider)
{
    if (IsExactClass(fider, QStringLiteral("TEInFider")))
        return true;
    return locateRow(rowIdOf(fider)) && locateRow(intOf("idConnectionToFider"));
}

int GetRowCountPhase(TEFider* fider) { return intOfRow(rowIdOf(fider), "CountPhase", -1); }

int GetRowCountPhaseKeepPosition(TEFider* fider)
{
    KeepPosition keep;
    return GetRowCountPhase(fider);
}

int GetParentInFiderIndex(TEFider* fider)
{
    KeepPosition keep;
    return intOfRow(rowIdOf(fider), "ParentInFiderIndex", -1);
}

int GetParentCountPhase(TEFider* fider)
{
    if (!locateRow(rowIdOf(fider)))
        return -1;
    return intOfRow(intOf("Parent"), "CountPhase", -1);
}

// --- Row functions ---

int GetFiderType(int rowId) { return intOfRow(rowId, "TypeFider", -1); }

QString GetFiderTypeText(int rowId) { return FiderPurposeText(GetFiderType(rowId)); }

QString FiderPurposeText(int code)
{
    switch (code) {
    case FiderPurpose::Input: return QStringLiteral("Вводной");
    case FiderPurpose::Outgoing: return QStringLiteral("Отходящий");
    case FiderPurpose::Sectional: return QStringLiteral("Секционный");
    default: return QString();
    }
}

int GetConnectedObjectType(int rowId)
{
    if (!locateRow(rowId) || !locateRow(intOf("idConnectionToFider")))
        return -2;
    return intOf("Type");
}
