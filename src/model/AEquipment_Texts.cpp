// How a feeder is described in words: its switching-device kind, name, phase
// count and letters, what it is connected to, the equipment at its far end,
// its route, and the phase codes the user may pick for it. Every text is
// read from the rows at the call; a missing row only empties its own part.
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"

using namespace ModelRows;

namespace {

const QString Arrow = QStringLiteral(" - > ");
const QString RouteArrow = QStringLiteral("  ->  ");

// dcComutation of the row, 7 (no device) for a missing row or a code outside 0..7.
int commutationKindOfRow(int rowId)
{
    if (!locateRow(rowId))
        return Comutation::None;
    const int kind = intOf("dcComutation");
    return kind >= Comutation::Automat && kind <= Comutation::None ? kind : Comutation::None;
}

// The texts callers compare exactly to tell the device kinds apart.
QString commutationText(int kind)
{
    switch (kind) {
    case Comutation::Automat: return QStringLiteral("Автомат");
    case Comutation::Uzo: return QStringLiteral("УЗО");
    case Comutation::KnifeSwitch: return QStringLiteral("Рубильник");
    case Comutation::Fuze: return QStringLiteral("Предохранитель");
    case Comutation::AutomatUzo: return QStringLiteral("Автомат+УЗО");
    case Comutation::KnifeSwitchAutomat: return QStringLiteral("Рубильник+Автомат");
    case Comutation::KnifeSwitchFuze: return QStringLiteral("Рубильник+Предохранитель");
    default: return QString();
    }
}

QString phaseLetters(int code)
{
    switch (code) {
    case 1: return QStringLiteral("A");
    case 2: return QStringLiteral("B");
    case 3: return QStringLiteral("C");
    case 12: return QStringLiteral("AB");
    case 13: return QStringLiteral("AC");
    case 23: return QStringLiteral("BC");
    case 123: return QStringLiteral("ABC");
    default: return QString();
    }
}

QString nameOfRow(int rowId) { return textOfRow(rowId, "Name"); }

QString countPhaseTextOfRow(int rowId)
{
    if (!locateRow(rowId) || field("CountPhase")->IsNull())
        return QString();
    return QString::number(intOf("CountPhase"));
}

// The phase letters of the feeder's ElFider record.
QString phaseTextOfRow(int rowId)
{
    if (!locateRow(rowId))
        return QString();
    const std::optional<int> code = ModelCatalog().FiderConnectionToPhase(intOf("idFiderTable"));
    return code ? phaseLetters(*code) : QString();
}

// The row the feeder row is connected to; false when either row is missing.
bool locateConnected(int rowId) { return locateRow(rowId) && locateRow(intOf("idConnectionToFider")); }

bool isType(int type) { return !field("Type")->IsNull() && intOf("Type") == type; }

QString loadKindText(int type)
{
    switch (type) {
    case ElementType::LightingGroup: return QStringLiteral("Осветительная арматура");
    case ElementType::SocketGroup: return QStringLiteral("Розеточная сеть");
    case ElementType::TechnoGroup: return QStringLiteral("Технологическое оборудование");
    case ElementType::PowerShield: return QStringLiteral("Щит с подключенной нагрузкой");
    default: return QString();
    }
}

// An outgoing feeder (of a switchboard or of a switchgear panel): its load
// kind, name and switchboard, or the connected row's name and its switchboard.
QString outConnectionText(int rowId)
{
    QString text;
    if (locateRow(rowId)) {
        const int connectedId = intOf("idConnectionToFider");
        const int parent = intOf("Parent");
        const QString name = textOf("Name");
        const QString alias = textOfRow(parent, "Alias");
        if (locateRow(connectedId)) {
            const QString kind = field("Type")->IsNull() ? QString() : loadKindText(intOf("Type"));
            if (!kind.isEmpty()) {
                text = kind + Arrow + name + Arrow + alias;
            } else {
                const QString connectedName = textOf("Name");
                text = connectedName + Arrow + textOfRow(intOf("Parent"), "Alias", alias);
            }
        }
    }
    return text.isEmpty() ? QStringLiteral("Нет подключения.") : text;
}

QString connectedNameOrNoEquipment(int rowId, bool loadShieldText)
{
    if (!locateRow(rowId))
        return QString();
    if (!locateRow(intOf("idConnectionToFider")))
        return QStringLiteral("Нет оборудования");
    if (loadShieldText && isType(ElementType::PowerShield))
        return QStringLiteral("Щит с нагрузкой");
    return textOf("Name");
}

// own name + "  ->  " + d + "(" + k + ")" of an outgoing feeder; d names the
// fed switchboard, k the consumer ("Резерв" when there is none).
QString outRouteText(int rowId, bool panelFeeder)
{
    const QString own = nameOfRow(rowId);
    QString downAlias;
    QString consumer;
    if (locateConnected(rowId)) {
        const bool loadShield = !panelFeeder && isType(ElementType::PowerShield);
        consumer = loadShield ? textOf("Alias") + QStringLiteral(" (Щит с нагрузкой)") : textOf("Name");
        if (panelFeeder)
            downAlias = textOfRow(intOf("ParentShield"), "Alias");
        else if (isType(ElementType::Fider))
            downAlias = textOfRow(intOf("Parent"), "Alias");
    }
    if (consumer.isEmpty())
        consumer = QStringLiteral("Резерв");
    return own + RouteArrow + downAlias + QLatin1Char('(') + consumer + QLatin1Char(')');
}

// Appends the phase codes a feeder may take: a single fuse follows its
// switchboard's phase count, any other device the feeder's own.
void fillPhaseChoices(QStringList& choices, int kind, int parentCount, int ownCount)
{
    if (kind == Comutation::Fuze) {
        if (parentCount == 3)
            choices << QStringLiteral("ABC");
        if (parentCount == 3 || parentCount == 1)
            choices << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C");
        return;
    }
    switch (ownCount) {
    case 1: choices << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C"); break;
    case 2: choices << QStringLiteral("AB") << QStringLiteral("AC") << QStringLiteral("BC"); break;
    case 3: choices << QStringLiteral("ABC"); break;
    default: break;
    }
}

}  // namespace

// The bodies every feeder class has alike: its device kind and text, its
// name, phase letters and route text slot, all read from its own row.
#define KELVORA_FIDER_ROW_TEXTS(Class)                                                       \
    int Class::ReadCommutationKind() { return commutationKindOfRow(RowId); }                 \
    int Class::GetCommutationKind() { return ReadCommutationKind(); }                        \
    QString Class::GetCommutationText() { return commutationText(ReadCommutationKind()); }   \
    QString Class::GetNameText() { return nameOfRow(RowId); }                                \
    QString Class::GetPhaseText() { return phaseTextOfRow(RowId); }                          \
    QString Class::GetRouteText() { return RouteText(); }

KELVORA_FIDER_ROW_TEXTS(TEInFider)
KELVORA_FIDER_ROW_TEXTS(TEOutFider)
KELVORA_FIDER_ROW_TEXTS(TEInFiderShieldKpy)
KELVORA_FIDER_ROW_TEXTS(TEOutFiderShieldKpy)

#undef KELVORA_FIDER_ROW_TEXTS

// --- TEInFider ---

QString TEInFider::GetCountPhaseText()
{
    KeepPosition keep;
    return countPhaseTextOfRow(RowId);
}

QString TEInFider::GetConnectionText()
{
    QString text;
    if (locateConnected(RowId)) {
        const QString source = isType(ElementType::Transformer) ? QStringLiteral("Трансформатор") : textOf("Name");
        if (locateRow(intOf("Parent")))
            text = source + Arrow + textOf("Alias");
    }
    return text.isEmpty() ? QStringLiteral("Нет подключения.") : text;
}

QString TEInFider::GetEquipmentText()
{
    if (!locateRow(RowId))
        return QStringLiteral("Нет оборудования");
    return textOfRow(intOf("idConnectionToFider"), "Name");
}

QString TEInFider::RouteText()
{
    const QString own = nameOfRow(RowId);
    QString source;
    QString upAlias;
    if (locateConnected(RowId)) {
        source = textOf("Name");
        if (isType(ElementType::Fider))
            upAlias = textOfRow(intOf("Parent"), "Alias");
    }
    return own + RouteArrow + upAlias + QLatin1Char('(') + source + QLatin1Char(')');
}

void TEInFider::FillPhaseChoices(QStringList& choices)
{
    fillPhaseChoices(choices, ReadCommutationKind(), GetParentCountPhase(this), GetRowCountPhase(this));
}

// --- TEOutFider ---

QString TEOutFider::GetCountPhaseText()
{
    KeepPosition keep;
    return countPhaseTextOfRow(RowId);
}

QString TEOutFider::GetConnectionText() { return outConnectionText(RowId); }
QString TEOutFider::GetEquipmentText() { return connectedNameOrNoEquipment(RowId, true); }
QString TEOutFider::RouteText() { return outRouteText(RowId, false); }

void TEOutFider::FillPhaseChoices(QStringList& choices)
{
    fillPhaseChoices(choices, ReadCommutationKind(), GetParentCountPhase(this), GetRowCountPhaseKeepPosition(this));
}

// --- TEInFiderShieldKpy ---

QString TEInFiderShieldKpy::GetCountPhaseText() { return countPhaseTextOfRow(RowId); }

QString TEInFiderShieldKpy::GetConnectionText()
{
    QString alias;
    if (locateRow(RowId))
        alias = textOfRow(intOf("Parent"), "Alias");
    return QStringLiteral("Шины КРУ  - > ") + alias;
}

QString TEInFiderShieldKpy::GetEquipmentText() { return QStringLiteral("КРУ"); }
QString TEInFiderShieldKpy::RouteText() { return nameOfRow(RowId) + RouteArrow + QStringLiteral("Щины КРУ"); }

void TEInFiderShieldKpy::FillPhaseChoices(QStringList& choices)
{
    fillPhaseChoices(choices, ReadCommutationKind(), GetParentCountPhase(this), GetRowCountPhase(this));
}

// --- TEOutFiderShieldKpy ---

QString TEOutFiderShieldKpy::GetCountPhaseText() { return countPhaseTextOfRow(RowId); }
QString TEOutFiderShieldKpy::GetConnectionText() { return outConnectionText(RowId); }
QString TEOutFiderShieldKpy::GetEquipmentText() { return connectedNameOrNoEquipment(RowId, false); }
QString TEOutFiderShieldKpy::RouteText() { return outRouteText(RowId, true); }

void TEOutFiderShieldKpy::FillPhaseChoices(QStringList& choices)
{
    fillPhaseChoices(choices, ReadCommutationKind(), GetParentCountPhase(this), GetRowCountPhase(this));
}
