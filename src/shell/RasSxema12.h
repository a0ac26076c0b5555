#pragma once
#include "scheme/SchemePicture.h"
#include "widgets/Forms.h"

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;
class QMouseEvent;
class QResizeEvent;
class QScrollArea;
class QToolButton;

// The scheme window. It shows the single-line scheme of the open project
// and is the sign that a project is open: the project counts as open exactly
// while this window shows (it keeps OpenProject().IsOpen() equal to its
// visibility), and closing it closes the project (after the save prompt of
// the main window's project life cycle).
class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner = nullptr);
    ~TForm2() override;

    // A strip with the close box stands in for the caption bar while the
    // window lives inside the main window.
    QWidget* CaptionBar = nullptr;
    QToolButton* CloseBox = nullptr;
    QScrollArea* ScrollBox = nullptr;
    // The scheme picture (SchemePicture), made by this window and shown in its scroll box.
    TSchemeImage* Image1 = nullptr;

    QMenu* PopupMenu1 = nullptr;
    QAction* N2 = nullptr;  // "Файл" > "Новый"
    QAction* N3 = nullptr;  // "Файл" > "Открыть"
    QAction* N4 = nullptr;  // "Файл" > "Сохранить"
    QAction* N7 = nullptr;  // "Файл" > "Выход"
    QAction* N6 = nullptr;  // "Документы" > "Спецификация"
    QAction* N9 = nullptr;  // "Документы" > "Кабельный журнал"

    // Makes the window a child of the main window's client area, filling it,
    // and shows it. Nothing happens while it already shows there.
    void ShowInMainWindow();
    // Replaces the picture by a fresh blank one with a white brush (the
    // size of the visible area).
    void NewBlankImage();
    // Scrolls the scheme to its top left corner.
    void ScrollToOrigin();
    // Replaces the picture by a blank one of the given size.
    void NewImage(int width, int height);

    // Event handlers.
    void FormMouseDown(Qt::MouseButton button, int x, int y);
    void FormResize();
    void FormCloseQuery(bool& canClose) override;
    void N2Click();
    void N3Click();
    void N4Click();
    void N7Click();
    void N6Click();
    void N9Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Also when the main window that holds it shows or hides.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void BuildPopupMenu();
};

extern TForm2* Form2;

// The strip that stands in for the caption bar of a window living inside the
// main window: the title (none: empty space) and the close box, which closes
// the window.
QWidget* CreateCaptionStrip(TForm* window, QToolButton*& closeBox, const QString& title = QString());
