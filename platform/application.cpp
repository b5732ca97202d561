#include "platform/application.h"

#include "model/error_text.h"
#include "platform/accessibility.h"
#include "platform/decimal_separator.h"
#include "platform/form.h"
#include "platform/program_style.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>

#include <clocale>

namespace platform {

namespace {

// The window icon, read as the PNG file it is, so that its format is not
// detected by asking every image format plugin.
QIcon WindowIcon(const QString& file) {
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    // Qt sets the C library's locale from the environment; numbers in files and
    // texts are the program's own business, so the C library keeps "." for them.
    std::setlocale(LC_NUMERIC, "C");
    // Only the main window's closing ends the program, however many others are open.
    setQuitOnLastWindowClosed(false);
    // Menu bars stay inside their windows, so a new one need not ask the desktop,
    // over D-Bus and waiting for the answer, whether it could show it elsewhere.
    setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (!ClassicFaceInstalled()) {
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
    ReadDecimalSeparator();
    setStyle(NewProgramStyle(style()->name()));
    InstallAccessibility();
}

void Application::SetIcon(const QString& file) {
    setWindowIcon(WindowIcon(file));
}

Application* Application::Instance() {
    return static_cast<Application*>(QApplication::instance());
}

std::vector<Form*> Application::Forms() const {
    std::vector<Form*> forms;
    for (const QPointer<Form>& form : forms_) {
        if (form) {
            forms.push_back(form);
        }
    }
    return forms;
}

void Application::CreateForm(Form& form) {
    forms_.emplace_back(&form);
    try {
        form.FormCreate();
    } catch (...) {
        HandleCurrentException();
    }
    if (mainForm_ == nullptr) {
        mainForm_ = &form;
        // Made at once, still hidden, as the start-up order has it: the main window
        // is in the window system before any other window of the program.
        form.winId();
        connect(&form, &Form::Closed, this, [] { QApplication::exit(0); });
    }
}

int Application::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    return exec();
}

void Application::HandleCurrentException() {
    try {
        throw;
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}

QString Application::ErrorBoxText(const QString& message) {
    return QString::fromStdString(model::ErrorBoxText(message.toStdString()));
}

void Application::ShowErrorBox(const QString& message) {
    ShowBox(QMessageBox::Critical, ErrorBoxText(message));
}

void Application::ShowNoticeBox(const QString& text) {
    ShowBox(QMessageBox::Warning, text);
}

void Application::ShowBox(QMessageBox::Icon icon, const QString& text) {
    QPointer<QWidget> activeWindow = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    {
        QMessageBox box(icon, title_, text, QMessageBox::Ok);
        // A message is never markup, even one that happens to look like it.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    if (activeWindow) {
        activeWindow->activateWindow();
    }
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleCurrentException();
    }
    return false;
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    return QApplication::event(event);
}

}  // namespace platform
