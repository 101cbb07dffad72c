# Sourced by the widget program's tests: a home of their own, what they start stopped at the end,
# a failure that shows the program's log, a wait for what a loaded host does slowly, and a
# notification service that writes down what the user is told, in "$notices".
home="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done; rm -rf "$home"' EXIT
fail() {
  echo "FAIL: $*" >&2
  cat "$home/widgets.log" >&2
  exit 1
}
# Waits up to twenty seconds for a command to succeed: a loaded host starts the program slowly.
within_20s() {
  local until=$((SECONDS + 20))
  while ((SECONDS < until)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
notices="$home/notices"
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/notificationrecorder.py" "$notices" 2>"$home/recorder.log" &
pids+=("$!")
within_20s test -e "$notices" || fail "the notification service did not start: $(cat "$home/recorder.log")"
