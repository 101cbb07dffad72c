#!/usr/bin/env bash
# Run by desktop-session.sh under sway: the widget program goes through XWayland, where its windows
# keep their places and stay below, and its Today widget shows there as an X window.
#   widgetswaylandtest.sh WIDGETS
set -uo pipefail

home="$(mktemp -d)"
QUORVALE_HOME="$home" "$1" --add today >"$home/widgets.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
for _ in $(seq 100); do
  if xwininfo -root -tree | grep -q '"Today": ("quorvale-widgets"'; then
    exit 0
  fi
  sleep 0.1
done
echo "FAIL: no Today widget on XWayland's display $DISPLAY" >&2
cat "$home/widgets.log" >&2
exit 1
