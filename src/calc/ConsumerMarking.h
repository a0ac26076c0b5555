#pragma once
#include <QHash>
#include <QList>
#include <QSet>

// Which switchboards and which sections of the main switchboard carry
// consumers (BDEClient isConsumer), recomputed from the connections of the
// scheme before every load calculation and every build of the coefficient
// editor. Both load calculations (SP 31-110-2003, RTM 36.18.32.4-92) visit
// the consumer switchboards in ConsumerShieldOrder.
//
// The element table is the one the model reads (ModelBDEClient). Every
// operation moves its cursor and index; callers set their own index before
// their next lookup. Trunk walks keep the switchboards they passed, so a
// chain whose idChild links loop ends.
class TConsumerMarking {
public:
    // The switchboards hanging from the main switchboard's outgoing feeders,
    // in the order the calculations take them: by main feeder index
    // (IndexFiderMainShield) ascending, within one by descending id. Only
    // rows with a higher id than the main switchboard take part. Built by
    // one pass over the table.
    struct ShieldOrder {
        bool HasMain = false;
        int MainId = 0;
        QList<int> Shields;
    };
    static ShieldOrder ConsumerShieldOrder();

    // What the marking finds, worked out without writing a row: whether
    // each switchboard of the order carries a consumer (by switchboard id),
    // the input rows of switchboards that feed a trunk with one, and the
    // main switchboard's inputs of the sections that feed one. A window that
    // only shows the consumers (the coefficient editor) asks this: showing
    // writes nothing.
    struct Marks {
        QHash<int, bool> Shields;
        QSet<int> Inputs;
        QSet<int> Sections;
        // The switchboard row the table stands on: its mark as decided, else as stored.
        bool IsConsumerShield() const;
    };
    static Marks ConsumerMarks(const ShieldOrder& order);

    // Writes isConsumer on every switchboard of ConsumerShieldOrder: true
    // when one of its connected outgoing feeders feeds a consumer (a group,
    // a building load, a consumer switchboard, a trunk with one). A trunk
    // with a consumer also marks the switchboard's input that feeds it.
    static void MarkConsumerShields();
    // The same over an order already made (marking changes no order).
    static void MarkConsumerShields(const ShieldOrder& order);
    // Marks the main switchboard's inputs (sections) that feed a consumer
    // and blanks the load fields of a section with no consumer feeder so far.
    static void MarkConsumerSections();
    // Whether the trunk headed by headId holds a consumer switchboard (the
    // head included), each read as the marks decided it when given. The
    // table is left on the head's row, index "id".
    static bool MagistralHasConsumer(int headId, const Marks* marks = nullptr);
    // The next switchboard of a trunk after this one: the idChild of its
    // input 0, or of its own row when it has no input.
    static int NextTrunkLink(int shieldId);
    // Whether the row the table stands on is a consumer behind a feeder:
    // a group or building load, a consumer switchboard, a trunk head with one.
    static bool IsConsumerRow(const Marks* marks = nullptr);

private:
    // The switchboards' part of the marks (Shields, Inputs).
    static Marks ShieldMarks(const ShieldOrder& order);
    // The main switchboard's outgoing feeders in order: the input of each
    // section a consumer feeder hangs on, and the inputs of sections met
    // with a free feeder before any consumer one (their sums are blanked).
    struct SectionWalk {
        QList<int> Consumers;
        QList<int> Blanked;
    };
    static SectionWalk WalkMainSections(const Marks* marks);
};
