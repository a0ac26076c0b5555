#include "shell/previewform.h"

#include "shell/MainForm.h"
#include "shell/RasSxema12.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TForm3* Form3 = nullptr;

TPreviewImage::TPreviewImage(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture)
{
    setObjectName(QStringLiteral("PreviewImage"));
    resize(picture_.size());
}

void TPreviewImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

TForm3::TForm3(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Form3"));
    SetCaption(QStringLiteral("Предварительный просмотр"));
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Inside the main window a strip with the close box stands in for the caption bar.
    CaptionBar = CreateCaptionStrip(this, CloseBox, windowTitle());
    layout->addWidget(CaptionBar);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setPalette(silver);
    Surface = new QWidget;
    Surface->setObjectName(QStringLiteral("Surface"));
    Surface->setPalette(silver);
    Surface->setAutoFillBackground(true);
    ScrollBox->setWidget(Surface);
    ScrollBox->viewport()->installEventFilter(this);
    layout->addWidget(ScrollBox, 1);

    // Lying inside the main window the preview rarely holds the focus (the
    // scheme under it, a tool bar of the main window may): Esc closes it
    // wherever in the main window the focus is, while it shows.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { Cancel(); });
}

void TForm3::SetPreviewPicture(const QImage& picture)
{
    delete PreviewImage;
    PreviewImage = new TPreviewImage(picture, Surface);
    PreviewImage->show();
    PlacePicture();
}

void TForm3::ShowOver(QWidget* host)
{
    if (parentWidget() != host) {
        setParent(host, Qt::Widget);
        host->installEventFilter(this);
    }
    setGeometry(host->rect());
    raise();
    show();
    ScrollBox->setFocus();
}

// Centred when narrower than the window (each half truncated), else at 5.
void TForm3::PlacePicture()
{
    if (!PreviewImage)
        return;
    const int left = PreviewImage->width() < width() ? width() / 2 - PreviewImage->width() / 2 - 10 : 5;
    PreviewImage->move(std::max(left, 0), 5);
    const QSize view = ScrollBox->viewport()->size();
    Surface->resize(std::max(view.width(), PreviewImage->x() + PreviewImage->width() + 5),
                    std::max(view.height(), PreviewImage->height() + 10));
}

void TForm3::FormResize()
{
    if (!PreviewImage)
        return;
    if (Form1 && Form1->width() < Form1->LastMainWidth) {
        Form1->PreviewWidth = std::max(TForm1::MinPreviewWidth,
                                       Form1->PreviewWidth + (Form1->width() - Form1->LastMainWidth));
        Form1->LastMainWidth = Form1->width();
    }
    PlacePicture();
}

void TForm3::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}

bool TForm3::eventFilter(QObject* watched, QEvent* e)
{
    // The preview follows the size of the area it lies over.
    if (watched == parentWidget() && e->type() == QEvent::Resize && isVisible())
        setGeometry(parentWidget()->rect());
    if (watched == ScrollBox->viewport() && e->type() == QEvent::Resize)
        PlacePicture();
    return TForm::eventFilter(watched, e);
}

void TForm3::closeEvent(QCloseEvent* e)
{
    TForm::closeEvent(e);
    if (e->isAccepted())
        FormClose();
}

void TForm3::FormClose()
{
    if (Form1)
        Form1->EndPreview();
}
