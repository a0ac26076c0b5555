// Label boxes, label fitting and the numbers of scheme labels; the bus bar
// and the extent of the scheme.
#include "scheme/drawingSh.h"

#include "data/BaseData.h"
#include "platform/Canvas.h"
#include "widgets/Image.h"
#include "platform/ClientDataSet.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

namespace {

// The widest label that fits a grid cell of the scheme.
const int kFitWidth = 98;

// The end of a label from its last word that holds a digit («12»,
// «36 Вт», «12,75 кВт»), whatever its length; else empty.
QString numberTail(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = words.size() - 1; i > 0 && words.size() - i <= 2; --i) {
        if (std::any_of(words[i].begin(), words[i].end(), [](QChar c) { return c.isDigit(); }))
            return words.mid(i).join(QLatin1Char(' '));
    }
    return QString();
}

// The label cut at a word boundary: its first whole words, as many as
// `fits` takes, then «…» and the number that ends it, which tells a group
// from its neighbours («Гр. Освещение… 12», «Кондиционер… 12,75 кВт»); a
// word is never cut inside («Светильнк…»). Without a word that fits, the
// mark and the number alone.
template <typename Fits>
QString cutAtWord(const QString& text, Fits fits)
{
    const QString tail = numberTail(text);
    const QString mark = QStringLiteral("…") + (tail.isEmpty() ? QString() : QStringLiteral(" ") + tail);
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!tail.isEmpty())
        words.resize(words.size() - tail.count(QLatin1Char(' ')) - 1);
    for (qsizetype n = words.size() - 1; n > 0; --n) {
        const QString shortened = words.mid(0, n).join(QLatin1Char(' ')) + mark;
        if (fits(shortened))
            return shortened;
    }
    return mark;
}

}  // namespace

void TDrawingShield::ClearImageRect(TImage* image, int left, int top, int right, int bottom)
{
    TCanvas* canvas = image->Canvas();
    canvas->SetClipRect(left, top, right, bottom);
    canvas->Brush.SetColor(Qt::white);
    // What lay there goes out of the scheme picture, so a label written
    // again is one text in a printed page too, not the new over the old.
    canvas->EraseRect(canvas->ClipRect());
    image->Invalidate();
    canvas->ResetClip();
}

void TDrawingShield::DrawLabelBox(TImage* image, int left, int top, int right, int bottom, const QString& text,
                                  int stretch)
{
    // The box covers every text written before from its corner, whatever
    // the caller took the text on screen to be: a wider one left its tail
    // beside the new label.
    if (const TPicture* picture = image->Picture(); picture && bottom > top)
        right = std::max(right, picture->TextRightFrom(QPoint(left, top)));
    ClearImageRect(image, left, top, right, bottom);
    if (right <= left || bottom <= top)
        return;
    image->Canvas()->TextRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), left, top, text,
                              stretch);
    image->Invalidate();
}

QString TDrawingShield::LegibleLabel(const QString& text, int room, bool keepWhole)
{
    const auto legible = [room](const QString& t) { return TCanvas::StretchToFit(t, room) >= LegibleStretch; };
    if (legible(text))
        return text;
    if (keepWhole) {
        // A power or current gives up its prefix («Pном »), never a digit or
        // its unit.
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        return space > 0 ? text.mid(space + 1) : text;
    }
    // The most of its words that reads, with the mark of a shortened text
    // and its ending number; the reader finds the whole text in the hint.
    return cutAtWord(text, legible);
}

void TDrawingShield::WriteLabelWithin(TCanvas* canvas, int x, int y, const QString& text, int room,
                                      const QString& whole, bool keepWhole)
{
    // Most labels fit their room as they are: one measure serves the check,
    // the stretch, the drawing and the hint.
    const TCanvas::TTextMeasure measure = TCanvas::MeasureOf(text);
    if (measure.Width <= room) {
        canvas->TextOutWithin(x, y, text, measure, room, whole.isEmpty() ? text : whole);
        return;
    }
    const QString shown = LegibleLabel(text, room, keepWhole);
    // A number wider than its room at the legible width keeps that width.
    const int legibleWidth = (TCanvas::TextWidthOf(shown) * LegibleStretch + 99) / 100;
    canvas->TextOutWithin(x, y, shown, std::max(room, legibleWidth), whole.isEmpty() ? text : whole);
}

void TDrawingShield::FitLabel(QString& text, int length, const TCanvas* canvas)
{
    if (text.isEmpty())
        return;
    // A cell takes a label of no more than length + 1 characters («АВДТ 4P
    // C63/300» under a device of DeviceLabelLength 14) and no wider than it.
    const auto fits = [&](const QString& t) {
        return t.size() <= length + 1 && (canvas ? canvas->TextWidth(t) : TCanvas::TextWidthOf(t)) <= kFitWidth;
    };
    if (!fits(text))
        text = cutAtWord(text, fits);
}

QString TDrawingShield::LabelNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    if (decimals >= 0) {
        const double factor = std::pow(10.0, decimals);
        const double scaled = value * factor;
        // Half away from zero on the decimal value: 1,2345 written to three
        // places is 1,235 even though its binary double lies just below.
        const double lower = std::floor(std::fabs(scaled));
        const double fraction = std::fabs(scaled) - lower;
        const double tolerance = 1e-9 * std::max(1.0, std::fabs(scaled));
        const double magnitude = fraction >= 0.5 - tolerance ? lower + 1 : lower;
        const double rounded = std::copysign(magnitude, value) / factor;
        if (!std::isfinite(rounded))
            return QString();
        return FormatReal(rounded == 0 ? 0.0 : rounded);
    }
    return FormatReal(value);
}

void TDrawingShield::DrawBusbar(TCanvas* canvas, int x, int y, int s, int cells, int height, const QString& caption)
{
    if (cells == 0)
        cells = 1;
    canvas->Rectangle(x + 15, y, x + cells * s - 15, y + height);
    canvas->TextOut(x + s / 2 + 5, y - 14, caption);
}

int TDrawingShield::GridWidth(int s, int count) { return s * (count == 0 ? 1 : count); }

// One field over every row: the redraw takes both from its own rows instead.
int TDrawingShield::MaxOfField(QLatin1String fieldName)
{
    TClientDataSet* bde = BaseData->BDEClient;
    bde->OpenIfClosed();
    bde->SetIndexFieldNames(QStringLiteral("id"));
    TField* field = bde->FieldByName(fieldName);
    int largest = 0;
    for (bde->First(); !bde->Eof(); bde->Next())
        largest = std::max(largest, field->AsInteger());
    return largest;
}

int TDrawingShield::MaxXConnect() { return MaxOfField(QLatin1String("XConnect")); }

int TDrawingShield::MaxYConnect() { return MaxOfField(QLatin1String("YConnect")); }
