#include "platform/application.h"
#include "ui/main_window.h"

#include <QIcon>

int main(int argc, char** argv) {
    platform::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("talvoran"));
    application.setWindowIcon(QIcon(QStringLiteral(":/icons/talvoran.png")));
    application.SetTitle(QStringLiteral("Talvoran"));

    application.CreateForm(ui::frmHlavni);
    // The About box, the settings window and the help window follow here, in that order.

    return application.Run();
}
