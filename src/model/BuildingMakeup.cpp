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
    const QJsonObject lifts = o.value(QStringLiteral("lifts")).toObject();
    m.LiftsP = lifts.value(QStringLiteral("p")).toDouble();
    m.LiftsQ = lifts.value(QStringLiteral("q")).toDouble();
    const QJsonObject own = o.value(QStringLiteral("own")).toObject();
    m.OwnP = own.value(QStringLiteral("p")).toDouble();
    m.OwnQ = own.value(QStringLiteral("q")).toDouble();
    // A makeup that does not add up to numbers is no makeup.
    if (m.FlatCount < 0 || m.ComfortCount < 0 || !isNumber(m.FlatEquivalent) || !isNumber(m.ComfortPower)
        || !isNumber(m.LiftsP) || !isNumber(m.LiftsQ) || !isNumber(m.OwnP) || !isNumber(m.OwnQ)
        || !(m.FlatsCos > 0.0 && m.FlatsCos <= 1.0) || !(m.ComfortCos > 0.0 && m.ComfortCos <= 1.0))
        return std::nullopt;
    return m;
}
