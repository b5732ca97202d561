#include "platform/context_menu_keys.h"

#include "platform/spin_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace platform {

namespace {

// Watches the keys of one window's controls. Filtering the whole application,
// rather than one shortcut, is what keeps the controls' own editing menus out:
// an entry field takes the Menu key before any shortcut, and the X11 platform
// also sends the focused control a context menu request of its own.
class ContextMenuKeys : public QObject {
  public:
    ContextMenuKeys(QWidget& window, QMenu& menu) : QObject(&window), window_(window), menu_(menu) {
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ContextMenu) || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &window_) {
            return false;
        }
        // A spin field opens its own editing menu, as a right click on it does.
        if (qobject_cast<SpinEdit*>(window_.focusWidget()) != nullptr) {
            return false;
        }
        if (type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
            const bool menuKey = key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier;
            const bool shiftF10 = key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
            if (!menuKey && !shiftF10) {
                return false;
            }
            Open();
            return true;
        }
        if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard) {
            return false;
        }
        if (!menu_.isVisible()) {
            Open();
        }
        return true;
    }

  private:
    void Open() {
        const QWidget* focus = window_.focusWidget();
        const QPoint at = focus != nullptr ? focus->mapToGlobal(QPoint(0, focus->height()))
                                           : window_.mapToGlobal(QPoint(0, 0));
        menu_.popup(at);
        // The keyboard user is already on the menu's first command.
        if (!menu_.actions().isEmpty()) {
            menu_.setActiveAction(menu_.actions().first());
        }
    }

    QWidget& window_;
    QMenu& menu_;
};

}  // namespace

void OpenFromKeyboard(QWidget& window, QMenu& menu) {
    new ContextMenuKeys(window, menu);
}

}  // namespace platform
