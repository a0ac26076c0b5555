/*
 * Lets the user walk the folder tree and hands the folder picked to the new-project dialog.
 * Showing the window, clicking in the list and choosing a drive all go through SetDirectory, which
 * settles on an existing folder, stores it in directory_ and rebuilds the list with FillList. A
 * list click also records the result in ChosenFolder, and Button1Click passes that on to
 * FormSaveProject.
 */
#include "shell/DirPart.h"

#include "shell/NewProject.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

TDirPartForm* DirPartForm = nullptr;

TDirPartForm::TDirPartForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("DirPartForm"));
    SetCaption(QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Box);

    DirectoryListBox1 = new QListWidget(Panel1);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setUniformItemSizes(true);
    // itemClicked comes from the mouse only, so the setCurrentRow call in FillList does not open a
    // folder again.
    connect(DirectoryListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
        DirectoryListBox1Click();
    });

    DriveComboBox1 = new QComboBox(Panel1);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QFileInfo& drive : QDir::drives())
        DriveComboBox1->addItem(drive.absoluteFilePath());
    // activated reports the user's choice only, so the setCurrentIndex call in SetDirectory does
    // not lead back here.
    connect(DriveComboBox1, &QComboBox::activated, this, [this](int) { DriveComboBox1Change(); });

    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    Button2 = new QPushButton(QStringLiteral("Отмена"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->resize(75, 25);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    SetCancelButton(Button2);

    FormCreate();
}

void TDirPartForm::FormCreate()
{
    resize(210, 350);
}

void TDirPartForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}

void TDirPartForm::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    SetDirectory(directory_);
}

void TDirPartForm::FormResize()
{
    Panel1->setGeometry(rect());
    const int w = Panel1->width();
    const int h = Panel1->height();
    // Four button heights stay free below the list: at the initial height of 350 the list gets 350
    // - 4 * 25 = 250. qMax keeps the height from going negative in a very low window.
    const int listHeight = qMax(0, h - 4 * Button1->height());
    DirectoryListBox1->setGeometry(0, 0, w, listHeight);
    DriveComboBox1->setGeometry(0, listHeight, w, DriveComboBox1->sizeHint().height());
    const int top = h - Button1->width() + 10;
    // The pair is centred with a gap of 4 pixels: at width 210 the first button spans 28 to 103
    // and the second starts at 107.
    Button1->move(width() / 2 - Button1->width() - 2, top);
    Button2->move(width() / 2 + 2, top);
}

void TDirPartForm::SetDirectory(const QString& folder)
{
    // An empty folder resolves to the current working folder; the first showing relies on this
    // when directory_ is still empty.
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    // Climbs until a folder exists: for /a/b/c with only /a present it tries /a/b and stops at /a.
    // A root is its own parent, so the equality test ends the loop there.
    while (!QFileInfo(path).isDir()) {
        const QString up = QFileInfo(path).absolutePath();
        if (up == path)
            break;
        path = up;
    }
    directory_ = path;
    for (int i = 0; i < DriveComboBox1->count(); ++i)
        if (path.startsWith(DriveComboBox1->itemText(i)))
            DriveComboBox1->setCurrentIndex(i);
    FillList();
}

void TDirPartForm::FillList()
{
    DirectoryListBox1->clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);

    // The path from the root down to the open folder, each one step further in.
    QStringList chain;
    // cdUp fails at the root and ends the climb. /home/u gives "/", "/home", "/home/u" at depths
    // 0, 1 and 2, and its subfolders are then indented by 6 spaces.
    for (QDir dir(directory_);; ) {
        chain.prepend(dir.absolutePath());
        if (!dir.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& folder : chain) {
        // A root has no file name, so its whole path is shown instead.
        const QString name = QFileInfo(folder).fileName().isEmpty() ? folder : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(open, QString(depth * 2, ' ') + name, DirectoryListBox1);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    // Must come before the subfolders are added, while the last row is still the open folder.
    DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
    const QStringList subfolders = QDir(directory_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& sub : subfolders) {
        auto* item = new QListWidgetItem(closed, QString(depth * 2, ' ') + sub, DirectoryListBox1);
        item->setData(Qt::UserRole, QDir(directory_).filePath(sub));
    }
}

void TDirPartForm::DirectoryListBox1Click()
{
    QListWidgetItem* item = DirectoryListBox1->currentItem();
    if (!item)
        return;
    // The path is copied out of the item first, because FillList clears the list and deletes the
    // item; it must not be used after this call.
    SetDirectory(item->data(Qt::UserRole).toString());
    // Read back rather than taken from the item, since SetDirectory may have moved up to an
    // existing folder.
    ChosenFolder = Directory();
}

void TDirPartForm::DriveComboBox1Change()
{
    // ChosenFolder is left alone here; a click in the list is what sets it.
    SetDirectory(DriveComboBox1->currentText());
}

void TDirPartForm::Button1Click()
{
    // Without a folder opened in the list the parent folder stays as it was.
    if (!ChosenFolder.isEmpty() && FormSaveProject) {
        FormSaveProject->ProjectsFolder = ChosenFolder;
        FormSaveProject->DirPartEdit->setText(ChosenFolder);
        FormSaveProject->DirPartEdit->setToolTip(ChosenFolder);
    }
    CloseModal(mrOk);
}

void TDirPartForm::Button2Click()
{
    CloseModal(mrCancel);
}
