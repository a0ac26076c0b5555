// Marking of consumer switchboards and sections, shared by both load
// calculations and the coefficient editor.
#include "calc/ConsumerMarking.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"

#include <QMap>
#include <QSet>

using namespace ModelRows;

namespace {

// Edits the row the cursor stands on, so the caller must have located it first; all the values go
// in under one Edit and Post.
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
    // A null flag is written even when consumer is false, so a decided row ends up holding an
    // explicit value.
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
    // Read while the cursor is still on the main row; the scan below moves it.
    const int mainFiders = intOf("CountOutFider");
    // One pass from the highest id down to the main switchboard.
    QMap<int, QList<int>> byFider;
    TDataSet* t = table();
    // Set after locateMain, because a lookup may change the index and the backward scan relies on
    // id order.
    t->SetIndexFieldNames(QStringLiteral("id"));
    for (t->Last(); !t->Bof() && !t->IsEmpty(); t->Prior()) {
        if (intOf("Type") != ElementType::Shield)
            continue;
        // Ids only fall from here on, so switchboards with a lower id than the main one are never
        // collected.
        if (boolOf("MainShield"))
            break;
        const int fider = intOf("IndexFiderMainShield");
        if (fider >= 0 && fider < mainFiders)
            byFider[fider].append(intOf("id"));
    }
    // QMap iterates its keys ascending, which gives the feeder order. With main id 10 and two
    // feeders, switchboards 20 and 12 on feeder 1 and 15 on feeder 0 come out as 15, 20, 12.
    for (const QList<int>& shields : byFider)
        order.Shields += shields;
    return order;
}

bool TConsumerMarking::Marks::IsConsumerShield() const
{
    const auto decided = Shields.constFind(intOf("id"));
    return decided != Shields.cend() ? *decided : boolOf("isConsumer");
}

// For a trunk head the check walks the chain and moves the cursor, so callers read what they need
// from the row beforehand.
bool TConsumerMarking::IsConsumerRow(const Marks* marks)
{
    switch (intOf("Type")) {
    case ElementType::TechnoGroup:
    case ElementType::LightingGroup:
    case ElementType::SocketGroup:
    case ElementType::PowerShield:
        return true;
    case ElementType::Shield:
        if (boolOf("isMainMagistral"))
            return MagistralHasConsumer(intOf("id"), marks);
        return marks != nullptr ? marks->IsConsumerShield() : boolOf("isConsumer");
    default:
        return false;
    }
}

int TConsumerMarking::NextTrunkLink(int shieldId)
{
    int next = locateRow(shieldId) ? intOf("idChild") : 0;
    // Input 0 overrides the switchboard's own link whenever that input row exists, even if its
    // idChild is 0.
    if (locate("Parent;IndexInFider", {shieldId, 0}))
        next = intOf("idChild");
    return next;
}

bool TConsumerMarking::MagistralHasConsumer(int headId, const Marks* marks)
{
    const auto consumer = [marks] { return marks != nullptr ? marks->IsConsumerShield() : boolOf("isConsumer"); };
    if (!locateRow(headId))
        return false;
    bool found = consumer();
    QSet<int> passed{headId};
    for (int x = headId; !found;) {
        const int next = NextTrunkLink(x);
        // The walk ends at a link that leads to no row or back to a member already passed;
        // otherwise locateRow leaves the cursor on the next member for consumer() to read.
        if (passed.contains(next) || !locateRow(next))
            break;
        passed.insert(next);
        x = next;
        found = consumer();
    }
    locateRow(headId);
    return found;
}

TConsumerMarking::Marks TConsumerMarking::ShieldMarks(const ShieldOrder& order)
{
    // Each switchboard is decided in the order's turn and read as decided
    // by those after it, as the written marking reads its own marks.
    Marks marks;
    for (const int shield : order.Shields) {
        if (!locateRow(shield))
            continue;
        const int fiders = intOf("CountOutFider");
        bool consumer = false;
        for (int j = 0; j < fiders; ++j) {
            if (!locate("Parent;IndexOutFider", {shield, j}) || !boolOf("isConnectionFider"))
                continue;
            // Taken from the feeder row before the cursor moves on to what the feeder supplies.
            const int section = intOf("ParentInFiderIndex");
            if (!locateRow(intOf("idChild")))
                continue;
            const bool trunk = intOf("Type") == ElementType::Shield && boolOf("isMainMagistral");
            if (!IsConsumerRow(&marks))
                continue;
            // The loop goes on after the first consumer, since later feeders may supply further
            // trunks whose inputs must be collected too.
            consumer = true;
            if (trunk && locate("Parent;IndexInFider", {shield, section}))
                marks.Inputs.insert(intOf("id"));
        }
        // Stored only once all its feeders are seen. With the order 20, 12, a feeder of 12 that
        // supplies 20 reads the mark just decided for 20, not the stored one.
        marks.Shields.insert(shield, consumer);
    }
    return marks;
}

TConsumerMarking::Marks TConsumerMarking::ConsumerMarks(const ShieldOrder& order)
{
    Marks marks = ShieldMarks(order);
    for (const int input : WalkMainSections(&marks).Consumers)
        marks.Sections.insert(input);
    return marks;
}

void TConsumerMarking::MarkConsumerShields() { MarkConsumerShields(ConsumerShieldOrder()); }

void TConsumerMarking::MarkConsumerShields(const ShieldOrder& order)
{
    // All marks are worked out before the first write. Switchboards then receive true or false,
    // inputs only true.
    const Marks marks = ShieldMarks(order);
    for (const int input : marks.Inputs)
        if (locateRow(input))
            markConsumer(true);
    for (auto it = marks.Shields.cbegin(); it != marks.Shields.cend(); ++it)
        if (locateRow(it.key()))
            markConsumer(it.value());
}

// Walks the feeders by index, with consumerMet telling whether the current section already has a
// consumer. Say the second section starts at feeder 3: if 0 is free, 1 feeds a consumer, and 2 and
// 3 are free, feeder 0 blanks its input, 1 lists its input as a consumer, 2 is passed over, and 3
// blanks its own because the flag was reset.
TConsumerMarking::SectionWalk TConsumerMarking::WalkMainSections(const Marks* marks)
{
    SectionWalk walk;
    if (!locateMain())
        return walk;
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
            if (locateRow(intOf("idChild")) && IsConsumerRow(marks)) {
                // A connected feeder without a consumer changes nothing: it neither sets the flag
                // nor blanks its input.
                consumerMet = true;
                if (locate("Parent;IndexInFider", {main, section}))
                    walk.Consumers.append(intOf("id"));
            }
        } else if (!consumerMet && locate("Parent;IndexInFider", {main, section})) {
            walk.Blanked.append(intOf("id"));
        }
    }
    return walk;
}

// Must run after MarkConsumerShields, whose stored marks decide which feeders count as consumers
// here.
void TConsumerMarking::MarkConsumerSections()
{
    // The marks of the switchboards are written already: the rows are read as they stand.
    const SectionWalk walk = WalkMainSections(nullptr);
    for (const int input : walk.Blanked) {
        if (!locateRow(input))
            continue;
        const QVariant blank;
        writeRow({{"n", blank}, {"Phi_Min", blank}, {"Phi_Max", blank}, {"Ku", 1.0}, {"CosMain", 1.0},
                  {"SpCos", 1.0}, {"Tg", blank}, {"Pc", blank}, {"Qc", blank}, {"nPhi2", blank},
                  {"Pp", blank}, {"Qp", blank}, {"Sp", blank}, {"Ip", blank}});
    }
    // An input can be in both lists, when a free feeder precedes a consumer one; it is then
    // blanked and still marked, as blanking leaves isConsumer alone.
    for (const int input : walk.Consumers)
        if (locateRow(input))
            markConsumer(true);
}
