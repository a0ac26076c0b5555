// The makeup of a building load kept as text on its row.
#include "model/BuildingMakeup.h"

#include "model/LoadFormulas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {

const QString kTag = QStringLiteral("makeup");

bool isNumber(double v) { return std::isfinite(v); }

QJsonObject flatKindObject(const TBuildingMakeup::FlatKind& k)
{
    return QJsonObject{{QStringLiteral("table"), k.Table},
                       {QStringLiteral("n"), k.Count},
                       {QStringLiteral("e"), k.Equivalent},
                       {QStringLiteral("cos"), k.Cos}};
}

TBuildingMakeup::FlatKind flatKindOf(const QJsonObject& o)
{
    TBuildingMakeup::FlatKind k;
    k.Table = o.value(QStringLiteral("table")).toString();
    k.Count = o.value(QStringLiteral("n")).toInt();
    k.Equivalent = o.value(QStringLiteral("e")).toDouble();
    k.Cos = o.value(QStringLiteral("cos")).toDouble(1.0);
    return k;
}

bool isFlatKind(const TBuildingMakeup::FlatKind& k)
{
    return k.Count >= 0 && isNumber(k.Equivalent) && k.Cos > 0.0 && k.Cos <= 1.0;
}

// A default as the row keeps it; a load without a quantity of its own
// (named by its key) leaves "q" out.
QJsonObject defaultObject(const TDefaultCoefficient& d)
{
    QJsonObject o{{QStringLiteral("table"), d.TableFile},
                  {QStringLiteral("field"), d.KeyField},
                  {QStringLiteral("key"), d.Key},
                  {QStringLiteral("k"), d.Coefficient},
                  {QStringLiteral("v"), d.Value}};
    if (!std::isnan(d.Quantity))
        o.insert(QStringLiteral("q"), d.Quantity);
    return o;
}

// The defaults of a row's text; an entry that is no default is left out
// (the defaults only name what the sums took, they never change them).
TDefaultCoefficients defaultsOf(const QJsonValue& list)
{
    TDefaultCoefficients defaults;
    for (const QJsonValue& each : list.toArray()) {
        const QJsonObject o = each.toObject();
        TDefaultCoefficient d;
        d.TableFile = o.value(QStringLiteral("table")).toString();
        d.KeyField = o.value(QStringLiteral("field")).toString();
        d.Key = o.value(QStringLiteral("key")).toDouble(std::numeric_limits<double>::quiet_NaN());
        d.Coefficient = o.value(QStringLiteral("k")).toString();
        d.Value = o.value(QStringLiteral("v")).toDouble(std::numeric_limits<double>::quiet_NaN());
        d.Quantity = o.value(QStringLiteral("q")).toDouble(std::numeric_limits<double>::quiet_NaN());
        if (!d.TableFile.isEmpty() && !d.Coefficient.isEmpty() && isNumber(d.Key) && isNumber(d.Value))
            defaults.Add(d);
    }
    return defaults;
}

}  // namespace

int TBuildingMakeup::FlatCount() const
{
    int n = 0;
    for (const FlatKind& k : Flats)
        n += k.Count;
    return n;
}

QString TBuildingMakeup::ToText() const
{
    QJsonObject o;
    o.insert(kTag, 1);
    // One stove kind keeps the form of one object that projects of one kind
    // were always saved in; several kinds are a list of such objects.
    QJsonArray kinds;
    for (const FlatKind& k : Flats)
        if (k.Count > 0)
            kinds.append(flatKindObject(k));
    if (kinds.size() == 1)
        o.insert(QStringLiteral("flats"), kinds.first());
    else if (kinds.size() > 1)
        o.insert(QStringLiteral("flats"), kinds);
    if (ComfortCount > 0)
        o.insert(QStringLiteral("comfort"), QJsonObject{{QStringLiteral("ko"), KoTable},
                                                         {QStringLiteral("n"), ComfortCount},
                                                         {QStringLiteral("p"), ComfortPower},
                                                         {QStringLiteral("cos"), ComfortCos}});
    if (HeldFlats > 0 || HeldP != 0.0 || HeldQ != 0.0)
        o.insert(QStringLiteral("held"), QJsonObject{{QStringLiteral("n"), HeldFlats},
                                                      {QStringLiteral("p"), HeldP},
                                                      {QStringLiteral("q"), HeldQ}});
    if (LiftsP != 0.0 || LiftsQ != 0.0)
        o.insert(QStringLiteral("lifts"), QJsonObject{{QStringLiteral("p"), LiftsP}, {QStringLiteral("q"), LiftsQ}});
    o.insert(QStringLiteral("own"), QJsonObject{{QStringLiteral("p"), OwnP}, {QStringLiteral("q"), OwnQ}});
    if (!Defaults.IsEmpty()) {
        QJsonArray defaults;
        for (const TDefaultCoefficient& d : Defaults.Items())
            defaults.append(defaultObject(d));
        o.insert(QStringLiteral("defaults"), defaults);
    }
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<TBuildingMakeup> TBuildingMakeup::FromText(const QString& text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    const QJsonObject o = doc.object();
    if (!doc.isObject() || o.value(kTag).toInt() != 1)
        return std::nullopt;
    TBuildingMakeup m;
    const QJsonValue flats = o.value(QStringLiteral("flats"));
    QList<FlatKind> kinds;
    if (flats.isArray()) {
        for (const QJsonValue& k : flats.toArray()) {
            if (!k.isObject())
                return std::nullopt;
            kinds.append(flatKindOf(k.toObject()));
        }
    } else if (flats.isObject()) {
        kinds.append(flatKindOf(flats.toObject()));
    }
    for (const FlatKind& k : kinds) {
        if (!isFlatKind(k))
            return std::nullopt;
        if (k.Count > 0)
            m.Flats.append(k);
    }
    const QJsonObject comfort = o.value(QStringLiteral("comfort")).toObject();
    m.KoTable = comfort.value(QStringLiteral("ko")).toString();
    m.ComfortCount = comfort.value(QStringLiteral("n")).toInt();
    m.ComfortPower = comfort.value(QStringLiteral("p")).toDouble();
    m.ComfortCos = comfort.value(QStringLiteral("cos")).toDouble(1.0);
    const QJsonObject held = o.value(QStringLiteral("held")).toObject();
    m.HeldFlats = held.value(QStringLiteral("n")).toInt();
    m.HeldP = held.value(QStringLiteral("p")).toDouble();
    m.HeldQ = held.value(QStringLiteral("q")).toDouble();
    const QJsonObject lifts = o.value(QStringLiteral("lifts")).toObject();
    m.LiftsP = lifts.value(QStringLiteral("p")).toDouble();
    m.LiftsQ = lifts.value(QStringLiteral("q")).toDouble();
    const QJsonObject own = o.value(QStringLiteral("own")).toObject();
    m.OwnP = own.value(QStringLiteral("p")).toDouble();
    m.OwnQ = own.value(QStringLiteral("q")).toDouble();
    m.Defaults = defaultsOf(o.value(QStringLiteral("defaults")));
    // A makeup that does not add up to numbers is no makeup.
    if (m.ComfortCount < 0 || m.HeldFlats < 0 || !isNumber(m.HeldP) || !isNumber(m.HeldQ)
        || !isNumber(m.ComfortPower) || !isNumber(m.LiftsP) || !isNumber(m.LiftsQ) || !isNumber(m.OwnP)
        || !isNumber(m.OwnQ) || !(m.ComfortCos > 0.0 && m.ComfortCos <= 1.0))
        return std::nullopt;
    return m;
}

namespace {

LineLoad::PhaseLoad spread(double p, double q, const LineLoad::Phases& shares)
{
    LineLoad::PhaseLoad l;
    for (std::size_t k = 0; k < 3; ++k) {
        l.P[k] = p * shares[k];
        l.Q[k] = q * shares[k];
    }
    return l;
}

}  // namespace

LineLoad::Content TBuildingMakeup::Content(const LineLoad::Phases& shares) const
{
    LineLoad::Content c;
    for (const FlatKind& kind : Flats) {
        if (kind.Count <= 0)
            continue;
        LineLoad::OrdinaryFlats& k = c.Flats[kind.Table];
        k.Count += kind.Count;
        k.Equivalent.Add(spread(kind.Equivalent, kind.Equivalent * LoadFormulas::TanPhi(kind.Cos), shares));
    }
    if (ComfortCount > 0) {
        LineLoad::ComfortFlats& k = c.Comfort[KoTable];
        k.Count = ComfortCount;
        k.Power = spread(ComfortPower, ComfortPower * LoadFormulas::TanPhi(ComfortCos), shares);
    }
    c.Held.Flats = HeldFlats;
    c.Held.Load = spread(HeldP, HeldQ, shares);
    c.Lifts = spread(LiftsP, LiftsQ, shares);
    return c;
}
