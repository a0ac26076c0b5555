// Drawing sheets: the scheme picture cut into portrait sheets with their
// part of the frame and, on the last, the title block; printed one sheet per
// page or shown one under the other in the print preview Form3.
#include "scheme/SchemePicture.h"
#include "shell/MainForm.h"

#include "widgets/Dialogs.h"
#include "widgets/Icons.h"
#include "scheme/ProjectBase.h"
#include "data/OpenProject.h"
#include "editing/ResultsGate.h"
#include "shell/RasSxema12.h"
#include "shell/previewform.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPair>
#include <QPushButton>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kSheetAspect = 1.2941176470588236;
constexpr int kMargin = 15;

// The document designation, shortened to an estimated 400 pixels (4.7 per
// character) with " ..." appended, and the estimated width of the kept text.
QString ShortenedDesignation(QString text, int& width)
{
    if (text.size() * 4.7 > 400) {
        while (!text.isEmpty() && int(text.size() * 4.7) > 400)
            text.chop(1);
        width = int(text.size() * 4.7 * 0.5);
        return text + QStringLiteral(" ...");
    }
    width = int(text.size() * 4.7 * 0.5);
    return text;
}

// Which sides of a sheet the frame runs along: those where no kept sheet
// adjoins it. The sheets together show one frame around what they show,
// and a sheet whose neighbour was left out (no drawing reaches it) closes
// the frame itself, the last one's right edge under the title block too.
struct FrameSides {
    bool Top = true, Right = true, Bottom = true, Left = true;
};

void DrawFrameLines(TCanvas& canvas, int w, int h, const FrameSides& sides)
{
    if (sides.Top) {
        canvas.MoveTo(kMargin, kMargin);
        canvas.LineTo(w - kMargin, kMargin);
    }
    if (sides.Right) {
        canvas.MoveTo(w - kMargin, kMargin);
        canvas.LineTo(w - kMargin, h - kMargin);
    }
    if (sides.Left) {
        canvas.MoveTo(kMargin, kMargin);
        canvas.LineTo(kMargin, h - kMargin);
    }
    if (sides.Bottom) {
        canvas.MoveTo(kMargin, h - kMargin);
        canvas.LineTo(w - kMargin, h - kMargin);
    }
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The title block of a sheet W × H: 8 rows of a = W / 41 up from the
// frame's bottom line, from L = W − 185u (u = a / 5) to the frame's right.
int TitleRow(int w) { return w / 41; }
QRect TitleBlockRect(int w, int h)
{
    const int a = TitleRow(w);
    const int b = h - kMargin;
    return QRect(QPoint(w - 185 * (a / 5), b - 8 * a), QPoint(w - kMargin, b));
}

void DrawTitleBlock(TCanvas& canvas, int w, int h, int sheets, const TProjectSettingsTexts& texts)
{
    const int a = TitleRow(w);
    const int u = a / 5;
    const QRect block = TitleBlockRect(w, h);
    const int l = block.left();
    const int b = block.bottom();
    const int t = block.top();
    const int right = block.right();

    Line(canvas, l, b, l, t);
    Line(canvas, l, t, right, t);
    Line(canvas, l, b - 5 * a, right, b - 5 * a);
    for (int x : {17, 40, 55, 65})
        Line(canvas, l + x * u, t, l + x * u, b);
    Line(canvas, l + 7 * u, t, l + 7 * u, b - 5 * a);
    for (int k = 1; k <= 7; ++k)
        Line(canvas, l, b - k * a, l + 65 * u, b - k * a);
    Line(canvas, l + 135 * u, b - 5 * a, l + 135 * u, b);
    for (int k : {3, 4})
        Line(canvas, l + 135 * u, b - k * a, right, b - k * a);
    for (int x : {150, 165})
        Line(canvas, l + x * u, b - 5 * a, l + x * u, b - 3 * a);

    auto text = [&](int x, int row, const QString& s) { canvas.TextOut(x, b - row * a + u, s); };
    text(l + u, 2, QStringLiteral("Н. контроль"));
    text(l + 18 * u, 2, texts.Comtrol);
    text(l + u, 3, QStringLiteral("Утвердил"));
    text(l + 18 * u, 3, texts.HasConfirm);
    text(l + u, 4, QStringLiteral("Проверил"));
    text(l + 18 * u, 4, texts.HasCheck);
    text(l + u, 5, QStringLiteral("Разработал"));
    text(l + 18 * u, 5, texts.HasDev);
    text(l + u, 6, QStringLiteral("Изм."));
    text(l + 8 * u, 6, QStringLiteral("Код уч"));
    text(l + 21 * u, 6, QStringLiteral("№ Документа"));
    text(l + 43 * u, 6, QStringLiteral("Подпись"));
    text(l + 57 * u, 6, QStringLiteral("Дата"));
    text(l + 139 * u, 5, QStringLiteral("Стадия"));
    text(l + 142 * u, 4, QStringLiteral("Р."));
    text(l + 154 * u, 5, QStringLiteral("Лист"));
    text(l + 157 * u, 4, QString::number(sheets));
    text(l + 169 * u, 5, QStringLiteral("Листов"));
    text(l + 173 * u, 4, QString::number(sheets));
    int width = 0;
    const QString designation = ShortenedDesignation(texts.IndicationDoc, width);
    text(l + 115 * u - width / 2, 7, designation);
}

// Smooth edges and text wherever the painter can have them (the preview);
// a printer or a PDF file takes the outlines as they are.
void SmoothPainting(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

}  // namespace

int TForm1::SheetHeight(int width)
{
    return int(width * kSheetAspect);
}

namespace {

// A scheme a little larger than its sheets is drawn smaller rather than
// spill a strip of itself onto sheets of its own, but never below this.
constexpr double kLeastSheetScale = 0.9;
// White kept left of and above the drawing, so it stands inside the frame.
constexpr int kDrawnMargin = 20;
// Where a sheet shows its part: from (0, 20) in the first row, (0, 0)
// below, to (W − 20, H − 20).
constexpr int kFirstRowTop = 20;
constexpr int kSheetEdge = 20;
// White left between the drawing and the title block above it.
constexpr int kTitleBlockGap = 5;

// How much of a whole part's height the last row may fill: down to a gap
// above the title block. The title block stands on the last sheet kept,
// which may be any sheet of the last row (those right of it may carry no
// drawing), and a row is cut at one height across all its columns: so the
// whole last row stays above it. Reckoned as in the first row, whose part
// is drawn the smaller (it is the last too when it is the only one).
int LastRowPart(int part, const QSize& sheet)
{
    const int room = TitleBlockRect(sheet.width(), sheet.height()).top() - kTitleBlockGap - kFirstRowTop;
    return int(part * double(room) / (sheet.height() - kSheetEdge - kFirstRowTop));
}

// How the drawing is laid on sheets: the scale (sheet pixels per picture
// pixel, before the frame's own margins), the picture pixels a whole sheet
// shows across and down (the last row less: it stays above the title
// block), and the starts of the columns and rows.
struct SheetLayout {
    double Scale = 1;
    QSize Part;
    int LastRow = 0;
    QVector<int> Xs, Ys;
    int Count() const { return int(Xs.size() * Ys.size()); }
};

// The starts of the parts [from, to) is cut into, the last at most `last`
// long: where the scheme allows, between its elements (TPicture::Breaks);
// a raster evenly.
QVector<int> SheetStarts(const TCutCosts* costs, Qt::Orientation across, int from, int to, int part, int last)
{
    if (costs)
        return costs->Breaks(across, part, from, to, last);
    QVector<int> starts{from};
    while (to - starts.last() > part)
        starts.append(starts.last() + part);
    if (to - starts.last() > last)
        starts.append(to - last);
    return starts;
}

SheetLayout LayoutAt(const TCutCosts* costs, const QRect& drawn, const QSize& sheet, double scale)
{
    SheetLayout layout;
    layout.Scale = scale;
    layout.Part = QSize(int(std::ceil(sheet.width() / scale - 1e-6)), int(std::ceil(sheet.height() / scale - 1e-6)));
    layout.LastRow = LastRowPart(layout.Part.height(), sheet);
    layout.Xs = SheetStarts(costs, Qt::Horizontal, drawn.left(), drawn.right() + 1, layout.Part.width(),
                            layout.Part.width());
    layout.Ys = SheetStarts(costs, Qt::Vertical, drawn.top(), drawn.bottom() + 1, layout.Part.height(),
                            layout.LastRow);
    return layout;
}

// The scale that fits a length of drawing on one sheet fewer than it needs
// as it is drawn, the last of them holding `last` of a whole `part` (none
// below one sheet).
double OneSheetFewer(int length, int part, int last)
{
    const int sheets = length <= last ? 1 : 1 + (length - last + part - 1) / part;
    return sheets > 1 ? double((sheets - 2) * part + last) / length : 1.0;
}

// The drawing is paged from just left of and above it to its far edges:
// the white of the canvas beyond it makes no sheet. Of the scales that
// save a sheet across or down (or both), the one that makes fewest sheets
// wins, the larger of equals.
SheetLayout LayOutSheets(const TPicture* picture, const QSize& canvas, const QSize& sheet)
{
    // The items are read once, for the bounds and for all the scales tried.
    const std::optional<TCutCosts> costs = picture ? std::optional(picture->CutCosts()) : std::nullopt;
    const TCutCosts* cuts = costs ? &*costs : nullptr;
    QRect drawn = cuts ? cuts->Drawn() : QRect(QPoint(0, 0), canvas);
    if (drawn.isEmpty())
        drawn = QRect(0, 0, 1, 1);
    drawn.setTopLeft(QPoint(std::max(0, drawn.left() - kDrawnMargin), std::max(0, drawn.top() - kDrawnMargin)));
    const double across = OneSheetFewer(drawn.width(), sheet.width(), sheet.width());
    const double down = OneSheetFewer(drawn.height(), sheet.height(), LastRowPart(sheet.height(), sheet));
    SheetLayout best = LayoutAt(cuts, drawn, sheet, 1.0);
    for (double scale : {std::max(across, down), std::min(across, down)}) {
        if (scale >= 1.0 || scale < kLeastSheetScale)
            continue;
        const SheetLayout smaller = LayoutAt(cuts, drawn, sheet, scale);
        if (smaller.Count() < best.Count())
            best = smaller;
    }
    return best;
}

// A sheet of the grid: its column, row and the part of the picture it shows.
struct GridSheet {
    int Column, Row;
    QRect Area;
};

// The sheets of the grid that carry some of the drawing (all of a raster);
// the first when none does.
QList<GridSheet> SheetsWithDrawing(const TPicture* picture, const SheetLayout& layout)
{
    QList<GridSheet> kept;
    const int columns = int(layout.Xs.size());
    const int rows = int(layout.Ys.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A sheet cut short, to break between elements, shows its part
            // at the scale of a whole one.
            const int right = c + 1 < columns ? layout.Xs[c + 1] : layout.Xs[c] + layout.Part.width();
            const int bottom = r + 1 < rows ? layout.Ys[r + 1] : layout.Ys[r] + layout.Part.height();
            const QRect area(QPoint(layout.Xs[c], layout.Ys[r]), QPoint(right - 1, bottom - 1));
            if (!picture || picture->AnyItemMeets(area) || (r == 0 && c == 0))
                kept.append({c, r, area});
        }
    }
    // The first sheet stays only while nothing else is kept: a scheme
    // without drawing still prints one sheet, frame and title block.
    if (kept.size() > 1 && picture && !picture->AnyItemMeets(kept.first().Area))
        kept.removeFirst();
    return kept;
}

}  // namespace

int TForm1::DrawSheetFrame(int width)
{
    ReleaseSheets();
    const int height = SheetHeight(width);
    const TPicture* scheme = Form2->Image1->Picture();
    const QSize canvas = Form2->Image1->PictureSize();
    const SheetLayout layout = LayOutSheets(scheme, canvas, QSize(width, height));
    // The picture is made to hold the last sheets whole; what it gains is white.
    Form2->Image1->ResizePicture(std::max(canvas.width(), layout.Xs.last() + layout.Part.width()),
                                 std::max(canvas.height(), layout.Ys.last() + layout.Part.height()));
    // A sheet no drawing reaches is left out: the title block stands on the
    // last sheet that carries some of the scheme.
    const QList<GridSheet> kept = SheetsWithDrawing(scheme, layout);
    const int sheets = int(kept.size());
    QSet<QPair<int, int>> places;
    for (const GridSheet& part : kept)
        places.insert({part.Column, part.Row});
    const TProjectSettingsTexts texts = OpenProject().Settings;
    for (const GridSheet& part : kept) {
        // The sheets keep what they show, not its pixels: they are drawn
        // from the scheme's items at whatever resolution they go to.
        const int top = part.Row == 0 ? kFirstRowTop : 0;
        const double across = layout.Scale * (width - kSheetEdge) / width;
        const double down = layout.Scale * (height - kSheetEdge - top) / height;
        const QRect target(0, top, int(std::lround(part.Area.width() * across)),
                           int(std::lround(part.Area.height() * down)));
        Sheets << TSheet{QSize(width, height), part.Area, target};
        TPicture frame(width, height);
        TCanvas canvas(&frame);
        const auto keptAt = [&places](int column, int row) { return places.contains({column, row}); };
        DrawFrameLines(canvas, width, height,
                       {!keptAt(part.Column, part.Row - 1), !keptAt(part.Column + 1, part.Row),
                        !keptAt(part.Column, part.Row + 1), !keptAt(part.Column - 1, part.Row)});
        if (Sheets.size() == sheets)
            DrawTitleBlock(canvas, width, height, sheets, texts);
        SheetFrames << frame;
    }
    return sheets;
}

void TForm1::PaintSheet(QPainter& painter, int index) const
{
    const TSheet& sheet = Sheets.at(index);
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), sheet.Size), Qt::white);
    painter.save();
    painter.setClipRect(sheet.Target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter.translate(sheet.Target.topLeft());
    painter.scale(double(sheet.Target.width()) / sheet.Area.width(), double(sheet.Target.height()) / sheet.Area.height());
    painter.translate(-sheet.Area.topLeft());
    if (const TPicture* scheme = Form2->Image1->Picture())
        scheme->Paint(painter, sheet.Area, TPaintMode::pmVector);
    else
        painter.drawImage(sheet.Area.topLeft(), Form2->Image1->Render(sheet.Area));
    painter.restore();
    for (const TDrawItem& item : SheetFrames.at(index).Items())
        TCanvas::PaintItem(painter, item, TPaintMode::pmVector);
    painter.restore();
}

QImage TForm1::GetSheetBitmap(int index, int width) const
{
    if (index < 0 || index >= Sheets.size())
        return QImage();
    const QSize size = Sheets[index].Size;
    if (width <= 0)
        width = size.width();
    QImage image(width, SheetHeight(width), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    SmoothPainting(painter);
    painter.scale(double(image.width()) / size.width(), double(image.height()) / size.height());
    PaintSheet(painter, index);
    return image;
}

void TForm1::ReleaseSheets()
{
    Sheets.clear();
    SheetFrames.clear();
}

QPrinter* TForm1::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return printer_.get();
}

QList<int> TForm1::PrintOrder(int fromPage, int toPage, int copies, bool collate)
{
    QList<int> pages;
    copies = std::max(copies, 1);
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = fromPage; page <= toPage; ++page)
                pages << page;
    } else {
        for (int page = fromPage; page <= toPage; ++page)
            for (int copy = 0; copy < copies; ++copy)
                pages << page;
    }
    return pages;
}

void TForm1::PrintSheets()
{
    const int count = Sheets.size();
    PrintedPages.clear();
    if (count == 0)
        return;
    QPrinter* printer = Printer();
    // The dialog, as it is made, names a new PDF file after the document:
    // the project's.
    if (!OpenProject().FileName.isEmpty())
        printer->setDocName(QFileInfo(OpenProject().FileName).completeBaseName());
    QPrintDialog dialog(printer, this);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // Printing to a PDF file is offered beside the printers (the only
    // destination where none is installed); the file gets the very pages
    // a printer would.
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);

    dialog.setMinMax(1, count);
    dialog.setFromTo(1, count);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    if (Dialogs::ShowModal(&dialog) != mrOk)
        return;

    int from = 1;
    int to = count;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        from = std::clamp(dialog.fromPage(), 1, count);
        to = std::clamp(dialog.toPage(), from, count);
    }
    const QList<int> pages = PrintOrder(from, to, printer->copyCount(), printer->collateCopies());
    // The program sends every copy itself; the printer makes none of its own
    // and prints every page it is sent.
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setFromTo(0, 0);
    printer->setPageOrientation(QPageLayout::Portrait);

    QPainter painter;
    if (!painter.begin(printer)) {
        if (printer->outputFormat() == QPrinter::PdfFormat)
            Dialogs::MessageBox(QStringLiteral("Невозможно сохранить листы в файл «%1».")
                                    .arg(QDir::toNativeSeparators(printer->outputFileName())),
                                QString(), Dialogs::mbOK, Dialogs::mtError);
        else
            Dialogs::MessageBox(QStringLiteral("Невозможно напечатать листы. Принтер недоступен."));
        return;
    }
    const QSize source = Sheets.first().Size;
    const QRect area = painter.viewport();
    // The sheet fills the printable area as far as its proportions allow, centred.
    const double scale = std::min(double(area.width()) / source.width(), double(area.height()) / source.height());
    const QSize fitted(int(source.width() * scale), int(source.height() * scale));
    const QRect target(QPoint((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted);
    // Each page is drawn from the scheme's items at the printer's own
    // resolution: lines stay lines and texts stay texts.
    painter.translate(target.topLeft());
    painter.scale(double(target.width()) / source.width(), double(target.height()) / source.height());
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            printer->newPage();
        PaintSheet(painter, pages[i] - 1);
        PrintedPages << pages[i];
    }
    painter.end();
    // The preview keeps its sheets until it closes.
    if (!(Form3 && Form3->isVisible()))
        ReleaseSheets();
}

void TForm1::PreviewSheets(int width)
{
    if (!ProjectOpen() || Sheets.isEmpty())
        return;
    Form3->resize(size());
    ControlBar1->hide();
    ControlBar2->show();
    if (ProjectBS)
        ProjectBS->hide();
    Form3->ShowOver(ClientArea);

    const int count = Sheets.size();
    const double s = width * kSheetAspect;
    QImage picture(width, int(count * width * kSheetAspect), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    SmoothPainting(painter);
    for (int j = 0; j < count; ++j) {
        const int y = int(j * s);
        // A black line 5 pixels wide at the top of every sheet but the
        // first; the sheet drawn after it covers its lower part.
        if (j > 0)
            painter.fillRect(QRect(0, y - 2, std::min(width, 1200), 5), Qt::black);
        painter.save();
        painter.translate(0, y);
        const QSize size = Sheets[j].Size;
        painter.scale(double(width) / size.width(), double(int(s)) / size.height());
        PaintSheet(painter, j);
        painter.restore();
    }
    painter.end();
    Form3->SetPreviewPicture(picture);
}

void TForm1::ToolButton29Click()
{
    if (!ProjectOpen())
        return;
    LayOutSheetsOfRows();
    PrintSheets();
}

void TForm1::ToolButton31Click()
{
    PreviewWidth = 900;
    LayOutSheetsOfRows();
    PreviewSheets(PreviewWidth);
}

void TForm1::LayOutSheetsOfRows()
{
    if (!LayOutAgainIfStale())
        DrawSheetFrame(1200);
}

bool TForm1::LayOutAgainIfStale()
{
    // Labels an edit drew in place cover what it touched; the sheets carry
    // the picture a whole redraw of the rows as they stand draws. The rows
    // may move under an open preview too (the set-up wizard stays open
    // beside it): the redraw closes it, and its buttons show it again.
    // The labels print figures: the gate brings them current first.
    if (!ProjectOpen())
        return false;
    ResultsGate::Current();
    if (!RedrawSchemeIfStale())
        return false;
    DrawSheetFrame(1200);
    return true;
}

void TForm1::BuildPreviewBar()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ControlBar2"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    auto* tools = new QToolBar(bar);
    tools->setObjectName(QStringLiteral("ToolBar7"));
    tools->setMovable(false);
    tools->setIconSize(QSize(20, 20));
    ToolButton28 = AddToolButton(tools, "ToolButton28", QStringLiteral("Печать"), Icons::Printer());
    ToolButton36 = MakeToolButton(tools, "ToolButton36", QStringLiteral("Увеличить"), QStyle::SP_ArrowUp);
    ToolButton38 = MakeToolButton(tools, "ToolButton38", QStringLiteral("Уменьшить"), QStyle::SP_ArrowDown);
    row->addWidget(tools);
    BitBtn1 = new QPushButton(QStringLiteral("Закрыть"), bar);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    row->addWidget(BitBtn1);
    row->addStretch(1);
    connect(ToolButton28, &QToolButton::clicked, this, [this] { ToolButton28Click(); });
    connect(ToolButton36, &QToolButton::clicked, this, [this] { ToolButton36Click(); });
    connect(ToolButton38, &QToolButton::clicked, this, [this] { ToolButton38Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ControlBar2 = bar;
    ControlBar2->hide();
}

void TForm1::ToolButton28Click()
{
    if (LayOutAgainIfStale())
        PreviewSheets(PreviewWidth);
    PrintSheets();
}

void TForm1::ToolButton36Click()
{
    PreviewWidth += 50;
    LayOutAgainIfStale();
    PreviewSheets(PreviewWidth);
}

void TForm1::ToolButton38Click()
{
    PreviewWidth = std::max(MinPreviewWidth, PreviewWidth - 50);
    LayOutAgainIfStale();
    PreviewSheets(PreviewWidth);
}

void TForm1::BitBtn1Click()
{
    Form3->close();
}

void TForm1::EndPreview()
{
    ControlBar1->setVisible(N16->isChecked());
    ControlBar2->hide();
    ReleaseSheets();
    if (ProjectBS)
        ProjectBS->setVisible(N13->isChecked());
}
