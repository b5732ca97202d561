#!/usr/bin/env bash
# End to end: a Czech user's session (LANG=cs_CZ.UTF-8, Qt's translations
# installed). Qt's own context menus, opened with a right-click on a number
# field, on the share scroll bar and in the help text, read Czech over AT-SPI;
# czech_menus.py checks them and takes a screenshot of the number field's menu.
# Qt takes the language from LANG itself, so the locale need not be generated.
# Usage: czech_menus.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: czech_menus.sh PROGRAM OUTPUT_DIR}
out=${2:?usage: czech_menus.sh PROGRAM OUTPUT_DIR}
source "$(dirname "$0")/private_bus.sh"
mkdir -p "$out"
source "$(dirname "$0")/session.sh"

translations=$(qtpaths6 --query QT_INSTALL_TRANSLATIONS 2>/dev/null || echo /usr/share/qt6/translations)
[[ -f "$translations/qtbase_cs.qm" ]] ||
  fail "Qt's Czech translation $translations/qtbase_cs.qm is missing (scripts/install-deps installs qt6-translations-l10n)"

start_display
unset LC_ALL LC_MESSAGES LANGUAGE
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=cs_CZ.UTF-8
start_program "$program"
wait_for_window Talvoran main
xdotool windowfocus --sync "$main" || fail "could not focus the main window"

/usr/bin/python3 "$(dirname "$0")/czech_menus.py" "$out/e2e-czech-menu.png" ||
  fail "Qt's menus are not Czech"

xdotool windowfocus --sync "$main" || fail "could not focus the main window again"
end_with_ctrl_k
echo "PASS: Qt's context menus read Czech under LANG=cs_CZ.UTF-8"
