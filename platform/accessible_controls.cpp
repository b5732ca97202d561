/*
 * Implements the accessible interfaces Factory hands out for windows, scroll bars, drop-down lists
 * and pictures. Each class wraps its widget through QAccessibleWidget and reaches the concrete
 * control with a static_cast of widget(). That cast holds because each class is made only after a
 * matching qobject_cast. Extra interfaces (value, text, image) are offered by interface_cast
 * returning this cast to that interface; every other type falls through to Qt's own. A window
 * numbers its open popup menus after its ordinary children, and childCount, child and indexOfChild
 * must agree on that numbering.
 */
#include "platform/accessible_controls.h"

#include "platform/accessibility.h"
#include "platform/drop_down_list.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/scroll_bar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>

namespace platform {

AccessibleForm::AccessibleForm(Form* form, QAccessible::Role role)
    : QAccessibleWidget(form, role) {}

QAccessible::State AccessibleForm::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const QWidget* window = widget();
    // Modal is reported only while the window is visible, so a hidden window with modality set is
    // not announced as modal.
    if (window->isVisible() && window->windowModality() != Qt::NonModal) {
        state.modal = true;
    }
    // Qt blocks the windows under a modal one without disabling them; to a
    // screen reader they are as good as disabled, which they were on the
    // desktop this program comes from.
    const QWidget* modal = QApplication::activeModalWidget();
    // The active modal window itself is never marked disabled, only the other windows it blocks.
    if (modal != nullptr && modal != window && !window->isAncestorOf(modal)) {
        state.disabled = true;
    }
    return state;
}

// Qt leaves popup menus out of the tree of windows and controls; a screen
// reader that looks for the menu it was told about finds it under its window.
QList<QMenu*> AccessibleForm::OpenMenus() const {
    QList<QMenu*> open;
    // Only shown menus that are direct children of the window count, so a menu's index can shift
    // as other menus open and close.
    for (QMenu* menu : widget()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        if (menu->isVisible()) {
            open.append(menu);
        }
    }
    return open;
}

int AccessibleForm::childCount() const {
    // Menus are numbered after the widget's own children: with 3 children and one open menu, the
    // menu is child 3 and the count is 4.
    return QAccessibleWidget::childCount() + int(OpenMenus().size());
}

QAccessibleInterface* AccessibleForm::child(int index) const {
    const int own = QAccessibleWidget::childCount();
    if (index < own) {
        return QAccessibleWidget::child(index);
    }
    const QList<QMenu*> menus = OpenMenus();
    // An index past the open menus gives nullptr, for example when a menu closed between counting
    // and this call.
    return index - own < menus.size() ? QAccessible::queryAccessibleInterface(menus[index - own])
                                      : nullptr;
}

int AccessibleForm::indexOfChild(const QAccessibleInterface* child) const {
    // A menu that is not among the open direct-child menus gets -1 here instead of going on to the
    // base class.
    if (auto* menu = child != nullptr ? qobject_cast<QMenu*>(child->object()) : nullptr) {
        const qsizetype at = OpenMenus().indexOf(menu);
        return at < 0 ? -1 : QAccessibleWidget::childCount() + int(at);
    }
    return QAccessibleWidget::indexOfChild(child);
}

AccessibleScrollBar::AccessibleScrollBar(ScrollBar* bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

ScrollBar* AccessibleScrollBar::Bar() const {
    return static_cast<ScrollBar*>(widget());
}

void* AccessibleScrollBar::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleScrollBar::text(QAccessible::Text which) const {
    // An accessible name set on the widget wins; the label's text is used only when none is set.
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return LabelledName(*widget());
    }
    if (which == QAccessible::Value) {
        return QString::number(Bar()->value());
    }
    return QAccessibleWidget::text(which);
}

QVariant AccessibleScrollBar::currentValue() const {
    return Bar()->value();
}

// A value that does not convert to an integer reaches the bar as 0, since toInt gives 0 on
// failure.
void AccessibleScrollBar::setCurrentValue(const QVariant& value) {
    Bar()->setValue(value.toInt());
}

QVariant AccessibleScrollBar::maximumValue() const {
    return Bar()->maximum();
}

QVariant AccessibleScrollBar::minimumValue() const {
    return Bar()->minimum();
}

QVariant AccessibleScrollBar::minimumStepSize() const {
    return Bar()->singleStep();
}

AccessibleDropDownList::AccessibleDropDownList(DropDownList* list)
    : QAccessibleWidget(list, QAccessible::ComboBox) {}

DropDownList* AccessibleDropDownList::List() const {
    return static_cast<DropDownList*>(widget());
}

void* AccessibleDropDownList::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// The list's value text cannot be selected; with selectionCount 0, any selection asked for reads
// as the empty range 0 to 0.
void AccessibleDropDownList::selection(int /*selectionIndex*/, int* startOffset,
                                       int* endOffset) const {
    *startOffset = *endOffset = 0;
}

QString AccessibleDropDownList::text(int startOffset, int endOffset) const {
    return TextBetween(List()->currentText(), startOffset, endOffset);
}

int AccessibleDropDownList::characterCount() const {
    return int(List()->currentText().size());
}

QString AccessibleDropDownList::attributes(int /*offset*/, int* startOffset,
                                           int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QString AccessibleDropDownList::text(QAccessible::Text which) const {
    if (which == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return LabelledName(*widget());
    }
    if (which == QAccessible::Value) {
        return List()->currentText();
    }
    return QAccessibleWidget::text(which);
}

QAccessible::State AccessibleDropDownList::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    // Expanded follows whether the popup view is shown, and collapsed is always its opposite.
    state.expanded = List()->view()->isVisible();
    state.collapsed = !state.expanded;
    return state;
}

// The popup view is the one child whether it is shown or not; indexOfChild gives 0 for it and -1
// for anything else.
int AccessibleDropDownList::childCount() const {
    return 1;
}

QAccessibleInterface* AccessibleDropDownList::child(int index) const {
    return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
}

int AccessibleDropDownList::indexOfChild(const QAccessibleInterface* child) const {
    return child != nullptr && child->object() == List()->view() ? 0 : -1;
}

QStringList AccessibleDropDownList::actionNames() const {
    // Both actions open the popup; neither closes it, and no key bindings are reported for them.
    return {showMenuAction(), pressAction()};
}

void AccessibleDropDownList::doAction(const QString& actionName) {
    if (actionName == showMenuAction() || actionName == pressAction()) {
        List()->showPopup();
    }
}

QStringList AccessibleDropDownList::keyBindingsForAction(const QString& /*actionName*/) const {
    return {};
}

AccessibleImage::AccessibleImage(Image* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

Image* AccessibleImage::Picture() const {
    return static_cast<Image*>(widget());
}

void* AccessibleImage::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ImageInterface) {
        return static_cast<QAccessibleImageInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleImage::imageDescription() const {
    return widget()->accessibleDescription();
}

QSize AccessibleImage::imageSize() const {
    // The size comes from the picture the control shows, not from the widget's geometry.
    return Picture()->Picture().Size();
}

QPoint AccessibleImage::imagePosition() const {
    // The image is placed at the widget's top-left corner, mapped to screen coordinates.
    return widget()->mapToGlobal(QPoint(0, 0));
}

}  // namespace platform
