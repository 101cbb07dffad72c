# Sourced by the scripts that run a command in a session of their own: what they start is stopped
# when they end, and what must be up first is waited for. Before sourcing, set `folder` (its *.log
# files are shown when something did not start) and `session` (the script's name in messages).
started=()
stop() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -z "${remove_folder:-}" ] || rm -rf "$folder"
}
trap stop EXIT
# A test run that gives up on the command stops the session too.
trap 'exit 143' TERM
trap 'exit 130' INT

# Waits up to thirty seconds for a file to hold something, or names what did not start: on a
# loaded host the reader's listener has taken more than ten.
wait_for() {
  for _ in $(seq 300); do
    [ ! -s "$1" ] || return 0
    sleep 0.1
  done
  echo "$session: $2 did not start" >&2
  cat "$folder"/*.log >&2 2>/dev/null || true
  exit 1
}
