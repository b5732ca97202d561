#pragma once

#include <optional>
#include <string>

namespace app {

// What the program does with its command line, decided before the application
// object exists, so that none of it opens a window or needs a display:
// --help prints the Czech usage and --version "Talvoran " with the project's
// version to standard output, each returning 0; any other argument prints one
// line to standard error and returns 2. Returns nothing when the program should
// go on and open its window (a display that cannot be reached is DisplayWatch's
// business).
// HandleCommandLine({"talvoran", "--version"}) -> 0, "Talvoran 1.2.3.4" printed for 1.2.3.4
std::optional<int> HandleCommandLine(int argc, char** argv);

// Why the display that Qt would use cannot be reached; empty when it can, or
// when Qt is to use a platform that needs no display server (offscreen).
// Follows QT_QPA_PLATFORM as Qt does, and otherwise tries Wayland where the
// session is a Wayland one and X11 in any case. Connects to the display to
// find out, so it is asked only once Qt has failed.
// DisplayProblem() with DISPLAY and WAYLAND_DISPLAY unset -> a Czech sentence
std::string DisplayProblem();

// The exit status when no display can be reached, where Qt would abort.
constexpr int kNoDisplayStatus = 1;

// The line for standard error that says the display is missing and why.
// MissingDisplayLine("…") -> "talvoran: chybí grafické prostředí: …\n"
std::string MissingDisplayLine(const std::string& problem);

}  // namespace app
