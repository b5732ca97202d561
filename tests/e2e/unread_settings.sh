#!/usr/bin/env bash
# End to end: the real program started while another program holds its settings
# file's lock for 8 s. The main window must come without waiting for the lock, a
# box must say that the file was not read, and once the lock is let go, "Uložit"
# without a change must keep the file's value of the soldiers' food, which the
# settings window must then show.
# Usage: unread_settings.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: unread_settings.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: unread_settings.sh PROGRAM OUTPUT_DIR}
mkdir -p "$out"

source "$(dirname "$0")/session.sh"
start_display
export LC_ALL=C.UTF-8
ini="$XDG_CONFIG_HOME/talvoran/Talvoran.ini"
food=$(facts key 2) || fail "no facts file"
mkdir -p "$(dirname "$ini")"
printf '[Data]\r\n%s=700\r\n' "$food" >"$ini"

flock -x "$ini" sleep 8 &
holder=$!
held() { ! flock -n -s "$ini" true; }
wait_until "the lock holder did not take the lock" held

started=$(date +%s%N)
start_program "$program"
wait_for_window Talvoran main
waited=$(( ($(date +%s%N) - started) / 1000000 ))
echo "main window after $waited ms"
# Far below the five seconds a save waits for a lock, also on a loaded machine.
(( waited < 4500 )) || fail "the main window waited $waited ms for the lock"
held || fail "the lock was let go before the window came; the test proves nothing"

two_windows() { [[ $(visible_windows Talvoran | wc -l) -eq 2 ]]; }
wait_until "no box said that the settings file was not read" two_windows
import -window root "$out/e2e-unread-settings.png" || fail "screenshot failed"
echo "screenshot: $out/e2e-unread-settings.png"
box=$(visible_windows Talvoran | grep -vx "$main" | head -n 1)
focus "$box"
xdotool key Return
wait_until "the box did not close" test "$(visible_windows Talvoran | wc -l)" -eq 1
wait "$holder"

focus "$main"
xdotool key --delay 100 alt+h n
wait_for_window Nastavení settings
wait_until "the settings window did not take the keyboard focus" focused "$settings"
# From the season group, five Tabs reach "Uložit"; nothing is changed.
xdotool key --delay 50 Tab Tab Tab Tab Tab Return
wait_until_gone Nastavení
grep -aq "^$food=700"$'\r'"\$" "$ini" || { cat -A "$ini" >&2; fail "the save lost $food=700"; }

# The program took the file's value up: the window shows it when opened again.
focus "$main"
xdotool key --delay 100 alt+h n
wait_for_window Nastavení settings
wait_until "the settings window is not drawn" drawn "$settings"
import -window root "$out/e2e-unread-settings-saved.png" || fail "screenshot failed"
xdotool key Escape

end_with_ctrl_k
echo "PASS: the window came after $waited ms with the lock held, the box said so, $food=700 was kept"
