#pragma once

#include "model/settings.h"
#include "ui/about_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "tests/support/qt_test_support.h"

#include <memory>

namespace testui {

// The four windows as the start-up makes them, each reachable through its
// process-wide reference while this lives.
struct ProgramWindows {
    ProgramWindows() {
        main = std::make_unique<ui::TfrmHlavni>(settings);
        main->FormCreate();
        about = std::make_unique<ui::TAboutBox>();
        settingsWindow = std::make_unique<ui::TfrmNastav>(settings);
        help = std::make_unique<ui::TfrmNapoveda>();
        ui::frmHlavni = main.get();
        ui::AboutBox = about.get();
        ui::frmNastav = settingsWindow.get();
        ui::frmNapoveda = help.get();
    }
    ~ProgramWindows() {
        ui::frmNapoveda = nullptr;
        ui::frmNastav = nullptr;
        ui::AboutBox = nullptr;
        ui::frmHlavni = nullptr;
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Shows the main window; whether it became the active window.
    bool ShowMain() {
        main->Show();
        return QTest::qWaitForWindowActive(main.get());
    }

    model::TNastaveni settings;
    std::unique_ptr<ui::TfrmHlavni> main;
    std::unique_ptr<ui::TAboutBox> about;
    std::unique_ptr<ui::TfrmNastav> settingsWindow;
    std::unique_ptr<ui::TfrmNapoveda> help;
};

}  // namespace testui
