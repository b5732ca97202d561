#include "model/settings.h"
#include "platform/application.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

#include <QIcon>

int main(int argc, char** argv) {
    // The garrison settings of the run, shared by the windows that use them;
    // declared first so that they outlive every window.
    model::TNastaveni settings;
    platform::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("talvoran"));
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/talvoran.png")));
    application.SetTitle(QStringLiteral("Talvoran"));

    application.CreateForm(ui::frmHlavni, settings);
    application.CreateForm(ui::AboutBox);
    application.CreateForm(ui::frmNastav, settings);
    application.CreateForm(ui::frmNapoveda);

    return application.Run();
}
