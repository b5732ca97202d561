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
xdotool windowfocus --sync "$main" || fail "could not focus the main window"
sleep 0.3

xdotool key F1
wait_for_window "Nápověda" help
echo "help window $help appeared"
sleep 0.3
import -window root "$out/e2e-help-window.png" || fail "screenshot failed"
echo "screenshot: $out/e2e-help-window.png"

# Enter in the memo, which has the focus, closes nothing.
xdotool key Return
sleep 0.3
[[ -n "$(visible_windows "Nápověda")" ]] || fail "Enter in the help text closed the help window"
# Ctrl+K does nothing while the help window is open.
xdotool key ctrl+k
sleep 0.3
kill -0 "$app_pid" 2>/dev/null || fail "Ctrl+K ended the program while the help window was open"

xdotool key Tab Return
wait_until_gone "Nápověda"
echo "OK closed the help window"
[[ -n "$(visible_windows Talvoran)" ]] || fail "the main window is gone"

xdotool windowfocus --sync "$main" || fail "could not focus the main window again"
sleep 0.2
end_with_ctrl_k
echo "PASS: F1 opened the help window, Enter in its text kept it, OK closed it, Ctrl+K ended with status 0"
