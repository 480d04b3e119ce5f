#include "widgets/MenuReader.h"

#include <QAccessible>
#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace zorbik::ui {

namespace {

// The open menu that shows the entry of submenu, if any.
QMenu* openerOf(const QMenu* submenu) {
    for (QObject* holder : submenu->menuAction()->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

class MenuKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu)
            return false;
        if (event->type() == QEvent::KeyPress) {
            const QAction* current = menu->activeAction();
            // Qt would go on to the next menu of the bar, as for an item without a submenu.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Right && current &&
                current->menu() && !current->isEnabled())
                return true;
        } else if (event->type() == QEvent::Hide) {
            backToOpener(menu);
        }
        return false;
    }

private:
    // Once the submenu has gone: if its opener is still open with the entry lit (Left or
    // Esc closed only the submenu), the reader goes there too. Qt moves the highlight back
    // without telling the reader, which would stay on an item no longer on the screen.
    static void backToOpener(QMenu* submenu) {
        QPointer<QMenu> opener = openerOf(submenu);
        QPointer<QAction> entry = submenu->menuAction();
        if (!opener)
            return;
        QTimer::singleShot(0, opener, [opener, entry] {
            if (!opener || !entry || !opener->isVisible() || opener->activeAction() != entry)
                return;
            QAccessibleEvent focus(opener.data(), QAccessible::Focus);
            focus.setChild(static_cast<int>(opener->actions().indexOf(entry.data())));
            QAccessible::updateAccessibility(&focus);
        });
    }
};

} // namespace

void readMenusAloud(QWidget* window) {
    auto* keys = new MenuKeys(window);
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->installEventFilter(keys);
}

} // namespace zorbik::ui
