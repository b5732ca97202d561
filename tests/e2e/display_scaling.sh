#!/usr/bin/env bash
# End to end: the four windows at one display scaling, as a desktop sets it (Xvfb at
# the matching -dpi, Xft.dpi set with xrdb before the program starts): 96 (100 %),
# 120 (125 %, the design resolution) or 144 (150 %). display_scaling.py measures the
# windows' client sizes and the main and settings windows' controls in device
# pixels against the design, the About picture's pixels against the decoded JPEG,
# and that the keyboard focus shows; it leaves a screenshot of each window in
# OUTPUT_DIR as e2e-scaling-DPI-WINDOW.png.
# Usage: display_scaling.sh PROGRAM OUTPUT_DIR DPI TEXT_HEIGHTS ABOUT_PICTURE
set -uo pipefail
usage="usage: display_scaling.sh PROGRAM OUTPUT_DIR DPI TEXT_HEIGHTS ABOUT_PICTURE"
program=${1:?$usage}
out=${2:?$usage}
dpi=${3:?$usage}
text_heights=${4:?$usage}
picture=${5:?$usage}
source "$(dirname "$0")/private_bus.sh"
mkdir -p "$out"
source "$(dirname "$0")/session.sh"

start_display "$dpi"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=C.UTF-8
start_program "$program"
wait_for_window Talvoran main
xdotool windowfocus --sync "$main" || fail "could not focus the main window"

/usr/bin/python3 "$(dirname "$0")/display_scaling.py" "$dpi" "$out" "$text_heights" "$picture" ||
  fail "the windows at $dpi dpi are not as designed"

xdotool windowfocus --sync "$main" || fail "could not focus the main window again"
end_with_ctrl_k
echo "PASS: the four windows at $dpi dpi measure as designed"
