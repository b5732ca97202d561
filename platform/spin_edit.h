#pragma once

#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace platform {

// One of the two arrow buttons of a spin field. It steps when the mouse button
// is released over it, and while held down again after 400 ms and then every
// 100 ms for as long as the pointer stays over it.
class SpinButton : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    SpinButton(bool up, QWidget* parent);

  signals:
    void Step();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Repeat();

    bool up_;
    bool held_ = false;
    bool over_ = false;
    QTimer repeat_;
};

// The integer entry field with two spin buttons and no limits. Its value is read
// afresh from its text at every read (0 when the text is not an integer) and set
// as plain decimal text. Typing takes digits, "+", "-", the current decimal
// separator and control characters other than carriage return; everything else,
// Enter included, is discarded with the system beep. Pasting and cutting are not
// filtered. Up and Down, and the spin buttons, step the value by one with
// wrap-around at the 32-bit limits. Entering the field by the keyboard, or as the
// window's first control, selects its text. Leaving the field changes nothing.
// Ctrl+C copies the selected text; without a selection the field leaves the keys
// to the window's shortcuts. The Menu key and Shift+F10 open the field's editing
// menu at the caret, the menu that a right click opens.
class SpinEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // ParseInteger of the text; 0 when that fails. Never changes the text.
    std::int32_t Value() const;
    // The text becomes FormatInteger(value).
    void SetValue(std::int32_t value);

    // Value() + delta modulo 2^32, written back as text.
    void StepBy(std::int32_t delta);

    SpinButton* UpButton() const { return up_; }
    SpinButton* DownButton() const { return down_; }

    // Whether a typed character is taken.
    static bool Accepts(char32_t c);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // Beeps and returns true when typed holds a character that is not taken.
    static bool Refused(const QString& typed);
    void OpenEditMenuFromKeyboard();

    SpinButton* up_;
    SpinButton* down_;
    bool enteredBefore_ = false;
};

}  // namespace platform
