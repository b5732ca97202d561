#!/usr/bin/env bash
# End to end: the program's command line as processes. --help and --version
# answer on standard output with status 0 and open nothing, with a display and
# without one; any other argument gets one line on standard error and status 2;
# without a display to reach, one Czech line says what is missing and the
# status is 1 (Qt would abort); the offscreen platform still starts the program.
# Usage: command_line.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=${1:?usage: command_line.sh PROGRAM OUTPUT_DIR}
source "$(dirname "$0")/session.sh"
failures=0
# Generous: a busy machine can take seconds to start a program.
seconds=60

# run NAME EXPECTED_STATUS STDOUT_PATTERN STDERR_PATTERN [env assignments --] ARGS...
# The patterns are extended regular expressions over the whole of each stream;
# an empty pattern means the stream must be empty.
run() {
  local name=$1 status=$2 out_pattern=$3 err_pattern=$4
  shift 4
  local assignments=()
  while [[ $# -gt 0 && "$1" != -- ]]; do assignments+=("$1"); shift; done
  shift
  local got=0
  env "${assignments[@]}" timeout "$seconds" "$program" "$@" >"$work/out" 2>"$work/err" || got=$?
  local out err
  out=$(cat "$work/out") err=$(cat "$work/err")
  local ok=yes
  [[ $got -eq $status ]] || ok=
  if [[ -z "$out_pattern" ]]; then [[ -z "$out" ]] || ok=; else [[ "$out" =~ ^($out_pattern)$ ]] || ok=; fi
  if [[ -z "$err_pattern" ]]; then [[ -z "$err" ]] || ok=; else [[ "$err" =~ ^($err_pattern)$ ]] || ok=; fi
  if [[ -n "$ok" ]]; then
    echo "ok   $name: status $got${err:+, stderr: $err}"
  else
    echo "FAIL $name: status $got (expected $status)" >&2
    echo "  stdout: $out" >&2
    echo "  stderr: $err" >&2
    failures=$((failures + 1))
  fi
}

help='Použití: talvoran \[--help \| --version\]'$'\n''.*'
# The project's version, from the build (ctest sets it).
version="Talvoran ${TALVORAN_VERSION//./\\.}"
usage_error='talvoran: [^'$'\n'']+ „[^'$'\n'']*“ \(nápověda: talvoran --help\)'
no_display='talvoran: chybí grafické prostředí: [^'$'\n'']+'

without=(-u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM)
for display in without with; do
  if [[ $display == with ]]; then
    start_display
    assignments=()
  else
    assignments=("${without[@]}" "XDG_RUNTIME_DIR=$work/no-runtime")
  fi
  run "--help $display a display" 0 "$help" "" "${assignments[@]}" -- --help
  run "-h $display a display" 0 "$help" "" "${assignments[@]}" -- -h
  run "--version $display a display" 0 "$version" "" "${assignments[@]}" -- --version
  run "--help after another argument $display a display" 0 "$help" "" "${assignments[@]}" -- x --help
  run "unknown option $display a display" 2 "" "$usage_error" "${assignments[@]}" -- --verze
  run "Qt's own option $display a display" 2 "" "$usage_error" "${assignments[@]}" -- -platform offscreen
  run "a stray argument $display a display" 2 "" "$usage_error" "${assignments[@]}" -- Talvoran.ini
  run "an empty argument $display a display" 2 "" "$usage_error" "${assignments[@]}" -- ""
  [[ -z "$(visible_windows Talvoran)" ]] || fail "a window opened for an argument"
done

run "no DISPLAY" 1 "" "$no_display" "${without[@]}" "XDG_RUNTIME_DIR=$work/no-runtime" --
run "a DISPLAY without a server" 1 "" "$no_display" "${without[@]}" DISPLAY=:4095 --
run "xcb asked for, no DISPLAY" 1 "" "$no_display" "${without[@]}" QT_QPA_PLATFORM=xcb --
run "wayland asked for, no compositor" 1 "" "$no_display" "${without[@]}" \
  QT_QPA_PLATFORM=wayland "XDG_RUNTIME_DIR=$work" WAYLAND_DISPLAY=wayland-none --
# Still running when timeout stops it: the program started without a display
# server (Qt's offscreen plugin may say what it cannot do).
seconds=3
run "offscreen without a display" 124 "" ".*" "${without[@]}" QT_QPA_PLATFORM=offscreen --

# Help fits a terminal of 80 columns (wc -L counts characters in a UTF-8 locale).
width=$(timeout "$seconds" "$program" --help | LC_ALL=C.UTF-8 wc -L)
if [[ $width -le 80 ]]; then
  echo "ok   --help fits 80 columns: its widest line has $width"
else
  echo "FAIL --help has a line of $width columns" >&2
  failures=$((failures + 1))
fi

[[ $failures -eq 0 ]] || fail "$failures case(s) failed"
echo "PASS: --help in 80 columns, --version and bad arguments with and without a display, the missing display in one line"
