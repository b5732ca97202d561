#!/usr/bin/env bash
# End to end: the program runs natively on a Wayland compositor (Debian's weston
# with its headless backend, Qt's wayland platform): it announces its window with
# the title "Talvoran" and the app id of its menu entry, draws into it, and keeps
# running until it is told to stop.
# Usage: wayland.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: wayland.sh PROGRAM OUTPUT_DIR}
work=$(mktemp -d)
weston_pid=
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  [[ -n "$weston_pid" ]] && kill "$weston_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  [[ -f "$work/weston.log" ]] && tail -n 20 "$work/weston.log" | sed 's/^/weston: /' >&2
  # The program's own lines, without the protocol's.
  [[ -f "$work/program.log" ]] && grep -v '^\[' "$work/program.log" | tail -n 20 | sed 's/^/program: /' >&2
  exit 1
}

# Generous deadlines: a busy machine can take many seconds to start either.
source "$(dirname "$0")/waiting.sh"

export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_SOCKET
weston --backend=headless-backend.so --socket=wayland-talvoran --idle-time=0 \
  --no-config >"$work/weston.log" 2>&1 &
weston_pid=$!
listening() {
  kill -0 "$weston_pid" 2>/dev/null || fail "weston ended"
  [[ -S "$XDG_RUNTIME_DIR/wayland-talvoran" ]]
}
wait_until "weston did not start" listening

# The client's side of the protocol, as the library logs it, shows what the
# window told the compositor.
WAYLAND_DISPLAY=wayland-talvoran QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
  "$program" >"$work/program.log" 2>&1 &
app_pid=$!
drawn() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Wayland"
  grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/program.log" &&
    grep -q 'wl_surface@[0-9]*\.commit()' "$work/program.log"
}
wait_until "no window was drawn" drawn
grep -q 'xdg_toplevel@[0-9]*\.set_title("Talvoran")' "$work/program.log" || fail "no window titled Talvoran"
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.talvoran.Talvoran")' "$work/program.log" ||
  fail "the window's app id is not org.talvoran.Talvoran: $(grep -o 'set_app_id([^)]*)' "$work/program.log" | head -n 1)"
grep -q 'xcb\|could not connect' "$work/program.log" && fail "the program fell back to X11 or failed to connect"
# Still there after drawing: the compositor's next answer to it (a frame done, a
# ping) reaches it and is logged, after the commit that drew the window.
drawn_at=$(grep -n 'wl_surface@[0-9]*\.commit()' "$work/program.log" | head -n 1 | cut -d: -f1)
answered() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended after drawing its window"
  tail -n "+$((drawn_at + 1))" "$work/program.log" | grep -q ' wl_callback@[0-9]*\.done(\| xdg_wm_base@[0-9]*\.ping('
}
wait_until "the compositor did not answer the program after it drew its window" answered
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after drawing its window"
echo "the window: $(grep -o 'set_title("[^"]*")' "$work/program.log" | head -n 1), $(grep -o 'set_app_id("[^"]*")' "$work/program.log" | head -n 1)"
echo "PASS: on headless weston the program draws its window natively, with the menu entry's app id"
