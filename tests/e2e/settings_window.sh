#!/usr/bin/env bash
# End to end: the settings window of the real program on a private virtual
# display, driven from the keyboard. A first calculation with the defaults; then
# Alt+H and N open "Nastavení", Tab reaches the soldiers' food, a new value is
# typed, Tab goes on to "Uložit" and Enter saves. The settings file must then
# hold the eleven keys with the new value, the window must be gone, and the next
# calculation must show other lines than the first, without an error box.
# Usage: settings_window.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: settings_window.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: settings_window.sh PROGRAM OUTPUT_DIR}
mkdir -p "$out"

source "$(dirname "$0")/session.sh"
start_display
export LC_ALL=C.UTF-8
start_program "$program"
ini="$XDG_CONFIG_HOME/talvoran/Talvoran.ini"

# The main window's lower part, where the result lines are.
results() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  import -window root -crop "${WIDTH}x$((HEIGHT / 2))+${X}+$((Y + HEIGHT / 2))" "$1"
}
# How many pixels of the result lines differ from the picture in FILE; also leaves
# the current picture in $work/now.png.
changed_from() {
  results "$work/now.png" || return 1
  changed=$(compare -metric AE "$1" "$work/now.png" null: 2>&1)
  [[ "$changed" =~ ^[0-9]+$ && "$changed" -gt 0 ]]
}

wait_for_window Talvoran main
xdotool windowfocus --sync "$main" || fail "could not focus the main window"
sleep 0.3
results "$work/empty.png"
# People, then Tab through horses, weeks and the scroll bar to "Spočítej".
xdotool type --delay 30 100
xdotool key --delay 50 Tab 2 0 Tab 1 0 Tab Tab space
wait_until "the first calculation shows no result lines" changed_from "$work/empty.png"
# Once drawn, the lines stay as they are until the next calculation.
sleep 0.3
results "$work/before.png"

xdotool key --delay 100 alt+h n
wait_for_window Nastavení
sleep 0.3
# The season group has the focus; Tab enters the soldiers' food and selects it.
xdotool key Tab
xdotool type --delay 30 700
xdotool key --delay 50 Tab Tab Tab Tab
sleep 0.2
import -window root "$out/e2e-settings-window.png" || fail "screenshot failed"
echo "screenshot: $out/e2e-settings-window.png"
xdotool key Return
wait_until_gone Nastavení

expected=$(printf '[Data]\r\nvel1=1\r\nvel2=2\r\nspo1=700\r\nspo2=7\r\ncep1=7\r\ncep2=7\r\nobd=0\r\nz1=30\r\nz2=35\r\nz3=120\r\nz4=4000\r\n' | od -c)
[[ -f "$ini" ]] || fail "no settings file after Uložit"
[[ "$(od -c <"$ini")" == "$expected" ]] || { cat -A "$ini" >&2; fail "the settings file does not hold the eleven keys with spo1=700"; }

xdotool windowfocus --sync "$main" || fail "could not focus the main window again"
sleep 0.3
xdotool key space
wait_until "the calculation after saving shows the same lines" changed_from "$work/before.png"
sleep 0.3
results "$out/e2e-settings-results.png"
[[ $(visible_windows Talvoran | wc -l) -eq 1 ]] || fail "an error box came up with the new settings"

end_with_ctrl_k
echo "PASS: opened by Alt+H N, spo1 saved by Enter on Uložit, the next calculation changed ($changed pixels)"
