// Flats combined by their count up the network (SP 31-110-2003, 6.2).
#include "calc/FlatsByCount.h"

#include "model/AEquipment_Groups.h"

#include <cmath>

namespace FlatsByCount {

namespace {

void addTo(Phases& into, const Phases& from, double factor = 1.0)
{
    for (std::size_t k = 0; k < 3; ++k)
        into[k] += factor * from[k];
}

Phases spread(double value, const Phases& shares)
{
    return {value * shares[0], value * shares[1], value * shares[2]};
}

double tanOf(double cos) { return cos > 0.0 && cos <= 1.0 ? std::sqrt(1.0 / (cos * cos) - 1.0) : 0.0; }

}  // namespace

bool Content::IsEmpty() const
{
    const auto zero = [](const Phases& p) { return p[0] == 0.0 && p[1] == 0.0 && p[2] == 0.0; };
    return Flats.isEmpty() && Comfort.isEmpty() && zero(Lifts) && zero(LiftsQ);
}

int Content::FlatCount() const
{
    int n = 0;
    for (const Kind& k : Flats)
        n += k.Count;
    return n;
}

int Content::ComfortCount() const
{
    int n = 0;
    for (const ComfortKind& k : Comfort)
        n += k.Count;
    return n;
}

void Content::Add(const Content& other)
{
    for (auto it = other.Flats.cbegin(); it != other.Flats.cend(); ++it) {
        Kind& k = Flats[it.key()];
        k.Count += it->Count;
        addTo(k.Equivalent, it->Equivalent);
        addTo(k.EquivalentQ, it->EquivalentQ);
    }
    for (auto it = other.Comfort.cbegin(); it != other.Comfort.cend(); ++it) {
        ComfortKind& k = Comfort[it.key()];
        k.Count += it->Count;
        addTo(k.Power, it->Power);
        addTo(k.PowerQ, it->PowerQ);
    }
    addTo(Lifts, other.Lifts);
    addTo(LiftsQ, other.LiftsQ);
}

Content OfBuilding(const TBuildingMakeup& m, const Phases& shares)
{
    Content c;
    if (m.FlatCount > 0) {
        Kind& k = c.Flats[m.FlatsTable];
        k.Count = m.FlatCount;
        k.Equivalent = spread(m.FlatEquivalent, shares);
        k.EquivalentQ = spread(m.FlatEquivalent * tanOf(m.FlatsCos), shares);
    }
    if (m.ComfortCount > 0) {
        ComfortKind& k = c.Comfort[m.KoTable];
        k.Count = m.ComfortCount;
        k.Power = spread(m.ComfortPower, shares);
        k.PowerQ = spread(m.ComfortPower * tanOf(m.ComfortCos), shares);
    }
    c.Lifts = spread(m.LiftsP, shares);
    c.LiftsQ = spread(m.LiftsQ, shares);
    c.HeldP = spread(m.OwnP, shares);
    c.HeldQ = spread(m.OwnQ, shares);
    return c;
}

Load Combine(const Content& c, const Tables& tables)
{
    Load flats;
    const int ordinary = c.FlatCount();
    const int comfort = c.ComfortCount();
    // Table 6.1 for the line's whole number of ordinary flats; flats of
    // several stove kinds each at their own table's value for that number.
    for (auto it = c.Flats.cbegin(); it != c.Flats.cend(); ++it) {
        const double specific = tables.SpecificLoad(it.key(), ordinary);
        addTo(flats.P, it->Equivalent, specific);
        addTo(flats.Q, it->EquivalentQ, specific);
    }
    if (comfort > 0) {
        // Ko of the comfort flats' number (1,05·Ko of them alone), of all
        // flats where ordinary ones join them; of several Ko tables, each
        // by its flats' share.
        const int counted = ordinary > 0 ? ordinary + comfort : comfort;
        double ko = 0.0;
        Load comfortLoad;
        for (auto it = c.Comfort.cbegin(); it != c.Comfort.cend(); ++it) {
            ko += tables.Ko(it.key(), counted) * it->Count / comfort;
            addTo(comfortLoad.P, it->Power);
            addTo(comfortLoad.Q, it->PowerQ);
        }
        const double factor = ordinary > 0 ? ko : 1.05 * ko;
        const double ordinaryFactor = ordinary > 0 ? ko : 1.0;
        Load both;
        addTo(both.P, comfortLoad.P, factor);
        addTo(both.Q, comfortLoad.Q, factor);
        addTo(both.P, flats.P, ordinaryFactor);
        addTo(both.Q, flats.Q, ordinaryFactor);
        flats = both;
    }
    const double share = ordinary + comfort > 0 ? TEShieldPower::LiftsShareBesideFlats() : 1.0;
    addTo(flats.P, c.Lifts, share);
    addTo(flats.Q, c.LiftsQ, share);
    return flats;
}

}  // namespace FlatsByCount
