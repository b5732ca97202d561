#pragma once

#include <optional>
#include <string>

namespace app {

// What the program does with its command line, decided before the application
// object exists, so that none of it opens a window or needs a display:
// --help prints the Czech usage and --version "Talvoran " with the project's
// version to standard output, each returning 0; any other argument prints one
// line to standard error and returns 2; a display that cannot be reached prints one Czech line
// naming it to standard error and returns 1, where Qt would abort. Returns
// nothing when the program should go on and open its window.
// HandleCommandLine({"talvoran", "--version"}) -> 0, "Talvoran 1.2.3.4" printed for 1.2.3.4
std::optional<int> HandleCommandLine(int argc, char** argv);

// Why the display that Qt would use cannot be reached; empty when it can, or
// when Qt is to use a platform that needs no display server (offscreen).
// Follows QT_QPA_PLATFORM as Qt does, and otherwise tries Wayland where the
// session is a Wayland one and X11 in any case.
// DisplayProblem() with DISPLAY and WAYLAND_DISPLAY unset -> a Czech sentence
std::string DisplayProblem();

}  // namespace app
