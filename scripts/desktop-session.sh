#!/usr/bin/env bash
# Runs a program in a desktop session of its own, as the users of each kind of desktop have it:
#   desktop-session.sh x|wayland|wayland-only|gnome|kde COMMAND [ARGS...]
# x: an X server (Xvfb) on a free display, on Qt's xcb platform; the tray is trayer, an XEmbed tray.
# wayland: sway on its headless backend with XWayland, on Qt's wayland platform; the tray is
# swaybar's, which hosts status icons. wayland-only: the same sway without XWayland, so no DISPLAY,
# as some users run it. gnome: GNOME's compositor, mutter, headless on a virtual
# monitor with XWayland. kde: KDE's, KWin, on its virtual backend with XWayland. Under these two
# there is no tray, and the programs choose their platform themselves. Each has a private session bus. The tray starts only once
# the file QUORVALE_TRAY_GATE names exists, so the command sees a tray come late; it may also
# find DISPLAY (XWayland's, under the Wayland compositors) and, under sway, SWAYSOCK. Stops what it
# started and exits with COMMAND's status; where GNOME's or KDE's compositor is missing or does not
# start, says why and exits with 77, which the tests count as skipped.
set -euo pipefail

[ "$#" -gt 1 ] || { echo "usage: desktop-session.sh x|wayland|wayland-only|gnome|kde COMMAND [ARGS...]" >&2; exit 2; }
kind="$1"
shift
case "$kind" in x | wayland | wayland-only | gnome | kde) ;; *) echo "desktop-session: no desktop of kind $kind" >&2; exit 2 ;; esac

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
if [ "${kind%-only}" = wayland ] && [ "$(id -u)" -eq 0 ]; then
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
elif [ "$kind" = gnome ] || [ "$kind" = kde ]; then
  skip() {
    echo "desktop-session: skipped, $1" >&2
    exit 77
  }
  # The compositor starts this once it runs, with the session's displays in its environment.
  cat >"$folder/ready" <<READY
#!/bin/sh
echo "\$\$ \$WAYLAND_DISPLAY \$DISPLAY \${XAUTHORITY:-}" > "$folder/displays.tmp"
mv "$folder/displays.tmp" "$folder/displays"
exec sleep infinity
READY
  chmod 755 "$folder/ready"
  # XWayland, which both start, listens in the X socket folder, which they insist is writable by all.
  if [ -d /tmp/.X11-unix ] && [ "$(stat -c %a /tmp/.X11-unix)" != 1777 ]; then
    [ "$(id -u)" -eq 0 ] || skip "/tmp/.X11-unix is not writable by all, as XWayland needs"
    chmod 1777 /tmp/.X11-unix
  fi
  if [ "$kind" = gnome ]; then
    command -v mutter >/dev/null || skip "GNOME's compositor mutter is not installed"
    mutter --headless --wayland --virtual-monitor 1280x800 -- "$folder/ready" >"$folder/compositor.log" 2>&1 &
  else
    kwin="$(command -v kwin_wayland)" || skip "KDE's compositor kwin_wayland is not installed"
    kwin_session_runs
    # Where the system refuses the file capability KWin is installed with, a copy without it runs.
    if ! "$kwin" --version >/dev/null 2>&1; then
      cp "$kwin" "$folder/kwin_wayland"
      kwin="$folder/kwin_wayland"
    fi
    "$kwin" --virtual --xwayland --width 1280 --height 800 --no-lockscreen --no-global-shortcuts \
      --exit-with-session "$folder/ready" >"$folder/compositor.log" 2>&1 &
  fi
  started+=("$!")
  for _ in $(seq 200); do
    [ ! -s "$folder/displays" ] || break
    kill -0 "${started[-1]}" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$folder/displays" ] || skip "the compositor did not start: $(tail -n 5 "$folder/compositor.log")"
  read -r ready WAYLAND_DISPLAY DISPLAY XAUTHORITY <"$folder/displays"
  started+=("$ready")
  export WAYLAND_DISPLAY DISPLAY
  if [ -n "$XAUTHORITY" ]; then export XAUTHORITY; else unset XAUTHORITY; fi
  # The programs choose their platform for the desktop they find, as they do there.
  if [ "$kind" = gnome ]; then export XDG_CURRENT_DESKTOP=GNOME; else export XDG_CURRENT_DESKTOP=KDE; fi
  platform=
else
  # Sway starts the bar and is stopped before the folder goes: a bar still waiting then ends too.
  cat >"$folder/bar" <<BAR
#!/bin/sh
while [ ! -e "$QUORVALE_TRAY_GATE" ]; do
  [ -d "$folder" ] || exit 0
  sleep 0.1
done
exec swaybar "\$@"
BAR
  chmod 755 "$folder/bar"
  xwayland=enable
  [ "$kind" = wayland ] || xwayland=disable
  cat >"$folder/sway.config" <<CONFIG
output HEADLESS-1 resolution 1280x800
xwayland $xwayland
exec sh -c '[ -z "\$DISPLAY" ] || xhost +si:localuser:$(id -un) >/dev/null; echo "\${DISPLAY:-none}" > "$XDG_RUNTIME_DIR/display"'
bar {
    swaybar_command $folder/bar
    tray_output *
}
CONFIG
  unset DISPLAY
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    "${as[@]}" sway -c "$folder/sway.config" >"$folder/sway.log" 2>&1 &
  started+=("$!")
  wait_for "$XDG_RUNTIME_DIR/display" "sway"
  DISPLAY="$(head -n 1 "$XDG_RUNTIME_DIR/display")"
  if [ "$DISPLAY" = none ]; then unset DISPLAY; else export DISPLAY; fi
  WAYLAND_DISPLAY="$(cd "$XDG_RUNTIME_DIR" && ls wayland-* | grep -v lock | head -n 1)"
  export WAYLAND_DISPLAY
  # Sway's command socket, which it names to the programs it starts.
  SWAYSOCK="$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -n 1)"
  export SWAYSOCK
  platform=wayland
fi

# In the background, so that a signal reaches the traps above while the command runs.
if [ -n "$platform" ]; then export QT_QPA_PLATFORM="$platform"; else unset QT_QPA_PLATFORM; fi
QUORVALE_DESKTOP_SESSION="$kind" "$@" &
started+=("$!")
status=0
wait "$!" || status=$?
exit "$status"
