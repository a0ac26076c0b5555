// The structure editor's window: tool bar, feeder tree, property grid, the
// two buttons, the tree's popup and the window's own tool bar pictures.
#include "boards/Fider.h"
#include "widgets/TreeImages.h"

#include "normbase/dbBase.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Builds the structure editor's controls and wires them to the window's handlers. CreateControls
// first fills ImageList1 from the small painter functions, because the tool buttons take their
// icons from that list by index; it then makes the tree, popup, grid and two buttons, and connects
// the clicks last. A tool button and its popup item call the same click handler, so a command has
// one path whichever way it is given. The painters share one coordinate space, with points between
// 1 and 15 and y growing downwards. When the program shows the window, showEvent places it over
// its opener.
constexpr int kImageCount = 21;
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    return TreeImage::Drawn(draw);
}

// A feeder: a short bar with a line down from it.
void feeder(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(3, 3), QPointF(13, 3));
    p.drawLine(QPointF(8, 3), QPointF(8, 14));
}

// The feeder goes first so that the green strokes lie on top of it. The plus is centred on (12.5,
// 11), to the right of the feeder's line at x 8.
void plus(QPainter& p)
{
    feeder(p);
    p.setPen(QPen(QColor(0, 140, 0), 2));
    p.drawLine(QPointF(10, 11), QPointF(15, 11));
    p.drawLine(QPointF(12.5, 8.5), QPointF(12.5, 13.5));
}

// The second sheet is drawn later and filled white, so it hides the corner of the first one that
// it overlaps.
void copy(QPainter& p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 8, 10));
    p.drawRect(QRectF(6.5, 4.5, 8, 10));
}

void cross(QPainter& p)
{
    feeder(p);
    p.setPen(QPen(QColor(200, 0, 0), 2));
    p.drawLine(QPointF(9, 9), QPointF(15, 15));
    p.drawLine(QPointF(15, 9), QPointF(9, 15));
}

// One painter serves both directions. The head's base stays at y 8 and the tip goes to 14.5 (down)
// or 1.5 (up); the shaft fills the other half, y 1.5 to 8 or 8 to 14.5.
void arrow(QPainter& p, bool down)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    const qreal tip = down ? 14.5 : 1.5;
    const qreal base = down ? 8 : 8;
    p.drawPolygon(QPolygonF{{8, tip}, {2.5, base}, {13.5, base}});
    p.drawRect(QRectF(6, down ? 1.5 : 8, 4, 6.5));
}

// A board with three feeders: the structure picture.
void structure(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.drawLine(QPointF(1.5, 4), QPointF(14.5, 4));
    for (qreal x : {3.5, 8.0, 12.5})
        p.drawLine(QPointF(x, 4), QPointF(x, 14));
    // The incoming line meets the bar at its middle, x 8, in line with the second feeder.
    p.drawLine(QPointF(8, 1), QPointF(8, 4));
}

// The neutral picture for the slots of ImageList1 that get no drawing of their own.
void dot(QPainter& p)
{
    p.setPen(QColor(90, 90, 90));
    p.setBrush(QColor(200, 200, 200));
    p.drawEllipse(QRectF(5.5, 5.5, 5, 5));
}

QToolButton* toolButton(QToolBar* bar, const char* name, const QString& hint, const QIcon& icon)
{
    QToolButton* button = AddToolButton(bar, name, hint, icon);
    button->setFixedWidth(28);
    return button;
}

// The menu owns the action that addAction returns; the caller keeps a plain pointer.
QAction* popupItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

}  // namespace

// Must run once per window: it appends to ImageList1 and creates new controls without looking for
// earlier ones.
void TPFider::CreateControls()
{
    setMinimumSize(250, 250);
    // All 21 slots must exist before the assignments by index below, the highest being 20. Slots
    // 4, 6 and 17 to 20 are replaced; the other fifteen keep the dot.
    for (int i = 0; i < kImageCount; ++i)
        ImageList1 << drawn(dot);
    ImageList1[4] = drawn(structure);
    ImageList1[6] = drawn(copy);
    ImageList1[17] = drawn(plus);
    ImageList1[18] = drawn(cross);
    // The lambdas fix arrow's direction, as drawn takes a function of the painter alone.
    ImageList1[19] = drawn([](QPainter& p) { arrow(p, true); });
    ImageList1[20] = drawn([](QPainter& p) { arrow(p, false); });

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    Button3 = toolButton(bar, "Button3", QStringLiteral("Добавить новое устройство"), ImageList1[17]);
    bar->addSeparator();
    ToolButton8 = toolButton(bar, "ToolButton8", QStringLiteral("Добавить копию "), ImageList1[6]);
    bar->addSeparator();
    ToolButton6 = toolButton(bar, "ToolButton6", QStringLiteral("Удалить устройство"), ImageList1[18]);
    bar->addSeparator();
    ToolButton7 = toolButton(bar, "ToolButton7", QStringLiteral("Переместить вниз"), ImageList1[19]);
    ToolButton9 = toolButton(bar, "ToolButton9", QStringLiteral("Переместить вверх"), ImageList1[20]);
    bar->addSeparator();
    ToolButton2 = toolButton(bar, "ToolButton2", QStringLiteral("Структура щита"), ImageList1[4]);

    TreeViewFider = new TTreeView(this, QStringLiteral("TreeViewFider"));
    TreeViewFider->setIndentation(19);
    TreeViewFider->Images = TreeImage::List();
    TreeViewFider->OnGetImageIndex = [this](TTreeNode* node) { TreeViewFiderGetImageIndex(node); };
    TreeViewFider->OnGetSelectedIndex = [this](TTreeNode* node) { TreeViewFiderGetSelectedIndex(node); };
    TreeViewFider->OnChanging = [this](TTreeNode* node) { TreeViewFiderChanging(node); };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = popupItem(PopupMenu1, "N1", QStringLiteral("Добавить новое устройство"));
    N2 = popupItem(PopupMenu1, "N2", QStringLiteral("Добавить копию"));
    N3 = popupItem(PopupMenu1, "N3", QStringLiteral("Удалить устройство"));
    N4 = popupItem(PopupMenu1, "N4", QStringLiteral("переместить вниз"));
    N5 = popupItem(PopupMenu1, "N5", QStringLiteral("Переместить вверх"));
    N6 = popupItem(PopupMenu1, "N6", QStringLiteral("Структура щита"));
    TreeViewFider->PopupMenu = PopupMenu1;

    cxVerticalGridFider = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGridFider"));
    cxVerticalGridFider->SetHeaderWidth(141);

    Button1 = new QPushButton(QStringLiteral("Сохранить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Выход"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* button : {Button1, Button2})
        button->setFixedSize(75, 25);

    // Placed by FormResize.
    TreeViewFider->OnChange = [this](TTreeNode* node) { TreeViewFiderChange(node); };
    // The grid passes allow by reference, so the handler can answer through it.
    cxVerticalGridFider->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGridFiderEditing(row, allow); };

    // With this as the context object, Qt drops the connection when the window is destroyed.
    connect(Button3, &QToolButton::clicked, this, [this] { Button3Click(); });
    connect(ToolButton8, &QToolButton::clicked, this, [this] { ToolButton8Click(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { ToolButton6Click(); });
    connect(ToolButton7, &QToolButton::clicked, this, [this] { ToolButton7Click(); });
    connect(ToolButton9, &QToolButton::clicked, this, [this] { ToolButton9Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // The popup runs the tool bar's commands.
    connect(N1, &QAction::triggered, this, [this] { Button3Click(); });
    // The numbers of items and handlers don't correspond: N2 runs ToolButton8Click, N3 runs
    // ToolButton6Click. Match them by caption.
    connect(N2, &QAction::triggered, this, [this] { ToolButton8Click(); });
    connect(N3, &QAction::triggered, this, [this] { ToolButton6Click(); });
    connect(N4, &QAction::triggered, this, [this] { ToolButton7Click(); });
    connect(N5, &QAction::triggered, this, [this] { ToolButton9Click(); });
    connect(N6, &QAction::triggered, this, [this] { ToolButton2Click(); });
}

// A spontaneous show comes from the window system, for example on restoring a minimized window. It
// returns early, so the window stays where the user left it.
void TPFider::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (event->spontaneous())
        return;
    PlaceOverOpener(this, size());
}
