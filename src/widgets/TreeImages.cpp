// The program's own small pictures of the tree nodes, drawn once.
#include "widgets/TreeImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

constexpr int kSize = 16;

// A grey cabinet with a lightning mark.
void shield(QPainter& p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 170, 0));
    p.drawPolygon(QPolygonF{{9, 3}, {5, 8.5}, {8, 8.5}, {6.5, 13}, {11, 7}, {8, 7}});
}

void folder(QPainter& p)
{
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(245, 205, 90));
    p.drawPolygon(QPolygonF{{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}});
}

// A page with lines.
void other(QPainter& p)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}});
    for (int y = 6; y <= 12; y += 2)
        p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
}

// A lamp.
void consumer(QPainter& p)
{
    p.setPen(QColor(120, 100, 0));
    p.setBrush(QColor(255, 230, 80));
    p.drawEllipse(QRectF(3.5, 1.5, 9, 9));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(6, 10.5, 4, 4));
}

// A socket: a round face with two pins' holes.
void socket(QPainter& p)
{
    p.setPen(QColor(70, 70, 70));
    p.setBrush(QColor(245, 245, 245));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QRectF(4.5, 7, 2, 2));
    p.drawEllipse(QRectF(9.5, 7, 2, 2));
}

// A motor: a circle with M.
void motor(QPainter& p)
{
    p.setPen(QColor(30, 70, 130));
    p.setBrush(QColor(170, 200, 240));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(20, 40, 90), 1.4));
    p.drawPolyline(QPolygonF{{4.5, 11}, {4.5, 5}, {8, 9}, {11.5, 5}, {11.5, 11}});
}

// A house.
void powerShield(QPainter& p)
{
    p.setPen(QColor(120, 40, 20));
    p.setBrush(QColor(200, 80, 50));
    p.drawPolygon(QPolygonF{{8, 1.5}, {15, 7.5}, {1, 7.5}});
    p.setBrush(QColor(235, 220, 190));
    p.drawRect(QRectF(3.5, 7.5, 9, 7));
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(7, 10, 3, 4.5));
}

// The places no tree asks for keep a small dot, so a wrong place shows.
void node(QPainter& p)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
}

}  // namespace

const QList<QIcon>& TreeImage::List()
{
    static const QList<QIcon> images = [] {
        QList<QIcon> list(Count, Drawn(node));
        list[Shield] = Drawn(shield);
        list[Folder] = Drawn(folder);
        list[Other] = Drawn(other);
        list[Consumer] = Drawn(consumer);
        list[SocketGroup] = Drawn(socket);
        list[TechnoGroup] = Drawn(motor);
        list[PowerShield] = Drawn(powerShield);
        return list;
    }();
    return images;
}

QIcon TreeImage::Drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QIcon(pixmap);
}
