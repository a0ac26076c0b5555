#pragma once
#include "platform/Canvas.h"
#include "platform/ProjectLock.h"
#include "widgets/Forms.h"
#include "widgets/Help.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QStyle>
#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

namespace SafeFile {
struct TRecoveryPlan;
}

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class QStatusBar;
class QToolBar;
class QToolButton;

// One recent project: the registry value named Number holds FileName; the
// record's position in RecentProjects is Number, its File-menu position
// is Number + 6.
struct ProjectsFileList {
    int Number = 0;
    QString FileName;
};

// One entry of the feeder-phase snapshot: a copy of the phase connection,
// pole count and name of one row of the project base's ElFider table.
struct TypePhaseList {
    int id = 0;
    int ConnectionToPhase = 0;
    int PoleCount = 0;
    QString Name;
};

// The main window: menus, tool bars and status bar, the host of the project
// tree panel and the scheme window, and the keeper of the recent-project
// list (registry, RecentProjects and the File menu, always equal).
class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // Position of the first recent-project item in the File menu.
    static constexpr int FirstRecentItem = 6;
    static constexpr int HelpContext = 1001;
    // A tool button with its component name, hint and icon, added to a tool bar.
    static QToolButton* MakeToolButton(QToolBar* bar, const char* name, const QString& hint,
                                       QStyle::StandardPixmap icon);

    // Main menu and its items.
    QMenuBar* MainMenu1 = nullptr;
    QMenu* File1 = nullptr;
    QMenu* View1 = nullptr;
    QMenu* Service1 = nullptr;
    QMenu* Documents1 = nullptr;
    QMenu* Master1 = nullptr;
    QMenu* Tools1 = nullptr;
    QMenu* Reference1 = nullptr;
    QMenu* Techno1 = nullptr;
    QMenu* Results1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* N3 = nullptr;
    QAction* Save1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* N16 = nullptr;  // "Панель инструментов"
    QAction* N32 = nullptr;  // "Строка состояния"
    QAction* N13 = nullptr;  // "База данных проекта"
    QAction* About1 = nullptr;
    // First items of "Средства" and "&Результаты"; their captions name the
    // calculation method in force (MainForm_Menus.cpp).
    QAction* N361101 = nullptr;
    QAction* N22 = nullptr;

    // Tool bars of the file commands, inside the tool-bar container.
    QWidget* ControlBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* SaveButton = nullptr;  // enabled = OpenProject().Modified()
    QToolButton* ToolButton8 = nullptr;

    // Below the tool bars: the project tree panel docked at the left, then
    // the client area that hosts the scheme window.
    QSplitter* WorkArea = nullptr;
    QWidget* ClientArea = nullptr;
    QStatusBar* StatusBar1 = nullptr;  // one simple panel: showMessage() / currentMessage()

    QMenu* PopupMenu1 = nullptr;
    QAction* PopupNew1 = nullptr;
    QAction* PopupOpen1 = nullptr;
    QAction* PopupExit1 = nullptr;

    // State read and written across the program.
    Help::DisplayFunction HtmlHelpEntry;  // empty when the help pages are missing
    QList<ProjectsFileList> RecentProjects;
    int RecentIndex = 0;
    int LastMainWidth = 0;
    QList<TypePhaseList> FiderPhases;

    // Event handlers.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormDestroy();
    // "Сервис" and tool bar 6: the normative base, its connection and the
    // utilisation-factor base (MainForm_Menus.cpp).
    QAction* N15 = nullptr;  // "Подключение базы данных"
    QAction* N20 = nullptr;  // "База данных коэффициентов использования"
    QAction* N25 = nullptr;  // "Нормативная база данных"
    QToolBar* ToolBar6 = nullptr;
    QToolButton* ToolButton23 = nullptr;
    QToolButton* ToolButton25 = nullptr;
    QToolButton* ToolButton27 = nullptr;
    void BuildServiceItems();
    void BuildServiceToolBar(class QHBoxLayout* row);
    void N15Click();
    void N20Click();
    void N25Click();
    void ToolButton23Click();
    void ToolButton25Click();
    void ToolButton27Click();
    void N16Click();
    void N32Click();
    void N13Click();
    void About1Click();
    void Exit1Click();
    void ToolButton8Click();
    // A recent-project item was clicked: its number is its position minus 6.
    void RecentProjectClick(QAction* item);

    // Recent-project list.
    void AppendRecentProject(const QString& fileName);
    void DropRecentProject(int number);

    // --- Post-load passes and documents ---
    // (MainForm_Passes.cpp, MainForm_Documents.cpp)
    QAction* N42 = nullptr;               // "Кабельный журнал " of "Документы"
    QAction* N14 = nullptr;               // "Спецификация" of "Документы"
    QToolButton* ToolButton19 = nullptr;  // the journal command on the tool bar
    QToolButton* ToolButton21 = nullptr;  // the bill of materials command on the tool bar
    // Adds the two document commands to Documents1 and the tool bar.
    void CreateDocumentsMenu();
    // Cable fields of feeders copied onto the switchboards they supply.
    void CopyFiderCablesToShields();
    // Feeder phases of the project base's ElFider, kept and put back.
    void SnapshotFiderPhases();
    void RestoreFiderPhases();
    // Cable journal and cable rows of the bill of materials written again
    // from the lines, over the rows they have (calc/RebuiltDocuments.h).
    void RebuildDocuments();
    // Fuse rows of the bill of materials recounted over all feeders.
    void RecountSpecificationFuses();
    // After an open, over one reading of the feeders and their records: the
    // phase snapshot, the fuse recount, and a lighting feeder's SpCos and
    // RtmCos its group's cos where they differ (files an earlier version
    // wrote; the model build writes no row).
    void FeederPasses();
    // The two above as an open runs them, over one reading of the element
    // rows (the feeders' rows are not read again after the rebuild, which
    // writes none); `rebuilt` is told between them.
    void RebuildDocumentsAndFeederPasses(const std::function<void()>& rebuilt);
    void CollectFiderFuseNames(QStringList& names);
    int CountFiderFuses(const QString& fuseName);
    static bool ListHasText(const QStringList& list, const QString& text);
    // "Кабельный журнал " and "Спецификация".
    void N42Click();
    void N14Click();

    // --- Project life cycle ---
    // (MainForm_Project.cpp, MainForm_Save.cpp)
    // A project is open while the scheme window shows (OpenProject().IsOpen()).
    bool ProjectOpen() const;
    // "&Новый проект", "&Открыть проект" and "&Сохранить" with their tool
    // buttons; Open1Click is also the popup's "&Открыть".
    void New1Click();
    void Open1Click();
    void Save1Click();
    // The recent item numbered RecentIndex (RecentProjectClick sets it).
    void OpenRecentProject();
    // One open, whatever command starts it (File > Open, its tool button and
    // popup item, the recent list): the save prompt, then the project file
    // `chooseFile` gives (empty: the command was cancelled), the load and
    // the passes after it, the documents written anew. A failed open from
    // the recent list (recentNumber >= 0) drops its entry.
    void OpenProjectBy(const std::function<QString()>& chooseFile, int recentNumber = -1);
    // The save prompt "Сохранить проект?": mrYes, mrNo or mrCancel.
    int AskSaveProject(const QString& caption);
    // The save prompt before another project is opened: the answer, mrNone
    // when nothing was asked, mrCancel when the command must stop (also after
    // a failed save). Yes saves; No returns to the save points.
    int AskSaveBeforeOpening();
    // Opens a project file with its four data files, base, settings and
    // model. A project that cannot be read is refused with the message
    // before anything changes, so the open project stays as it was; the
    // entry of the recent list it came from (recentNumber >= 0) is dropped.
    bool LoadProject(const QString& fileName, int recentNumber = -1);
    // The load without the message: throws when the project cannot be read
    // (nothing changed then). A failure after the open project was let go
    // closes the project before it passes on. With a recovery, the files are
    // read from where the plan finds them, and the plan is carried out (its
    // message shown) only once they all read: a refused open changes
    // nothing on disk.
    //
    // The lock the open is to keep (LockForOpening; a new project's own,
    // taken before its files are made). A read-only open carries out no
    // recovery (the files are read from where the plan finds them).
    struct TOpeningLock {
        std::unique_ptr<ProjectLock::TLock> Lock;
        bool Keep = false;      // the project open here already, its lock kept
        bool ReadOnly = false;  // another copy holds it, or the folder takes no lock: opened read-only
        QString ReadOnlyCause;  // the folder's cause; empty for another copy
    };
    void OpenProjectFiles(const QString& fileName, const SafeFile::TRecoveryPlan* recovery, TOpeningLock& lock);
    // The lock of a project about to be opened: taken (a stale one taken
    // over); or, held by another copy of the program, the user is told who
    // holds it and opens it read-only or cancels (false). A lock whose
    // holder cannot be confirmed alive (another machine's, or a file that
    // reads as no lock) is told naming the lock file and what it says: the
    // user opens it for change anyway, read-only, or cancels. A folder that
    // takes no lock file is told, naming it and why, and opens read-only.
    static bool LockForOpening(const QString& fileName, TOpeningLock& lock);
    // A save goes on only with the project's lock held (taken again when
    // it was not, or went; a read-only project whose holder has gone takes
    // it, telling the user): false, after the message, when it cannot be.
    // With the lock held, files another save wrote since this copy read
    // them (their stamp is not FilesStamp) are written over only when the
    // user says so; «Нет» is false, a lock taken for it let go again.
    static bool HoldLockForSaving();
    // Binds ApplicationData's tables to <current folder>/<name>.mdb as a
    // working copy in memory (TDatabase::SetSnapshot), taken from `image`
    // (the base the open read and checked beside the packets) when it is
    // not empty: no copy holds the file, its lock or a transaction of it,
    // and the base file changes only when a save writes the copy.
    bool AttachProjectDatabase(const QString& projectName, const QByteArray& image = QByteArray());
    void CloseProjectDatasets();
    // Writes the project file, the four data files and the project base as
    // one set: either
    // every file is replaced or none is. False, after "Невозможно сохранить
    // проект." with the reason, when any of them could not be written.
    bool SaveProject();
    // Before a project is read: the stamps of its five files compared and
    // the leftovers of an interrupted save found; the whole set (previous
    // or new) proven, reading only. Throws EFileError when there is none.
    static SafeFile::TRecoveryPlan ProveProjectFiles(const QString& fileName);
    // The files a save writes as one set (the project file first, the
    // project base last).
    static QStringList ProjectSetFiles(const QString& fileName);
    // Puts the proven set in place and removes the leftovers, calling
    // `tell` with what the user must be told (which save was kept) before
    // the last leftover goes: a recovery cut short at any instant is told
    // again by the next open. Returns what was told (empty when there was
    // nothing to do).
    using TTell = std::function<void(const QString&)>;
    static QString CarryOutRecovery(const QString& fileName, const SafeFile::TRecoveryPlan& plan, const TTell& tell);
    // SaveProject, then the project counts as saved (OpenProject().MarkSaved():
    // indicator off), save points and the feeder-phase snapshot taken anew.
    bool SaveAndMarkProject();
    // The answer No: the three datasets back to their save points and the
    // project base's feeder phases back to the snapshot.
    void DiscardProjectChanges();
    // After DiscardProjectChanges with the project staying open: the model,
    // the settings and the method follow the saved state again.
    void RefreshDiscardedProject();
    // Ends the open project without a question (a load that failed half way).
    void CloseProjectQuietly();
    // The windows that show the project's data beside the scheme (the
    // technological editor, the set-up wizard, form F202-90) follow the
    // project: refilled from the project now open (after an opening, a
    // creation or the answer No), or emptied and hidden when it closes.
    void RefillProjectWindows();
    void EmptyProjectWindows();
    // The method in force for the project: the owner's switches, which the
    // model root, the menu captions and the settings window follow.
    void SelectProjectMethod(bool sp);
    // Status bar shows the project file; the project counts as saved.
    void ShowProjectSaved();
    void FormCloseQuery(bool& canClose) override;
    // Connects the file commands above (run once by the constructor).
    void BindProjectCommands();

    // --- Commands of "Мастер", "Средства", "Технологическое оборудования",
    // "&Результаты" and "&Справка", tool bars 2 to 4 (MainForm_Commands.cpp) ---
    QAction* N10 = nullptr;      // "Мастер настройки сети"
    QAction* N26 = nullptr;      // "Мастер установки распределительных устройств"
    QAction* N28 = nullptr;      // "Мастер установки оборудования"
    QAction* N11 = nullptr;      // "Настройки проекта"
    QAction* N23 = nullptr;      // "Редактор ТО"
    QAction* N202901 = nullptr;  // "Формуляр (Ф202-90)"
    QAction* Contents1 = nullptr;  // "&Вызов справки "
    QToolBar* ToolBar2 = nullptr;
    QToolBar* ToolBar3 = nullptr;
    QToolBar* ToolBar4 = nullptr;
    QToolButton* ToolButton3 = nullptr;   // "Справка"
    QToolButton* ToolButton5 = nullptr;   // "Мастер установки распределительных устройств"
    QToolButton* ToolButton6 = nullptr;   // "Мастер установки оборудования"
    QToolButton* ToolButton7 = nullptr;   // "Мастер настройки сети"
    QToolButton* ToolButton12 = nullptr;  // "Редактор коэффициентов"
    QToolButton* ToolButton14 = nullptr;  // "Редактор технологического оборудования"
    QToolButton* ToolButton15 = nullptr;  // "Настройки проекта"
    QToolButton* ToolButton16 = nullptr;  // "Расчет электрических нагрузок"
    QToolButton* ToolButton32 = nullptr;  // "Обновить схему"
    QToolButton* ToolButton13 = nullptr;  // "Формуляр (Ф220-90)"
    QToolButton* ToolButton29 = nullptr;  // "Печать"
    QToolButton* ToolButton31 = nullptr;  // "Предварительный просмотр"
    void BuildCommandItems();
    void BuildHelpItems();
    void BuildCommandToolBars(class QHBoxLayout* row);
    // Project commands: each does nothing while no project is open.
    void N10Click();
    void N26Click();
    void N28Click();
    void N361101Click();
    void ToolButton12Click();
    void N11Click();
    void N23Click();
    void N22Click();
    void N202901Click();
    void ToolButton13Click();
    void ToolButton32Click();
    void ToolButton29Click();
    void ToolButton31Click();
    // Help at the page Main.html; F1 (key code 112, any shift state) at the
    // default page. Pages come only from the program's help folder.
    void Contents1Click();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    static constexpr int F1Key = 112;

    // --- "Справочник" (MainForm_ReferenceBook.cpp) ---
    // One entry of the reference book: menu item name, caption, the viewer's
    // title, heading set (0 … 7 for the sets A … H) and table file.
    struct ReferenceEntry {
        const char* Name;
        QString Caption;
        QString Title;
        int Headers;
        QString FileName;
    };
    static const QList<ReferenceEntry>& ReferenceEntries();
    void BuildReferenceBookItems();
    // One line of a table file (see ReferenceTable::ReadTextLine).
    int ReadTextLine(class QIODevice& file, QString& text);
    // Fills KcBaseForm's grid from <program folder>/ReferenceBook/<fileName>,
    // the first line into row 1, each further line into a new last row; false
    // when the file cannot be opened. The current folder is left as it was.
    bool ReadReferenceTable(const QString& fileName);
    // Resets the viewer to the entry's title, headings and one empty row,
    // reads its table and shows the viewer when the table was read.
    void ShowReferenceEntry(int index);
    void N36Click();
    void N40Click();
    void N47Click();
    void N30Click();
    void N49Click();
    void N51Click();
    void N55Click();
    void N57Click();
    void N59Click();
    void N62Click();
    void N64Click();
    void N71Click();
    void N73Click();
    void N100852Click();
    void N84751Click();
    void N74501Click();
    void N49251Click();
    void N241Click();
    void N77Click();
    void N121Click();
    void N122Click();
    void N82Click();
    void N84Click();
    void N86Click();
    void N88Click();
    void N90Click();
    void N92Click();
    void N94Click();
    void N96Click();
    void N98Click();
    void N100Click();
    void N103Click();
    void N106Click();
    void N108Click();

    // --- Drawing sheets, printing and preview (MainForm_Sheets.cpp) ---
    // Sheet height of a sheet width: W × 1.2941176470588236, truncated.
    static int SheetHeight(int width);
    // Cuts what the scheme picture has drawn (not its white round it) into
    // sheets of width W, a little smaller when that saves a sheet, with their
    // frame and, on the last, the title block; a sheet no drawing reaches is
    // left out. Returns the number of sheets.
    int DrawSheetFrame(int width);
    // One prepared sheet: its size, the part of the scheme picture it shows
    // and where that part lies on the sheet (scaled into it).
    struct TSheet {
        QSize Size;
        QRect Area;
        QRect Target;
    };
    // The sheet at a zero-based index drawn smoothly at a width (its own
    // width when none is given), or a null image.
    QImage GetSheetBitmap(int index, int width = 0) const;
    // Paints the sheet at a zero-based index as outlines, in sheet
    // coordinates (0, 0)-(W, H): white ground, the scheme's recorded items,
    // frame and title block. Printing, the PDF and the preview all draw it.
    void PaintSheet(QPainter& painter, int index) const;
    // What was drawn on each sheet over the scheme: frame lines and title block.
    const QList<TPicture>& SheetDrawings() const { return SheetFrames; }
    // Print dialog, then the chosen pages; the sheets are released after a
    // print from the main tool bar and kept for the preview.
    void PrintSheets();
    // Pages in the order they are sent: a range printed copies times, whole
    // or page by page (collation off).
    static QList<int> PrintOrder(int fromPage, int toPage, int copies, bool collate);
    // The printer used by the next print (tests give one that writes a PDF
    // file); a printer of the system otherwise.
    class QPrinter* Printer();
    void ReleaseSheets();
    void PreviewSheets(int width);
    // Lays the sheets out from the picture as the rows stand: drawn whole
    // first when stale (RedrawSchemeIfStale). The second lays out only then,
    // true when it did (the preview's own buttons).
    void LayOutSheetsOfRows();
    bool LayOutAgainIfStale();
    QList<TSheet> Sheets;
    QList<TPicture> SheetFrames;
    int PreviewWidth = 900;
    // The preview's narrowest sheet: zooming out stops there.
    static constexpr int MinPreviewWidth = 100;
    // The preview tool bar, shown by the preview in place of ControlBar1.
    QWidget* ControlBar2 = nullptr;
    QToolButton* ToolButton28 = nullptr;  // "Печать"
    QToolButton* ToolButton36 = nullptr;  // zoom in
    QToolButton* ToolButton38 = nullptr;  // zoom out
    class QPushButton* BitBtn1 = nullptr;  // "Закрыть"
    void BuildPreviewBar();
    void ToolButton28Click();
    void ToolButton36Click();
    void ToolButton38Click();
    void BitBtn1Click();
    // The preview has closed: tool bars and project tree back, sheets released.
    void EndPreview();
    // Pages sent by the last print, in order (1-based).
    QList<int> PrintedPages;

protected:
    bool event(QEvent* e) override;
    // Ctrl+A, Ctrl+X and Ctrl+Y belong to a focused text field of this
    // window; elsewhere they are the menu's shortcuts.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<class QPrinter> printer_;
    void BuildMenus();
    void BuildMethodItems();
    void BuildToolBars();
    void BuildWorkArea();
    // Adds the File-menu item of a recent project, after the items already there.
    void AddRecentItem(const QString& fileName);
    // Gives the records numbers 0, 1, 2, ... in list order.
    void RenumberRecentProjects();
    // Replaces the Files1 key by one holding the records, in one write.
    void RewriteRecentKey(bool addMenuItems);
    bool CompleteFirstStart();
    void SeedBaseKey();
    // The shipped base as the base key holds it.
    static QList<QPair<QString, QString>> BaseKeyValues();
    void ClearRecentItems();
    // Runs a menu item's handler on click. Handlers set check marks
    // themselves, so the mark Qt toggles on a click is put back first.
    void BindClick(QAction* item, std::function<void()> handler);
    bool docked_ = false;
};

extern TForm1* Form1;
