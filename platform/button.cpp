#include "platform/button.h"

namespace platform {

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Connected first, so the modal result is set before any click handler runs.
    connect(this, &QPushButton::clicked, this, [this] {
        if (modalResult_ == ModalResult::None) {
            return;
        }
        if (auto* form = qobject_cast<Form*>(window())) {
            form->SetModalResult(modalResult_);
        }
    });
}

}  // namespace platform
