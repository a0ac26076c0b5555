// A new route length or cable count of a cable line, carried to every row
// that holds it: the line's feeder, the row at its other end, the switchboard
// it feeds and that board's input, the model objects; then the journal row
// and the bill of materials, which takes off what it counted for the old
// values and adds what it counts for the new ones.
#include "setup/dbConsumer.h"

#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/EquipmentElectrics.h"
#include "calc/LineCableWriter.h"
#include "calc/LineRoute.h"
#include "calc/LineNeeds.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "model/BoardCableCopies.h"
#include "model/FiderWires.h"
#include "model/LineEdits.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer_Rows.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "platform/TypedNumber.h"
#include "setup/dbConsumer_Captions.h"

namespace Caption = AdjustmentCaption;
using namespace ModelRows;


void TAdjustmentParameter::PropagateRouteLength(const QString& caption, double length)
{
    TEEShield* element = SelectedElement();
    if (element == nullptr)
        return;
    auto* fider = dynamic_cast<TEFider*>(element);
    int w = element->id;
    int f = 0;
    if (fider != nullptr) {
        if (!dynamic_cast<TEInFider*>(element) && !dynamic_cast<TEOutFider*>(element)
            && !dynamic_cast<TEOutFiderShieldKpy*>(element))
            return;
        w = fider->GetShieldId();
        f = fider->GetRowId();
    }
    table()->OpenIfClosed();
    if (fider == nullptr) {
        if (element->IsSection() && element->IsMainShield()) {
            const int k = caption == Caption::LengthRoute + Caption::Section1   ? 0
                          : caption == Caption::LengthRoute + Caption::Section2 ? 1
                                                                                : -1;
            if (k < 0 || !locate("Parent;IndexInFider", {w, k}))
                return;
            f = intOf("id");
        } else {
            f = locate("Parent;IndexInFider", {w, 0}) ? intOf("id") : w;
        }
    }
    LineRoute::SetLineRoute(w, f, length);
}

QString TAdjustmentParameter::CountRefusal(const TcxEditorRow* row, const QString& text) const
{
    if (row->Caption() != Caption::CableCount)
        return QString();
    const std::optional<double> typed = ReadTypedNumber(row->Caption(), text, RowNumber(row)).value;
    auto* fider = dynamic_cast<TEFider*>(SelectedElement());
    if (!typed || *typed == 1.0 || fider == nullptr)
        return QString();
    // The conductor of the line whose count this is, as its rows name it: a
    // riser run's count is the riser's, and every run takes it, so a run
    // laid with a bus duct or a busbar of its own holds the riser to one.
    // Asked while the grid refuses a text: the page's row stays current.
    BoardCableCopies::TOneConductor one;
    QString member;
    {
        const KeepPosition keep;
        one = BoardCableCopies::OneConductorOf(LineCableWriter::CountedRow(fider->GetRowId()));
        if (one.Member != 0 && locateRow(one.Member))
            member = textOf("Alias");
    }
    if (one.Kind != FiderWires::TConductor::BusDuct && one.Kind != FiderWires::TConductor::Busbar)
        return QString();
    const bool duct = one.Kind == FiderWires::TConductor::BusDuct;
    const QString laid = duct ? QStringLiteral("шинопроводом") : QStringLiteral("шиной");
    const QString parallel = duct ? QStringLiteral("шинопроводы") : QStringLiteral("шины");
    if (one.Member == 0)
        return QStringLiteral("«%1»: линия проложена %2 — одним проводником; параллельные %3 не применяются, "
                              "количество может быть только 1.")
            .arg(row->Caption(), laid, parallel);
    return QStringLiteral("«%1»: участок стояка к «%2» проложен %3 — одним проводником; количество "
                          "стояка несут все его участки, параллельные %4 не применяются, оно может быть только 1.")
        .arg(row->Caption(), member, laid, parallel);
}

bool TAdjustmentParameter::EditCableCount(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return true;
    // The grid refused every text the rule does not take; one that reads
    // otherwise changes nothing.
    const std::optional<double> typed =
        ReadTypedNumber(row->Caption(), row->HasValue() ? row->Value() : QString(), RowNumber(row)).value;
    if (!typed)
        return true;
    const int count = int(*typed);
    const int rowId = fider->GetRowId();
    const int shieldId = fider->GetShieldId();
    if (FindShield(shieldId) == nullptr)
        return false;
    const LineCableWriter::TLineCount change = LineCableWriter::SetLineCount(rowId, count);

    // The chain step carries the count down the trunk's runs and draws their labels.
    if (change.FeedsTrunkHead && Equipment != nullptr) {
        Equipment->UpdateChainCableMarking(change.Feed, change.OldCount, count, change.TrunkWireId, change.TrunkTable);
        Equipment->WriteChainJournalRows(change.Feed, change.TrunkWireId, change.TrunkTable);
    }
    // The calculations once the whole count is written (the runs' too: a
    // trunk is worked whole); the dispatcher then shows the page's figures.
    RecalculateLine(rowId, LineScope::TChange::Line);
    table()->SetIndexFieldNames(QStringLiteral("id"));
    return true;
}
