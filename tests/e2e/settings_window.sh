#!/usr/bin/env bash
# End to end: the settings window of the real program on a private virtual
# display, driven from the keyboard. A first calculation with the defaults; then
# Alt+H and N open "Nastavení", Tab reaches the soldiers' food, a new value is
# typed, Tab goes on to "Uložit" and Enter saves. The settings file must then
# hold every key with the new value, the window must be gone, and the next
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

# The copied text of a calculation starts with its inputs' line.
inputs=$(facts text 100 20 10 1 | head -n 1) || fail "no facts file"
copied_calculation() { [[ "$(clipboard)" == "$inputs"$'\n'* ]]; }
copied_another() { copied_calculation && [[ "$(clipboard)" != "$before" ]]; }

wait_for_window Talvoran main
focus "$main"
# People, then Tab through horses, weeks and the scroll bar to "Spočítej"; Ctrl+C on
# the button copies what the calculation shows.
xdotool type --delay 30 100
xdotool key --delay 50 Tab 2 0 Tab 1 0 Tab Tab space ctrl+c
wait_until "the first calculation was not copied: $(clipboard)" copied_calculation
before=$(clipboard)

xdotool key --delay 100 alt+h n
wait_for_window Nastavení settings
wait_until "the settings window did not take the keyboard focus" focused "$settings"
wait_until "the settings window is not drawn" drawn "$settings"
import -window root "$out/e2e-settings-window.png" || fail "screenshot failed"
echo "screenshot: $out/e2e-settings-window.png"
# The season group has the focus; Tab enters the soldiers' food and selects it;
# four more reach "Uložit", and Enter saves.
food=$(facts key 2)
xdotool key Tab
xdotool type --delay 30 700
xdotool key --delay 50 Tab Tab Tab Tab Return
wait_until_gone Nastavení

expected=$(facts ini "$food=700" | od -c)
[[ -f "$ini" ]] || fail "no settings file after Uložit"
[[ "$(od -c <"$ini")" == "$expected" ]] || { cat -A "$ini" >&2; fail "the settings file does not hold every key with $food=700"; }

focus "$main"
xdotool key space ctrl+c
wait_until "the calculation after saving was not copied, or copied the same: $(clipboard)" copied_another
[[ $(visible_windows Talvoran | wc -l) -eq 1 ]] || fail "an error box came up with the new settings"
import -window root "$out/e2e-settings-results.png" || fail "screenshot failed"

end_with_ctrl_k
echo "PASS: opened by Alt+H N, $food saved by Enter on Uložit, the next calculation changed"
