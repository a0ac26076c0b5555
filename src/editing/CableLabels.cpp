#include "editing/CableLabels.h"

#include "model/AEquipment_Network.h"
#include "model/FiderWires.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "widgets/Image.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "scheme/SchemePicture.h"

#include <algorithm>

namespace {

// The size of a consumer's symbol, as the scheme's redraw draws it.
constexpr int kConsumerScale = 100;

// The scheme picture, or nullptr while there is none to write on.
TImage* SchemeImage()
{
    if (SchemePicture == nullptr || DrawingShield == nullptr)
        return nullptr;
    return SchemePicture;
}

// W: the wider of the previous text and the new name; C: W + 16, at most 98.
struct LabelWidths {
    int W = 0;
    int C = 0;
};

LabelWidths Widths(TImage* image, const QString& previous, const QString& name)
{
    const TCanvas* canvas = image->Canvas();
    LabelWidths widths;
    widths.W = std::max(canvas->TextWidth(previous), canvas->TextWidth(name));
    widths.C = std::min(widths.W + 16, 98);
    return widths;
}

void Box(TImage* image, int left, int top, int right, int bottom, const QString& text)
{
    DrawingShield->DrawLabelBox(image, left, top, right, bottom, text);
}

// The line's two texts as every drawing of the scheme writes them
// (TDrawingShield::CableTexts on the line's own row), so a label drawn in
// place reads as the next full redraw and a reopen draw it. BDEClient keeps
// its row.
struct LineTexts {
    QString Size;
    QString Mark;
};

LineTexts TextsOfLine(const QString& tableName, int wireId, int lineRowId)
{
    const ModelRows::KeepPosition keep;
    LineTexts texts;
    DrawingShield->CableTexts(tableName, wireId, lineRowId, texts.Size, texts.Mark);
    return texts;
}

// The labels are drawn for a cable or a wire (the lines the automatic choice
// lays), by the name and record the object carries.
bool drawnKind(TECustomWire* wire)
{
    const FiderWires::TConductor kind = FiderWires::KindOf(wire);
    return kind == FiderWires::TConductor::Cable || kind == FiderWires::TConductor::Wire;
}

void OutLabels(TEOutFider* fider, TECustomWire* wire, const QString& previousName)
{
    TImage* image = SchemeImage();
    if (image == nullptr || fider == nullptr || !drawnKind(wire))
        return;
    const LabelWidths w = Widths(image, previousName, FiderWires::Name(wire));
    const LineTexts texts = TextsOfLine(wire->GetWireClass(), FiderWires::Record(wire), fider->RowId);
    const int x0 = fider->XConnect;
    const int y0 = fider->YConnect;
    Box(image, x0 + 6, y0 - 10, x0 + w.C, y0 + 2, texts.Mark);
    Box(image, x0 + 6, y0 + 2, x0 + w.W + 16, y0 + 14, texts.Size);
    int x1 = 0;
    int y1 = 0;
    if (fider->DownInFider != nullptr) {
        x1 = fider->DownInFider->XConnect;
        y1 = fider->DownInFider->YConnect;
    } else if (fider->DownShield != nullptr) {
        x1 = fider->DownShield->XConnect;
        y1 = fider->DownShield->YConnect;
    } else {
        return;
    }
    Box(image, x1 + 6, y1 - 10, x1 + w.C, y1 + 2, texts.Size);
    Box(image, x1 + 6, y1 - 22, x1 + w.W + 16, y1 - 10, texts.Mark);
}

void InLabels(TEInFider* fider, TECustomWire* wire, const QString& previousName)
{
    TImage* image = SchemeImage();
    if (image == nullptr || fider == nullptr || !drawnKind(wire))
        return;
    TEEShield* shield = fider->Shield != nullptr ? fider->Shield : FindShield(fider->ShieldId);
    if (shield == nullptr)
        return;
    const LabelWidths w = Widths(image, previousName, FiderWires::Name(wire));
    const LineTexts texts = TextsOfLine(wire->GetWireClass(), FiderWires::Record(wire), fider->RowId);
    const int x0 = fider->XConnect;
    const int y = shield->Y;
    Box(image, x0 + 5, y - 144, x0 + w.C, y - 132, texts.Size);
    Box(image, x0 + 5, y - 156, x0 + 90, y - 144, texts.Mark);
}

}  // namespace

void DrawMagistralLabels(const QString& name, const QString& tableName, int wireId, int lineRowId, int x, int y)
{
    TImage* image = SchemeImage();
    if (image == nullptr)
        return;
    const QString previous = AdjustmentParameter != nullptr ? AdjustmentParameter->LastMagistralWireName : QString();
    const LabelWidths w = Widths(image, previous, name);
    const LineTexts texts = TextsOfLine(tableName, wireId, lineRowId);
    Box(image, x + 6, y - 10, x + 90, y + 2, texts.Size);
    Box(image, x + 6, y - 22, x + w.W + 16, y - 10, texts.Mark);
}

void DrawOutFiderLabels(TEOutFider* fider, TECustomWire* wire, const QString& previousName)
{
    OutLabels(fider, wire, previousName);
}

void DrawInFiderLabels(TEInFider* fider, TECustomWire* wire, const QString& previousName)
{
    InLabels(fider, wire, previousName);
}

void RedrawConsumers(const QList<int>& groupRowIds)
{
    TImage* image = SchemeImage();
    // A raster keeps its pixels: only a recorded picture gives the group up.
    if (image == nullptr || image->Picture() == nullptr)
        return;
    DrawingShield->RedrawConsumersInPlace(image, groupRowIds, kConsumerScale);
}
