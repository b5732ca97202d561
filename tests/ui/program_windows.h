#pragma once

#include "model/settings.h"
#include "ui/windows.h"
#include "tests/support/qt_test_support.h"

namespace testui {

// The four windows as the start-up builds them, the main window created (its
// FormCreate run), on the given settings or on a set of their own.
struct ProgramWindows {
    ProgramWindows() : ProgramWindows(ownSettings) {}
    explicit ProgramWindows(model::TNastaveni& settings) : windows(settings) {
        windows.frmHlavni.FormCreate();
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // Shows the main window; whether it became the active window.
    bool ShowMain() {
        main->Show();
        return QTest::qWaitForWindowActive(main);
    }

    model::TNastaveni ownSettings;
    ui::ProgramWindows windows;
    ui::TfrmHlavni* const main = &windows.frmHlavni;
    ui::TAboutBox* const about = &windows.AboutBox;
    ui::TfrmNastav* const settingsWindow = &windows.frmNastav;
    ui::TfrmNapoveda* const help = &windows.frmNapoveda;
};

}  // namespace testui
