#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <exception>
#include <utility>
#include <vector>

namespace platform {

class Form;

// An exception that ends an event handler without any message.
struct EAbort : std::exception {
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The application object: the title, the program's windows, the event loop and
// the default error box for every exception that leaves an event handler.
class Application : public QApplication {
    Q_OBJECT
  public:
    // Also reads the decimal separator, before any window exists.
    Application(int& argc, char** argv);

    static Application* Instance();

    // The text of the taskbar entry and the caption of the error box.
    void SetTitle(const QString& title) { title_ = title; }
    const QString& Title() const { return title_; }

    // The icon of every window: a PNG file.
    void SetIcon(const QString& file);

    // Creates a window the caller has built hidden and owns: runs its FormCreate
    // (an exception from it is shown and creation goes on) and adds it to the
    // program's windows. The first window created is the main window; closing it
    // ends the program with exit code 0. A destroyed window leaves the list.
    void CreateForm(Form& form);

    Form* MainForm() const { return mainForm_; }
    // The windows in the order they were created.
    std::vector<Form*> Forms() const;

    // Shows the main window and dispatches events until the program ends.
    // Returns the exit code.
    int Run();

    // Shows the error box for the exception being handled (call it from a catch
    // block); an EAbort shows nothing.
    void HandleCurrentException();

    // The error box text: model::ErrorBoxText of message.
    static QString ErrorBoxText(const QString& message);

    // The default error box: owned by the application, caption Title(), the stop
    // icon and one OK button. Blocks until it is closed; then focus goes back
    // where it was.
    void ShowErrorBox(const QString& message);

    // A notice the user should read before going on: caption Title(), the warning
    // icon, text as it stands (plain text, no full stop added) and one OK button.
    // Blocks until it is closed; then focus goes back where it was.
    void ShowNoticeBox(const QString& text);

    bool notify(QObject* receiver, QEvent* event) override;

  protected:
    bool event(QEvent* event) override;

  private:
    void ShowBox(QMessageBox::Icon icon, const QString& text);

    QString title_;
    std::vector<QPointer<Form>> forms_;
    QPointer<Form> mainForm_;
};

// Wraps an event handler for a signal connection so that an exception leaving
// it goes to the error box right there, without unwinding through Qt's frames.
// connect(button, &QPushButton::clicked, this, Guarded([this] { btnOkClick(); }));
template <class F>
auto Guarded(F handler) {
    return [handler = std::move(handler)]() mutable {
        try {
            handler();
        } catch (...) {
            Application::Instance()->HandleCurrentException();
        }
    };
}

}  // namespace platform
