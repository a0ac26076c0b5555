#include "calc/CableCatalogue.h"

#include "calc/LineNeeds.h"
#include "calc/RecordCopy.h"
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "model/CatalogRecords.h"
#include "model/ModelSources.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <QStringList>
#include <QVariantList>

#include <exception>

namespace CableCatalogue {
namespace {

const QString kId = QStringLiteral("id");
const QString kWireMark = QStringLiteral("wireMark");
const QString kIsolationMaterial = QStringLiteral("isolationMaterialId");

bool IsCable(const QString& kindWord) { return kindWord == QLatin1String("ElWire"); }

double floatField(TTable* table, const QString& name)
{
    TField* f = table->FindField(name);
    return f != nullptr ? f->AsFloat() : 0.0;
}

// The section of the row's PEN core: the thin core's, else the main cores'.
double penSection(TTable* table)
{
    TField* thin = table->FindField(QStringLiteral("AmountVeinsPEN"));
    if (thin != nullptr && thin->AsInteger() > 0)
        return floatField(table, QStringLiteral("SectionVeinPEN"));
    return floatField(table, QStringLiteral("SectionVein"));
}

bool RowFits(TTable* table, bool cable, double current, const LineNeeds::TConductors& conductors, int mark, bool copper)
{
    if (table->FieldByName(QStringLiteral("PossibleLongCurrent"))->AsFloat() < current)
        return false;
    if (cable
        && !FitsConductors(conductors, LineNeeds::RecordCores(QStringLiteral("ElWire"), table).All(), penSection(table),
                           copper))
        return false;
    if (table->FieldByName(kWireMark)->AsInteger() != mark)
        return false;
    // A resistance not given (−1, a negative number, or nothing held) would
    // be refused by the calculations of every feeder the line feeds (by the
    // same rule): such a row is no choice.
    return CatalogRecords::HoldsUsable(table, {"ActiveResistanceMain", "ReactiveResistanceMain"})
           && (!cable || CatalogRecords::HoldsUsable(table, {"ActiveResistancePEN", "ReactiveResistancePEN"}));
}

// The row's values by field, those named in skip left out.
QVariantList RowValues(TDataSet* table, const QStringList& skip)
{
    QVariantList values;
    for (int i = 0; i < table->FieldCount(); ++i) {
        TField* f = table->Fields(i);
        if (!skip.contains(f->FieldName(), Qt::CaseInsensitive))
            values.append(f->Value());
    }
    return values;
}

// A mark row as a copy must repeat it: its values apart from the ids, and
// those of the insulation material it names (none when it names no row of
// the materials).
QVariantList MarkValues(TTable* marks, TTable* materials)
{
    QVariantList values = RowValues(marks, {kId, kIsolationMaterial});
    TField* material = marks->FindField(kIsolationMaterial);
    materials->OpenIfClosed();
    materials->SetIndexFieldNames(kId);
    if (material != nullptr && !material->IsNull() && materials->FindKey({material->AsInteger()}))
        values.append(RowValues(materials, {kId}));
    return values;
}

// The project-base row of the kind that already copies the cable and whose
// mark row copies the mark with its material; 0 when there is none.
int FindEqualCopy(TTable* rows, const QVariantList& cable, const QVariantList& mark)
{
    TTable* marks = ApplicationData->ElWireMarkTable;
    rows->OpenIfClosed();
    marks->OpenIfClosed();
    rows->SetIndexFieldNames(kId);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (RowValues(rows, {kId, kWireMark}) != cable)
            continue;
        marks->SetIndexFieldNames(kId);
        if (marks->FindKey({rows->FieldByName(kWireMark)->AsInteger()})
            && MarkValues(marks, ApplicationData->ElWireIsolationMaterialTable) == mark)
            return rows->FieldByName(kId)->AsInteger();
    }
    return 0;
}

}  // namespace

bool IsLineKind(const QString& kindWord)
{
    return kindWord == QLatin1String("ElWire") || kindWord == QLatin1String("PWire");
}

TTable* NormativeTable(const QString& kindWord)
{
    if (!MainData)
        return nullptr;
    if (kindWord == QLatin1String("ElWire"))
        return MainData->EWireTable;
    if (kindWord == QLatin1String("PWire"))
        return MainData->PWireTable;
    return nullptr;
}

bool FitsConductors(const LineNeeds::TConductors& conductors, int cores, double penSection, bool copper)
{
    if (cores == conductors.Separate())
        return true;
    return conductors.PenAllowed && cores == conductors.WithPen() && LineNeeds::PenSectionAllowed(penSection, copper);
}

bool MeetsConductors(const LineNeeds::TConductors& conductors, int cores, double penSection, bool copper)
{
    return cores >= conductors.Separate() || FitsConductors(conductors, cores, penSection, copper);
}

bool IsCopperMark(int mark)
{
    TTable* marks = MainData != nullptr ? MainData->ElWireMarkTable : nullptr;
    if (marks == nullptr)
        return false;
    marks->OpenIfClosed();
    marks->SetIndexFieldNames(kId);
    if (!marks->FindKey({mark}))
        return false;
    TField* material = marks->FindField(QStringLiteral("materialId"));
    return material != nullptr && material->AsInteger() == 1;
}

int Scan(const QString& kindWord, double current, const LineNeeds::TConductors& conductors, int mark)
{
    TTable* table = NormativeTable(kindWord);
    if (!table)
        return 0;
    const bool copper = IsCopperMark(mark);
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("PossibleLongCurrent"));
    const bool cable = IsCable(kindWord);
    for (table->First(); !table->Eof(); table->Next())
        if (RowFits(table, cable, current, conductors, mark, copper))
            return table->FieldByName(kId)->AsInteger();
    return 0;
}

int CopyToProject(const QString& kindWord, int normativeId)
{
    TTable* norm = NormativeTable(kindWord);
    TTable* project = IsLineKind(kindWord) ? ProjectBaseTable(kindWord) : nullptr;
    if (!norm || !project || !ApplicationData)
        return 0;
    try {
        norm->OpenIfClosed();
        norm->SetIndexFieldNames(kId);
        if (!norm->FindKey({normativeId}))
            return 0;
        const QVariantList cable = RowValues(norm, {kId, kWireMark});
        TTable* normMarks = MainData->ElWireMarkTable;
        normMarks->OpenIfClosed();
        normMarks->SetIndexFieldNames(kId);
        // A cable whose mark is not in the base cannot be written with its
        // mark: no copy rather than a project row pointing at a normative id.
        const int normMark = norm->FieldByName(kWireMark)->AsInteger();
        if (!normMarks->FindKey({normMark}))
            return 0;
        const QVariantList mark = MarkValues(normMarks, MainData->ElWireIsolationMaterialTable);
        if (const int existing = FindEqualCopy(project, cable, mark))
            return existing;

        TTransaction transaction(ApplicationData->Database1);
        if (!RecordCopy::OpenTablesAndFind(MainData->Table1, ApplicationData->Table1, normativeId, kindWord))
            return 0;
        const int newId = RecordCopy::CopyRecordToTable(MainData->Table1, ApplicationData->Table1, kindWord);
        if (newId == 0)
            return 0;
        const int markId = RecordCopy::CopyMarkToProject(normMark);
        if (markId == 0)
            return 0;
        project->SetIndexFieldNames(kId);
        if (!project->FindKey({newId}))
            return 0;
        project->Edit();
        project->FieldByName(kWireMark)->SetAsInteger(markId);
        project->Post();
        transaction.Commit();
        return newId;
    } catch (const std::exception&) {
        // The transaction has taken every write back.
        return 0;
    }
}

}  // namespace CableCatalogue
