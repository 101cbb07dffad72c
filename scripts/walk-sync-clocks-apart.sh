#!/usr/bin/env bash
# Walks running copies of the application against one loopback sync server with their clocks set
# apart, in a desktop session of its own (X server, window manager, session and accessibility buses,
# a keyring), and prints what each copy holds after each step:
#   walk-sync-clocks-apart.sh [--build DIR] [--hosted] [--skew 0|5s|5m|1y] [--skewed A|B|C]
#                             [--gap SECONDS] [--scenario NAME[,NAME...]|explore] [--keep]
# DIR is the build folder (build-test by default); --keep leaves the session's folder (stores,
# logs) in /tmp. The scenarios are scripts/walk-sync-clocks-apart.py's; it exits 1 when one fails.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${QUORVALE_WALK_FOLDER:-}" ]; then
  folder="$(mktemp -d /tmp/quorvale-walk.XXXXXX)"
  mkdir -m 700 "$folder/runtime"
  exec env QUORVALE_WALK_FOLDER="$folder" HOME="$folder" XDG_CACHE_HOME="$folder/cache" \
    XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" XDG_RUNTIME_DIR="$folder/runtime" \
    dbus-run-session -- "$0" "$@"
fi

folder="$QUORVALE_WALK_FOLDER"
unset QUORVALE_WALK_FOLDER
session=walk-sync-clocks-apart
case " $* " in *" --keep "*) ;; *) remove_folder=1 ;; esac
# shellcheck source=scripts/session-common.sh
. "$here/scripts/session-common.sh"

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
started+=("$!")
wait_for "$folder/display" "the X server"
export DISPLAY=":$(head -n 1 "$folder/display")"
openbox >"$folder/openbox.log" 2>&1 &
started+=("$!")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$folder/bus.log" 2>&1 &
started+=("$!")
# The copies keep their sign-in in the Secret Service, as a user's session has it: an unlocked
# login keyring.
mkdir -p "$folder/data/keyrings"
printf 'walk' | gnome-keyring-daemon --foreground --unlock --components=secrets >"$folder/keyring.log" 2>&1 &
started+=("$!")
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && break
  sleep 0.1
done

status=0
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 /usr/bin/python3 "$here/scripts/walk-sync-clocks-apart.py" \
  --folder "$folder" "$@" &
started+=("$!")
wait "$!" || status=$?
exit "$status"
