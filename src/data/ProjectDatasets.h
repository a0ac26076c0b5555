#pragma once
#include "platform/DataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Field definitions of three project datasets of TBaseData and the
// codes stored in them. The definitions are built into the program (the
// datasets exist, empty, from start-up) and written into the templates of a
// new project; a loaded data file brings its own.
namespace ProjectDatasets {

// BDEClient: one row per switchboard, feeder, transformer or consumer group; 93 fields.
QList<TFieldDef> BDEClientFields();
// CableJournalClient: one row per cable line; 12 fields.
QList<TFieldDef> CableJournalFields();
// SpecificationClient: one row per item of the bill of materials; 10 fields.
QList<TFieldDef> SpecificationFields();

// The four data packets of a project, each known by fields of its own that
// no other kind has (an older packet may lack others of its fields).
enum class TPacketKind { Elements, CableJournal, Specification, Technological };
// The kind a packet's fields show; none when they show no kind (a packet
// of none, or one lacking a field that marks its kind).
std::optional<TPacketKind> KindOf(const TDataSet& packet);
// The fields marking `kind` that a packet lacks: none when it is of it.
QStringList MissingMarks(const TDataSet& packet, TPacketKind kind);
// The kind as the user reads it ("кабельный журнал").
QString KindName(TPacketKind kind);

// Template files under the program's folder that hold the empty datasets.
inline constexpr const char* BDEClientTemplate = "Data/NewDBFile.xml";
inline constexpr const char* CableJournalTemplate = "Data/CableJournal.xml";
inline constexpr const char* SpecificationTemplate = "Data/SpecificationJournal.xml";

}  // namespace ProjectDatasets

// Element kind of a BDEClient row (field Type). The value 6 is not used.
namespace ElementType {
inline constexpr int KpyPanelShield = -1;  // switchboard row of a panel of a complete switchgear
inline constexpr int Kpy = 0;              // complete switchgear (its record is in "EKpy")
inline constexpr int Shield = 1;           // switchboard
inline constexpr int Fider = 2;            // feeder row
inline constexpr int Transformer = 3;
inline constexpr int TechnoGroup = 4;      // technological equipment group
inline constexpr int LightingGroup = 5;
inline constexpr int SocketGroup = 7;
inline constexpr int PowerShield = 8;      // switchboard with a connected building load

// A consumer group: the row a consumer line ends in (a technological,
// lighting or socket group, or a building's load on a switchboard).
inline constexpr bool IsConsumerGroup(int type)
{
    return type == TechnoGroup || type == LightingGroup || type == SocketGroup || type == PowerShield;
}

// The catalogue table of a consumer group's consumer (the table its
// idConsumerTable names): technological equipment, luminaires, sockets; ""
// for a building's load and any other row. By the type, not the row's
// TableName, which the line's cable choice rewrites with the cable's kind.
inline const char* ConsumerTable(int type)
{
    switch (type) {
    case TechnoGroup: return "TechnoEquipment";
    case LightingGroup: return "MdbLighting";
    case SocketGroup: return "TWallPlug";
    default: return "";
    }
}
}  // namespace ElementType

// Feeder purpose (BDEClient TypeFider, catalogue FiderType).
namespace FiderPurpose {
inline constexpr int Input = 1;
inline constexpr int Outgoing = 2;
inline constexpr int Sectional = 3;
}  // namespace FiderPurpose

// Switching device of a feeder (BDEClient dcComutation).
namespace Comutation {
inline constexpr int Automat = 0;             // circuit breaker
inline constexpr int Uzo = 1;                 // residual-current device
inline constexpr int KnifeSwitch = 2;
inline constexpr int Fuze = 3;
inline constexpr int AutomatUzo = 4;          // breaker with residual-current device
inline constexpr int KnifeSwitchAutomat = 5;  // knife switch with breaker
inline constexpr int KnifeSwitchFuze = 6;     // knife switch with fuse
inline constexpr int None = 7;
}  // namespace Comutation

// Earthing system (BDEClient SystemEarth).
namespace SystemEarth {
inline constexpr int TN_C = 1;
inline constexpr int TN_S = 2;
inline constexpr int TN_C_S = 3;
inline constexpr int TT = 4;
inline constexpr int IT = 5;
}  // namespace SystemEarth

// BDEClient IndexConnectionFider of a feeder that is not connected.
inline constexpr int NotConnectedIndex = -1;

// Group of a SpecificationClient row (field Type); 0 and 1 are one group.
namespace SpecificationGroup {
inline constexpr int Kpy = 0;
inline constexpr int Shields = 1;        // "Распределительные устройства"
inline constexpr int Apparatus = 2;      // "Апаратура управления"
inline constexpr int Transformers = 3;   // "Трансформаторы"
inline constexpr int Techno = 4;         // "Технологическое оборудование"
inline constexpr int Lighting = 5;       // "Светотехническое оборудование"
inline constexpr int Cables = 6;         // "Кабельная продукция"
inline constexpr int Sockets = 7;        // "Розетки"
}  // namespace SpecificationGroup
