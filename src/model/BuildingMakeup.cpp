// The makeup of a building load kept as text on its row.
#include "model/BuildingMakeup.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

const QString kTag = QStringLiteral("makeup");

bool isNumber(double v) { return std::isfinite(v); }

}  // namespace

QString TBuildingMakeup::ToText() const
{
    QJsonObject o;
    o.insert(kTag, 1);
    if (FlatCount > 0)
        o.insert(QStringLiteral("flats"), QJsonObject{{QStringLiteral("table"), FlatsTable},
                                                       {QStringLiteral("n"), FlatCount},
                                                       {QStringLiteral("e"), FlatEquivalent},
                                                       {QStringLiteral("cos"), FlatsCos}});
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
    const QJsonObject flats = o.value(QStringLiteral("flats")).toObject();
    m.FlatsTable = flats.value(QStringLiteral("table")).toString();
    m.FlatCount = flats.value(QStringLiteral("n")).toInt();
    m.FlatEquivalent = flats.value(QStringLiteral("e")).toDouble();
    m.FlatsCos = flats.value(QStringLiteral("cos")).toDouble(1.0);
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
    // A makeup that does not add up to numbers is no makeup.
    if (m.FlatCount < 0 || m.ComfortCount < 0 || m.HeldFlats < 0 || !isNumber(m.HeldP) || !isNumber(m.HeldQ)
        || !isNumber(m.FlatEquivalent) || !isNumber(m.ComfortPower)
        || !isNumber(m.LiftsP) || !isNumber(m.LiftsQ) || !isNumber(m.OwnP) || !isNumber(m.OwnQ)
        || !(m.FlatsCos > 0.0 && m.FlatsCos <= 1.0) || !(m.ComfortCos > 0.0 && m.ComfortCos <= 1.0))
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

double tanOfCos(double cos) { return cos > 0.0 && cos <= 1.0 ? std::sqrt(1.0 / (cos * cos) - 1.0) : 0.0; }

}  // namespace

LineLoad::Content TBuildingMakeup::Content(const LineLoad::Phases& shares) const
{
    LineLoad::Content c;
    if (FlatCount > 0) {
        LineLoad::OrdinaryFlats& k = c.Flats[FlatsTable];
        k.Count = FlatCount;
        k.Equivalent = spread(FlatEquivalent, FlatEquivalent * tanOfCos(FlatsCos), shares);
    }
    if (ComfortCount > 0) {
        LineLoad::ComfortFlats& k = c.Comfort[KoTable];
        k.Count = ComfortCount;
        k.Power = spread(ComfortPower, ComfortPower * tanOfCos(ComfortCos), shares);
    }
    c.Held.Flats = HeldFlats;
    c.Held.Load = spread(HeldP, HeldQ, shares);
    c.Lifts = spread(LiftsP, LiftsQ, shares);
    return c;
}
