#!/usr/bin/env bash
# Run by desktop-session.sh: a widget the user moves is back at its place after the program starts
# again, and under X below the window that opens over it. Under sway the program runs through
# XWayland, where its Today widget shows as an X window; under X, openbox manages the windows, as
# a window manager does on every X desktop.
#   widgetplacestest.sh WIDGETS
set -uo pipefail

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
widget_id() { xwininfo -root -tree | awk '/"Today": \("quorvale-widgets"/ { print $1; exit }'; }
# xwininfo asks for a click on a window when it is given none.
widget_info() {
  local id
  id="$(widget_id)"
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null
}
widget_shown() { widget_info | grep -q IsViewable; }
widget_place() { widget_info | awk '/Absolute upper-left [XY]/ { printf "%s ", $4 }'; }
widget_at() { [ "$(widget_place)" = "$1 $2 " ]; }
saved_at() { grep -q "\"x\":$1,\"y\":$2" "$home"/*/desktop-widgets.json 2>/dev/null; }
# Whether the widget lies at its saved place: the desktop has put it there.
widget_placed() {
  local place
  place="$(grep -o '"x":[0-9]*,"y":[0-9]*' "$home"/*/desktop-widgets.json 2>/dev/null | tr -dc '0-9,' | tr ',' ' ')"
  [ -n "$place" ] && widget_at $place
}
start_widgets() {
  QUORVALE_HOME="$home" "$widgets" "$@" >>"$home/widgets.log" 2>&1 &
  pids+=("$!")
  within_20s widget_shown || fail "no Today widget on the display $DISPLAY: $(xwininfo -root -tree | grep -i quorvale)"
}
widgets="$1"

if [ "$QUORVALE_DESKTOP_SESSION" = x ]; then
  openbox --sm-disable >"$home/openbox.log" 2>&1 &
  pids+=("$!")
  within_20s xprop -root _NET_SUPPORTING_WM_CHECK | grep -q window || fail "openbox did not start"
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
within_20s move_widget 300 200 || fail "the desktop did not move the widget: $(cat "$home/swaymsg.log" 2>/dev/null)"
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
fi

if [ "$QUORVALE_DESKTOP_SESSION" = x ]; then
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
exit 0
