#!/usr/bin/env bash
# Run by desktop-session.sh wayland-only, a Wayland desktop that runs no X programs: the widget
# program says once, where the user looks, that widgets can't keep their places there, and a start
# at login says it only in its log; widgets added beside each other are still given places apart,
# kept for a desktop that honours them.
#   widgetswithoutxtest.sh WIDGETS
set -uo pipefail

widgets="$1"
# shellcheck source=tests/desktop/widgettest-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/widgettest-common.sh"
[ -z "${DISPLAY:-}" ] || fail "the session runs X programs on $DISPLAY"

# The titles of the program's windows that sway shows.
shown() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
nodes = [json.load(sys.stdin)]
while nodes:
    node = nodes.pop()
    if node.get("app_id") == "com.dorvinhalt.quorvale.widgets" and node.get("visible"):
        print(node.get("name"))
    nodes += node.get("nodes", []) + node.get("floating_nodes", [])' | sort | tr '\n' ' '
}
shows() { [ "$(shown)" = "$1" ]; }
said() { grep -c "^Widgets can't keep their places	" "$notices"; }

QUORVALE_HOME="$home" "$widgets" --add today >>"$home/widgets.log" 2>&1 &
pids+=("$!")
within_20s shows "Today " || fail "no Today widget shows: $(shown)"
for kind in upcoming habits; do
  QUORVALE_HOME="$home" timeout 20 "$widgets" --add "$kind" >>"$home/widgets.log" 2>&1 || fail "--add $kind failed"
done
within_20s shows "Habits Today Upcoming " || fail "not every widget shows: $(shown)"
within_20s eval '[ "$(said)" = 1 ]' || fail "the user was not told once: $(cat "$notices")"
grep -q "XWayland" "$notices" || fail "the notice does not say why: $(cat "$notices")"

# Each pair of saved places lies apart.
/usr/bin/python3 - "$home"/*/desktop-widgets.json <<'PY' || fail "widgets were saved over each other: $(cat "$home"/*/desktop-widgets.json)"
import json, sys
sizes = {"small": (170, 170), "medium": (364, 170), "large": (364, 382)}
places = [(w["x"], w["y"]) + sizes[w["size"]] for w in json.load(open(sys.argv[1]))["widgets"]]
assert len(places) == 3, places
for i, a in enumerate(places):
    for b in places[i + 1:]:
        assert not (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]), (a, b)
PY

# At login the widgets come back, for an account that has used Quorvale, and the notice is not shown
# again.
touch "$(dirname "$(ls "$home"/*/desktop-widgets.json)")/default.store"
kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null
QUORVALE_HOME="$home" "$widgets" --login >>"$home/widgets.log" 2>&1 &
pids+=("$!")
within_20s shows "Habits Today Upcoming " || fail "the widgets did not come back at login: $(shown)"
sleep 1
[ "$(said)" = 1 ] || fail "a start at login told the user again: $(cat "$notices")"
grep -q "XWayland" "$home/widgets.log" || fail "the log does not say it"
exit 0
