# Shared by the end-to-end scripts (sourced, not run): a private virtual display,
# the program started on it, and waiting for its windows.
# After sourcing: $work is a scratch folder, $app_pid the program once started.
#
# Waits are for events (a window shown or gone, the program ended), polled against
# deadlines generous enough for a machine under heavy load; the program's output and
# the display server's log are kept, and a failure prints their last lines.
# TALVORAN_E2E_SECONDS: the deadline of each wait (default 60).

work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The last lines of each log the run keeps, on standard error.
show_logs() {
  local name log
  for name in program xvfb; do
    log="$work/$name.log"
    [[ -s "$log" ]] || continue
    echo "--- last lines of the $name's output ($log):" >&2
    tail -n 25 "$log" | sed "s/^/$name: /" >&2
  done
  # The private D-Bus session's daemons, when the script runs inside one.
  if [[ -n "${TALVORAN_DBUS_LOG:-}" && -s "$TALVORAN_DBUS_LOG" ]]; then
    echo "--- last lines of the D-Bus session's log:" >&2
    tail -n 25 "$TALVORAN_DBUS_LOG" | sed 's/^/dbus: /' >&2
  fi
  if [[ -n "$app_pid" ]] && ! kill -0 "$app_pid" 2>/dev/null; then
    local status=0
    wait "$app_pid" 2>/dev/null || status=$?
    echo "--- the program has ended, status $status" >&2
  fi
}
fail() {
  echo "FAIL: $*" >&2
  show_logs
  exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

# Starts Xvfb on a free display with a settings folder of its own; with DPI, at that
# resolution as a desktop sets it: Qt reads no resolution from the X screen, only the
# X resource Xft.dpi, which is set before the program starts.
# Usage: start_display [DPI]
# -noreset: by default the server resets whenever its last client leaves, and drops
# a client that is still connecting at that moment; here clients come and go all the
# time (each xdotool call is one), so a program starting beside them could find
# the display gone ("cannot connect", or Qt's abort).
# -displayfd: the server picks a display number no other server holds (it binds
# the number's socket, which fails while another server has it) and writes the
# number and a newline once it accepts connections.
start_display() {
  local number= dpi=${1:-}
  mkfifo "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp ${dpi:+-dpi "$dpi"} \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  # The whole line, read through a pipe: it ends when Xvfb writes the newline, or
  # when Xvfb ends without writing it.
  read -r -t "$patience" number <"$work/display" || true
  [[ "$number" =~ ^[0-9]+$ ]] || fail "Xvfb did not report a display within $patience s"
  export DISPLAY=":$number"
  if [[ -n "$dpi" ]]; then
    # -nocpp: the resource needs no C preprocessor, which may not be installed.
    echo "Xft.dpi: $dpi" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"
  fi
  export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
}

start_program() {
  "$1" >"$work/program.log" 2>&1 &
  app_pid=$!
}

running() { kill -0 "$app_pid" 2>/dev/null; }
ended() { ! running; }

# The visible windows with exactly this title.
visible_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }

# Waits for a visible window with this title and puts its id into the variable
# named VARIABLE (in this shell: a failure here ends the script, which it could not
# from the subshell of a $(...)).
# Usage: wait_for_window TITLE [VARIABLE]
wait_for_window() {
  local found=
  shown() {
    found=$(visible_windows "$1" | head -n 1)
    [[ -n "$found" ]] || { running || fail "the program ended before showing a window titled $1"; }
    [[ -n "$found" ]]
  }
  wait_until "no visible window titled $1" shown "$1"
  [[ -n "${2:-}" ]] && printf -v "$2" '%s' "$found"
  return 0
}

# Waits until no window with this title is visible.
no_window() { [[ -z "$(visible_windows "$1")" ]]; }
wait_until_gone() { wait_until "the window titled $1 is still shown" no_window "$1"; }

# Whether the window with this id has the keyboard focus: keys sent from then on
# reach it, and the program handles them in the order sent.
focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
# Focuses the window and waits until it has the focus.
focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null
  wait_until "the window $1 did not take the keyboard focus" focused "$1"
}

# A picture of the window with this id in FILE.
picture() { import -window "$1" "$2" 2>/dev/null; }
# Whether the window is drawn: its picture has more than one colour.
drawn() {
  picture "$1" "$work/drawn.png" || return 1
  [[ "$(identify -format %k "$work/drawn.png" 2>/dev/null)" -gt 1 ]]
}
# Whether the window's picture differs from the one in FILE.
differs_from() {
  picture "$1" "$work/now.png" || return 1
  local changed
  changed=$(compare -metric AE "$2" "$work/now.png" null: 2>&1)
  [[ "$changed" =~ ^[0-9]+$ && "$changed" -gt 0 ]]
}

# The facts file's words (tests/support/facts.py): the program's texts as its
# tables give them. TALVORAN_FACTS names the file.
facts() { /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../support/facts.py" "${TALVORAN_FACTS:?}" "$@"; }

# The clipboard's text, as another program pastes it (the program answers the
# request itself, so the text is what it holds now).
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
# Whether the clipboard holds exactly TEXT.
clipboard_is() { [[ "$(clipboard)" == "$1" ]]; }

# Ctrl+K must end the program with status 0.
end_with_ctrl_k() {
  xdotool key ctrl+k
  wait_until "Ctrl+K did not end the program" ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [[ $status -eq 0 ]] || fail "exit status $status after Ctrl+K"
}
