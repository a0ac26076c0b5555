#pragma once
// What of the scheme a prepared sheet draws over its title block: the
// block's rectangle on a sheet 1200 pixels wide, taken back into the
// scheme picture's coordinates through what the sheet shows where
// (TForm1::TSheet), and the scheme's items whose bounds meet it.
#include "platform/Canvas.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"

#include <QRectF>
#include <QStringList>

namespace SheetTitleBlock {

// W 1200: a = 1200 / 41 = 29, u = 29 / 5 = 5; L = 1200 − 185 × 5 = 275,
// B = 1552 − 15 = 1537, T = B − 8 × 29 = 1305, the right edge 1200 − 15.
inline QRect OnSheet() { return QRect(QPoint(275, 1305), QPoint(1185, 1537)); }

// Whether the prepared sheet carries the title block (its «Листов»).
inline bool Carries(int index)
{
    for (const TDrawItem& item : Form1->SheetDrawings().at(index).Items())
        if (item.Kind == TDrawKind::dkText && item.Text == QStringLiteral("Листов"))
            return true;
    return false;
}

// The part of the scheme picture a sheet shows under its title block (empty
// when the drawn part of the sheet stops above it).
inline QRectF InPicture(int index)
{
    const TForm1::TSheet& sheet = Form1->Sheets.at(index);
    const QRect shown = OnSheet() & sheet.Target;
    if (shown.isEmpty())
        return QRectF();
    const double across = double(sheet.Area.width()) / sheet.Target.width();
    const double down = double(sheet.Area.height()) / sheet.Target.height();
    return QRectF(sheet.Area.left() + (shown.left() - sheet.Target.left()) * across,
                  sheet.Area.top() + (shown.top() - sheet.Target.top()) * down, shown.width() * across,
                  shown.height() * down);
}

// The scheme's items drawn over the title block of any sheet that carries
// it, each as "sheet n: text or kind at its bounds"; empty when none is.
inline QStringList ItemsOver()
{
    QStringList found;
    const TPicture* scheme = Form2->Image1->Picture();
    for (int i = 0; scheme && i < Form1->Sheets.size(); ++i) {
        const QRectF under = Carries(i) ? InPicture(i) : QRectF();
        if (under.isEmpty())
            continue;
        for (const TDrawItem& item : scheme->Items()) {
            if (!QRectF(item.Bounds).intersects(under))
                continue;
            const QRect b = item.Bounds;
            found << QStringLiteral("sheet %1: %2 at (%3, %4)-(%5, %6)")
                         .arg(i + 1)
                         .arg(item.Text.isEmpty() ? QStringLiteral("kind %1").arg(int(item.Kind)) : item.Text)
                         .arg(b.left())
                         .arg(b.top())
                         .arg(b.right())
                         .arg(b.bottom());
        }
    }
    return found;
}

}  // namespace SheetTitleBlock
