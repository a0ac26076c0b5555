// The catalogue data of a feeder's line, read from the table its row's
// TableName names; texts exactly as the base stores them.
#include "model/AEquipment_Lookups.h"

#include "model/CatalogRecords.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

namespace {
using namespace ModelRows;

// The line's catalogue record, located, with its table name; nullptr when
// the row, the table or the record is missing.
TTable* lineRecord(TEFider* fider, QString* tableName = nullptr)
{
    if (fider == nullptr || !locateRow(fider->GetRowId()))
        return nullptr;
    const QString name = textOf("TableName");
    const int wireId = intOf("idWireTable");
    TTable* t = CatalogRecords::LineTable(name);
    if (t == nullptr)
        return nullptr;
    t->OpenIfClosed();
    t->SetIndexFieldNames(QStringLiteral("id"));
    if (!t->FindKey({wireId}))
        return nullptr;
    if (tableName != nullptr)
        *tableName = name;
    return t;
}

bool isCableOrWire(const QString& tableName)
{
    return tableName == QLatin1String("ElWire") || tableName == QLatin1String("PWire");
}

double sectionField(TEFider* fider, bool pen)
{
    QString name;
    TTable* t = lineRecord(fider, &name);
    if (t == nullptr || !isCableOrWire(name))
        return 0.0;
    const double phase = t->FieldByName(QStringLiteral("SectionVein"))->AsFloat();
    if (!pen || name != QLatin1String("ElWire"))
        return phase;
    // A cable whose cores are all alike (4x2,5, 3x2,5) has no thin core and
    // stores no section for one: its neutral conductor is one of its cores.
    const double thin = t->FieldByName(QStringLiteral("SectionVeinPEN"))->AsFloat();
    return thin > 0.0 ? thin : phase;
}
}  // namespace

QString GetLineWireSizeText(TEFider* fider)
{
    QString name;
    TTable* t = lineRecord(fider, &name);
    if (t == nullptr)
        return QString();
    return t->FieldByName(isCableOrWire(name) ? QStringLiteral("CountAndSection") : QStringLiteral("Name"))->AsString();
}

QString GetLineWireMarkName(TEFider* fider)
{
    TTable* t = lineRecord(fider);
    if (t == nullptr || t->FindField(QStringLiteral("wireMark")) == nullptr)
        return QString();
    const int markId = t->FieldByName(QStringLiteral("wireMark"))->AsInteger();
    TTable* marks = ProjectBaseTable(QStringLiteral("ElWireMark"));
    if (marks == nullptr)
        return QString();
    marks->OpenIfClosed();
    marks->SetIndexFieldNames(QStringLiteral("id"));
    return marks->FindKey({markId}) ? marks->FieldByName(QStringLiteral("markName"))->AsString() : QString();
}

int GetLineWireVeins(TEFider* fider)
{
    TTable* t = lineRecord(fider);
    return t != nullptr ? t->FieldByName(QStringLiteral("AmountVeins"))->AsInteger() : 0;
}

double GetLineWirePermissibleCurrent(TEFider* fider)
{
    QString missing;
    return LineWirePermissibleCurrent(fider, missing).value_or(0.0);
}

std::optional<double> LineWirePermissibleCurrent(TEFider* fider, QString& missing)
{
    if (fider == nullptr || !locateRow(fider->GetRowId()))
        return 0.0;
    const std::optional<TCatalogRecord> record =
        CatalogRecords::NeededRecord(CatalogRecords::LineTable(textOf("TableName")), intOf("idWireTable"));
    return record ? record->Needed("PossibleLongCurrent", missing) : 0.0;
}

double GetLineWireSection(TEFider* fider) { return sectionField(fider, false); }
double GetLineWirePenSection(TEFider* fider) { return sectionField(fider, true); }

QString GetLineMarkingCable(TEFider* fider)
{
    return fider != nullptr && locateRow(fider->GetRowId()) ? textOf("MarkingCable") : QString();
}

int GetLineCableCount(TEFider* fider)
{
    return fider != nullptr && locateRow(fider->GetRowId()) ? intOf("CountCable") : 0;
}
