#include "platform/application.h"

#include "model/error_text.h"
#include "platform/accessibility.h"
#include "platform/decimal_separator.h"
#include "platform/font_configuration.h"
#include "platform/form.h"
#include "platform/program_style.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>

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

// Hands argc on to the QApplication base, having started to read the font
// configuration, which then goes on while the base connects to the display.
int& ReadingFontConfiguration(int& argc) {
    StartReadingFontConfiguration();
    return argc;
}

}  // namespace

Application::Application(int& argc, char** argv)
    : QApplication(ReadingFontConfiguration(argc), argv) {
    FinishReadingFontConfiguration();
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

Application::~Application() {
    // Windows go before the application object they belong to, the last created first.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

Application* Application::Instance() {
    return static_cast<Application*>(QApplication::instance());
}

std::vector<Form*> Application::Forms() const {
    std::vector<Form*> forms;
    for (const auto& form : forms_) {
        forms.push_back(form.get());
    }
    return forms;
}

void Application::Adopt(std::unique_ptr<Form> form) {
    Form* created = form.get();
    forms_.push_back(std::move(form));
    try {
        created->FormCreate();
    } catch (...) {
        HandleCurrentException();
    }
    if (mainForm_ == nullptr) {
        mainForm_ = created;
        created->winId();
        connect(created, &Form::Closed, this, [] { QApplication::exit(0); });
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
    QPointer<QWidget> activeWindow = QApplication::activeWindow();
    QPointer<QWidget> focus = QApplication::focusWidget();
    {
        QMessageBox box(QMessageBox::Critical, title_, ErrorBoxText(message), QMessageBox::Ok);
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
