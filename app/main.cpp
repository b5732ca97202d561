#include "app/command_line.h"
#include "app/display_watch.h"
#include "model/settings.h"
#include "platform/application.h"
#include "platform/qt_translation.h"
#include "ui/windows.h"

int main(int argc, char** argv) {
    if (const std::optional<int> status = app::HandleCommandLine(argc, argv)) {
        return *status;
    }
    // The garrison settings of the run, shared by the windows that use them;
    // declared first so that they outlive every window.
    model::TNastaveni settings;
    auto watch = std::make_optional<app::DisplayWatch>();
    platform::Application application(argc, argv);
    watch.reset();  // Qt reached its display
    // Before the first window, whose widgets take Qt's texts as they are built.
    platform::InstallQtTranslation(application);
    application.setApplicationName(QStringLiteral("talvoran"));
    // The menu entry's id: Wayland's app id, and what desktops match windows by.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.talvoran.Talvoran"));
    application.SetIcon(QStringLiteral(":/icons/talvoran.png"));
    application.SetTitle(QStringLiteral("Talvoran"));

    // Declared after the application, so that the windows go before it.
    const auto windows = ui::CreateWindows(application, settings);

    return application.Run();
}
