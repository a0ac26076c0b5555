#pragma once
#include "model/AEquipment_Network.h"

#include <optional>

// Read-only accessors of the rows behind switchboards and feeders. Each one
// looks its rows up in the element table at the call (nothing is cached),
// answers a fixed neutral value when a row is missing, and leaves the table
// on the index and row of its last lookup unless it says it gives the
// caller's row back. The switchboard and input-feeder accessors are members
// of TEEShield and TEInFider (AEquipment_Network.h); these take a feeder
// object of any of the four feeder classes (keyed by its GetRowId) or a row id.

// Two decimals as every table and grid shows them: x / 0.01 to the nearest
// integer, an exact tie to the even one, times 0.01.
double RoundTo2(double value);

// "TN_C", "TN_S", "TN_C_S", "TT", "IT" for 1..5; the empty text otherwise.
QString SystemEarthText(int code);

// Feeder row values, two decimals; 0.0 for a missing row.
double GetFiderSp(TEFider* fider);
// The loss to the line's end, two decimals; none for a missing row or a
// line the calculation refused (its LossVoltage null), which is shown as
// not calculated, never as a loss of 0.
std::optional<double> GetFiderLossVoltage(TEFider* fider);
double GetFiderPlannedLossVoltage(TEFider* fider);
double GetFiderDisposableLossVoltage(TEFider* fider);
// idConnectionToFider of the feeder's row; 0 when missing.
int GetFiderConnectionId(TEFider* fider);
QString GetFiderSystemEarthText(TEFider* fider);
// An input reads its own row; any other feeder the row it is connected to,
// which keeps the route length and alias of an outgoing line.
double GetFiderLengthRoute(TEFider* fider);
QString GetFiderAlias(TEFider* fider);
// The feeder is an input of the main switchboard.
bool IsMainShieldInputFider(TEFider* fider);
// The feeder's switchboard heads / is a member of a trunk.
bool IsMainMagistralFider(TEFider* fider);
bool IsMagistralFider(TEFider* fider);
// An input is always connected; another feeder when its connected row exists.
bool HasFiderConnection(TEFider* fider);

// CountPhase of the feeder's row, -1 when missing. The first leaves the
// table on that row; the other two give the caller's row back.
int GetRowCountPhase(TEFider* fider);
int GetRowCountPhaseKeepPosition(TEFider* fider);
int GetParentInFiderIndex(TEFider* fider);
// CountPhase of the feeder's switchboard row (its Parent), -1 when either row is missing.
int GetParentCountPhase(TEFider* fider);

// The text of a feeder purpose code: 1 "Вводной", 2 "Отходящий",
// 3 "Секционный", any other code empty.
QString FiderPurposeText(int code);

// Row functions: TypeFider (-1 when missing), its text (FiderPurposeText),
// and the Type of the row the row is connected to (-2 when either row is
// missing).
int GetFiderType(int rowId);
QString GetFiderTypeText(int rowId);
int GetConnectedObjectType(int rowId);
