#!/usr/bin/env bash
# Without a display the programs answer their command lines (help, the version, a usage error)
# instead of aborting for the display they don't need; a login start for an account that never
# used Quorvale ends at once.
#   nodisplaytest.sh APPLICATION WIDGETS
set -uo pipefail

application="$1"
widgets="$2"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
failed=0

# expect STATUS TEXT PROGRAM ARGS...: the exit status and a text of the output.
expect() {
  local status="$1" text="$2"
  shift 2
  local output actual=0
  output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM QUORVALE_HOME="$home" "$@" 2>&1)" || actual=$?
  if [ "$actual" != "$status" ] || ! grep -qF -- "$text" <<<"$output"; then
    echo "FAIL: $* gave $actual, expected $status with \"$text\":" >&2
    echo "$output" >&2
    failed=1
  fi
}

expect 0 "--login" "$application" --help
expect 0 "--hidden" "$application" --help-all
# Qt's own options, which --help promises under --help-all.
expect 0 "--help-all" "$application" --help
expect 0 "-platform" "$application" --help-all
expect 0 "-platform" "$widgets" --help-all
expect 0 "Quorvale" "$application" --version
expect 2 "frobnicate" "$application" --frobnicate
expect 0 "" "$application" --login
expect 0 "--add" "$widgets" --help
expect 0 "quorvale-widgets" "$widgets" --version
expect 1 "frobnicate" "$widgets" --frobnicate
expect 1 "There is no clock widget" "$widgets" --add clock
exit "$failed"
