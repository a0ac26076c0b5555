// A trunk cable runs on from switchboard to switchboard: a new cable or a
// new number of parallel cables for the feed feeder reaches every member's
// run by the cable writer (rows, model objects, cable journal, bill of
// materials); the steps here keep the order and draw the scheme labels.
// The walks keep the switchboards they passed and end on a repeat.
#include "editing/EquipmentForm.h"

#include "calc/LineCableWriter.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "platform/Canvas.h"
#include "scheme/SchemePicture.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "widgets/TreeView.h"

#include <QSet>

#include <algorithm>

namespace {

using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::locateRow;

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

// The trunk's cable on the run into member (the writer's chain step)
// and its labels at the run's input, else at the member's own connection
// point with the texts of labelRow's line.
void putOnRunAndLabel(int member, int labelRow, int wireId, const QString& tableName)
{
    const LineCableWriter::TRunPlace place = LineCableWriter::PutChainOnRun(member, {tableName, wireId});
    drawLabels(place.X, place.Y, tableName, wireId, place.Row == member ? labelRow : place.Row);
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

}  // namespace

void TEquipment::UpdateChainWires(int fiderId, int wireId, const QString& tableName)
{
    if (!fiderSelected())
        return;
    const int head = ModelRows::trunkHeadFedBy(fiderId);
    if (head == 0)
        return;
    putOnRunAndLabel(head, fiderId, wireId, tableName);
    UpdateChainWiresBelow(head, wireId, tableName);
}

void TEquipment::UpdateChainWiresBelow(int shieldId, int wireId, const QString& tableName)
{
    QSet<int> passed;
    for (int m = switchboardMemberBelow(shieldId, passed); m != 0; m = switchboardMemberBelow(m, passed)) {
        if (!fiderSelected())
            return;
        putOnRunAndLabel(m, m, wireId, tableName);
        locateRow(m);
    }
}

void TEquipment::UpdateChainCableMarking(int fiderId, int oldCount, int newCount, int wireId, const QString& tableName)
{
    const int head = ModelRows::trunkHeadFedBy(fiderId);
    if (head == 0)
        return;
    const LineCableWriter::TRunCount count = LineCableWriter::SetRunCount(head, {tableName, wireId}, {oldCount, newCount});
    UpdateChainCableMarkingBelow(head, count.Old, count.New, wireId, tableName);
}

void TEquipment::UpdateChainCableMarkingBelow(int shieldId, int oldCount, int newCount, int wireId,
                                              const QString& tableName)
{
    QSet<int> passed;
    for (int m = switchboardMemberBelow(shieldId, passed); m != 0; m = switchboardMemberBelow(m, passed)) {
        const LineCableWriter::TRunCount count =
            LineCableWriter::SetRunCount(m, {tableName, wireId}, {oldCount, newCount});
        oldCount = count.Old;
        newCount = count.New;
        redrawMemberLabels(m, wireId, tableName);
        locateRow(m);
    }
}
