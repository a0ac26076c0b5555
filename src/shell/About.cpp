#include "shell/About.h"

#include "platform/Jpeg.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QUrl>

TAboutBox* AboutBox = nullptr;

const QString TAboutBox::ContactAddress = QStringLiteral("support@kelvora.example");

namespace {
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

// A pixelSize of 0 keeps the size the label inherits; only a positive one replaces it. The bold
// navy look applies either way.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& at,
                  int pixelSize = 0)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(at);
    QFont font = label->font();
    font.setBold(true);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    label->setPalette(palette);
    return label;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(QStringLiteral("О программе"));
    setFixedSize(409, 217);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setGeometry(8, 8, 393, 169);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(8, 8, 169, 89);
    ProgramIcon->setScaledContents(true);
    // A picture that does not load comes back null; the label then stays empty while the window
    // still opens.
    const QImage picture = Jpeg::Load(QStringLiteral(":/pictures/About.jpg"));
    if (!picture.isNull())
        ProgramIcon->setPixmap(QPixmap::fromImage(picture));

    ProductName = makeLabel(Panel1, "ProductName", QStringLiteral("Kelvora"),
                            QRect(192, 12, 190, 26), 19);
    Version = makeLabel(Panel1, "Version", QStringLiteral("Версия 1.2.0.5 2012"),
                        QRect(192, 42, 190, 18), 13);
    Copyright = makeLabel(Panel1, "Copyright",
                          QStringLiteral("© Разработчики Kelvora. Все права защищены."),
                          QRect(192, 64, 190, 34));
    Copyright->setWordWrap(true);
    Comments = makeLabel(Panel1, "Comments", QStringLiteral("Контакты"), QRect(8, 112, 160, 18));
    Label2 = makeLabel(Panel1, "Label2", QStringLiteral("e-mail"), QRect(8, 136, 56, 18));
    Label1 = makeLabel(Panel1, "Label1", ContactAddress, QRect(64, 136, 240, 18), 13);
    QFont link = Label1->font();
    link.setUnderline(true);
    Label1->setFont(link);
    Label1->setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt sends move events only while a button is held, and the link would not
    // turn red on hovering.
    Label1->setMouseTracking(true);
    Label1->installEventFilter(this);
    // Replaces the navy that makeLabel gave this label with the link's resting colour.
    SetLinkColor(kGreen);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(167, 184, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
}

void TAboutBox::SetLinkColor(const QColor& color)
{
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, color);
    Label1->setPalette(palette);
}

// A press is consumed here, so the label itself never gets it. Move and leave only recolour the
// link and then go on to the base class.
bool TAboutBox::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label1) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: Label1Click(); return true;
        case QEvent::MouseMove: Label1MouseMove(); break;
        case QEvent::Leave: Label1MouseLeave(); break;
        default: break;
        }
    }
    return TForm::eventFilter(watched, e);
}

void TAboutBox::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    // Spontaneous show events come from the window system, as on restoring a minimised window;
    // centring on those would undo the user's own placement.
    if (!e->spontaneous())
        CenterOnScreen();
}

void TAboutBox::Label1Click()
{
    SetLinkColor(kRed);
    // Without a mail program the request fails; the window stays as it is.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + ContactAddress));
}

void TAboutBox::Label1MouseMove()
{
    SetLinkColor(kRed);
}

void TAboutBox::Label1MouseLeave()
{
    SetLinkColor(kGreen);
}

void TAboutBox::OKButtonClick()
{
    // A click leaves the link red; if the same window is shown again, it starts green.
    SetLinkColor(kGreen);
    close();
}
