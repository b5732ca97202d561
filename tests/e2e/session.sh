# Shared by the end-to-end scripts (sourced, not run): a private virtual display,
# the program started on it, and waiting for its windows.
# After sourcing: $work is a scratch folder, $app_pid the program once started.

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts Xvfb on a free display with a settings folder of its own.
start_display() {
  exec 5>"$work/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  [[ -s "$work/display" ]] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

start_program() {
  "$1" >"$work/program.log" 2>&1 &
  app_pid=$!
}

# The visible windows with exactly this title.
visible_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }

# Waits up to 10 s for a visible window with this title and prints its id.
wait_for_window() {
  local window
  for _ in $(seq 200); do
    window=$(visible_windows "$1" | head -n 1)
    [[ -n "$window" ]] && { echo "$window"; return 0; }
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before showing a window titled $1"
    sleep 0.05
  done
  fail "no visible window titled $1 within 10 s"
}

# Waits up to 5 s until no window with this title is visible.
wait_until_gone() {
  for _ in $(seq 100); do
    [[ -z "$(visible_windows "$1")" ]] && return 0
    sleep 0.05
  done
  fail "the window titled $1 is still shown"
}

# Ctrl+K must end the program with status 0.
end_with_ctrl_k() {
  xdotool key ctrl+k
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+K did not end the program"
  wait "$app_pid"
  local status=$?
  app_pid=
  [[ $status -eq 0 ]] || fail "exit status $status after Ctrl+K"
}
