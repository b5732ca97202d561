# Sourced first by an end-to-end script that needs a D-Bus session of its own (with
# its own accessibility bus): runs the script again inside dbus-run-session and ends
# with its status. The session's daemons write to a log, $TALVORAN_DBUS_LOG, which a
# failure shows; the script's own messages keep their stream.
if [[ -z "${TALVORAN_PRIVATE_BUS:-}" ]]; then
  TALVORAN_DBUS_LOG=$(mktemp)
  export TALVORAN_DBUS_LOG
  bus_status=0
  TALVORAN_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@" 3>&2 2>"$TALVORAN_DBUS_LOG" || bus_status=$?
  rm -f "$TALVORAN_DBUS_LOG"
  exit "$bus_status"
fi
exec 2>&3 3>&-
