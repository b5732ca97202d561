#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace platform {

// A read-only text of many lines: it can be scrolled and its text selected with
// the mouse and the keyboard, but not changed. Long lines wrap at word
// boundaries, so only the vertical scroll bar is shown, always. Enter goes into
// the memo and changes nothing, so it never reaches the window's default
// button; Tab moves the focus on.
class Memo : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit Memo(QWidget* parent = nullptr);

    // The text, one entry per line, each kept exactly (leading and trailing spaces too).
    void SetLines(const QStringList& lines);
    QStringList Lines() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace platform
