#include "ui/windows.h"

#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

namespace ui {

void CreateWindows(platform::Application& application, model::TNastaveni& settings) {
    application.CreateForm(frmHlavni, settings);
    application.CreateForm(AboutBox);
    application.CreateForm(frmNastav, settings);
    application.CreateForm(frmNapoveda);
}

}  // namespace ui
