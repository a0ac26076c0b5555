#pragma once
#include "widgets/Forms.h"

#include <QImage>

class QCloseEvent;
class QLabel;
class QResizeEvent;
class QScrollArea;
class QToolButton;

// The picture of the print preview: the prepared sheets one under the
// other at the preview width.
class TPreviewImage : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewImage(const QImage& picture, QWidget* parent = nullptr);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(class QPaintEvent* e) override;

private:
    QImage picture_;
};

// The print preview "Предварительный просмотр". While it shows it lies over
// the scheme inside the main window, which trades its tool bars for the
// preview bar and closes the project tree panel; closing it brings both
// back and releases the sheets.
class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* owner = nullptr);

    QWidget* CaptionBar = nullptr;
    QToolButton* CloseBox = nullptr;
    QScrollArea* ScrollBox = nullptr;
    // The surface inside the scroll box that holds the picture.
    QWidget* Surface = nullptr;
    // None until the first preview; each preview replaces it.
    TPreviewImage* PreviewImage = nullptr;

    // Replaces the picture by one showing that image, placed as FormResize places it.
    void SetPreviewPicture(const QImage& picture);
    // Lies over the whole host (the main window's client area) and shows.
    void ShowOver(QWidget* host);

    // Event handlers.
    void FormClose();
    void FormResize();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void PlacePicture();
};

extern TForm3* Form3;
