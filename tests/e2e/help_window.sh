#!/usr/bin/env bash
# End to end: F1 in the main window opens the help window, which holds the main
# window back until its OK button (reached with Tab, pressed with Enter) closes
# it; then the main window works again and Ctrl+K ends the program.
# Usage: help_window.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: help_window.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: help_window.sh PROGRAM OUTPUT_DIR}
mkdir -p "$out"
source "$(dirname "$0")/session.sh"

start_display
start_program "$program"
wait_for_window Talvoran main
focus "$main"

xdotool key F1
wait_for_window "Nápověda" help
echo "help window $help appeared"
wait_until "the help window did not take the keyboard focus" focused "$help"
wait_until "the help window is not drawn" drawn "$help"
import -window root "$out/e2e-help-window.png" || fail "screenshot failed"
echo "screenshot: $out/e2e-help-window.png"
picture "$help" "$work/help.png" || fail "no picture of the help window"

# Enter in the memo, which has the focus, closes nothing, and Ctrl+K does nothing
# while the help window is open. The program handles keys in the order sent, so
# once the Tab after them has moved the focus to OK (the window looks different),
# both have been handled.
moved_on() {
  [[ -n "$(visible_windows "Nápověda")" ]] || fail "Enter in the help text closed the help window"
  running || fail "Ctrl+K ended the program while the help window was open"
  differs_from "$help" "$work/help.png"
}
xdotool key Return ctrl+k Tab
wait_until "Tab did not move the focus in the help window" moved_on

xdotool key Return
wait_until_gone "Nápověda"
echo "OK closed the help window"
[[ -n "$(visible_windows Talvoran)" ]] || fail "the main window is gone"

focus "$main"
end_with_ctrl_k
echo "PASS: F1 opened the help window, Enter in its text kept it, OK closed it, Ctrl+K ended with status 0"
