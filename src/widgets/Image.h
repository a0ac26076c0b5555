#pragma once
#include "platform/Canvas.h"

#include <QImage>
#include <QWidget>

// The image component: a widget with a canvas over a raster image or over a
// recorded picture; the widget is as large as its picture.
class TImage : public QWidget {
    Q_OBJECT
public:
    enum TImageKind { ikRaster, ikRecorded };
    explicit TImage(TImageKind kind, QWidget* parent = nullptr);
    ~TImage() override;

    TImageKind Kind() const { return kind_; }
    // A new white picture of that size (at least 1 × 1), with a fresh canvas
    // (black pen, white solid brush); what was drawn before is dropped.
    void NewPicture(int width, int height);
    TCanvas* Canvas() { return canvas_; }
    QSize PictureSize() const;
    // Another size for the picture, keeping what was drawn and the canvas:
    // what it gains is white, what it loses is cut.
    void ResizePicture(int width, int height);
    // The pixels of a rectangle of the picture.
    QImage Render(const QRect& area) const;
    // The recorded picture (recorded images) or nullptr.
    const TPicture* Picture() const { return kind_ == ikRecorded ? &picture_ : nullptr; }
    // Takes the element's drawing out of a recorded picture (a raster keeps
    // its pixels) and repaints where it lay.
    void RemoveOwned(int owner);
    // Repaints the widget (after drawing).
    void Invalidate() { update(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    // A tooltip over a shortened or condensed label shows its whole text.
    bool event(QEvent* e) override;

private:
    TImageKind kind_;
    QImage raster_;
    TPicture picture_;
    TCanvas* canvas_ = nullptr;
};
