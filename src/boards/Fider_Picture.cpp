// "Структура щита": the catalogue board Table1 stands on drawn in the
// drawing window, its bus bar or bars and every feeder with its devices,
// by the scheme's drawing operations.
#include "boards/Fider.h"

#include "data/MainBaseData.h"
#include "data/BaseData.h"
#include "widgets/Image.h"
#include "platform/Table.h"
#include "scheme/drawingSh.h"

namespace {

constexpr int kStep = 100;
constexpr int kBar = 6;
constexpr int kMargin = 20;

}  // namespace

// Opens the current catalogue board in Table1 and draws it into a fresh image. Without a drawing
// window, or when the board's record is not found, nothing is changed.
void TPFider::ToolButton2Click()
{
    if (!DrawingShield)
        return;
    // Table1 goes only to one of the seven board tables.
    const QString table = BaseData->CurrentTableName;
    // The tests run from left to right: a table without a feeder parent field is turned away
    // before Table1 is opened on it, and the search needs the opened table.
    if (TBaseData::FiderParentField(table).isEmpty()
        || !BaseData->OpenTableIndexed(MainData->Table1, table, 0, -1)
        || !MainData->Table1->FindKey({BaseData->CurrentId}))
        return;
    // DrawShieldStructure keeps a picture of matching size, so using the old image again could
    // leave the previous board under the new one.
    delete DrawingShield->Image1;
    DrawingShield->Image1 = new TImage(TImage::ikRecorded, DrawingShield);
    DrawingShield->Image1->setObjectName(QStringLiteral("Image1"));
    int width = TDrawingShield::GridWidth(kStep, BaseData->CountFidersOfType2());
    // A board with few outgoing feeders still gets a picture as wide as the window, less the
    // margin.
    if (width < DrawingShield->width())
        width = DrawingShield->width() - kMargin;
    DrawShieldStructure(DrawingShield->Image1, kMargin, width);
    DrawingShield->Image1->show();
    DrawingShield->show();
}

void TPFider::DrawShieldStructure(TImage* image, int x0, int width)
{
    const QString caption = MainData->Table1->FieldByName(QStringLiteral("Name"))->AsString();
    const int y = DrawingShield->height() / 2;
    // A picture of that size already there keeps what it holds: the
    // switchgear editor draws its panels one after another into one picture.
    if (image->PictureSize() != QSize(width, DrawingShield->height() - 50))
        image->NewPicture(width, DrawingShield->height() - 50);
    TCanvas* canvas = image->Canvas();
    canvas->Brush.SetColor(Qt::white);

    const int n = BaseData->CountFidersOfCurrentShield();
    int out = BaseData->CountFidersOfType2();
    // The number of cells on the first bar. It is at least 1, so that the first bar of a sectioned
    // board has a length.
    int cells = BaseData->CountFidersBeforeType3();
    if (cells == 0)
        cells = 1;
    const bool sectioned = BaseData->CurrentShieldHasFiderType3();
    if (sectioned) {
        // With one cell on the first bar, 2 in all leaves 2 - 1 = 1 for the second.
        if (out <= 1)
            out = 2;
        DrawingShield->DrawBusbar(canvas, x0, y, kStep, cells, kBar, QString());
        // One step stays free between the bars for the sectional feeder. With x0 at 20, 3 cells
        // and 5 outgoing feeders, the second bar starts at 20 + 300 + 100 = 420 and has 2 cells.
        DrawingShield->DrawBusbar(canvas, x0 + kStep * cells + kStep, y, kStep, out - cells, kBar, caption);
    } else {
        if (out == 0)
            out = 1;
        DrawingShield->DrawBusbar(canvas, x0, y, kStep, out, kBar, caption);
    }

    const QString owner = BaseData->CurrentFiderParentField();
    const QString position = BaseData->CurrentFiderParentIndexField();
    int x = x0;
    // Raised only after an input is drawn, so the first input is drawn with 0 and the second with
    // 1.
    int inputs = 0;
    int state = -1;
    // A sectioned board counts as having its input drawn, so the tick below appears only on a
    // single bar without an input.
    bool inputDrawn = sectioned;
    for (int p = 0; p < n && !owner.isEmpty(); ++p) {
        QString first, second;
        int purpose = 0;
        int kind = 7;
        if (!DrawingShield->GetFiderDeviceTexts(MainData->ElFiderTable, BaseData->CurrentId, p, first, second, purpose,
                                                kind, owner, position, false))
            continue;
        DrawingShield->FitLabel(first, TDrawingShield::DeviceLabelLength, canvas);
        DrawingShield->FitLabel(second, TDrawingShield::DeviceLabelLength, canvas);
        DrawingShield->DrawFiderDevice(canvas, x, x0, y, kStep, kBar, first, second, inputs, out, cells, purpose, state,
                                       kind, sectioned);
        if (purpose == 1) {
            ++inputs;
            inputDrawn = true;
        }
    }
    if (!inputDrawn)
        DrawingShield->DrawTick(canvas, x0, kStep, 0, y);
    image->Invalidate();
}
