#pragma once

#include "platform/form.h"

#include <QPushButton>

namespace platform {

// A push button. As its window's default button (setDefault) Enter presses it
// wherever the focused control does not take Enter itself. With a modal result
// other than None, a click first sets that result on its window, which ends the
// window's modal wait, and then runs the click handlers.
class Button : public QPushButton {
    Q_OBJECT
  public:
    explicit Button(const QString& caption, QWidget* parent = nullptr);

    void SetModalResult(ModalResult result) { modalResult_ = result; }
    ModalResult GetModalResult() const { return modalResult_; }

  private:
    ModalResult modalResult_ = ModalResult::None;
};

}  // namespace platform
