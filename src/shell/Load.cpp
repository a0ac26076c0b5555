/*
 * Builds a frameless splash window of fixed size, with a picture under a caption, and centres it
 * when the program shows it.
 */
#include "shell/Load.h"

#include "platform/Jpeg.h"

#include <QLabel>
#include <QPixmap>
#include <QShowEvent>

TLogoForm* LogoForm = nullptr;

TLogoForm::TLogoForm(QWidget* owner) : TForm(owner)
{
    // No dialog: Esc does not close the splash.
    EscapeCloses = false;
    setObjectName(QStringLiteral("LogoForm"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Kelvora"));
    setFixedSize(492, 318);

    // Created before Label1, because a later sibling is stacked on top and the caption has to lie
    // over the picture.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 492, 318);
    Image1->setScaledContents(true);
    const QImage picture = Jpeg::Load(QStringLiteral(":/pictures/Logo.jpg"));
    // When the picture cannot be loaded the label stays empty and the caption still shows.
    if (!picture.isNull())
        Image1->setPixmap(QPixmap::fromImage(picture));

    Label1 = new QLabel(QStringLiteral("Kelvora"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(24);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x80));
    Label1->setPalette(palette);
    // Has to follow setFont, since the size is computed from the current font.
    Label1->adjustSize();
    Label1->move(24, 14);
}

void TLogoForm::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    if (!e->spontaneous())
        CenterOnScreen();
}
