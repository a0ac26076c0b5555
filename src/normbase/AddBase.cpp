/*
 * Attaches a base file the user picks as the normative base, or makes a new empty one by copying a
 * template. Browsing only stores the path and name. Attaching first checks the file through
 * connections of its own, then moves the shared Database1 to it, compares the table names and
 * binds the normative tables. The previous base, read from the registry beforehand, is what the
 * refusals fall back on. After a successful attach the grid and the pickers that exist are filled
 * anew. Creating a base does not attach it.
 */
#include "normbase/AddBase.h"
#include "normbase/ImportBases.h"

#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/Transformer.h"
#include "platform/AppPaths.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"
#include "widgets/VerticalGrid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TAddBaseForm* AddBaseForm = nullptr;

namespace {
// Value "0" of this key holds the path of the base and "1" its name; BitBtn2Click reads them to
// know which base to go back to.
const QString kBaseKey = QStringLiteral("Software\\StartKelvora12\\Base1");
const QString kFilter = QStringLiteral("(*.mdb)|*.mdb");
const QString kCannotAttach = QStringLiteral("Невозможно подключить базу данных.");
const QString kCannotCreate = QStringLiteral("Невозможно создать базу данных.");
const QString kNameTooLong =
    QStringLiteral("В названии базы данных количество символов не должно превышать 28.");
constexpr int kDesignWidth = 714;
constexpr int kDesignHeight = 310;

void showMessage(const QString& text)
{
    Dialogs::MessageBox(text, QString(), Dialogs::mbOK, Dialogs::mtNone);
}

QString baseFolder() { return AppPaths::ProgramFolder() + QStringLiteral("Base"); }

QLineEdit* makeEdit(QWidget* parent, const char* name, int x, int y)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    edit->setGeometry(x, y, 400, 24);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int y)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // The x of 0 is provisional: FormResize puts the buttons to the right of the edits.
    button->setGeometry(0, y, 110, 26);
    return button;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->move(x, y);
    return label;
}

// The table names and their field names, as one comparable list.
QStringList schemaOf(TDatabase& db)
{
    // An entry is the table, a dot and the field, so a field counts only under its own table: Id
    // in tables A and B gives A.Id and B.Id.
    QStringList entries;
    for (const QString& table : db.GetTableNames())
        for (const TColumnDef& c : db.TableColumns(table))
            entries << table + QLatin1Char('.') + c.Name;
    return entries;
}

// Reads the schema of a base file through a connection of its own.
QStringList schemaOfFile(const QString& path, const QString& databaseName)
{
    // A separate connection leaves MainData->Database1 alone, so the base in use stays attached
    // while another file is read.
    TDatabase db(nullptr, databaseName);
    db.SetAliasName(QString());
    db.SetFileName(path);
    db.SetDatabaseName(databaseName);
    db.Open();
    const QStringList entries = schemaOf(db);
    db.Close();
    return entries;
}
}  // namespace

TAddBaseForm::TAddBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AddBaseForm"));
    SetCaption(QStringLiteral("Подключение базы данных"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    GroupBox1 = new QGroupBox(QStringLiteral("Подключение базы данных"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(5, 5, kDesignWidth - 40, 150);
    Label2 = makeLabel(GroupBox1, "Label2", QStringLiteral("Наименование базы данных"), 16, 22);
    Edit1 = makeEdit(GroupBox1, "Edit1", 16, 42);
    Label3 = makeLabel(GroupBox1, "Label3", QStringLiteral("Расположение файла базы данных"), 16, 76);
    Edit2 = makeEdit(GroupBox1, "Edit2", 16, 96);
    BitBtn1 = makeButton(GroupBox1, "BitBtn1", QStringLiteral("Обзор"), 40);
    BitBtn2 = makeButton(GroupBox1, "BitBtn2", QStringLiteral("Подключить"), 94);

    GroupBox3 = new QGroupBox(QStringLiteral("Создание новой пустой базы данных"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setGeometry(5, 165, kDesignWidth - 40, 90);
    Label1 = makeLabel(GroupBox3, "Label1", QStringLiteral("Файл базы данных"), 16, 22);
    Edit3 = makeEdit(GroupBox3, "Edit3", 16, 42);
    BitBtn4 = makeButton(GroupBox3, "BitBtn4", QStringLiteral("Создать"), 40);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kDesignWidth / 2 - 37, 265, 75, 26);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The widgets must exist by now, since FormResize moves them. A window not yet shown gets its
    // resize event only when it is about to appear, hence the direct call of FormResize below.
    resize(kDesignWidth, kDesignHeight);
    setMinimumSize(kDesignWidth, kDesignHeight);
    FormCreate();
    FormResize();
}

// Replaces the design minimum with one scaled against a 1280 by 1024 screen, so a larger screen
// gives a smaller minimum. At 1920 by 1080 the width is 714 * 1280 / 1920 = 476 and the height 310
// * 1024 / 1080 = 293 in integer division. With no screen, or an empty size, the minimum set by
// the constructor stays.
void TAddBaseForm::FormCreate()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize size = screen->size();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    setMinimumSize(kDesignWidth * 1280 / size.width(), kDesignHeight * 1024 / size.height());
}

void TAddBaseForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TAddBaseForm::FormResize()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int m = (!screens.isEmpty() && screens.first()->size().width() == 1280) ? 18 : 40;
    for (QGroupBox* box : {GroupBox1, GroupBox3})
        box->setGeometry(5, box->y(), width() - m, box->height());
    // The 140 covers the button and its gaps. In a window 714 wide with m at 40 the box is 674 and
    // the edit 674 - 16 - 140 = 518; the button then runs from 16 + 518 + 5 = 539 to 649, 25 short
    // of the box's edge.
    const int editWidth = GroupBox1->width() - Edit1->x() - 140;
    for (QLineEdit* edit : {Edit1, Edit2, Edit3})
        edit->resize(editWidth, edit->height());
    // Edit2's right edge places the buttons of both boxes, which works because the three edits
    // share one x and one width.
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn4})
        button->move(Edit2->x() + Edit2->width() + 5, button->y());
    Button1->move(width() / 2 - 37, Button1->y());
    update();
}

// Only notes the choice: nothing is connected or checked until BitBtn2Click. Cancelling the dialog
// leaves the earlier choice as it was.
void TAddBaseForm::BitBtn1Click()
{
    QDir::setCurrent(AppPaths::ProgramFolder());
    const QString path = Dialogs::OpenFileName(this, QString(), baseFolder(), kFilter);
    if (path.isEmpty())
        return;
    BasePath = path;
    ConnectPath = path;
    const QString file = QFileInfo(path).fileName();
    // The last four characters are dropped as the suffix: Norms.mdb has 9 and leaves Norms. A file
    // name of four characters or fewer leaves an empty BaseName, at which BitBtn2Click does
    // nothing.
    BaseName = file.left(qMax(0, file.size() - 4));
    Edit2->setText(path);
    Edit2->setToolTip(path);
    // Edit1 shows the base that is attached, and the chosen one is not attached yet.
    Edit1->clear();
}

// Compares by position, so both lists must come in the same order. A list of 34 names is refused
// at once, and names after the 35th are not looked at.
bool TAddBaseForm::SameTableNames(const QStringList& a, const QStringList& b)
{
    if (a.size() < ComparedTableCount || b.size() < ComparedTableCount)
        return false;
    for (int i = 0; i < ComparedTableCount; ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}

bool TAddBaseForm::IsApplicationBase(const QString& path)
{
    // An exception from the check, or from opening either file, counts as a plain no, so the
    // caller has one answer to handle.
    try {
        TDatabase::CheckBaseFile(path);
        const QString templatePath = AppPaths::InProgramFolder(QStringLiteral("Data/NewMDBFile.mdb"));
        const QStringList wanted = schemaOfFile(templatePath, QStringLiteral("AddBaseTemplate"));
        const QStringList present = schemaOfFile(path, QStringLiteral("AddBaseCandidate"));
        // Extra tables or fields in the candidate do no harm, and the order does not matter; one
        // missing entry refuses it. A template that yields no entries also refuses, as otherwise
        // every file would pass this loop.
        for (const QString& entry : wanted)
            if (!present.contains(entry))
                return false;
        return !wanted.isEmpty();
    } catch (const std::exception&) {
        return false;
    }
}

void TAddBaseForm::RestoreBase(const QString& path, const QString& name)
{
    try {
        // The normative tables are bound again only when the connection was made.
        if (TMainData::CreateDsnAndConnect(MainData->Database1, path, name))
            MainData->RebindNormativeTables(name);
    } catch (const std::exception&) {
        // Nothing more can be done here: the previous base itself is gone.
    }
}

void TAddBaseForm::RefuseForeignBase(const QString& previousPath, const QString& previousName)
{
    // Serves two refusals. Before Database1 is touched, the previous base is normally still
    // connected and is not opened again; after a failed connection, Database1 may be closed or
    // stand on another file, and the previous base is brought back.
    if (!MainData->Database1->Connected() || MainData->Database1->ConnectedFile() != previousPath)
        RestoreBase(previousPath, previousName);
    showMessage(kCannotAttach + QLatin1Char('\n') + NotApplicationBaseMessage());
}

void TAddBaseForm::BitBtn2Click()
{
    // Set to true only once the new base is bound and the windows are refreshed, so every other
    // way out leaves it false.
    BaseChanged = false;
    if (BaseName.isEmpty())
        return;
    // The suffix is already off the name here: 28 characters pass, 29 are refused.
    if (BaseName.size() > MaxBaseNameLength) {
        showMessage(kCannotAttach + QLatin1Char('\n') + kNameTooLong);
        return;
    }
    // Both stay empty when the registry key cannot be opened.
    QString previousPath;
    QString previousName;
    {
        TRegistry registry;
        if (registry.OpenKey(kBaseKey, false)) {
            previousPath = registry.ReadString(QStringLiteral("0"));
            previousName = registry.ReadString(QStringLiteral("1"));
            registry.CloseKey();
        }
    }
    // A file that is not a base of the program is refused before the base
    // in use is let go, so the program never stays without one.
    if (!IsApplicationBase(BasePath)) {
        RefuseForeignBase(previousPath, previousName);
        return;
    }
    try {
        if (!TMainData::CreateDsnAndConnect(MainData->Database1, BasePath, BaseName))
            return;
    } catch (const std::exception&) {
        RefuseForeignBase(previousPath, previousName);
        return;
    }
    const QStringList names = MainData->Database1->GetTableNames();
    // Database1 already stands on the new file here, so the previous base has to come back before
    // the message is shown. The comparison is skipped while FormBase holds no names to compare
    // with.
    if (FormBase->BaseTableNamesExist && !SameTableNames(names, FormBase->BaseTableNames)) {
        RestoreBase(previousPath, previousName);
        showMessage(kCannotAttach + QLatin1Char('\n') + NotApplicationBaseMessage());
        return;
    }
    if (MainData->ConnectNormativeBase(BaseName, ConnectPath)) {
        Edit1->setText(BaseName);
        RefreshBaseWindows();
        BaseChanged = true;
    } else {
        // The binding failed: the previous base is bound again, and the edits, BaseName and
        // ConnectPath follow it, so the caption set below does not name the refused file.
        MainData->ConnectNormativeBase(previousName, previousPath);
        Edit1->setText(previousName);
        Edit2->setText(previousPath);
        Edit2->setToolTip(previousPath);
        BaseName = previousName;
        ConnectPath = previousPath;
    }
    FormBase->SetCaption(QStringLiteral("Нормативная база данных (") + BaseName + QLatin1Char(')'));
    if (MainData->Database1->Connected()) {
        // The next attach is compared with these names, so they are read from whichever base the
        // steps above left connected.
        FormBase->BaseTableNames = MainData->Database1->GetTableNames();
        FormBase->BaseTableNamesExist = true;
    }
}

// Has to run after the new base is bound, because the pickers are filled through the shared
// Table1. Windows that have not been created are passed over.
void TAddBaseForm::RefreshBaseWindows()
{
    FormBase->cxVerticalG->ClearRows();
    TTable* table = MainData->Table1;
    if (SwitchForm)
        FormBase->BuildSwitchPickerTree(table, SwitchForm->TreeViewSwitch);
    if (ComplexForm)
        FormBase->BuildTablePickerTree(table, ComplexForm->TreeView1, QStringLiteral("MdbComplex"));
    if (EngineForm)
        FormBase->BuildTablePickerTree(table, EngineForm->TreeView1, QStringLiteral("ElDbEngine"));
    if (HeaterForm)
        FormBase->BuildTablePickerTree(table, HeaterForm->TreeView1, QStringLiteral("ElHeater"));
    if (LightingForm)
        FormBase->BuildTablePickerTree(table, LightingForm->TreeView1, QStringLiteral("MdbLighting"));
    if (TransformerForm)
        FormBase->BuildTablePickerTree(table, TransformerForm->TreeView1, QStringLiteral("ElTransformer"));
}

// Takes the target without its suffix and adds it here. An existing file is refused and never
// overwritten; a failed copy gives false as well.
bool TAddBaseForm::CreateEmptyBase(const QString& target)
{
    const QString file = target + QStringLiteral(".mdb");
    if (QFile::exists(file))
        return false;
    const QString templatePath = AppPaths::ProgramFolder() + QStringLiteral("Data") + QStringLiteral("/NewMDBFile.mdb");
    return QFile::copy(templatePath, file);
}

void TAddBaseForm::BitBtn4Click()
{
    QDir::setCurrent(AppPaths::ProgramFolder());
    const QString chosen = Dialogs::SaveFileName(this, QString(), baseFolder(), kFilter);
    if (chosen.isEmpty())
        return;
    const QString file = QFileInfo(chosen).fileName();
    QString name = file;
    QString target = chosen;
    if (file.endsWith(QStringLiteral(".mdb"), Qt::CaseSensitive)) {
        name = file.left(file.size() - 4);
        target = baseFolder() + QLatin1Char('/') + name;
    }
    if (name.size() > MaxBaseNameLength) {
        showMessage(kCannotCreate + QLatin1Char('\n') + kNameTooLong);
        return;
    }
    // An empty name is caught before the copy, which would otherwise make a file called just
    // ".mdb".
    if (name.isEmpty() || !CreateEmptyBase(target)) {
        showMessage(kCannotCreate);
        return;
    }
    Edit3->setText(target);
    Edit3->setToolTip(target);
}

void TAddBaseForm::Button1Click()
{
    CloseModal(mrOk);
}
