#!/usr/bin/env bash
# End to end: the program as a screen reader meets it, over AT-SPI, in a
# private D-Bus session (with its own accessibility bus) on a private virtual
# display. accessibility_tree.py prints the tree of each of the four windows and
# checks roles, names, values, the modal state of help and About, and the
# context menu opened from the keyboard; then Ctrl+K ends the program.
# Usage: accessibility.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: accessibility.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: accessibility.sh PROGRAM OUTPUT_DIR}
source "$(dirname "$0")/private_bus.sh"
mkdir -p "$out"
source "$(dirname "$0")/session.sh"

start_display
# A private session has no screen reader to switch accessibility on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8
start_program "$program"
wait_for_window Talvoran main
xdotool windowfocus --sync "$main" || fail "could not focus the main window"

# Debian's own python3, where python3-gi and the AT-SPI bindings live.
/usr/bin/python3 "$(dirname "$0")/accessibility_tree.py" || fail "the accessibility tree is not as designed"
import -window root "$out/e2e-accessibility.png" || fail "screenshot failed"

xdotool windowfocus --sync "$main" || fail "could not focus the main window again"
end_with_ctrl_k
echo "PASS: the AT-SPI tree of the four windows is as designed"
