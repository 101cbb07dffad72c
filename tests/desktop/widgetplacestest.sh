#!/usr/bin/env bash
# Run by desktop-session.sh: a widget the user moves is back at its place after the program starts
# again, leaving the keyboard with the user's window; widgets added beside it show too, apart, out
# of the task bar and without taking the keyboard; and, where the desktop keeps a stacking order of
# X windows, they lie below the window that opens over them. Under sway, which keeps them above
# tiled windows, the user is told so; elsewhere nothing is said. Under the Wayland compositors the
# program runs through XWayland, where its widgets show as X windows; under X, openbox manages the
# windows, as a window manager does on every X desktop.
#   widgetplacestest.sh WIDGETS
set -uo pipefail

# shellcheck source=tests/desktop/widgettest-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/widgettest-common.sh"
# The X window of the widget with a title, the Today widget's by default.
widget_id() { xwininfo -root -tree | awk -v title="\"${1:-Today}\": (\"quorvale-widgets\"" 'index($0, title) { print $1; exit }'; }
# xwininfo asks for a click on a window when it is given none.
widget_info() {
  local id
  id="$(widget_id "$@")"
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null
}
widget_shown() { widget_info "$@" | grep -q IsViewable; }
widget_place() { widget_info | awk '/Absolute upper-left [XY]/ { printf "%s ", $4 }'; }
# x y width height
widget_rect() { widget_info "$1" | awk '/Absolute upper-left [XY]|Width|Height/ { printf "%s ", $NF }'; }
widget_at() { [ "$(widget_place)" = "$1 $2 " ]; }
saved_at() { grep -q "\"x\":$1,\"y\":$2" "$home"/*/desktop-widgets.json 2>/dev/null; }
# Whether the widget lies at its saved place: the desktop has put it there.
widget_placed() {
  local place
  place="$(grep -o '"x":[0-9]*,"y":[0-9]*' "$home"/*/desktop-widgets.json 2>/dev/null | tr -dc '0-9,' | tr ',' ' ')"
  [ -n "$place" ] && widget_at $place
}
starts=0
start_widgets() {
  starts=$((starts + 1))
  QUORVALE_HOME="$home" "$widgets" "$@" >>"$home/widgets.log" 2>&1 &
  pids+=("$!")
  within_20s widget_shown || fail "no Today widget on the display $DISPLAY: $(xwininfo -root -tree | grep -i quorvale)"
}
widgets="$1"

if [ "$QUORVALE_DESKTOP_SESSION" = x ]; then
  # Openbox runs its startup command once it handles the windows' requests, which comes long after
  # it names itself the window manager on a loaded host.
  openbox --sm-disable --startup "touch $home/openbox-ready" >"$home/openbox.log" 2>&1 &
  pids+=("$!")
  within_20s test -e "$home/openbox-ready" || fail "openbox did not start"
fi

start_widgets --add today
within_20s widget_placed || fail "the new widget is not at its place: $(widget_place)"
# Sway is asked for the place until the window has stayed there for a second.
sleep 1.5
# The user moves the widget: the desktop moves its window, as a drag by its background does.
move_widget() {
  local id
  id="$(widget_id)"
  if [ "$QUORVALE_DESKTOP_SESSION" = wayland ]; then
    # Sway knows an X window only once its surface has shown a frame, a moment after the map.
    swaymsg "[id=$((id))] move absolute position $1 $2" >"$home/swaymsg.log" 2>&1
  else
    xdotool windowmove "$id" "$1" "$2"
  fi
}
place=(300 200)
within_20s move_widget "${place[@]}" || fail "the desktop did not move the widget: $(cat "$home/swaymsg.log" 2>/dev/null)"
within_20s saved_at 300 200 || fail "the moved place was not kept"

kill "${pids[-1]}"
wait "${pids[-1]}" 2>/dev/null
start_widgets
within_20s widget_at 300 200 || fail "the widget came back at $(widget_place)"
# Where the desktop moves a window it maps, it does so at once: the widget stays.
sleep 1
widget_at 300 200 || fail "the widget was moved to $(widget_place)"
saved_at 300 200 || fail "the saved place was replaced"

if [ "$QUORVALE_DESKTOP_SESSION" = wayland ]; then
  # Moved again at once, while sway is still asked for the widget's place: the move stands.
  kill "${pids[-1]}"
  wait "${pids[-1]}" 2>/dev/null
  start_widgets
  within_20s widget_at 300 200 || fail "the widget came back at $(widget_place)"
  within_20s move_widget 420 260 || fail "sway did not move the widget: $(cat "$home/swaymsg.log")"
  sleep 2
  widget_at 420 260 || fail "the move right after the start was undone: the widget is at $(widget_place)"
  within_20s saved_at 420 260 || fail "the move right after the start was not kept"
  place=(420 260)
fi

# The user's window keeps the keyboard while the widgets come back at a start and while more are
# added: the instance name of the window that has it, as sway's tree or the X window manager says.
focused() {
  if [ "$QUORVALE_DESKTOP_SESSION" = wayland ]; then
    swaymsg -t get_tree | python3 -c '
import json, sys
nodes = [json.load(sys.stdin)]
while nodes:
    node = nodes.pop()
    if node.get("focused"):
        print((node.get("window_properties") or {}).get("instance", node.get("name")))
    nodes += node.get("nodes", []) + node.get("floating_nodes", [])'
  else
    local id
    id="$(xprop -root _NET_ACTIVE_WINDOW | awk '{ print $NF }')"
    xprop -id "$id" WM_CLASS 2>/dev/null | awk -F'"' '{ print $2 }'
  fi
}
xmessage -name users-window "the user's window" 2>/dev/null &
pids+=("$!")
within_20s eval '[ "$(focused)" = users-window ]' || fail "the user's window never had the keyboard: $(focused)"
kill "${pids[-2]}"
wait "${pids[-2]}" 2>/dev/null
start_widgets
within_20s widget_at "${place[@]}" || fail "the widget came back at $(widget_place)"
sleep 1
[ "$(focused)" = users-window ] || fail "a widget coming back took the keyboard from the user's window: $(focused)"

# Two widgets more, added through the running program: every one shows, apart from the others, as a
# window of its own out of the task bar and the pager. Desktops hide the utility windows of a
# program that is not active, and list a plain window in the task bar unless it asks otherwise.
for kind in upcoming habits; do
  QUORVALE_HOME="$home" timeout 20 "$widgets" --add "$kind" >>"$home/widgets.log" 2>&1 || fail "--add $kind failed"
done
titles=(Today Upcoming Habits)
for title in "${titles[@]}"; do
  within_20s widget_shown "$title" || fail "the $title widget is not shown: $(xprop -id "$(widget_id "$title")" WM_STATE 2>&1)"
  id="$(widget_id "$title")"
  xprop -id "$id" WM_TRANSIENT_FOR | grep -q 'not found' || fail "the $title widget is tied to another window"
  # Sway has no task bar, and its X window manager keeps only the states it acts on.
  [ "$QUORVALE_DESKTOP_SESSION" != wayland ] || continue
  state="$(xprop -id "$id" _NET_WM_STATE)"
  for hint in _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
    grep -q "$hint" <<<"$state" || fail "the $title widget lacks $hint: $state"
  done
done
[ "$(focused)" = users-window ] || fail "an added widget took the keyboard from the user's window: $(focused)"
# Each pair of widgets lies apart.
overlap() {
  local a b
  read -ra a <<<"$(widget_rect "$1")"
  read -ra b <<<"$(widget_rect "$2")"
  ((a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3]))
}
apart() { ! overlap "$1" "$2" && ! overlap "$1" "$3" && ! overlap "$2" "$3"; }
within_20s apart "${titles[@]}" || fail "widgets cover each other: $(for t in "${titles[@]}"; do echo "$t $(widget_rect "$t")"; done)"

# Sway keeps no stacking order of X windows.
if [ "$QUORVALE_DESKTOP_SESSION" != wayland ]; then
  xmessage -geometry +250+150 "over the widget" 2>/dev/null &
  pids+=("$!")
  other_id() { xwininfo -root -tree | awk '/\("xmessage"/ { print $1; exit }'; }
  other_shown() { [ -n "$(other_id)" ]; }
  within_20s other_shown || fail "no window opened over the widget"
  # Where a window lies in the window manager's stacking order, counted from the bottom.
  stacked() { xprop -root _NET_CLIENT_LIST_STACKING | cut -d'#' -f2 | tr ', ' '\n\n' | grep -n -x "$(printf '0x%x' "$(($1))")" | cut -d: -f1; }
  below() { [ "$(stacked "$(widget_id)")" -lt "$(stacked "$(other_id)")" ]; }
  within_20s below || fail "the widget is not below the window over it: $(xprop -root _NET_CLIENT_LIST_STACKING)"
fi

# What the user was told, once for each start the user made (not the ones at login).
expected=""
if [ "$QUORVALE_DESKTOP_SESSION" = wayland ]; then
  expected="$(printf 'Widgets stay above tiled windows\n%.0s' $(seq "$starts"))"
fi
told="$(cut -f1 "$notices")"
[ "$told" = "$expected" ] || fail "the user was told \"$told\", not \"$expected\""
exit 0
