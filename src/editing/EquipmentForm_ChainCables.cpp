// A trunk cable runs on from switchboard to switchboard: a new cable or a
// new number of parallel cables for the feed feeder reaches every member's
// rows, model objects, cable journal, bill of materials and scheme labels.
// The walks keep the switchboards they passed and end on a repeat.
#include "editing/EquipmentForm.h"

#include "calc/CableBillOfMaterials.h"
#include "calc/CableCatalogue.h"
#include "calc/CableJournalRows.h"
#include "model/FiderWires.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "data/BaseData.h"
#include "model/AEquipment_Lookups.h"
#include "model/LineConductors.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "scheme/SchemePicture.h"

#include <QSet>

#include <algorithm>

namespace {

using ModelRows::table;
using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::locateRow;
using ModelRows::textOf;

void setFields(const QVariantMap& values)
{
    table()->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        table()->FieldByName(it.key())->SetValue(it.value());
    table()->Post();
}

bool isCableOrWire(const QString& t) { return t == QLatin1String("ElWire") || t == QLatin1String("PWire"); }

// True while a feeder is selected in the set-up wizard's tree: the chain's
// cable is written only then.
bool fiderSelected()
{
    TTreeNode* node = AdjustmentParameter != nullptr ? AdjustmentParameter->TreeView1->Selected() : nullptr;
    return node != nullptr && node->Object<TEEShield>() != nullptr;
}

// The size box and the mark box above it at a connection point, their texts
// those of line row lineRowId with the cable given, by the scheme's one rule
// (TDrawingShield::CableTexts), as the next full redraw writes them.
void drawLabels(int x, int y, const QString& tableName, int wireId, int lineRowId)
{
    if (SchemePicture == nullptr || DrawingShield == nullptr)
        return;
    QString size;
    QString mark;
    {
        const ModelRows::KeepPosition keep;
        DrawingShield->CableTexts(tableName, wireId, lineRowId, size, mark);
    }
    TImage* image = SchemePicture;
    DrawingShield->DrawLabelBox(image, x + 100 / 15, y - 100 / 10, x + 90, y + 2, size);
    const TCanvas* canvas = image->Canvas();
    const int w = std::max(canvas->TextWidth(AdjustmentParameter->FiderTextBeforeEdit), canvas->TextWidth(size));
    DrawingShield->DrawLabelBox(image, x + 100 / 15, y - 2 * (100 / 10) - 2, x + 100 / 15 + w + 10, y - 100 / 10,
                                mark);
}

// The first input of the switchboard gets the cable: its row, its model
// object and cable object, and the labels at its connection point (of the
// input's line, else of lineRowId's at x, y).
void applyCableToInput(int shieldId, int x, int y, int wireId, const QString& tableName, int lineRowId)
{
    if (!locate("Parent;IndexInFider", {shieldId, 0})) {
        drawLabels(x, y, tableName, wireId, lineRowId);
        return;
    }
    const int inputId = intOf("id");
    x = intOf("XConnect");
    y = intOf("YConnect");
    setFields({{"idWireTable", wireId}, {"TableName", tableName}});
    drawLabels(x, y, tableName, wireId, inputId);
    TEEShield* shield = FindShield(shieldId);
    auto* input = shield != nullptr ? dynamic_cast<TEInFider*>(FindFider(shield, inputId)) : nullptr;
    FiderWires::Give(input, wireId, tableName);
}

// The labels at member m's input (its first input, else its own row) drawn
// again with the count its rows now hold; BDEClient moves.
void redrawMemberLabels(int m, int wireId, const QString& tableName)
{
    if (!locate("Parent;IndexInFider", {m, 0}) && !locateRow(m))
        return;
    drawLabels(intOf("XConnect"), intOf("YConnect"), tableName, wireId, intOf("id"));
}

// The member below X when it is a switchboard not passed before; BDEClient on it.
int switchboardMemberBelow(int shieldId, QSet<int>& passed)
{
    const int member = ModelRows::memberBelow(shieldId, passed);
    return member != 0 && intOf("Type") == ElementType::Shield ? member : 0;
}

TTable* cableRecord(TEquipment* e, const QString& tableName, int wireId)
{
    return e->PositionedCable(tableName, wireId);
}

// The segment ending at switchboard M (BDEClient on it) takes the counts;
// the counts passed on down the chain are given back.
void updateSegment(TEquipment* e, int m, int& k0, int& k1, int wireId, const QString& tableName)
{
    TEEShield* shield = FindShield(m);
    if (shield != nullptr)
        shield->CountCable = k1;
    locateRow(m);
    const double route = table()->FieldByName(QStringLiteral("LengthRoute"))->AsFloat();
    // A busbar's phase bars and PEN bar.
    const int bars = LineNeeds::BusbarBars(intOf("CountPhase"));
    setFields({{"CountCable", k1}});
    if (locate("Parent;IndexInFider", {m, 0})) {
        const int inputId = intOf("id");
        if (shield != nullptr)
            if (auto* input = dynamic_cast<TEInFider*>(FindFider(shield, inputId)))
                input->CountCable = k1;
        setFields({{"CountCable", k1}});
    }
    locateRow(m);

    TClientDataSet* journal = BaseData->CableJournalClient;
    if (!journal->Active() || journal->IsEmpty())
        return;
    TTable* cable = cableRecord(e, tableName, wireId);
    if (cable == nullptr)
        return;
    const bool singleCore = isCableOrWire(tableName) && LineNeeds::RecordCores(tableName, cable).SingleCore();
    // Bus lines have no core texts (their tables lack the field).
    const QString countAndSection = isCableOrWire(tableName) ? textOf(cable, "CountAndSection") : QString();
    const QString name = textOf(cable, "Name");
    QString voltage;
    if (isCableOrWire(tableName)) {
        const int markId = cable->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        if (TTable* marks = ProjectBaseTable(QStringLiteral("ElWireMark"))) {
            marks->OpenIfClosed();
            marks->SetIndexFieldNames(QStringLiteral("id"));
            if (marks->FindKey({markId}))
                voltage = textOf(marks, "Voltage");
        }
    }

    // The runs one cable of the segment takes: a single-core cable one per
    // conductor of the member's line, a busbar its phase bars and its PEN
    // bar; a bus line is one line whatever the count.
    const qint64 conductors = singleCore                          ? LineNeeds::RunsPerCable(m, tableName, wireId)
                              : tableName == QLatin1String("EBus") ? bars
                                                                   : 1;
    const bool busLine = tableName == QLatin1String("EBusWire") || tableName == QLatin1String("EBus");

    // The journal's row is written by the rule of every writer of the
    // journal (JournalCountAndSection, JournalLineLength): its length moves
    // with the count as the bill's metres do.
    journal->SetIndexFieldNames(QStringLiteral("id"));
    if (journal->FindKey({m})) {
        const QString text = isCableOrWire(tableName)
                                 ? JournalCountAndSection(k1, int(conductors), countAndSection, voltage, singleCore)
                                 : QString();
        journal->Edit();
        journal->FieldByName(QStringLiteral("CountAndSectionVoltage"))->SetAsString(text);
        journal->FieldByName(QStringLiteral("LayCountAndSectionVoltage"))->SetAsString(text);
        journal->FieldByName(QStringLiteral("Length"))
            ->SetAsString(FormatReal(JournalLineLength(route, busLine ? 1 : k1, int(conductors))));
        journal->Post();
    }

    // The segment's metres with k cables, as the bill of materials counts a
    // line (rounded up once): taking off the old count and putting on the
    // new one, and back again, gives the quantity it started from.
    if (busLine) {
        k0 = 1;
        k1 = 1;
    }
    const auto metres = [route, conductors](int cables) { return LineMetres(route, qint64(cables) * conductors); };
    TClientDataSet* bomRows = BaseData->SpecificationClient;
    bomRows->OpenIfClosed();
    bomRows->SetIndexFieldNames(QStringLiteral("Name"));
    if (!bomRows->FindKey({name}))
        return;
    const qint64 count = bomRows->FieldByName(QStringLiteral("Count"))->AsInteger() - metres(k0) + metres(k1);
    if (count <= 0) {
        bomRows->Delete();
        return;
    }
    bomRows->Edit();
    bomRows->FieldByName(QStringLiteral("Count"))->SetAsInteger(count);
    bomRows->Post();
}

}  // namespace

void TEquipment::UpdateChainWires(int fiderId, int wireId, const QString& tableName)
{
    if (!fiderSelected())
        return;
    const int head = ModelRows::trunkHeadFedBy(fiderId);
    if (head == 0)
        return;
    const int x = intOf("XConnect");
    const int y = intOf("YConnect");
    setFields({{"idWireTable", wireId}});
    applyCableToInput(head, x, y, wireId, tableName, fiderId);
    UpdateChainWiresBelow(head, wireId, tableName);
}

void TEquipment::UpdateChainWiresBelow(int shieldId, int wireId, const QString& tableName)
{
    QSet<int> passed;
    for (int m = switchboardMemberBelow(shieldId, passed); m != 0; m = switchboardMemberBelow(m, passed)) {
        if (!fiderSelected())
            return;
        locateRow(m);
        const int x = intOf("XConnect");
        const int y = intOf("YConnect");
        setFields({{"idWireTable", wireId}});
        applyCableToInput(m, x, y, wireId, tableName, m);
        locateRow(m);
    }
}

void TEquipment::UpdateChainCableMarking(int fiderId, int oldCount, int newCount, int wireId, const QString& tableName)
{
    const int head = ModelRows::trunkHeadFedBy(fiderId);
    if (head == 0)
        return;
    updateSegment(this, head, oldCount, newCount, wireId, tableName);
    UpdateChainCableMarkingBelow(head, oldCount, newCount, wireId, tableName);
}

void TEquipment::UpdateChainCableMarkingBelow(int shieldId, int oldCount, int newCount, int wireId,
                                              const QString& tableName)
{
    QSet<int> passed;
    for (int m = switchboardMemberBelow(shieldId, passed); m != 0; m = switchboardMemberBelow(m, passed)) {
        updateSegment(this, m, oldCount, newCount, wireId, tableName);
        redrawMemberLabels(m, wireId, tableName);
        locateRow(m);
    }
}
