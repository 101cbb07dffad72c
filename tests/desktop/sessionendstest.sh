#!/usr/bin/env bash
# A session that ends leaves no process of its own behind, under each kind of desktop: the tray
# that waits for its gate included, which here never opens.
#   sessionendstest.sh SESSION_SCRIPT KIND
set -uo pipefail
session="$1" kind="$2"
home_file="$(mktemp)"
trap 'rm -f "$home_file"' EXIT
"$session" "$kind" sh -c 'echo "$HOME" >"$1"' sh "$home_file"
status=$?
[ "$status" -eq 0 ] || exit "$status"
folder="$(cat "$home_file")"
[ -n "$folder" ] || { echo "FAIL: the command did not run in the session" >&2; exit 1; }
for _ in $(seq 30); do
  pgrep -f "$folder" >/dev/null || exit 0
  sleep 0.1
done
echo "FAIL: left running after the session ended:" >&2
pgrep -af "$folder" >&2
pkill -f "$folder"
exit 1
