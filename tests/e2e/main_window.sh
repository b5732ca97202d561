#!/usr/bin/env bash
# End to end: the real program on a private virtual display. The window titled
# "Talvoran" must appear, take a garrison typed into its first field and a press
# of "Spočítej" without an error box, put the results on the clipboard on Ctrl+C
# (read back with xclip), and end with status 0 on Ctrl+K.
# Usage: main_window.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: main_window.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: main_window.sh PROGRAM OUTPUT_DIR}
mkdir -p "$out"
source "$(dirname "$0")/session.sh"

start_display
unset LC_NUMERIC LANG
export LC_ALL=C.UTF-8
start_program "$program"
wait_for_window Talvoran window
echo "window $window appeared"

focus "$window"
# The focus starts in the people field; the tab order then runs through the
# horses and weeks fields and the scroll bar to the button, which Space presses.
xdotool type --delay 30 100
xdotool key --delay 50 Tab Tab Tab Tab space

# The focus is on the button; Ctrl+C copies the calculation as the window shows it.
# An error box would take the keys instead, and the clipboard would not change.
xdotool key ctrl+c
# 100 people alone at a share of 1 %, with the default settings; the lines'
# words from the model's tables.
expected=$(facts text 100 0 0 1 0 0.7 0 0 0 11.1 1 6.45 19.25 1925) || fail "no facts file"
wait_until "the clipboard after Ctrl+C: $(clipboard)" clipboard_is "$expected"
echo "clipboard holds the calculation"

count=$(visible_windows Talvoran | wc -l)
import -window root "$out/e2e-main-window.png" || fail "screenshot failed"
echo "screenshot: $out/e2e-main-window.png"
[[ "$count" -eq 1 ]] || fail "expected only the main window, found $count windows titled Talvoran (an error box?)"
kill -0 "$app_pid" 2>/dev/null || fail "the program died after the calculation"

end_with_ctrl_k
[[ -e "$XDG_CONFIG_HOME/talvoran/Talvoran.ini" ]] && fail "the program wrote a settings file without a save"
echo "PASS: window shown, calculation ran without an error box, Ctrl+C copied it, Ctrl+K ended with status 0"
