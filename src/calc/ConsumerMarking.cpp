// Marking of consumer switchboards and sections, shared by both load
// calculations and the coefficient editor.
#include "calc/ConsumerMarking.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"

#include <QMap>
#include <QSet>

using namespace ModelRows;

namespace {

void writeRow(const QList<QPair<const char*, QVariant>>& values)
{
    TDataSet* t = table();
    t->Edit();
    for (const auto& [name, value] : values)
        t->FieldByName(QLatin1String(name))->SetValue(value);
    t->Post();
}

// Writes isConsumer on the current row; a row that has it already is left
// alone (runs repeat with few changes).
void markConsumer(bool consumer)
{
    TField* f = field("isConsumer");
    if (f->IsNull() || f->AsBoolean() != consumer)
        writeRow({{"isConsumer", consumer}});
}

bool locateMain() { return locate("MainShield", {true}); }

}  // namespace

TConsumerMarking::ShieldOrder TConsumerMarking::ConsumerShieldOrder()
{
    ShieldOrder order;
    if (!locateMain())
        return order;
    order.HasMain = true;
    order.MainId = intOf("id");
    const int mainFiders = intOf("CountOutFider");
    // One pass from the highest id down to the main switchboard.
    QMap<int, QList<int>> byFider;
    TDataSet* t = table();
    t->SetIndexFieldNames(QStringLiteral("id"));
    for (t->Last(); !t->Bof() && !t->IsEmpty(); t->Prior()) {
        if (intOf("Type") != ElementType::Shield)
            continue;
        if (boolOf("MainShield"))
            break;
        const int fider = intOf("IndexFiderMainShield");
        if (fider >= 0 && fider < mainFiders)
            byFider[fider].append(intOf("id"));
    }
    for (const QList<int>& shields : byFider)
        order.Shields += shields;
    return order;
}

bool TConsumerMarking::IsConsumerRow()
{
    switch (intOf("Type")) {
    case ElementType::TechnoGroup:
    case ElementType::LightingGroup:
    case ElementType::SocketGroup:
    case ElementType::PowerShield:
        return true;
    case ElementType::Shield:
        return boolOf("isMainMagistral") ? MagistralHasConsumer(intOf("id")) : boolOf("isConsumer");
    default:
        return false;
    }
}

int TConsumerMarking::NextTrunkLink(int shieldId)
{
    int next = locateRow(shieldId) ? intOf("idChild") : 0;
    if (locate("Parent;IndexInFider", {shieldId, 0}))
        next = intOf("idChild");
    return next;
}

bool TConsumerMarking::MagistralHasConsumer(int headId)
{
    if (!locateRow(headId))
        return false;
    bool found = boolOf("isConsumer");
    QSet<int> passed{headId};
    for (int x = headId; !found;) {
        const int next = NextTrunkLink(x);
        if (passed.contains(next) || !locateRow(next))
            break;
        passed.insert(next);
        x = next;
        found = boolOf("isConsumer");
    }
    locateRow(headId);
    return found;
}

void TConsumerMarking::MarkConsumerShields() { MarkConsumerShields(ConsumerShieldOrder()); }

void TConsumerMarking::MarkConsumerShields(const ShieldOrder& order)
{
    for (const int shield : order.Shields) {
        if (!locateRow(shield))
            continue;
        const int fiders = intOf("CountOutFider");
        bool consumer = false;
        for (int j = 0; j < fiders; ++j) {
            if (!locate("Parent;IndexOutFider", {shield, j}) || !boolOf("isConnectionFider"))
                continue;
            const int section = intOf("ParentInFiderIndex");
            if (!locateRow(intOf("idChild")))
                continue;
            const bool trunk = intOf("Type") == ElementType::Shield && boolOf("isMainMagistral");
            if (!IsConsumerRow())
                continue;
            consumer = true;
            if (trunk && locate("Parent;IndexInFider", {shield, section}))
                markConsumer(true);
        }
        if (locateRow(shield))
            markConsumer(consumer);
    }
}

void TConsumerMarking::MarkConsumerSections()
{
    if (!locateMain())
        return;
    const int main = intOf("id");
    const int fiders = intOf("CountOutFider");
    const bool sectioned = boolOf("isSection");
    const int firstOfSecond = intOf("CoutOutFiderBefore");
    bool consumerMet = false;
    for (int i = 0; i < fiders; ++i) {
        if (!locate("Parent;IndexOutFider", {main, i}))
            continue;
        const int section = intOf("ParentInFiderIndex");
        if (sectioned && intOf("IndexOutFider") == firstOfSecond)
            consumerMet = false;  // the second section begins
        if (boolOf("isConnectionFider")) {
            if (locateRow(intOf("idChild")) && IsConsumerRow()) {
                consumerMet = true;
                if (locate("Parent;IndexInFider", {main, section}))
                    markConsumer(true);
            }
        } else if (!consumerMet && locate("Parent;IndexInFider", {main, section})) {
            const QVariant blank;
            writeRow({{"n", blank}, {"Phi_Min", blank}, {"Phi_Max", blank}, {"Ku", 1.0}, {"CosMain", 1.0},
                      {"SpCos", 1.0}, {"Tg", blank}, {"Pc", blank}, {"Qc", blank}, {"nPhi2", blank},
                      {"Pp", blank}, {"Qp", blank}, {"Sp", blank}, {"Ip", blank}});
        }
    }
}
