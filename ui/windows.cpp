/*
 * Builds the program's four windows as one owned object and creates each in the application in
 * start-up order, main window first.
 */
#include "ui/windows.h"

namespace ui {

// frmHlavni is constructed first and only keeps references to the three later windows, which its
// handlers use once all exist.
ProgramWindows::ProgramWindows(model::TNastaveni& settings)
    : frmHlavni(settings, {AboutBox, frmNastav, frmNapoveda}), frmNastav(settings) {}

std::unique_ptr<ProgramWindows> CreateWindows(platform::Application& application,
                                              model::TNastaveni& settings) {
    auto windows = std::make_unique<ProgramWindows>(settings);
    application.CreateForm(windows->frmHlavni);
    application.CreateForm(windows->AboutBox);
    application.CreateForm(windows->frmNastav);
    application.CreateForm(windows->frmNapoveda);
    return windows;
}

}  // namespace ui
