#include "widgets/ComboPopups.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace ComboPopups {

namespace {

// The list of a combo box is a frame of its own whose parent is the box.
class Widener : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()
            && watched->inherits("QComboBoxPrivateContainer"))
            Widen(static_cast<QWidget*>(watched));
        return QObject::eventFilter(watched, event);
    }

private:
    static void Widen(QWidget* popup)
    {
        auto* combo = qobject_cast<QComboBox*>(popup->parentWidget());
        if (combo == nullptr || combo->view() == nullptr)
            return;
        QAbstractItemView* view = combo->view();
        const QScrollBar* bar = view->verticalScrollBar();
        const int need = view->sizeHintForColumn(combo->modelColumn()) + 2 * view->frameWidth()
                         + 2 * popup->contentsMargins().left() + (bar && bar->isVisible() ? bar->width() : 0) + 4;
        if (need <= popup->width())
            return;
        QRect geometry = popup->geometry();
        geometry.setWidth(need);
        if (const QScreen* screen = popup->screen()) {
            const QRect room = screen->availableGeometry();
            geometry.setWidth(std::min(geometry.width(), room.width()));
            if (geometry.right() > room.right())
                geometry.moveRight(room.right());
        }
        popup->setGeometry(geometry);
    }
};

}  // namespace

void Install()
{
    static QPointer<Widener> widener;  // goes with the application
    if (!widener.isNull() || qApp == nullptr)
        return;
    widener = new Widener(qApp);
    qApp->installEventFilter(widener);
}

}  // namespace ComboPopups
