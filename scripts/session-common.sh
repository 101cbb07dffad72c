# Sourced by the scripts that run a command in a session of their own: what they start is stopped
# when they end, and what must be up first is waited for. Before sourcing, set `folder` (its *.log
# files are shown when something did not start) and `session` (the script's name in messages).
started=()
stop() {
  release_session_locks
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
# is not disturbed by KWin. So a reader's session starts only while no KWin session runs, and
# readers start side by side: a reader holds the gate shared until it listens, once the run lock
# was free; each KWin session passes the gate alone and holds the run lock shared for as long as it
# runs. The processes started meanwhile share the locks, so one left behind holding one is waited
# for five minutes at most.
session_gate=
session_run=
open_session_lock() { # NAME: a descriptor on the named lock in REPLY, or none where it can't open
  local lock="/tmp/quorvale-session-$1.lock"
  [ -e "$lock" ] || { : >>"$lock" && chmod 666 "$lock"; } 2>/dev/null || true
  exec {REPLY}<"$lock" 2>/dev/null || REPLY=
}
# Unlocks for the processes started meanwhile too, which share the descriptor, and closes it.
close_session_lock() { # DESCRIPTOR
  local fd=$1
  [ -n "$fd" ] || return 0
  flock -u "$fd" || true
  exec {fd}<&-
}
reader_session_starts() {
  open_session_lock gate
  session_gate=$REPLY
  [ -z "$session_gate" ] || flock -s -w 300 "$session_gate" || true
  open_session_lock run
  [ -z "$REPLY" ] || flock -x -w 300 "$REPLY" || true
  close_session_lock "$REPLY"
}
kwin_session_runs() {
  open_session_lock gate
  local gate=$REPLY
  [ -z "$gate" ] || flock -x -w 300 "$gate" || true
  open_session_lock run
  session_run=$REPLY
  [ -z "$session_run" ] || flock -s -w 300 "$session_run" || true
  close_session_lock "$gate"
}
release_session_locks() {
  close_session_lock "$session_gate"
  close_session_lock "$session_run"
  session_gate=
  session_run=
}
