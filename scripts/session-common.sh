# Sourced by the scripts that run a command in a session of their own: what they start is stopped
# when they end, and what must be up first is waited for. Before sourcing, set `folder` (its *.log
# files are shown when something did not start) and `session` (the script's name in messages).
started=()
stop() {
  release_session_lock
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -z "${remove_folder:-}" ] || rm -rf "$folder"
}
trap stop EXIT
# A test run that gives up on the command stops the session too.
trap 'exit 143' TERM
trap 'exit 130' INT

# Waits up to a minute for a file to hold something, or names what did not start: on a loaded
# host the reader's listener has taken more than ten seconds.
wait_for() {
  for _ in $(seq 600); do
    [ ! -s "$1" ] || return 0
    sleep 0.1
  done
  echo "$session: $2 did not start" >&2
  cat "$folder"/*.log >&2 2>/dev/null || true
  exit 1
}

# A screen reader's session that starts while KWin runs in another session may never hear from its
# accessibility registry (4 tries in 4 when both started at once), while a reader already listening
# is not disturbed by KWin. So a reader's session starts only while no KWin session runs: it holds
# this lock alone until its reader listens, and each KWin session holds it shared for as long as it
# runs. The processes started meanwhile share the lock, so one left behind holding it is waited for
# five minutes at most.
session_lock=
take_session_lock() { # -x: alone, -s: shared
  local lock=/tmp/quorvale-session-start.lock
  [ -e "$lock" ] || { : >>"$lock" && chmod 666 "$lock"; } 2>/dev/null || true
  exec {session_lock}<"$lock" || { session_lock= && return 0; }
  flock "$1" -w 300 "$session_lock" || true
}
release_session_lock() {
  [ -n "$session_lock" ] || return 0
  flock -u "$session_lock" || true
  exec {session_lock}<&-
  session_lock=
}
