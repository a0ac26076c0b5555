// What a line carries after SP 31-110-2003 and its design load.
#include "model/LineContent.h"

#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "platform/DataSet.h"

#include <algorithm>
#include <cmath>

namespace LineLoad {

namespace {

void addTo(Phases& into, const Phases& from, double factor)
{
    for (std::size_t k = 0; k < 3; ++k)
        into[k] += factor * from[k];
}

}  // namespace

void PhaseLoad::Add(const PhaseLoad& other, double factor)
{
    addTo(P, other.P, factor);
    addTo(Q, other.Q, factor);
}

bool PhaseLoad::IsZero() const
{
    const auto zero = [](const Phases& p) { return p[0] == 0.0 && p[1] == 0.0 && p[2] == 0.0; };
    return zero(P) && zero(Q);
}

int Content::FlatCount() const
{
    int n = 0;
    for (const OrdinaryFlats& k : Flats)
        n += k.Count;
    return n;
}

int Content::ComfortCount() const
{
    int n = 0;
    for (const ComfortFlats& k : Comfort)
        n += k.Count;
    return n;
}

void Content::Add(const Content& other)
{
    for (auto it = other.Flats.cbegin(); it != other.Flats.cend(); ++it) {
        OrdinaryFlats& k = Flats[it.key()];
        k.Count += it->Count;
        k.Equivalent.Add(it->Equivalent);
    }
    for (auto it = other.Comfort.cbegin(); it != other.Comfort.cend(); ++it) {
        ComfortFlats& k = Comfort[it.key()];
        k.Count += it->Count;
        k.Power.Add(it->Power);
    }
    Held.Flats += other.Held.Flats;
    Held.Load.Add(other.Held.Load);
    Lifts.Add(other.Lifts);
    Other.Add(other.Other);
    Fed += other.Fed;
}

bool Content::HasCounted() const
{
    return !Flats.isEmpty() || !Comfort.isEmpty() || Held.Flats > 0 || !Held.Load.IsZero() || !Lifts.IsZero();
}

Content Content::CarriedUp() const
{
    Content up = *this;
    up.Fed.clear();
    return up;
}

double PhaseRule(int inputPhases, const Phases& p)
{
    return inputPhases == 1 ? p[0] + p[1] + p[2] : 3.0 * std::max({p[0], p[1], p[2]});
}

bool PhaseRuleIsTheSum(int inputPhases, const Phases& p)
{
    const double sum = p[0] + p[1] + p[2];
    return std::abs(PhaseRule(inputPhases, p) - sum) <= 1e-9 * std::max(1.0, std::abs(sum));
}

Phases AtTan(double tg, const Phases& p) { return {tg * p[0], tg * p[1], tg * p[2]}; }

namespace {
const char* const kReactive[] = {"ReactiveA", "ReactiveB", "ReactiveC"};
}

std::optional<Phases> RowReactive()
{
    Phases q{};
    bool held = false;
    for (std::size_t k = 0; k < 3; ++k) {
        const TField* f = ModelRows::table()->FindField(QLatin1String(kReactive[k]));
        if (f == nullptr || f->IsNull())
            return std::nullopt;
        q[k] = f->AsFloat();
        held = held || q[k] != 0.0;
    }
    return held ? std::optional<Phases>(q) : std::nullopt;
}

void SetRowReactive(const Phases& q)
{
    for (std::size_t k = 0; k < 3; ++k)
        if (TField* f = ModelRows::table()->FindField(QLatin1String(kReactive[k])))
            f->SetAsFloat(q[k]);
}

Result Combine(const Content& c, const Tables& tables, int inputPhases)
{
    PhaseLoad line = c.Other;
    line.Add(c.Held.Load);
    // Ordinary flats: table 6.1 for the line's whole number of them, each
    // stove kind at its own table's value for that number.
    const int ordinary = c.FlatCount();
    for (auto it = c.Flats.cbegin(); it != c.Flats.cend(); ++it)
        line.Add(it->Equivalent, tables.SpecificLoad(it.key(), ordinary));
    // Comfort flats: 1,05 · Ko of their own number, of several Ko tables
    // each by its flats' share.
    const int comfort = c.ComfortCount();
    for (auto it = c.Comfort.cbegin(); it != c.Comfort.cend(); ++it)
        line.Add(it->Power, ComfortFactor * tables.Ko(it.key(), comfort));
    const bool flats = ordinary + comfort + c.Held.Flats > 0;
    line.Add(c.Lifts, flats ? LiftsBesideFlats : 1.0);

    Result r;
    r.Phases = line;
    r.P = PhaseRule(inputPhases, line.P);
    r.Q = PhaseRule(inputPhases, line.Q);
    // The floor: never below what the line feeds (a load equal to the sum
    // but for the last bits of its working does not decide).
    const FedLoad* floor = nullptr;
    for (const FedLoad& fed : c.Fed)
        if (fed.P > (floor != nullptr ? floor->P : r.P + 1e-6))
            floor = &fed;
    if (floor == nullptr)
        return r;
    r.FloorName = floor->Name;
    r.SummedP = r.P;
    // The phases' P keep their shares (even ones where the sum had none);
    // Q is the sum's, or the fed load's where that is more, the phases' Q
    // raised to it: P and Q stay the phase rule's over the phases (a line's
    // stored Q is always 3 × its heaviest phase's), and neither falls when
    // a load is added.
    const double base = r.P;
    const Phases even = inputPhases == 1 ? Phases{1.0, 0.0, 0.0} : Phases{1.0 / 3, 1.0 / 3, 1.0 / 3};
    if (base > 0.0)
        for (double& v : r.Phases.P)
            v *= floor->P / base;
    else
        r.Phases.P = AtTan(floor->P, even);
    r.P = floor->P;
    if (floor->Q > r.Q) {
        if (r.Q > 0.0)
            for (double& v : r.Phases.Q)
                v *= floor->Q / r.Q;
        else
            r.Phases.Q = AtTan(floor->Q / r.P, r.Phases.P);
        r.Q = floor->Q;
    }
    return r;
}

QString FloorNote(const QString& line, const Result& r)
{
    if (r.FloorName.isEmpty())
        return QString();
    return QStringLiteral("%1: Рр %2 кВт принята не ниже расчетной нагрузки «%3», которую линия питает "
                          "(суммирование дает %4 кВт).")
        .arg(line, FormatReal(RoundTo2(r.P) + 0.0), r.FloorName, FormatReal(RoundTo2(r.SummedP) + 0.0));
}

}  // namespace LineLoad
