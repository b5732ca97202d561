#include "platform/context_menu_keys.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace platform {

void OpenFromKeyboard(QWidget& window, QMenu& menu) {
    auto* open = new QAction(&window);
    open->setShortcuts({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    // Taken before the focused control sees the key, so that an entry field's
    // own editing menu does not stand in for the window's.
    open->setShortcutContext(Qt::WindowShortcut);
    window.addAction(open);
    QObject::connect(open, &QAction::triggered, &menu, [&window, &menu] {
        const QWidget* focus = window.focusWidget();
        const QPoint at = focus != nullptr ? focus->mapToGlobal(QPoint(0, focus->height()))
                                           : window.mapToGlobal(QPoint(0, 0));
        menu.popup(at);
        // The keyboard user is already on the menu's first command.
        if (!menu.actions().isEmpty()) {
            menu.setActiveAction(menu.actions().first());
        }
    });
}

}  // namespace platform
