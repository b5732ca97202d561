# Sourced first by an end-to-end script that needs a D-Bus session of its own (with
# its own accessibility bus): runs the script again inside dbus-run-session and ends
# with its status. The session's daemons write to a log, $TALVORAN_DBUS_LOG, which a
# failure shows; the script's own messages keep their stream.
if [[ -z "${TALVORAN_PRIVATE_BUS:-}" ]]; then
  # The bus daemon and the services it starts (the accessibility bus launcher and its
  # registry) put their sockets under XDG_RUNTIME_DIR, or else under ~/.cache/at-spi,
  # where two runs side by side would take each other's bus: each session gets its own.
  bus_folder=$(mktemp -d)
  mkdir -m 700 "$bus_folder/runtime" "$bus_folder/cache"
  TALVORAN_DBUS_LOG="$bus_folder/dbus.log"
  export TALVORAN_DBUS_LOG
  bus_status=0
  XDG_RUNTIME_DIR="$bus_folder/runtime" XDG_CACHE_HOME="$bus_folder/cache" TALVORAN_PRIVATE_BUS=1 \
    dbus-run-session -- "$0" "$@" 3>&2 2>"$TALVORAN_DBUS_LOG" || bus_status=$?
  rm -rf "$bus_folder"
  exit "$bus_status"
fi
exec 2>&3 3>&-
