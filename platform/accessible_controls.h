#pragma once

#include <QAccessibleWidget>
#include <QList>

class QMenu;

namespace platform {

class DropDownList;
class Form;
class Image;
class ScrollBar;

// A window: a frame, or a dialog; modal while it is shown modally, and not
// sensitive while another window's modal wait blocks it. A context menu of the
// window counts among its children while it is open.
class AccessibleForm : public QAccessibleWidget {
  public:
    AccessibleForm(Form* form, QAccessible::Role role);
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

  private:
    QList<QMenu*> OpenMenus() const;
};

// The scroll bar, named by its label, with its position as value.
class AccessibleScrollBar : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccessibleScrollBar(ScrollBar* bar);
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text which) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    ScrollBar* Bar() const;
};

// The pick-only drop-down list, named by its label; its value is the selected
// item's text, which screen readers read through the text interface (read
// only), and its one child the list that drops down.
class AccessibleDropDownList : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleDropDownList(DropDownList* list);
    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text which) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    DropDownList* List() const;
};

// A picture: an image of the picture's own size, named and described by the
// control's accessible name and description.
class AccessibleImage : public QAccessibleWidget, public QAccessibleImageInterface {
  public:
    explicit AccessibleImage(Image* image);
    void* interface_cast(QAccessible::InterfaceType type) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

  private:
    Image* Picture() const;
};

}  // namespace platform
