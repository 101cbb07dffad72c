#!/usr/bin/env bash
# Runs a program in a desktop session of its own, as the users of each kind of desktop have it:
#   desktop-session.sh x|wayland COMMAND [ARGS...]
# x: an X server (Xvfb) on a free display, on Qt's xcb platform; the tray is trayer, an XEmbed tray.
# wayland: sway on its headless backend with XWayland, on Qt's wayland platform; the tray is
# swaybar's, which hosts status icons. Both have a private session bus. The tray starts only once
# the file QUORVALE_TRAY_GATE names exists, so the command sees a tray come late; it may also
# find DISPLAY (XWayland's, under sway) and, under sway, SWAYSOCK. Stops what it started and exits
# with COMMAND's status.
set -euo pipefail

[ "$#" -gt 1 ] || { echo "usage: desktop-session.sh x|wayland COMMAND [ARGS...]" >&2; exit 2; }
kind="$1"
shift
case "$kind" in x | wayland) ;; *) echo "desktop-session: no desktop of kind $kind" >&2; exit 2 ;; esac

folder="$(mktemp -d /tmp/quorvale-desktop.XXXXXX)"
chmod 755 "$folder"
session=desktop-session
remove_folder=1
# shellcheck source=scripts/session-common.sh
. "$(dirname "${BASH_SOURCE[0]}")/session-common.sh"
export HOME="$folder" XDG_CACHE_HOME="$folder/cache" XDG_CONFIG_HOME="$folder/config"
export XDG_RUNTIME_DIR="$folder/runtime" QUORVALE_TRAY_GATE="$folder/tray-gate"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Sway refuses to run as root: as root, sway runs as the user nobody and the command as root,
# whom XWayland is told to let in.
as=()
if [ "$(id -u)" -eq 0 ]; then
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$XDG_RUNTIME_DIR"
fi

# A session bus of its own, open to both users.
cat >"$folder/bus.conf" <<BUS
<busconfig>
  <type>session</type>
  <listen>unix:path=$folder/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
BUS
dbus-daemon --nofork --config-file="$folder/bus.conf" --print-address=3 3>"$folder/bus-address" \
  2>"$folder/bus.log" &
started+=("$!")
wait_for "$folder/bus-address" "the session bus"
DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$folder/bus-address")"
export DBUS_SESSION_BUS_ADDRESS

if [ "$kind" = x ]; then
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
  started+=("$!")
  wait_for "$folder/display" "the X server"
  export DISPLAY=":$(head -n 1 "$folder/display")"
  (
    while [ ! -e "$QUORVALE_TRAY_GATE" ]; do sleep 0.1; done
    exec trayer --edge top --align right --widthtype request --height 24
  ) >"$folder/tray.log" 2>&1 &
  started+=("$!")
  platform=xcb
else
  cat >"$folder/bar" <<BAR
#!/bin/sh
while [ ! -e "$QUORVALE_TRAY_GATE" ]; do sleep 0.1; done
exec swaybar "\$@"
BAR
  chmod 755 "$folder/bar"
  cat >"$folder/sway.config" <<CONFIG
output HEADLESS-1 resolution 1280x800
xwayland enable
exec sh -c 'xhost +si:localuser:$(id -un) >/dev/null; echo "\$DISPLAY" > "$XDG_RUNTIME_DIR/display"'
bar {
    swaybar_command $folder/bar
    tray_output *
}
CONFIG
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as[@]}" sway -c "$folder/sway.config" >"$folder/sway.log" 2>&1 &
  started+=("$!")
  wait_for "$XDG_RUNTIME_DIR/display" "sway"
  DISPLAY="$(head -n 1 "$XDG_RUNTIME_DIR/display")"
  export DISPLAY
  WAYLAND_DISPLAY="$(cd "$XDG_RUNTIME_DIR" && ls wayland-* | grep -v lock | head -n 1)"
  export WAYLAND_DISPLAY
  # Sway's command socket, which it names to the programs it starts.
  SWAYSOCK="$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n 1)"
  export SWAYSOCK
  platform=wayland
fi

# In the background, so that a signal reaches the traps above while the command runs.
QT_QPA_PLATFORM="$platform" QUORVALE_DESKTOP_SESSION="$kind" "$@" &
started+=("$!")
status=0
wait "$!" || status=$?
exit "$status"
