#include "widgets/Dialogs.h"

#include "widgets/FileDialogs.h"
#include "widgets/Forms.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFileDialog>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

namespace Dialogs {

namespace {
Script*& current()
{
    static Script* script = nullptr;
    return script;
}

// The windows shown through ShowModal, innermost last.
QList<QPointer<QWidget>>& modalChain()
{
    static QList<QPointer<QWidget>> chain;
    return chain;
}

// The stay-on-top window a window shown now must stand above, or null: a
// window manager keeps a stay-on-top window above every ordinary one, its
// own transients included, so a window opened from a stay-on-top one, or
// from any window while another of the program's windows is stay-on-top (a
// command of the main window beside the set-up wizard or the technological
// editor), would open hidden behind it. `window` (null for a box not yet
// made) and the windows it holds do not count.
QWidget* stayOnTopToStandAbove(const QWidget* window, const QWidget* opener)
{
    auto onTop = [](const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    if (opener != nullptr && opener->window() != window && onTop(opener->window()))
        return opener->window();
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* other : windows) {
        if (other == window || !other->isVisible() || (window != nullptr && window->isAncestorOf(other)))
            continue;
        const Qt::WindowType type = other->windowType();
        if (type == Qt::ToolTip || type == Qt::Popup)
            continue;
        if (onTop(other))
            return other;
    }
    return nullptr;
}

// The window a window shown from `opener` is kept above (its transient
// parent): the stay-on-top window it must stand above, else its opener.
QWidget* windowToStandAbove(const QWidget* window, QWidget* opener)
{
    if (QWidget* onTop = stayOnTopToStandAbove(window, opener))
        return onTop;
    return opener != nullptr ? opener->window() : nullptr;
}

// Where a window shown from another goes: above its opener and above every
// window of the program. It is stay-on-top while a stay-on-top window
// shows, and transient for the window it must stand above (the stay-on-top
// one, else its opener; a dialog with its opener for parent is already), so
// that the window manager keeps it there even when the user clicks the
// window below. Both are undone by Restore (a window shown later with no
// stay-on-top window about is ordinary again).
class TPlacedAbove {
public:
    TPlacedAbove() = default;
    TPlacedAbove(QWidget* window, QWidget* opener) { Place(window, opener); }
    ~TPlacedAbove() { Restore(); }
    TPlacedAbove(const TPlacedAbove&) = delete;
    TPlacedAbove& operator=(const TPlacedAbove&) = delete;

    void Place(QWidget* window, QWidget* opener)
    {
        window_ = window;
        // Under a script no window manager is there to keep windows in
        // place, and the test platform hands no activation to a transient
        // window; the script records where the window would go instead.
        if (current() != nullptr)
            return;
        // The flag first: a change of flags may give the window a new handle.
        if (stayOnTopToStandAbove(window, opener) != nullptr
            && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            onTop_ = true;
        }
        QWidget* above = windowToStandAbove(window, opener);
        const QWidget* parent = window->parentWidget();
        if (above == nullptr || above == window || (parent != nullptr && parent->window() == above))
            return;
        window->winId();
        QWindow* handle = window->windowHandle();
        QWindow* aboveHandle = above->windowHandle();
        if (handle == nullptr || aboveHandle == nullptr || aboveHandle == handle)
            return;
        previous_ = handle->transientParent();
        handle->setTransientParent(aboveHandle);
        transient_ = true;
    }
    void Restore()
    {
        if (!window_)
            return;
        if (onTop_)
            window_->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        if (transient_ && window_->windowHandle())
            window_->windowHandle()->setTransientParent(previous_);
        onTop_ = transient_ = false;
        window_ = nullptr;
    }

private:
    QPointer<QWidget> window_;
    QPointer<QWindow> previous_;
    bool onTop_ = false;
    bool transient_ = false;
};

// One modal showing: the window joins the modal chain and stands above its
// opener; both end with the showing.
class ModalShowing {
public:
    ModalShowing(QWidget* window, QWidget* opener) : window_(window)
    {
        modalChain().append(window);
        placed_.Place(window, opener);
    }
    ~ModalShowing()
    {
        QList<QPointer<QWidget>>& chain = modalChain();
        for (qsizetype i = chain.size() - 1; i >= 0; --i)
            if (chain[i] == window_ || chain[i].isNull())
                chain.removeAt(i);
    }
    ModalShowing(const ModalShowing&) = delete;
    ModalShowing& operator=(const ModalShowing&) = delete;

private:
    QPointer<QWidget> window_;
    TPlacedAbove placed_;
};

// The windows shown by ShowWindow beside the modal chain, each placed above
// the window it was shown from until it is shown again.
QHash<QWidget*, std::shared_ptr<TPlacedAbove>>& placedWindows()
{
    static QHash<QWidget*, std::shared_ptr<TPlacedAbove>> placed;
    return placed;
}

const QString kCannotOpenDocument =
    QStringLiteral("Документ сохранен в файл «%1», но открыть его не удалось: "
                   "не найдена программа для просмотра документов.");

// Where a question goes, as a script reads it back.
void placeRequest(Request& request, const QWidget* window)
{
    request.onTop = (window != nullptr && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                    || stayOnTopToStandAbove(window, request.owner) != nullptr;
    request.above = windowToStandAbove(window, request.owner);
}

QString describe(const Request& r)
{
    return QStringLiteral("caption \"%1\", text \"%2\", window \"%3\"")
        .arg(r.caption, r.text, r.window);
}
}  // namespace

struct ScriptAccess {
    static int& beeps(Script& script) { return script.beeps_; }
    static bool desktopRefuses() { return current()->desktopRefuses_; }
    // Takes the next answer of the installed script for a request of the
    // given kind; a missing or mismatched answer ends the test loudly.
    static void record(const Request& request) { current()->asked_.append(request); }

    static Script::Answer_ take(const Request& request)
    {
        Script* script = current();
        script->asked_.append(request);
        if (request.kind == Kind::Message && script->otherMessages_
            && (script->answers_.isEmpty() || script->answers_.first().kind != Kind::Message))
            return {Kind::Message, script->otherMessages_(request), {}, {}};
        if (script->answers_.isEmpty())
            qFatal("Unscripted modal interaction: %s", qPrintable(describe(request)));
        Script::Answer_ answer = script->answers_.takeFirst();
        const bool fileKind = request.kind == Kind::OpenFile || request.kind == Kind::SaveFile
                              || request.kind == Kind::Folder;
        const bool answerFits = answer.kind == request.kind
                                || (fileKind && answer.kind == Kind::OpenFile);
        if (!answerFits)
            qFatal("Scripted answer does not fit the modal interaction: %s",
                   qPrintable(describe(request)));
        return answer;
    }
};

Script::Script()
{
    if (current())
        qFatal("A dialog script is already installed");
    current() = this;
    InstallMessageReporter();
}

Script::~Script()
{
    current() = nullptr;
}

Script& Script::Answer(int modalResult)
{
    answers_.append({Kind::Message, modalResult, {}, {}});
    return *this;
}

Script& Script::Answer(int modalResult, std::function<void()> whenAsked)
{
    answers_.append({Kind::Message, modalResult, {}, [modalResult, whenAsked = std::move(whenAsked)](QWidget*) {
                         whenAsked();
                         return modalResult;
                     }});
    return *this;
}

Script& Script::AnswerPath(const QString& path)
{
    answers_.append({Kind::OpenFile, 0, path, {}});
    return *this;
}

Script& Script::DesktopCannotOpen()
{
    desktopRefuses_ = true;
    return *this;
}

Script& Script::AnswerModal(std::function<int(QWidget*)> handler)
{
    answers_.append({Kind::Modal, 0, {}, std::move(handler)});
    return *this;
}

Script& Script::AnswerOtherMessages(std::function<int(const Request&)> handler)
{
    otherMessages_ = std::move(handler);
    return *this;
}

QStringList Script::Messages() const
{
    QStringList out;
    for (const Request& r : asked_)
        if (r.kind == Kind::Message)
            out << r.caption + '|' + r.text;
    return out;
}

int Script::Pending() const { return answers_.size(); }

void Beep()
{
    if (Script* script = current()) {
        ++ScriptAccess::beeps(*script);
        return;
    }
    QApplication::beep();
}

QWidget* ModalWindow()
{
    const QList<QPointer<QWidget>>& chain = modalChain();
    for (qsizetype i = chain.size() - 1; i >= 0; --i)
        if (chain[i] && chain[i]->isVisible())
            return chain[i];
    return QApplication::activeModalWidget();
}

QWidget* Opener(QWidget* except)
{
    auto usable = [except](QWidget* w) {
        return w != nullptr && w != except && w->isVisible();
    };
    const QList<QPointer<QWidget>>& chain = modalChain();
    for (qsizetype i = chain.size() - 1; i >= 0; --i)
        if (usable(chain[i]))
            return chain[i]->window();
    if (QWidget* modal = QApplication::activeModalWidget(); usable(modal))
        return modal->window();
    if (QWidget* active = QApplication::activeWindow(); usable(active))
        return active->window();
    return nullptr;
}

namespace {
// A text taller than most of the screen (a run that names every feeder of
// a deep riser it could not calculate) would push the box's buttons off the
// screen: its text then scrolls in a part of the box two thirds the
// screen's height, and the buttons stay in view.
void scrollLongText(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    if (label == nullptr || grid == nullptr || screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    // The box wraps a wide text at about half the screen, at most 500 px,
    // when it is shown: its height is measured so wrapped.
    const int width = std::min({label->sizeHint().width(), room.width() / 2, 500});
    const int height = room.height() * 2 / 3;
    const bool wrapped = label->wordWrap();
    label->setWordWrap(true);
    const int tall = label->heightForWidth(width);
    label->setWordWrap(wrapped);
    if (tall <= height)
        return;
    auto* area = new QScrollArea(&box);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The label's old layout item is handed back to be deleted.
    delete grid->replaceWidget(label, area);
    label->setWordWrap(true);
    label->setMinimumWidth(width);
    area->setWidget(label);
    area->setFixedHeight(height);
    area->setMinimumWidth(width + area->verticalScrollBar()->sizeHint().width());
}

// The window system draws the box's title in its title bar, and a box
// narrower than the title (a short question asked by a window of a long
// title) shows it cut. The box is made as wide as the title in the title
// bar's font, taken bold as most window systems draw it, with room for the
// bar's icon and buttons, within the screen: its buttons' row is given that
// width, so the box's own sizing (fixed when shown) keeps it. Never less
// than the row asks for its buttons' texts: the box takes a minimum set
// here over the row's own, and would squeeze «Отмена» to «Отмен».
void fitTitle(QMessageBox& box)
{
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const QScreen* screen = box.screen();
    if (buttons == nullptr || box.layout() == nullptr || screen == nullptr)
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The bar's icon, its three buttons and the theme's padding: under
    // openbox six heights still cut «мастер настройки сети»; ten leave it whole.
    const int barRoom = 10 * metrics.height();
    const int wanted = std::min(metrics.horizontalAdvance(box.windowTitle()) + barRoom,
                                screen->availableGeometry().width());
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(std::max({buttons->minimumWidth(), buttons->minimumSizeHint().width(),
                                       wanted - margins.left() - margins.right()}));
}
}  // namespace

int MessageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon, int defaultAnswer,
               const QString& details)
{
    Request request;
    request.kind = Kind::Message;
    request.text = text;
    request.details = details;
    request.caption = caption;
    request.buttons = buttons;
    request.icon = icon;
    request.defaultAnswer = defaultAnswer;
    request.owner = Opener();
    placeRequest(request, nullptr);
    if (current()) {
        const auto answer = ScriptAccess::take(request);
        return answer.handler ? answer.handler(nullptr) : answer.result;
    }

    // Parented to its opener, the box stays above it; held by a guard since
    // the opener owns it while it is shown.
    QPointer<QMessageBox> box = new QMessageBox(request.owner);
    box->setText(text);
    if (!details.isEmpty())
        box->setDetailedText(details);
    box->setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
    static const QMessageBox::Icon icons[] = {QMessageBox::NoIcon, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Critical,
                                              QMessageBox::Question};
    box->setIcon(icons[icon]);
    switch (buttons) {
    case mbOK: box->setStandardButtons(QMessageBox::Ok); break;
    case mbOKCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case mbYesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case mbYesNoCancel:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (defaultAnswer) {
    case mrOk: box->setDefaultButton(QMessageBox::Ok); break;
    case mrYes: box->setDefaultButton(QMessageBox::Yes); break;
    case mrNo: box->setDefaultButton(QMessageBox::No); break;
    case mrCancel: box->setDefaultButton(QMessageBox::Cancel); break;
    default: break;
    }
    scrollLongText(*box);
    fitTitle(*box);
    int pressed = 0;
    {
        ModalShowing showing(box, request.owner);
        pressed = box->exec();
    }
    delete box;
    switch (pressed) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    case QMessageBox::Cancel: return mrCancel;
    default:
        return Messages::ClosedAnswer(buttons);
    }
}

namespace {
// The lower layers' messages, shown as every other message box.
class TDialogsReporter : public Messages::TReporter {
public:
    int MessageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon) override
    {
        return Dialogs::MessageBox(text, caption, buttons, icon);
    }
    int DetailedMessageBox(const QString& text, const QString& details, const QString& caption, Buttons buttons,
                           Icon icon) override
    {
        return Dialogs::MessageBox(text, caption, buttons, icon, 0, details);
    }
};
}  // namespace

void InstallMessageReporter()
{
    static TDialogsReporter reporter;
    Messages::SetReporter(&reporter);
}

static QString askPath(Kind kind, QWidget* owner, const QString& title, const QString& initial,
                       const QString& filter)
{
    Request request;
    request.kind = kind;
    request.text = title;
    request.initial = initial;
    request.filter = filter;
    request.owner = owner != nullptr ? owner : Opener();
    placeRequest(request, nullptr);
    if (current())
        return ScriptAccess::take(request).path;
    // The dialog of QFileDialog's own static functions, shown as every
    // modal window is (above a stay-on-top opener as well).
    QFileDialog dialog(request.owner, title, initial, filter);
    FileDialogs::UseProgramLanguage(dialog);
    switch (kind) {
    case Kind::OpenFile: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case Kind::SaveFile:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    default:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    ModalShowing showing(&dialog, request.owner);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString OpenFileName(QWidget* owner, const QString& title, const QString& initial,
                     const QString& filter)
{
    return askPath(Kind::OpenFile, owner, title, initial, filter);
}

QString SaveFileName(QWidget* owner, const QString& title, const QString& initial,
                     const QString& filter)
{
    return askPath(Kind::SaveFile, owner, title, initial, filter);
}

QString FolderName(QWidget* owner, const QString& title, const QString& initial)
{
    return askPath(Kind::Folder, owner, title, initial, QString());
}

void OpenDocument(const QString& path)
{
    Request request;
    request.kind = Kind::OpenDocument;
    request.text = path;
    request.owner = Opener();
    bool opened = true;
    if (current()) {
        ScriptAccess::record(request);
        opened = !ScriptAccess::desktopRefuses();
    } else {
        opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    // A desktop without a viewer for the file shows nothing; the user is told
    // where the document is.
    if (!opened)
        Dialogs::MessageBox(kCannotOpenDocument.arg(QDir::toNativeSeparators(path)), QString(), mbOK, mtWarning);
}

int ShowModal(QWidget* window)
{
    auto* form = qobject_cast<TForm*>(window);
    Request request;
    request.kind = Kind::Modal;
    request.window = window->objectName();
    request.text = window->windowTitle();
    request.owner = Opener(window);
    // A place ShowWindow gave the window before counts no more: it goes
    // above the window it is shown from now.
    if (auto placed = placedWindows().find(window); placed != placedWindows().end())
        placed.value()->Restore();
    placeRequest(request, window);
    ModalShowing showing(window, request.owner);
    if (current()) {
        auto answer = ScriptAccess::take(request);
        // The window is shown while the handler acts on it, as the user sees it.
        window->show();
        const int result = answer.handler ? answer.handler(window) : mrCancel;
        window->hide();
        if (form)
            form->ModalResult = result;
        return result;
    }

    if (auto* dialog = qobject_cast<QDialog*>(window))
        return dialog->exec() == QDialog::Accepted ? mrOk : mrCancel;

    // A TForm runs its own loop until it hides. One shown beside the chain
    // before is shown again, now modal.
    QPointer<QWidget> guard(window);
    if (window->isVisible())
        window->hide();
    const Qt::WindowModality previous = window->windowModality();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    if (!guard)
        return mrCancel;
    window->setWindowModality(previous);
    int result = form ? form->ModalResult : mrNone;
    if (result == mrNone)
        result = mrCancel;
    if (form)
        form->ModalResult = result;
    return result;
}

int ShowWindow(QWidget* window)
{
    QWidget* modal = ModalWindow();
    if (modal != nullptr && modal != window && !window->isAncestorOf(modal))
        return ShowModal(window);
    // Placed above the window it is shown from, as a modal window is, until
    // it is shown again (from another window, it then goes above that one).
    QHash<QWidget*, std::shared_ptr<TPlacedAbove>>& placed = placedWindows();
    std::shared_ptr<TPlacedAbove>& place = placed[window];
    if (!place) {
        place = std::make_shared<TPlacedAbove>();
        QObject::connect(window, &QObject::destroyed, [window] { placedWindows().remove(window); });
    }
    QWidget* opener = Opener(window);
    if (!window->isVisible() && opener != nullptr && !window->isAncestorOf(opener)) {
        place->Restore();
        place->Place(window, opener);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return mrNone;
}

}  // namespace Dialogs
