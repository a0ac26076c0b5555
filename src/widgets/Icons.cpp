/*
 * Supplies two tool-bar icons, each drawn in code at three sizes and replaced by the desktop
 * theme's icon when there is one. The drawing runs even then, because it is an argument evaluated
 * before the theme is asked.
 */
#include "widgets/Icons.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace Icons {

namespace {

// Pictures are described in a 16 × 16 unit square that the painter scales to each side; at 24 a
// unit is 1.5 pixels. The factor is also passed on, so that a pen of width 1.0 / scale stays one
// pixel wide.
QIcon Drawn(const std::function<void(QPainter&, qreal)>& draw)
{
    QIcon icon;
    for (const int side : {16, 24, 32}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 16.0, side / 16.0);
        draw(painter, side / 16.0);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon ThemeOr(const char* name, const QIcon& drawn)
{
    const QIcon theme = QIcon::fromTheme(QString::fromLatin1(name));
    return theme.isNull() ? drawn : theme;
}

}  // namespace

QIcon Printer()
{
    return ThemeOr("document-print", Drawn([](QPainter& p, qreal scale) {
        p.setPen(QPen(QColor(60, 60, 60), 1.0 / scale));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));      // the sheet going in
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);  // the body
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));     // the printed sheet
        p.setPen(QPen(QColor(60, 160, 60), 1.0 / scale));
        p.drawPoint(QPointF(12.5, 8.5));         // the lamp
    }));
}

QIcon Help()
{
    return ThemeOr("help-contents", Drawn([](QPainter& p, qreal) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 190));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        QFont font = p.font();
        // In drawing units, so the letter grows with the icon: 22 pixels at side 32.
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    }));
}

}  // namespace Icons
