#pragma once

#include "model/settings.h"
#include "platform/application.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"

#include <memory>

namespace ui {

// The program's four windows, owned together. They are built hidden in the
// start-up order, the main window first with references to the windows it
// opens (used only by its handlers, after all four exist), and then created
// in the same order; settings must outlive them.
class ProgramWindows {
  public:
    explicit ProgramWindows(model::TNastaveni& settings);
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TfrmHlavni frmHlavni;
    TAboutBox AboutBox;
    TfrmNastav frmNastav;
    TfrmNapoveda frmNapoveda;
};

// Builds the four windows and creates them in application in the order
// frmHlavni (which loads the settings file into settings and becomes the main
// window), AboutBox, frmNastav and frmNapoveda. The windows must go before
// application does.
std::unique_ptr<ProgramWindows> CreateWindows(platform::Application& application,
                                              model::TNastaveni& settings);

}  // namespace ui
