/*
 * Holds a picture either as pixels or as a recording and paints the widget from it. The kind is
 * fixed at construction and decides which member the canvas draws on and which one painting and
 * rendering read. Changing the size goes through NewPicture or ResizePicture, which resize the
 * widget along with the picture.
 */
#include "widgets/Image.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

// Starting with a 1 × 1 picture gives the object a canvas from the outset.
TImage::TImage(TImageKind kind, QWidget* parent) : QWidget(parent), kind_(kind) { NewPicture(1, 1); }

TImage::~TImage() { delete canvas_; }

bool TImage::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip || kind_ != ikRecorded)
        return QWidget::event(e);
    auto* help = static_cast<QHelpEvent*>(e);
    const QString hint = picture_.HintAt(help->pos());
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, this);
    return true;
}

void TImage::NewPicture(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The old canvas goes before the picture it was made on is replaced.
    delete canvas_;
    if (kind_ == ikRaster) {
        raster_ = QImage(width, height, QImage::Format_RGB32);
        raster_.fill(Qt::white);
        canvas_ = new TCanvas(&raster_);
    } else {
        picture_ = TPicture(width, height);
        canvas_ = new TCanvas(&picture_);
    }
    resize(width, height);
    update();
}

void TImage::ResizePicture(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (kind_ == ikRaster) {
        QImage grown(width, height, QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter painter(&grown);
        painter.drawImage(QPoint(0, 0), raster_);
        painter.end();
        // Assigned into the same member, whose address the canvas was given, so the canvas stays
        // in use.
        raster_ = grown;
    } else {
        picture_.Resize(width, height);
    }
    resize(width, height);
    update();
}

void TImage::RemoveOwned(int owner)
{
    if (kind_ != ikRecorded)
        return;
    const QRect where = picture_.RemoveOwned(owner);
    if (!where.isEmpty())
        update(where);
}

QSize TImage::PictureSize() const { return kind_ == ikRaster ? raster_.size() : picture_.Size(); }

QImage TImage::Render(const QRect& area) const
{
    if (kind_ == ikRecorded)
        return picture_.Render(area);
    // An empty area still gives an image of at least 1 × 1.
    QImage image(std::max(area.width(), 1), std::max(area.height(), 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), raster_, area);
    return image;
}

void TImage::paintEvent(QPaintEvent* e)
{
    // Only the exposed part that lies on the picture is drawn, at the same coordinates; a
    // recording is rendered anew for just that rectangle.
    const QRect area = e->rect() & QRect(QPoint(0, 0), PictureSize());
    if (area.isEmpty())
        return;
    QPainter painter(this);
    if (kind_ == ikRaster)
        painter.drawImage(area.topLeft(), raster_, area);
    else
        painter.drawImage(area.topLeft(), picture_.Render(area));
}
