/*
 * Hooks the program's own accessible interfaces into Qt and supplies helpers the control
 * interfaces share. InstallAccessibility registers Factory, which Qt asks for an interface per
 * object. It also installs an application-wide event filter that announces state changes of Form
 * windows. Windows choose the dialog role through a dynamic property that ReportAsDialog sets and
 * Factory reads when it makes the window's interface. LabelledName and TextBetween give the
 * controls their names and text ranges, and AnnounceLabelChange tells screen readers when a name
 * taken from a label changes.
 */
#include "platform/accessibility.h"

#include "platform/accessible_controls.h"
#include "platform/accessible_spin_edit.h"
#include "platform/drop_down_list.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/scroll_bar.h"
#include "platform/spin_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace platform {

namespace {

constexpr char kDialogProperty[] = "talvoranDialog";

// The class name is ignored: qobject_cast decides, so subclasses of these controls get the same
// interfaces, and returning nullptr lets Qt use its own interface for every other object.
QAccessibleInterface* Factory(const QString& /*className*/, QObject* object) {
    if (auto* edit = qobject_cast<SpinEdit*>(object)) {
        return new AccessibleSpinEdit(edit);
    }
    if (auto* bar = qobject_cast<ScrollBar*>(object)) {
        return new AccessibleScrollBar(bar);
    }
    if (auto* list = qobject_cast<DropDownList*>(object)) {
        return new AccessibleDropDownList(list);
    }
    if (auto* image = qobject_cast<Image*>(object)) {
        return new AccessibleImage(image);
    }
    if (auto* form = qobject_cast<Form*>(object)) {
        return new AccessibleForm(form, form->property(kDialogProperty).toBool()
                                            ? QAccessible::Dialog
                                            : QAccessible::Window);
    }
    return nullptr;
}

void AnnounceState(QWidget* window, QAccessible::State changed) {
    QAccessibleStateChangeEvent event(window, changed);
    QAccessible::updateAccessibility(&event);
}

// A modal window's wait blocks the program's other windows without disabling
// them, so their sensitivity is told when Qt blocks and unblocks them; the
// modal window's own state comes with its showing and hiding.
class ModalWatcher : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Only these four event types go on to the qobject_cast, as this filter sees every event
        // of every object in the application.
        const bool telling = type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked ||
                             type == QEvent::Show || type == QEvent::Hide;
        auto* form = telling ? qobject_cast<Form*>(watched) : nullptr;
        if (form != nullptr && QAccessible::isActive()) {
            QAccessible::State changed;
            switch (type) {
                case QEvent::WindowBlocked:
                case QEvent::WindowUnblocked:
                    changed.disabled = true;
                    AnnounceState(form, changed);
                    break;
                case QEvent::Show:
                case QEvent::Hide:
                    // A non-modal window's showing or hiding changes no modal state, so nothing is
                    // announced for it.
                    if (form->windowModality() != Qt::NonModal) {
                        changed.modal = true;
                        AnnounceState(form, changed);
                    }
                    break;
                default:
                    break;
            }
        }
        // Events are only observed, never consumed; the base filter returns false, so every event
        // goes on to its receiver.
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    // Without an application object there is nothing to install on, and the flag stays unset, so a
    // later call made once the application exists still installs.
    if (installed || qApp == nullptr) {
        return;
    }
    installed = true;
    QAccessible::installFactory(Factory);
    // Parented to qApp, the watcher lives as long as the application does.
    qApp->installEventFilter(new ModalWatcher(qApp));
}

void ReportAsDialog(QWidget& window) {
    window.setProperty(kDialogProperty, true);
}

QString LabelledName(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    if (parent == nullptr) {
        return {};
    }
    // Only labels that are direct children of the control's parent are searched, so a label
    // elsewhere in the window never names it.
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &control) {
            // QLabel shows a single "&" as the access-key mark and "&&" as "&".
            QString name;
            const QString text = label->text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                // Trace: "&Name" gives "Name" and "A&&B" gives "A&B"; a lone "&" at the very end
                // is kept, because i + 1 has reached the end.
                if (text[i] == u'&' && i + 1 < text.size()) {
                    ++i;
                }
                name += text[i];
            }
            return name;
        }
    }
    return {};
}

QString TextBetween(const QString& text, int startOffset, int endOffset) {
    const int size = int(text.size());
    startOffset = std::clamp(startOffset, 0, size);
    // Any negative end means the text's end, and clamping the end to at least the start keeps the
    // length from going negative: TextBetween("abc", 5, 1) clamps both offsets to 3 and gives an
    // empty string.
    endOffset = std::clamp(endOffset < 0 ? size : endOffset, startOffset, size);
    return text.mid(startOffset, endOffset - startOffset);
}

void AnnounceLabelChange(const QLabel& label) {
    // Only a buddy without an accessible name of its own takes its name from the label, so only
    // then has its name changed.
    if (label.buddy() != nullptr && label.buddy()->accessibleName().isEmpty() &&
        QAccessible::isActive()) {
        QAccessibleEvent event(label.buddy(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace platform
