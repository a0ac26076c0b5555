/*
 * Counts the conductors a line is laid with and, from them, how many lengths of a single-core
 * record make one cable of it. The row-based functions read the phase count and the connected row,
 * then pass plain values through LineConductors to Conductors, which applies the earthing rule.
 * The cable record is read separately from the model catalogue, and the two meet in RunsPerCable.
 */
#include "model/LineConductors.h"

#include "data/ProjectDatasets.h"
#include "model/GroupCatalog.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"

#include <optional>

namespace LineNeeds {
namespace {

// The catalogue type of a technological group's record: 1 a motor.
bool isMotorRecord(int idConsumerTable)
{
    // A record that is not found counts as no motor, so the line keeps its N.
    const std::optional<TTechnoRatings> ratings = GroupCatalog().TechnoRecord(idConsumerTable);
    return ratings && ratings->TypeEquipment == 1;
}

}  // namespace

bool PenSectionAllowed(double section, bool copper)
{
    return section >= (copper ? 10.0 : 16.0);
}

int TConductors::SingleCore(double section, bool copper) const
{
    // For a three-phase transformer line in copper, 16 mm² gives 3 + 1 = 4 lengths, while 6 mm² is
    // too thin for a PEN and gives 3 + 1 + 1 = 5.
    return PenAllowed && PenSectionAllowed(section, copper) ? WithPen() : Separate();
}

TConductors Conductors(int phases, bool transformerLine, bool motor)
{
    TConductors conductors;
    conductors.Phases = phases;
    // Only a three-phase motor loses N; a single-phase one still counts L, N and PE, 3 in all.
    conductors.Neutral = !(motor && phases == 3);
    conductors.PenAllowed = transformerLine && phases == 3;
    return conductors;
}

TConductors RowConductors(int rowId)
{
    using namespace ModelRows;
    if (ModelBDEClient() == nullptr)
        return {};
    KeepPosition keep;
    if (!locateRow(rowId))
        return {};
    // Read before the next locateRow, which moves the table to the connected row.
    const int phases = intOf("CountPhase");
    if (!locateRow(intOf("idConnectionToFider")))
        return LineConductors(phases, std::nullopt);
    // Only a technological group's record is asked (whether it is a motor);
    // other rows need not hold the column at all.
    const int farType = intOf("Type");
    return LineConductors(phases, TFarEnd{farType, farType == ElementType::TechnoGroup ? intOf("idConsumerTable") : 0});
}

TConductors LineConductors(int phases, const std::optional<TFarEnd>& far)
{
    if (!far)
        return Conductors(phases, false, false);
    const bool motor = far->Type == ElementType::TechnoGroup && isMotorRecord(far->ConsumerId);
    return Conductors(phases, far->Type == ElementType::Transformer, motor);
}

TRunsRecord RunsRecord(const QString& tableName, int wireId)
{
    const std::optional<TWireCatalogRecord> record = ModelCatalog().WireRecord(tableName, wireId);
    // The default record is not single-core, so its Runs answers 1 for any line.
    if (!record || !RecordCores(tableName, record->AmountVeins, record->AmountVeinsPEN).SingleCore())
        return {};
    const std::optional<TWireMarkRecord> mark = ModelCatalog().WireMark(record->wireMark);
    // An unknown mark leaves Copper false, so a PEN then needs the larger aluminium section.
    return {true, record->SectionVein, mark && mark->Copper};
}

int RunsPerCable(int rowId, const QString& tableName, int wireId)
{
    const TRunsRecord record = RunsRecord(tableName, wireId);
    // The line's row is read only for a single-core record; the count of any other does not depend
    // on the line.
    return record.SingleCore ? record.Runs(RowConductors(rowId)) : 1;
}

TCableCores RecordCores(const QString& tableName, int amountVeins, int amountVeinsPen)
{
    return {amountVeins, tableName == QLatin1String("ElWire") ? amountVeinsPen : 0};
}

TCableCores RecordCores(const QString& tableName, TDataSet* record)
{
    auto count = [record](const char* name) {
        TField* field = record != nullptr ? record->FindField(QString::fromLatin1(name)) : nullptr;
        return field != nullptr ? field->AsInteger() : 0;
    };
    return RecordCores(tableName, count("AmountVeins"), count("AmountVeinsPEN"));
}

int BusbarBars(int phases) { return phases + 1; }

int RowRunsPerCable(int rowId)
{
    using namespace ModelRows;
    if (ModelBDEClient() == nullptr)
        return 1;
    QString tableName;
    int wireId = 0;
    {
        // The scope ends before RunsPerCable, so the caller's row is back in place by then; both
        // values are copied out first.
        KeepPosition keep;
        if (!locateRow(rowId))
            return 1;
        tableName = textOf("TableName");
        wireId = intOf("idWireTable");
    }
    return RunsPerCable(rowId, tableName, wireId);
}

}  // namespace LineNeeds
