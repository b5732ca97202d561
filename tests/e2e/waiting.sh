# Shared by the end-to-end scripts (sourced, not run): the one way they wait for
# an event. Needs fail (ends the script with a message) from the sourcing script.
# TALVORAN_E2E_SECONDS: the deadline of each wait (default 60), generous enough for
# a machine under heavy load.
patience=${TALVORAN_E2E_SECONDS:-60}

# Checks COMMAND... until it succeeds, every 50 ms (the polling interval, not a
# wait of its own); fails with WHAT when the deadline passes first. COMMAND may
# call fail itself to stop waiting for what can no longer happen.
# Usage: wait_until WHAT COMMAND...
wait_until() {
  local what=$1
  shift
  local deadline=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what (waited $patience s)"
    sleep 0.05
  done
}
