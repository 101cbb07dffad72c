#!/usr/bin/env bash
# A launch that looks for the running instance in another runtime folder (another session's) finds
# it through the lock it holds on the store, hands it the link and ends, with no store error.
#   storeholdertest.sh APPLICATION PROBE
set -uo pipefail

application="$1" probe="$2"
work="$(mktemp -d)"
probe_pid=""
trap '[ -z "$probe_pid" ] || kill "$probe_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/run-a" "$work/run-b"
mkfifo "$work/probe"
session() {
  local runtime="$1"
  shift
  env -i "PATH=$PATH" "HOME=$work/home" "XDG_RUNTIME_DIR=$runtime" "QUORVALE_HOME=$work/data" \
    "QT_QPA_PLATFORM=offscreen" "LANG=C.UTF-8" "$@"
}

session "$work/run-a" "$probe" --holding-store >"$work/probe" &
probe_pid=$!
exec 3<"$work/probe"
read -r -t 30 ready <&3 || true
[ "${ready:-}" = "listening" ] || { echo "FAIL: the stand-in instance did not start"; exit 1; }

link="quorvale://habits"
status=0
session "$work/run-b" timeout 60 "$application" "$link" >"$work/launch.log" 2>&1 || status=$?
read -r -t 10 received <&3 || true
failed=0
if [ "$status" != 0 ] || [ "${received:-}" != "$link" ]; then
  echo "FAIL: the launch ended with $status and the running instance got '${received:-nothing}', want $link"
  failed=1
fi
if grep -E "Could not create ModelContainer|in use" "$work/launch.log"; then
  echo "FAIL: the hand-over logged a store error"
  failed=1
fi
[ "$failed" = 0 ] || cat "$work/launch.log"
exit "$failed"
