#!/usr/bin/env bash
# Runs a program in a desktop session of its own with a screen reader listening, as a reader's
# user has it:
#   [QUORVALE_WITH_ORCA=1] screen-reader-session.sh COMMAND [ARGS...]
# starts an X server on a free display, a private session bus, the accessibility bus beside it,
# scripts/screen-reader-listener.py and, when asked and where it is installed, the Orca screen
# reader itself through scripts/orca-reader.py, runs COMMAND there on Qt's xcb platform with its accessibility
# bridge on (QUORVALE_SCREEN_READER_SESSION tells the tests that they are inside, and QUORVALE_ORCA
# names the folder where Orca writes what it says and whether it has caught up, as
# scripts/orca-reader.py tells), stops what it started and exits with COMMAND's status.
# QUORVALE_ORCA_DEBUG names a file for Orca's debug output.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ "$#" -gt 0 ] || { echo "usage: screen-reader-session.sh COMMAND [ARGS...]" >&2; exit 2; }

# Everything the session starts keeps its state in a folder of its own (home, configuration and
# runtime folder, where the accessibility bus puts its socket), so sessions run side by side. The
# session bus lives as long as this script does, inside dbus-run-session.
if [ -z "${QUORVALE_SCREEN_READER_FOLDER:-}" ]; then
  folder="$(mktemp -d /tmp/quorvale-reader.XXXXXX)"
  mkdir -m 700 "$folder/runtime"
  exec env QUORVALE_SCREEN_READER_FOLDER="$folder" HOME="$folder" XDG_CACHE_HOME="$folder/cache" \
    XDG_CONFIG_HOME="$folder/config" XDG_RUNTIME_DIR="$folder/runtime" dbus-run-session -- "$0" "$@"
fi

folder="$QUORVALE_SCREEN_READER_FOLDER"
unset QUORVALE_SCREEN_READER_FOLDER
session=screen-reader-session
remove_folder=1
# shellcheck source=scripts/session-common.sh
. "$here/scripts/session-common.sh"

reader_session_starts
# The server writes the display it found free to descriptor 3.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$folder/display" 2>"$folder/xvfb.log" &
started+=("$!")
wait_for "$folder/display" "the X server"
export DISPLAY=":$(head -n 1 "$folder/display")"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$folder/bus.log" 2>&1 &
started+=("$!")
"$here/scripts/screen-reader-listener.py" "$folder/listening" >"$folder/listener.log" 2>&1 &
started+=("$!")
wait_for "$folder/listening" "the screen reader's listener"

# Orca silent, with preferences of its own, and no synthesiser to wait for: a speech
# dispatcher without an audio device locks up and takes Orca's next start with it.
orca=""
if [ -n "${QUORVALE_WITH_ORCA:-}" ] && /usr/bin/python3 -c 'import orca.orca' 2>/dev/null; then
  orca="$folder/orca"
  mkdir -p "$orca/preferences"
  SPEECHD_ADDRESS="unix_socket:$folder/no-speech-dispatcher" GSETTINGS_BACKEND=memory \
    "$here/scripts/orca-reader.py" "$orca/preferences" "$orca/spoken" "$orca/state" \
    ${QUORVALE_ORCA_DEBUG:+"$QUORVALE_ORCA_DEBUG"} >"$folder/orca.log" 2>&1 &
  started+=("$!")
  wait_for "$orca/state" "Orca"
fi
release_session_locks

# In the background, so that a signal reaches the traps above while the command runs. The tests
# read the window's tree over the bus as a reader does with the dump script.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUORVALE_SCREEN_READER_SESSION=1 \
  QUORVALE_ORCA="$orca" QUORVALE_ACCESSIBILITY_DUMP="$here/scripts/dump-accessibility.py" "$@" &
started+=("$!")
status=0
wait "$!" || status=$?
exit "$status"
