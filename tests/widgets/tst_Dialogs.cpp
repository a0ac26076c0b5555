#include "platform/AppPaths.h"
#include "platform/DataSet.h"
#include "widgets/ComboPopups.h"
#include "widgets/Dialogs.h"
#include "widgets/Forms.h"
#include "widgets/GridRows.h"
#include "widgets/VerticalGrid.h"
#include "platform/Translation.h"
#include "support/TestRuntime.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

#include <functional>

namespace {
// A small modal window: its OK button ends the showing with mrOk.
class OkForm : public TForm {
public:
    explicit OkForm(QWidget* owner = nullptr) : TForm(owner)
    {
        setObjectName("OkForm");
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("OKButton");
        connect(ok, &QPushButton::clicked, this, [this] { CloseModal(mrOk); });
    }
};

// A window that edits one text in place: the text as it opened is what its
// cancel goes back to.
class TextForm : public TForm {
public:
    QString Text;
    int Restores = 0;
    int CloseQueries = 0;
    bool CancellingInQuery = false;

protected:
    void OpeningMarked() override { opening_ = Text; }
    bool ChangedSinceOpening() override { return Text != opening_; }
    void RestoreOpening() override
    {
        ++Restores;
        Text = opening_;
    }
    void FormCloseQuery(bool& canClose) override
    {
        ++CloseQueries;
        CancellingInQuery = Cancelling();
        canClose = true;
    }

private:
    QString opening_;
};

struct Counted : TDataModule {
    explicit Counted(QObject* owner) : TDataModule(owner) { seenSelf = (instance == this); }
    static Counted* instance;
    bool seenSelf = false;
};
Counted* Counted::instance = nullptr;

// Runs `step` inside the next modal showing, as the user acts in it. A
// step that fails leaves the showings open that it would have ended: they
// are ended as it returns, so the test reports (a step that ends none by
// mistake is caught by the test's limit).
void WhenShown(std::function<void()> step)
{
    QTimer::singleShot(0, qApp, [step = std::move(step)] {
        step();
        if (QTest::currentTestFailed())
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->hide();
    });
}

// A really modal showing of `form` (no script) with `step` run inside it.
int ShowModalWith(TForm& form, std::function<void()> step)
{
    WhenShown(std::move(step));
    return form.ShowModal();
}
}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    // The program's locale, as main sets it.
    void initTestCase() { UseProgramLocale(); }

    void messageAnswersComeInOrderAndAreRecorded()
    {
        Dialogs::Script script;
        script.Answer(mrYes).Answer(mrCancel);
        QCOMPARE(Dialogs::MessageBox("Сохранить проект?", "Kelvora", Dialogs::mbYesNoCancel,
                                     Dialogs::mtWarning),
                 int(mrYes));
        QCOMPARE(Dialogs::MessageBox("Второй", ""), int(mrCancel));
        QCOMPARE(script.Messages(), QStringList({"Kelvora|Сохранить проект?", "|Второй"}));
        QCOMPARE(script.Asked().first().buttons, Dialogs::mbYesNoCancel);
        QCOMPARE(script.Asked().first().icon, Dialogs::mtWarning);
        QCOMPARE(script.Pending(), 0);
    }

    // A script with a handler for the other messages: a queued message
    // answer still comes first; a message while the queue's next answer is
    // a file dialog's, or when the queue is spent, goes to the handler, and
    // the file dialog still gets its path.
    void otherMessagesGoToTheHandler()
    {
        Dialogs::Script script;
        QStringList handled;
        script.Answer(mrNo).AnswerPath("/tmp/a.kvr").AnswerOtherMessages([&handled](const Dialogs::Request& r) {
            handled << r.text;
            return r.buttons == Dialogs::mbOK ? int(mrOk) : int(mrYes);
        });
        QCOMPARE(Dialogs::MessageBox("Первый", "", Dialogs::mbYesNo), int(mrNo));
        QCOMPARE(Dialogs::MessageBox("Второй", "", Dialogs::mbYesNo), int(mrYes));
        QCOMPARE(Dialogs::OpenFileName(nullptr, "t", "/tmp", "*.kvr"), QString("/tmp/a.kvr"));
        QCOMPARE(Dialogs::MessageBox("Третий"), int(mrOk));
        QCOMPARE(handled, QStringList({"Второй", "Третий"}));
        QCOMPARE(script.Messages(), QStringList({"|Первый", "|Второй", "|Третий"}));
        QCOMPARE(script.Pending(), 0);
    }

    void fileDialogAnswerIsThePath()
    {
        Dialogs::Script script;
        script.AnswerPath("/tmp/a.kvr").AnswerPath("");
        QCOMPARE(Dialogs::OpenFileName(nullptr, "t", "/tmp", "*.kvr"), QString("/tmp/a.kvr"));
        QVERIFY(Dialogs::FolderName(nullptr, "t", "/tmp").isEmpty());
        QCOMPARE(script.Asked().first().filter, QString("*.kvr"));
    }

    void modalWindowIsDrivenByTheHandler()
    {
        OkForm form;
        Dialogs::Script script;
        script.AnswerModal([](QWidget* w) {
            w->findChild<QPushButton*>("OKButton")->click();
            return static_cast<TForm*>(w)->ModalResult;
        });
        QCOMPARE(form.ShowModal(), int(mrOk));
        QVERIFY(!form.isVisible());
        QCOMPARE(script.Asked().first().window, QString("OkForm"));
    }

    // Fault: message boxes had no parent and opened behind the window that
    // asked, with Qt's English buttons. Over a modal window the box is that
    // window's child, and with the translation loaded Cancel reads «Отмена».
    void messageBoxBelongsToItsOpenerInRussian()
    {
        QVERIFY2(Translation::InstallQtTranslation(), "qtbase_ru is missing: install qt6-translations-l10n");
        OkForm form;
        QWidget* parent = nullptr;
        QString cancelText;
        int answer = -1;
        const int shown = ShowModalWith(form, [&] {
            WhenShown([&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                parent = box->parentWidget();
                cancelText = box->button(QMessageBox::Cancel)->text();
                QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
            });
            answer = Dialogs::MessageBox("Сохранить?", "Kelvora", Dialogs::mbOKCancel);
            form.CloseModal(mrOk);
        });
        QCOMPARE(shown, int(mrOk));
        QCOMPARE(parent, &form);
        QCOMPARE(cancelText, QString("Отмена"));
        QCOMPARE(answer, int(mrCancel));
    }

    // Fault: a message of many lines (a run naming every feeder of a deep
    // riser) grew taller than the screen and put its OK button off it. The
    // box now fits the screen, its text scrolling when it must.
    void longMessageKeepsItsButtonsOnTheScreen_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("a few lines, as they are") << 3 << false;
        // Each line wraps in the box: short enough for the screen unwrapped, not wrapped.
        QTest::newRow("twenty-five lines, scrolling") << 25 << true;
        QTest::newRow("three hundred lines, scrolling") << 300 << true;
    }
    void longMessageKeepsItsButtonsOnTheScreen()
    {
        QFETCH(int, lines);
        QFETCH(bool, scrolls);
        QStringList text;
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("щит «ЩЭ-%1», фидер «Отходящий»: в записи «ВВГнг 5x35» (Кабели) не задано "
                                   "«Активное сопротивление основных жил, мОм/м».").arg(i);
        OkForm form;
        QRect screen, box, ok;
        bool scrolled = false;
        int answer = -1;
        const int shown = ShowModalWith(form, [&] {
            WhenShown([&] {
                auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(message);
                screen = message->screen()->availableGeometry();
                box = message->frameGeometry();
                QAbstractButton* button = message->button(QMessageBox::Ok);
                ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                scrolled = message->findChild<QScrollArea*>() != nullptr;
                QTest::mouseClick(button, Qt::LeftButton);
            });
            answer = Dialogs::MessageBox(text.join('\n'), QString(), Dialogs::mbOK, Dialogs::mtWarning);
            form.CloseModal(mrOk);
        });
        QCOMPARE(shown, int(mrOk));
        QCOMPARE(answer, int(mrOk));
        QVERIFY2(box.height() <= screen.height(), qPrintable(QStringLiteral("box %1 px high on a screen of %2 px")
                                                                 .arg(box.height()).arg(screen.height())));
        QVERIFY2(screen.contains(ok), qPrintable(QStringLiteral("OK at %1,%2 %3x%4 outside the screen %5x%6")
                                                     .arg(ok.x()).arg(ok.y()).arg(ok.width()).arg(ok.height())
                                                     .arg(screen.width()).arg(screen.height())));
        QCOMPARE(scrolled, scrolls);
    }

    // Fault: «Отменить изменения?» asked by a window of a long title showed
    // the title cut: Qt sizes a box to its title in the plain font with
    // 50 px to spare, where the window system draws it bold beside the
    // bar's icon and three buttons. Esc on the changed window shows the
    // question at least as wide as all of that (each button about as wide
    // as the bar's text is high); «Нет» keeps the window.
    void cancelQuestionShowsItsWholeTitle()
    {
        TextForm form;
        const QString title = QStringLiteral("Редактирование технологического оборудования и групп электроприёмников");
        form.setWindowTitle(title);
        form.Text = "1";
        int boxWidth = -1, titleWidth = -1, screenWidth = -1;
        QString boxTitle;
        const int shown = ShowModalWith(form, [&] {
            form.Text = "2";
            WhenShown([&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                boxTitle = box->windowTitle();
                boxWidth = box->width();
                screenWidth = box->screen()->availableGeometry().width();
                QFont bold = QApplication::font("QMdiSubWindowTitleBar");
                bold.setBold(true);
                const QFontMetrics bar(bold);
                titleWidth = bar.horizontalAdvance(title) + 4 * bar.height();
                QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
            });
            QTest::keyClick(&form, Qt::Key_Escape);
            QVERIFY(form.isVisible());
            form.CloseModal(mrOk);
        });
        QCOMPARE(shown, int(mrOk));
        QCOMPARE(boxTitle, title);
        QVERIFY2(titleWidth < screenWidth, "the title fits the screen");
        QVERIFY2(boxWidth >= titleWidth,
                 qPrintable(QStringLiteral("box %1 px wide, its title %2 px").arg(boxWidth).arg(titleWidth)));
        QCOMPARE(form.Text, QString("2"));
    }

    // Fault: «Сохранить проект?» under the short title «Kelvora» showed
    // «Отмен»: the room kept for the title bar was set as the buttons' row's
    // minimum even where the three Russian buttons need more, and the box
    // took that smaller minimum for its fixed width. Every button now keeps
    // the width its text asks for, whatever the title.
    void shortTitleLeavesEveryButtonWhole_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::newRow("Да / Нет / Отмена") << int(Dialogs::mbYesNoCancel);
        QTest::newRow("OK / Отмена") << int(Dialogs::mbOKCancel);
    }

    void shortTitleLeavesEveryButtonWhole()
    {
        QFETCH(int, buttons);
        QVERIFY(Translation::InstallQtTranslation());
        OkForm form;
        QStringList cut;
        int seen = 0;
        const int shown = ShowModalWith(form, [&] {
            WhenShown([&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                for (QAbstractButton* button : box->buttons()) {
                    ++seen;
                    if (button->width() < button->sizeHint().width())
                        cut << QStringLiteral("«%1» %2 px of %3").arg(button->text()).arg(button->width())
                                   .arg(button->sizeHint().width());
                }
                QTest::keyClick(box, Qt::Key_Escape);
            });
            Dialogs::MessageBox(QStringLiteral("Сохранить проект?"), QStringLiteral("Kelvora"),
                                Dialogs::Buttons(buttons), Dialogs::mtWarning);
            form.CloseModal(mrOk);
        });
        QCOMPARE(shown, int(mrOk));
        QVERIFY(seen >= 2);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    // Fault: the file dialog listed «Folder», «14 Dec» and «KiB»: Qt writes
    // its list's kinds, sizes and dates in the system locale, C here (the
    // test runs under LC_ALL=C). The program's dialog lists them in Russian.
    void fileDialogListsInRussian()
    {
        QVERIFY(Translation::InstallQtTranslation());
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Проекты"));
        QFile file(dir.filePath("Схема.kvr"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1536, 'x'));
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(QDateTime(QDate(2024, 12, 14), QTime(10, 5)), QFileDevice::FileModificationTime));
        file.close();
        const QString folderDate =
            QLocale().toString(QFileInfo(dir.filePath("Проекты")).lastModified(), QLocale::ShortFormat);
        QStringList header;
        QStringList rows;
        WhenShown([&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* view = dialog != nullptr ? dialog->findChild<QTreeView*>("treeView") : nullptr;
            if (view == nullptr) {
                if (dialog != nullptr)
                    dialog->reject();
                return;
            }
            QAbstractItemModel* model = view->model();
            // The folder is read by the model's own thread: waited for until
            // both entries are listed, however loaded the machine (a dialog
            // that never lists them ends at the test's limit).
            while (model->rowCount(view->rootIndex()) < 2)
                QTest::qWait(20);
            for (int c = 0; c < 4; ++c)
                header << model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
                QStringList cells;
                for (int c = 0; c < 4; ++c)
                    cells << model->index(r, c, view->rootIndex()).data().toString();
                rows << cells.join('|');
            }
            dialog->reject();
        });
        QVERIFY(Dialogs::OpenFileName(nullptr, "Открыть проект", dir.path(), "Проекты (*.kvr)").isEmpty());
        rows.sort();
        QCOMPARE(header, QStringList({"Имя", "Размер", "Тип", "Дата изменения"}));
        QCOMPARE(rows, QStringList({"Проекты||Папка|" + folderDate, "Схема.kvr|1,5 кБ|Файл kvr|14.12.2024 10:05"}));
    }

    // Fault: a window opened from a modal one stayed beside it, under it or
    // blocked. A modal window shown over another is transient for it while
    // it shows; a window ShowWindow opens over a modal one is itself modal
    // and takes the click; with nothing modal it is only shown.
    void windowOverAModalOneTakesInputAndStaysAbove()
    {
        OkForm outer;
        OkForm inner;
        QWindow* transientWhileShown = nullptr;
        QWidget* opener = nullptr;
        QWidget* modalTop = nullptr;
        int innerResult = -1;
        const int shown = ShowModalWith(outer, [&] {
            WhenShown([&] {
                transientWhileShown = inner.windowHandle()->transientParent();
                opener = Dialogs::Opener(&inner);
                modalTop = QApplication::activeModalWidget();
                QTest::mouseClick(inner.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
            });
            innerResult = Dialogs::ShowWindow(&inner);
            outer.CloseModal(mrOk);
        });
        QCOMPARE(shown, int(mrOk));
        QCOMPARE(innerResult, int(mrOk));
        QCOMPARE(modalTop, &inner);
        QCOMPARE(opener, &outer);
        QCOMPARE(transientWhileShown, outer.windowHandle());
        QCOMPARE(inner.windowHandle()->transientParent(), nullptr);

        QCOMPARE(Dialogs::ShowWindow(&inner), int(mrNone));
        QVERIFY(inner.isVisible());
        QVERIFY(!inner.isModal());
        inner.hide();
    }

    // Fault: the choosers of the stay-on-top set-up wizard and technological
    // editor opened hidden behind them (a window manager keeps a stay-on-top
    // window above its ordinary transients), and so did a dialog of the main
    // window opened while one of them showed beside it. A window, message box
    // or file dialog shown from another is transient for it and, while its
    // opener or any other window that shows is stay-on-top, stay-on-top
    // itself and transient for that window (so a click on it, blocked as it
    // is, does not hide the dialog); afterwards it is as it was.
    void windowOverAStayOnTopOpenerStaysOnTop_data()
    {
        QTest::addColumn<bool>("openerOnTop");
        QTest::addColumn<bool>("besideOnTop");
        QTest::addColumn<int>("kind");
        const int window = int(Dialogs::Kind::Modal);
        const int box = int(Dialogs::Kind::Message);
        const int file = int(Dialogs::Kind::OpenFile);
        QTest::newRow("window over an ordinary window") << false << false << window;
        QTest::newRow("file dialog over an ordinary window") << false << false << file;
        QTest::newRow("window over a stay-on-top window") << true << false << window;
        QTest::newRow("message box over a stay-on-top window") << true << false << box;
        QTest::newRow("window beside a stay-on-top window") << false << true << window;
        QTest::newRow("message box beside a stay-on-top window") << false << true << box;
        QTest::newRow("file dialog beside a stay-on-top window") << false << true << file;
    }
    void windowOverAStayOnTopOpenerStaysOnTop()
    {
        QFETCH(bool, openerOnTop);
        QFETCH(bool, besideOnTop);
        QFETCH(int, kind);
        const bool expected = openerOnTop || besideOnTop;
        OkForm beside;
        beside.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (besideOnTop)
            beside.show();
        OkForm outer;
        outer.setWindowFlag(Qt::WindowStaysOnTopHint, openerOnTop);
        OkForm inner;
        bool onTopWhileShown = !expected;
        QWindow* outerAbove = nullptr;
        QWindow* transientWhileShown = nullptr;
        const int shown = ShowModalWith(outer, [&] {
            WhenShown([&] {
                QWidget* modal = QApplication::activeModalWidget();
                outerAbove = outer.windowHandle()->transientParent();
                onTopWhileShown = modal->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                transientWhileShown = modal->windowHandle()->transientParent();
                if (auto* box = qobject_cast<QMessageBox*>(modal))
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                else if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    QTest::mouseClick(inner.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
            });
            if (kind == int(Dialogs::Kind::Message))
                Dialogs::MessageBox("Кабель не выбран.");
            else if (kind == int(Dialogs::Kind::OpenFile))
                Dialogs::OpenFileName(nullptr, "Открыть проект", QDir::tempPath(), "*.kvr");
            else
                inner.ShowModal();
            outer.CloseModal(mrOk);
        });
        QCOMPARE(shown, int(mrOk));
        QCOMPARE(onTopWhileShown, expected);
        QCOMPARE(transientWhileShown, outer.windowHandle());
        // The opener itself, shown beside the stay-on-top window, was kept above it.
        QCOMPARE(outerAbove, besideOnTop && !openerOnTop ? beside.windowHandle() : nullptr);
        QVERIFY(!inner.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // A script records where each question would go.
        if (openerOnTop)
            return;
        Dialogs::Script script;
        script.Answer(mrOk).AnswerPath("");
        Dialogs::MessageBox("Кабель не выбран.");
        Dialogs::OpenFileName(&outer, "Открыть проект", QDir::tempPath(), "*.kvr");
        QCOMPARE(script.Asked().size(), 2);
        QCOMPARE(script.Asked()[0].onTop, besideOnTop);
        QCOMPARE(script.Asked()[1].onTop, besideOnTop);
        if (besideOnTop)
            QCOMPARE(script.Asked()[1].above.data(), &beside);
        else
            QCOMPARE(script.Asked()[1].above.data(), &outer);
    }

    // A window ShowWindow shows beside a stay-on-top window (nothing modal)
    // goes above it as well, and is ordinary again when shown from an
    // ordinary window.
    void windowShownBesideAStayOnTopWindowGoesAboveIt()
    {
        OkForm onTop;
        onTop.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        OkForm ordinary;
        OkForm shown;
        onTop.show();
        onTop.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&onTop));
        QCOMPARE(Dialogs::ShowWindow(&shown), int(mrNone));
        QVERIFY(shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(shown.windowHandle()->transientParent(), onTop.windowHandle());
        shown.hide();
        onTop.hide();
        ordinary.show();
        ordinary.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ordinary));
        Dialogs::ShowWindow(&shown);
        QVERIFY(!shown.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(shown.windowHandle()->transientParent(), ordinary.windowHandle());
        shown.hide();
        ordinary.hide();
    }

    // The window a scripted question was put over: the innermost window of
    // the modal chain.
    void scriptRecordsTheOwnerOfEachQuestion()
    {
        OkForm outer;
        Dialogs::Script script;
        script.AnswerModal([&](QWidget*) {
            Dialogs::MessageBox("Внутри");
            Dialogs::SaveFileName(nullptr, "Сохранить", "/tmp", "*.docx");
            return int(mrOk);
        });
        script.Answer(mrOk).AnswerPath("");
        outer.ShowModal();
        QCOMPARE(script.Asked().size(), 3);
        QCOMPARE(script.Asked()[1].owner.data(), &outer);
        QCOMPARE(script.Asked()[2].owner.data(), &outer);
        QCOMPARE(Dialogs::ModalWindow(), nullptr);
    }

    // Fault: a saved document the desktop could not open showed nothing and
    // said nothing; now the user is told where it is.
    void documentTheDesktopCannotOpenIsReported()
    {
        Dialogs::Script script;
        script.Answer(mrOk);
        Dialogs::OpenDocument("/tmp/Журнал.docx");
        QCOMPARE(script.Pending(), 1);
        script.DesktopCannotOpen();
        Dialogs::OpenDocument("/tmp/Журнал.docx");
        QCOMPARE(script.Pending(), 0);
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY2(script.Messages().first().contains("«/tmp/Журнал.docx»"), qPrintable(script.Messages().first()));
    }

    // Fault: Enter did not press the default button of the new-project
    // dialog, and Esc did not close the result windows nor a dialog without
    // a cancel button. Enter in a field presses the window's default button;
    // Esc its cancel button, or without one closes the window as its title
    // bar does; a window that is no dialog lets Esc go.
    void enterAndEscapePressTheWindowsButtons()
    {
        TForm form;
        auto* field = new QLineEdit(&form);
        auto* ok = new QPushButton("OK", &form);
        auto* close = new QPushButton("Закрыть", &form);
        int okClicks = 0, closeClicks = 0;
        connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        connect(close, &QPushButton::clicked, [&] { ++closeClicks; });
        form.EscapeCloses = false;
        form.show();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(okClicks, 0);
        QCOMPARE(closeClicks, 0);
        QVERIFY(form.isVisible());
        form.EscapeCloses = true;
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.ModalResult, int(mrCancel));
        form.show();
        ok->setDefault(true);
        form.SetCancelButton(close);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(okClicks, 2);
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(closeClicks, 1);
        ok->setEnabled(false);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(okClicks, 2);
        form.hide();
    }

    // The one cancel of every window: Esc and the title bar's close ask
    // «Отменить изменения?» only when something changed since the opening;
    // «Нет» keeps the window and the change, «Да» puts the opening back and
    // closes as a cancel; a close the program makes asks nothing and keeps.
    void cancelAsksOnlyWhenSomethingChanged_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Esc") << false;
        QTest::newRow("title bar's close") << true;
    }
    void cancelAsksOnlyWhenSomethingChanged()
    {
        QFETCH(bool, titleBar);
        TextForm form;
        form.setWindowTitle("Окно");
        form.Text = "1";
        const auto leave = [&] {
            // The window system's close (not QWindow::close, which Qt
            // takes for the program's own).
            if (titleBar) {
                QCloseEvent close;
                QApplication::sendEvent(form.windowHandle(), &close);
            }
            else
                QTest::keyClick(&form, Qt::Key_Escape);
        };
        Dialogs::Script script;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        leave();
        QVERIFY(!form.isVisible());
        QCOMPARE(script.Messages(), QStringList());

        form.show();
        form.Text = "2";
        script.Answer(mrNo).Answer(mrYes);
        leave();
        QVERIFY(form.isVisible());
        QCOMPARE(form.Text, QString("2"));
        leave();
        QVERIFY(!form.isVisible());
        QCOMPARE(script.Messages(), (QStringList{"Окно|Отменить изменения?", "Окно|Отменить изменения?"}));
        // Enter on the question keeps the work.
        QCOMPARE(script.Asked().value(0).defaultAnswer, int(mrNo));
        QCOMPARE(form.Text, QString("1"));
        QCOMPARE(form.ModalResult, int(mrCancel));
        QVERIFY(form.CancellingInQuery);

        form.show();
        form.Text = "3";
        form.close();
        QVERIFY(!form.isVisible());
        QCOMPARE(script.Messages().size(), 2);
        QCOMPARE(form.Text, QString("3"));
        QVERIFY(!form.CancellingInQuery);
    }

    // The cancel drops a cell edit still open in the window's grid: the
    // typed text is never stored on the way out.
    void cancelDropsTheOpenCellEdit()
    {
        TextForm form;
        auto* grid = new TcxVerticalGrid(&form, "grid");
        grid->setGeometry(0, 0, 300, 200);
        TcxEditorRow* row = AddTextRow(grid, nullptr, "Длина", "1", false);
        int valueChanges = 0;
        grid->OnEditValueChanged = [&](TcxEditorRow*) { ++valueChanges; };
        Dialogs::Script script;
        form.show();
        grid->SetFocusedRow(row);
        QVERIFY(grid->ShowEdit());
        auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
        QVERIFY(editor);
        editor->setText("25");
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
        QVERIFY(grid->EditingRow() == nullptr);
        QCOMPARE(row->Value(), QString("1"));
        QCOMPARE(valueChanges, 0);
    }

    // Fault: a combo box's list was as narrow as the box and cut its items.
    void comboListIsAsWideAsItsWidestItem()
    {
        ComboPopups::Install();
        QWidget window;
        auto* combo = new QComboBox(&window);
        combo->addItems({"А", "Выключатель автоматический трехполюсный с тепловым расцепителем"});
        combo->setGeometry(10, 10, 80, 24);
        window.resize(400, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        combo->showPopup();
        QWidget* popup = combo->view()->window();
        QVERIFY(popup != &window);
        QVERIFY(popup->isVisible());
        const int need = combo->view()->sizeHintForColumn(0);
        QVERIFY2(need > combo->width(), "the item must be wider than the box");
        QVERIFY2(combo->view()->viewport()->width() >= need,
                 qPrintable(QString("%1 < %2").arg(combo->view()->viewport()->width()).arg(need)));
        combo->hidePopup();
    }

    void globalPointerIsSetBeforeTheConstructorRuns()
    {
        GlobalObjects::Create<Counted>(Counted::instance, "Counted");
        QVERIFY(Counted::instance);
        QVERIFY(Counted::instance->seenSelf);
        QCOMPARE(GlobalObjects::CreationLog(), QStringList({"Counted"}));
        GlobalObjects::DestroyAll();
        QVERIFY(!Counted::instance);
        QVERIFY(GlobalObjects::CreationLog().isEmpty());
    }

    void programFolderFollowsTheTestRuntime()
    {
        const QString before = AppPaths::ProgramFolder();
        {
            TestRuntime runtime;
            QVERIFY(runtime.IsValid());
            QVERIFY(AppPaths::ProgramFolder() != before);
            QVERIFY(AppPaths::ProgramFolder().endsWith('/'));
            QCOMPARE(AppPaths::InProgramFolder("Base\\NormaBase.mdb"),
                     AppPaths::ProgramFolder() + "Base/NormaBase.mdb");
            QVERIFY(QDir(runtime.Path("Data")).exists());
        }
        QCOMPARE(AppPaths::ProgramFolder(), before);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_Dialogs.moc"
