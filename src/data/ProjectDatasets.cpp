#include "data/ProjectDatasets.h"

#include <QStringList>

namespace {

TFieldDef field(const char* name, TFieldType type, int size = 0)
{
    TFieldDef def;
    def.Name = QString::fromLatin1(name);
    def.DataType = type;
    def.Size = size;
    def.ReadOnly = type == TFieldType::ftAutoInc;
    return def;
}

void addAll(QList<TFieldDef>& defs, std::initializer_list<const char*> names, TFieldType type, int size = 0)
{
    for (const char* name : names)
        defs.append(field(name, type, size));
}

constexpr auto Int = TFieldType::ftInteger;
constexpr auto Real = TFieldType::ftFloat;
constexpr auto Bool = TFieldType::ftBoolean;
constexpr auto Text = TFieldType::ftString;

}  // namespace

namespace ProjectDatasets {

QList<TFieldDef> BDEClientFields()
{
    QList<TFieldDef> d;
    d.append(field("id", TFieldType::ftAutoInc));
    d.append(field("Name", Text, 500));
    d.append(field("Alias", Text, 100));
    d.append(field("TableName", Text, 500));
    d.append(field("MainShield", Bool));
    addAll(d, {"idShieldTable", "idFiderTable", "idTransformerTable", "idWireTable", "idConsumerTable",
               "idConnectionToFider", "idChild"},
           Int);
    d.append(field("isConsumer", Bool));
    d.append(field("SystemEarth", Int));
    addAll(d, {"isSection", "isMainMagistral", "isMagistral", "isConnectionMagistral"}, Bool);
    addAll(d, {"IndexTransformer", "CountFider", "CountPhase", "CountOutFider", "CountInFider", "CoutOutFiderBefore"},
           Int);
    addAll(d, {"NameFider1", "NameFider2"}, Text, 500);
    d.append(field("TypeFider", Int));
    d.append(field("dcComutation", TFieldType::ftWord));
    addAll(d, {"X", "Y", "XConnect", "YConnect", "Parent", "ParentShield", "Type", "ParentInFiderIndex"}, Int);
    d.append(field("isConnectionFider", Bool));
    addAll(d, {"IndexConnectionFider", "IndexInFider", "IndexInFiderKpy", "IndexOutFider", "IndexFiderMainShield"},
           Int);
    addAll(d, {"LengthRoute", "RDirect", "XDirect", "RNull", "XNull", "Skz_Max", "Skz_Min", "Xc_Max", "Xc_Min",
               "PlannedLossVoltage", "DisposableLossVoltage", "LossVoltage", "Kc"},
           Real);
    d.append(field("SpName", Text, 500));
    d.append(field("SpTableName", Text, 200));
    addAll(d, {"PowerA", "PowerB", "PowerC"}, Real);
    d.append(field("n", Int));
    addAll(d, {"Phi_Min", "Phi_Max", "Ku", "CosMain", "Tg", "Pc", "Qc", "nPhi2", "Pp", "Qp", "Sp", "Ip", "IMain1",
               "IMain2", "IA", "IB", "IC"},
           Real);
    addAll(d, {"CountLampA", "CountLampB", "CountLampC"}, Int);
    d.append(field("StartItseftEngine", Bool));
    addAll(d, {"KEngineMechanism", "I_StartEngine"}, Real);
    d.append(field("PossibilityStartItseftEngine", Bool));
    d.append(field("CountCable", Int));
    d.append(field("MarkingCable", Text, 20));
    addAll(d, {"SpCos", "RtmCos", "Ph"}, Real);
    addAll(d, {"IndexShield", "IndexOutFiderShieldKpy", "CountConnectConsumer"}, Int);
    // A line row whose cable the user chose in the set-up wizard: the
    // automatic choice keeps it. Added last; files written before it read
    // with it empty (shell/MainForm_Project.cpp).
    d.append(field("CableByHand", Bool));
    // Each phase's reactive load of a line row, kvar, written by the load
    // calculation beside PowerA–PowerC: a line's voltage loss takes each
    // phase at its own cos. Added after CableByHand; files written before
    // read with them empty, and the loss then takes the line's cos.
    addAll(d, {"ReactiveA", "ReactiveB", "ReactiveC"}, Real);
    return d;
}

QList<TFieldDef> CableJournalFields()
{
    QList<TFieldDef> d;
    d.append(field("id", Int));
    // Wide enough for a switchboard's alias and a mark's full texts: a journal
    // row keeps what it is given. Files written with narrower fields still load.
    addAll(d, {"MarkingCable", "Begin", "End", "Mark", "CountAndSectionVoltage", "Length", "LayMarka",
               "LayCountAndSectionVoltage", "LayLength"},
           Text, 255);
    addAll(d, {"idShieldBegin", "idShieldEnd"}, Int);
    return d;
}

QList<TFieldDef> SpecificationFields()
{
    QList<TFieldDef> d;
    d.append(field("id", Int));
    addAll(d, {"SpecDescription", "Name", "Code", "Manufacture", "MeasurementUnit"}, Text, 255);
    d.append(field("Count", Int));
    addAll(d, {"Mass", "Note"}, Text, 255);
    d.append(field("Type", Int));
    return d;
}

namespace {

// The fields that mark each kind: its own, which no other kind has.
const QList<std::pair<TPacketKind, QStringList>>& signatures()
{
    static const QList<std::pair<TPacketKind, QStringList>> kinds = {
        {TPacketKind::Elements, {"idShieldTable", "idFiderTable", "isConsumer"}},
        {TPacketKind::CableJournal, {"MarkingCable", "CountAndSectionVoltage"}},
        {TPacketKind::Specification, {"SpecDescription", "MeasurementUnit", "Manufacture"}},
        {TPacketKind::Technological, {"TypeEquipment", "KIpyckEngine", "IdText"}},
    };
    return kinds;
}

}  // namespace

QStringList MissingMarks(const TDataSet& packet, TPacketKind kind)
{
    QStringList names;
    for (const TFieldDef& def : packet.FieldDefs())
        names << def.Name;
    QStringList missing;
    for (const auto& [each, fields] : signatures())
        if (each == kind)
            for (const QString& field : fields)
                if (!names.contains(field, Qt::CaseInsensitive))
                    missing << field;
    return missing;
}

std::optional<TPacketKind> KindOf(const TDataSet& packet)
{
    for (const auto& entry : signatures())
        if (MissingMarks(packet, entry.first).isEmpty())
            return entry.first;
    return std::nullopt;
}

QString KindName(TPacketKind kind)
{
    switch (kind) {
    case TPacketKind::Elements: return QStringLiteral("элементы схемы");
    case TPacketKind::CableJournal: return QStringLiteral("кабельный журнал");
    case TPacketKind::Specification: return QStringLiteral("спецификация");
    case TPacketKind::Technological: return QStringLiteral("технологическое оборудование");
    }
    return QString();
}

}  // namespace ProjectDatasets
