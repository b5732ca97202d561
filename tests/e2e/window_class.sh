#!/usr/bin/env bash
# End to end: the main window's X11 window class, as xprop reads it from the
# running program, is the StartupWMClass of the desktop entry, so that a desktop
# links the window to its menu entry.
# Usage: window_class.sh PROGRAM DESKTOP_ENTRY
set -uo pipefail
program=${1:?usage: window_class.sh PROGRAM DESKTOP_ENTRY}
entry=${2:?usage: window_class.sh PROGRAM DESKTOP_ENTRY}
source "$(dirname "$0")/session.sh"

expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ -n "$expected" ]] || fail "$entry has no StartupWMClass"

start_display
start_program "$program"
wait_for_window Talvoran main
class=$(xprop -id "$main" WM_CLASS)
echo "$class"
# WM_CLASS holds the instance and the class; a desktop matches either.
[[ "$class" == "WM_CLASS(STRING) = \"$expected\", \"$expected\"" ]] ||
  fail "the window class is not \"$expected\" as the desktop entry says"
xdotool windowfocus --sync "$main" || fail "could not focus the main window"
end_with_ctrl_k
echo "PASS: the window class is $expected, the desktop entry's StartupWMClass"
