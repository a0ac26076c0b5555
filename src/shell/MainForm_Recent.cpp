// The recent-project list of the main window. It lives in three copies that
// are kept equal: the values "0", "1", ... of Software\Kelvora12\Files1, the
// records of RecentProjects and the File-menu items from position 6 on.
#include "shell/MainForm.h"

#include "data/MainBaseData.h"
#include "platform/AppPaths.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kStartKey = QStringLiteral("Software\\StartKelvora12\\Start1");
const QString kBaseKey = QStringLiteral("Software\\StartKelvora12\\Base1");
const QString kFilesKey = QStringLiteral("Software\\Kelvora12\\Files1");
const QString kFirstStart = QStringLiteral("FirstStart");

// A menu caption shows '&' only when it is doubled.
QString menuCaption(const QString& path)
{
    QString caption = path;
    caption.replace('&', QStringLiteral("&&"));
    return caption;
}

// A settings store that cannot be written costs the list its memory across
// runs, not the run: the user is told why, and the program goes on.
void showSettingsNotSaved(const ERegistryException& e)
{
    Dialogs::MessageBox(e.Message(), QString(), Dialogs::mbOK, Dialogs::mtError);
}

// A regular file that opens for reading. Opened without waiting: a FIFO at
// a recent project's name would otherwise hold the start until a writer
// came; and anything but a regular file is no project to list.
bool canOpenForReading(const QString& path)
{
    if (path.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
}
}  // namespace

void TForm1::FormCreate()
{
    QDir::setCurrent(AppPaths::ProgramFolder());
    try {
        TMainData::ShippedBaseForThisRun = false;
        TRegistry reg;
        bool firstStart = false;
        if (reg.OpenKey(kStartKey, false))
            firstStart = reg.ReadBool(kFirstStart);
        reg.CloseKey();
        // A store that could not be read is no first start: the run goes
        // on with what was read, writing nothing.
        if (!firstStart && !TRegistry::StoreUnreadable()) {
            if (CompleteFirstStart())
                return;
        } else if (firstStart && reg.KeyExists(kBaseKey)
                   && !reg.KeyHolds(kBaseKey, {QStringLiteral("0"), QStringLiteral("1")})) {
            // A base key half written (by a first start cut short in an
            // older version) would stop every start: written again.
            SeedBaseKey();
        }

        if (!reg.OpenKey(kFilesKey, true))
            return;
        const QStringList names = reg.GetValueNames();

        ClearRecentItems();
        RecentProjects.clear();
        const int count = int(names.size());
        for (int i = 0; i < count; ++i)
            RecentProjects.append({i, reg.ReadString(QString::number(i))});

        for (int j = 0; j < count; ++j) {
            const QString name = QString::number(j);
            if (canOpenForReading(reg.ReadString(name)))
                continue;
            for (int k = 0; k < RecentProjects.size(); ++k) {
                if (RecentProjects[k].Number == j) {
                    RecentProjects.removeAt(k);
                    break;
                }
            }
        }
        reg.CloseKey();

        RenumberRecentProjects();
        RewriteRecentKey(true);
    } catch (const ERegistryException& e) {
        showSettingsNotSaved(e);
    }
}

// The settings of the first start: the example projects as the recent list
// (when it is empty), the shipped base, then the first-start flag. Each key
// is written whole in one write, and the flag only once every key of the
// first start reads back from the store as written: a start cut short or
// failed anywhere in here is a first start again the next time. True when
// the examples were listed.
bool TForm1::CompleteFirstStart()
{
    // Until its settings are written, the shipped base serves this run all
    // the same (the normative base is connected after this window).
    TMainData::ShippedBaseForThisRun = true;
    TRegistry reg;
    const bool listEmpty = !reg.OpenKey(kFilesKey, false) || reg.GetValueNames().isEmpty();
    reg.CloseKey();
    const QStringList examples = {
        AppPaths::InProgramFolder(QStringLiteral("Projects/Exemple1/Exemple1.kvr")),
        AppPaths::InProgramFolder(QStringLiteral("Projects/Exemple2/Exemple2.kvr")),
        AppPaths::InProgramFolder(QStringLiteral("Projects/Exemple3/Exemple3.kvr")),
    };
    QList<QPair<QString, QString>> list;
    if (listEmpty) {
        // Offered whether their files are there or not; a missing one goes
        // at the next start.
        for (int i = 0; i < examples.size(); ++i)
            list.append({QString::number(i), examples[i]});
        reg.WriteKey(kFilesKey, list, false);
    }
    SeedBaseKey();
    if (TRegistry::StoreUnreadable())
        return false;
    if (!reg.KeyHoldsValues(kFilesKey, list) || !reg.KeyHoldsValues(kBaseKey, BaseKeyValues()))
        throw ERegistryException(QStringLiteral("Не удалось сохранить настройки первого запуска программы: файл "
                                                "настроек «%1» не хранит их в том виде, в каком они записаны. "
                                                "Первый запуск будет выполнен снова при следующем запуске.")
                                     .arg(TRegistry::StoreFile()));
    reg.WriteKey(kStartKey, {{kFirstStart, QStringLiteral("1")}}, false);
    TMainData::ShippedBaseForThisRun = false;
    if (!listEmpty)
        return false;
    for (int i = 0; i < examples.size(); ++i) {
        RecentProjects.append({i, examples[i]});
        AddRecentItem(examples[i]);
    }
    return true;
}

QList<QPair<QString, QString>> TForm1::BaseKeyValues()
{
    return TMainData::ShippedBaseKey();
}

void TForm1::SeedBaseKey()
{
    TRegistry reg;
    reg.WriteKey(kBaseKey, BaseKeyValues(), false);
}

void TForm1::RenumberRecentProjects()
{
    for (int i = 0; i < RecentProjects.size(); ++i)
        RecentProjects[i].Number = i;
}

// The list goes in one write of the store, its old entries with it: a start
// or a removal cut short leaves the old list or the new one whole, never a
// list cut off after its first entries.
void TForm1::RewriteRecentKey(bool addMenuItems)
{
    QList<QPair<QString, QString>> values;
    for (const ProjectsFileList& record : RecentProjects)
        values.append({QString::number(record.Number), record.FileName});
    TRegistry reg;
    reg.WriteKey(kFilesKey, values, true);
    if (addMenuItems)
        for (const ProjectsFileList& record : RecentProjects)
            AddRecentItem(record.FileName);
}

void TForm1::AddRecentItem(const QString& fileName)
{
    auto* item = new QAction(menuCaption(fileName), File1);
    item->setCheckable(true);
    item->setChecked(true);
    item->setData(fileName);
    File1->addAction(item);
    BindClick(item, [this, item] { RecentProjectClick(item); });
}

void TForm1::ClearRecentItems()
{
    const QList<QAction*> items = File1->actions();
    for (int i = FirstRecentItem; i < items.size(); ++i) {
        File1->removeAction(items[i]);
        items[i]->deleteLater();
    }
}

void TForm1::RecentProjectClick(QAction* item)
{
    RecentIndex = int(File1->actions().indexOf(item)) - FirstRecentItem;
    OpenRecentProject();
}

void TForm1::AppendRecentProject(const QString& fileName)
{
    TRegistry reg;
    if (!reg.OpenKey(kFilesKey, false))
        return;
    const int n = int(reg.GetValueNames().size());
    try {
        reg.WriteString(QString::number(n), fileName);
    } catch (const ERegistryException& e) {
        // The project is open all the same; the list stays as it is stored.
        showSettingsNotSaved(e);
        return;
    }
    RecentProjects.append({n, fileName});
    AddRecentItem(fileName);
}

void TForm1::DropRecentProject(int number)
{
    {
        TRegistry reg;
        if (!reg.OpenKey(kFilesKey, false))
            return;
        if (!reg.ValueExists(QString::number(number)))
            return;
    }
    const QList<QAction*> items = File1->actions();
    const int position = FirstRecentItem + number;
    if (number >= 0 && position < items.size()) {
        File1->removeAction(items[position]);
        // The item may be the one whose click is running now.
        items[position]->deleteLater();
    }
    for (int k = 0; k < RecentProjects.size(); ++k) {
        if (RecentProjects[k].Number == number) {
            RecentProjects.removeAt(k);
            break;
        }
    }
    RenumberRecentProjects();
    try {
        RewriteRecentKey(false);
    } catch (const ERegistryException& e) {
        showSettingsNotSaved(e);
    }
}
