#pragma once

#include "model/settings.h"
#include "platform/application.h"

namespace ui {

// Creates the program's four windows hidden, in this order: the main window
// frmHlavni (which loads the settings file into settings and becomes the main
// window), AboutBox, frmNastav and frmNapoveda. settings must outlive them.
void CreateWindows(platform::Application& application, model::TNastaveni& settings);

}  // namespace ui
