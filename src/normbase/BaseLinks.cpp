#include "normbase/BaseLinks.h"

#include "data/BoardStructure.h"

namespace BaseLinks {

QString ReleaseScaleTable(int choiceType)
{
    switch (choiceType) {
    case 0: return QStringLiteral("CurrentKratnostScaleKz");
    case 1: return QStringLiteral("CurrentScaleKz");
    case 2: return QStringLiteral("CurrentTypeScaleKz");
    default: return QString();
    }
}

int ChoiceTypeOf(const QString& releaseScaleTable)
{
    for (int c = 0; c <= 2; ++c)
        if (ReleaseScaleTable(c) == releaseScaleTable)
            return c;
    return -1;
}

const QStringList& RecordLinkFields()
{
    static const QStringList fields = {QStringLiteral("CurScale"),    QStringLiteral("CurrentReleaseScale"),
                                       QStringLiteral("MultiplicityScale"), QStringLiteral("Climate"),
                                       QStringLiteral("SafeDegree"),  QStringLiteral("wireMark"),
                                       QStringLiteral("isolationMaterialId")};
    return fields;
}

QString LinkTarget(const QString& table, const QString& field, int choiceType)
{
    QString target;
    if (field == QLatin1String("CurScale"))
        target = QStringLiteral("CurrentScale");
    else if (field == QLatin1String("CurrentReleaseScale"))
        target = ReleaseScaleTable(choiceType);
    else if (field == QLatin1String("MultiplicityScale"))
        target = QStringLiteral("CurrentScaleUzo");
    else if (field == QLatin1String("Climate"))
        target = QStringLiteral("ClimateTable");
    else if (field == QLatin1String("SafeDegree"))
        target = QStringLiteral("SafeDegree");
    else if (field == QLatin1String("wireMark"))
        target = QStringLiteral("ElWireMark");
    else if (field == QLatin1String("isolationMaterialId"))
        target = QStringLiteral("ElWireIsolationMaterial");
    // A parameter table's own field of that name is its value, not a link.
    return target == table ? QString() : target;
}

QString ValueField(const QString& table)
{
    if (table == QLatin1String("ClimateTable"))
        return QStringLiteral("Climate");
    if (table == QLatin1String("SafeDegree"))
        return QStringLiteral("Degree");
    if (table == QLatin1String("CurrentTypeScaleKz"))
        return QStringLiteral("ScaleType");
    if (table == QLatin1String("CurrentScale") || table == QLatin1String("CurrentScaleUzo")
        || table == QLatin1String("CurrentKratnostScaleKz") || table == QLatin1String("CurrentScaleKz"))
        return QStringLiteral("Scale");
    return QString();
}

const QList<FiderDevice>& FiderDevices()
{
    static const QList<FiderDevice> devices = {
        {QStringLiteral("IsSafeAutomat"), QStringLiteral("SafeAutomat"), QStringLiteral("ElAutomat")},
        {QStringLiteral("IsSafeFuse"), QStringLiteral("SafeFuse"), QStringLiteral("ElFuze")},
        {QStringLiteral("IsKnifeSwitch"), QStringLiteral("KnifeSwitch"), QStringLiteral("ElKnifeSwitch")},
        {QStringLiteral("IsStarter"), QStringLiteral("Starter"), QStringLiteral("ElStarter")},
        {QStringLiteral("IsUzo"), QStringLiteral("Uzo"), QStringLiteral("ElUzo")},
    };
    return devices;
}

QString FiderOwnerField(const QString& table)
{
    return BoardStructure::ParentField(table, true);
}

QString FiderPositionField(const QString& table)
{
    return BoardStructure::ParentIndexField(table, true);
}

}  // namespace BaseLinks
