#include "model/settings.h"
#include "platform/application.h"
#include "ui/windows.h"

int main(int argc, char** argv) {
    // The garrison settings of the run, shared by the windows that use them;
    // declared first so that they outlive every window.
    model::TNastaveni settings;
    platform::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("talvoran"));
    application.SetIcon(QStringLiteral(":/icons/talvoran.png"));
    application.SetTitle(QStringLiteral("Talvoran"));

    // Declared after the application, so that the windows go before it.
    const auto windows = ui::CreateWindows(application, settings);

    return application.Run();
}
