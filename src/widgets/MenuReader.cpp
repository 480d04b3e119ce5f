// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorbik developers

#include "widgets/MenuReader.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <algorithm>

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

// An entry that opens a submenu, as the reader sees it: Qt's own reads like any other item,
// so nothing told that a submenu follows. This one is expandable, and expanded while its
// submenu is open, which a screen reader says ("collapsed"); otherwise it reads as Qt's does.
class SubmenuEntry : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SubmenuEntry(QMenu* owner, QAction* entry) : owner_(owner), entry_(entry) {}

    bool isValid() const override { return owner_ && entry_ && entry_->menu(); }
    QObject* object() const override { return entry_; }
    QWindow* window() const override { return owner_ ? owner_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner_.data());
    }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && isValid() ? QAccessible::queryAccessibleInterface(entry_->menu())
                                       : nullptr;
    }
    int childCount() const override { return isValid() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && isValid() && child->object() == entry_->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text type) const override {
        if (!entry_)
            return {};
        if (type == QAccessible::Name)
            return QString(entry_->text()).remove(QLatin1Char('&'));
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect place = owner_->actionGeometry(entry_);
        return QRect(owner_->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.invisible = !owner_->isVisible() || !entry_->isVisible();
        state.focused = owner_->activeAction() == entry_;
        state.disabled = !entry_->isEnabled();
        state.hotTracked = owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking);
        state.expandable = true;
        state.expanded = entry_->menu()->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override {
        return isValid() && entry_->isEnabled() ? QStringList{showMenuAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction() && isValid() && entry_->isEnabled())
            owner_->setActiveAction(entry_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QMenu> owner_;
    QPointer<QAction> entry_;
};

QAccessibleInterface* submenuEntryInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction"))
        return nullptr;
    auto* entry = static_cast<QAction*>(object);
    if (!entry->menu())
        return nullptr;
    // Only an entry inside a menu; those on the menu bar read as Qt's do.
    const QObjectList holders = entry->associatedObjects();
    if (std::any_of(holders.begin(), holders.end(),
                    [](QObject* holder) { return qobject_cast<QMenuBar*>(holder); }))
        return nullptr;
    for (QObject* holder : holders) {
        auto* menu = qobject_cast<QMenu*>(holder);
        if (menu && menu != entry->menu() && menu->actions().contains(entry))
            return new SubmenuEntry(menu, entry);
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
            auto* key = static_cast<QKeyEvent*>(event);
            const QAction* current = menu->activeAction();
            // Qt would go on to the next menu of the bar, as for an item without a submenu.
            if (key->key() == Qt::Key_Right && current && current->menu() && !current->isEnabled())
                return true;
            return openByLetter(menu, key);
        } else if (event->type() == QEvent::Hide) {
            backToOpener(menu);
        }
        return false;
    }

private:
    // An item's letter that opens a submenu opens it now, on its first item, as Right does.
    // Qt opens it a moment later, so the next letter of a burst went to the menu above.
    static bool openByLetter(QMenu* menu, const QKeyEvent* key) {
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->text().size() != 1 ||
            (mods != Qt::NoModifier && mods != Qt::AltModifier && mods != Qt::ShiftModifier))
            return false;
        const int letter = key->text().at(0).toUpper().unicode();
        QAction* found = nullptr;
        for (QAction* item : menu->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
            if (!item->isVisible() || item->isSeparator() || mnemonic.isEmpty() ||
                mnemonic[0].key() != letter)
                continue;
            if (found)
                return false; // Qt takes turns among several
            found = item;
        }
        if (!found || !found->menu() || !found->isEnabled())
            return false;
        menu->setActiveAction(found);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(found->menu(), &down);
        return true;
    }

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
    static const bool installed = (QAccessible::installFactory(submenuEntryInterface), true);
    Q_UNUSED(installed);
    auto* keys = new MenuKeys(window);
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->installEventFilter(keys);
}

} // namespace zorbik::ui
