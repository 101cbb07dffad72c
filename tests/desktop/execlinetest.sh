#!/usr/bin/env bash
# The Exec lines that install-desktop.sh writes: the binary's path bare where the desktop entry
# format allows it, quoted and escaped where it must be, and both entries valid.
# Usage: execlinetest.sh <source folder>. Exits 77 (skipped) without desktop-file-utils or xdg-utils.
set -euo pipefail

source_dir="$(realpath "${1:?usage: execlinetest.sh <source folder>}")"
for tool in desktop-file-validate update-desktop-database xdg-mime; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d /tmp/quorvale-exec.XXXXXXXX)"
trap 'rm -rf "$work"' EXIT

# The folder the binary sits in, and how it must appear in the Exec line.
cases=(
  'bin'                 'bin'
  'a=b,c+d.e_f-g'       'a=b,c+d.e_f-g'
  'été'                 'été'
  '100%'                '100%%'
  'My Apps'             '"My Apps'
  "it's"                "\"it's"
  'a;b&c|d'             '"a;b&c|d'
  '~x#y(z)*?<>'         '"~x#y(z)*?<>'
  'cash$'               '"cash\\$'
  'say"hi"'             '"say\\"hi\\"'
  'back`tick'           '"back\\`tick'
  'back\slash'          '"back\\\\slash'
  '50% off'             '"50%% off'
)

failures=0
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  folder="${cases[i]}" expected="${cases[i + 1]}"
  mkdir -p "$work/apps/$folder"
  binary="$work/apps/$folder/quorvale"
  printf '#!/bin/sh\n' > "$binary" && chmod +x "$binary"
  home="$work/home-$((i / 2))"
  HOME="$home" XDG_DATA_HOME="" XDG_CONFIG_HOME="" "$source_dir/scripts/install-desktop.sh" "$binary" >/dev/null

  # A quoted program opens its quote before the whole path and closes it after.
  if [[ "$expected" == '"'* ]]; then
    program="\"$work/apps/${expected#\"}/quorvale\""
  else
    program="$work/apps/$expected/quorvale"
  fi
  for entry in "$home/.local/share/applications/com.dorvinhalt.quorvale.desktop:%u" \
               "$home/.config/autostart/com.dorvinhalt.quorvale.desktop:--hidden"; do
    file="${entry%:*}" argument="${entry##*:}"
    actual="$(grep '^Exec=' "$file")"
    if [[ "$actual" != "Exec=$program $argument" ]]; then
      echo "FAIL [$folder] $(basename "$(dirname "$file")"): got $actual, want Exec=$program $argument"
      failures=$((failures + 1))
    fi
    if ! desktop-file-validate "$file"; then
      echo "FAIL [$folder] $file does not validate"
      failures=$((failures + 1))
    fi
  done
done

# Paths with a control character can't be carried by the format: refused, and nothing written.
for folder in "line"$'\n'"break" "tab"$'\t'"stop"; do
  mkdir -p "$work/apps/$folder"
  binary="$work/apps/$folder/quorvale"
  printf '#!/bin/sh\n' > "$binary" && chmod +x "$binary"
  home="$work/home-refused"
  if HOME="$home" XDG_DATA_HOME="" XDG_CONFIG_HOME="" "$source_dir/scripts/install-desktop.sh" "$binary" \
      >/dev/null 2>&1; then
    echo "FAIL [${folder@Q}] was installed"
    failures=$((failures + 1))
  fi
  if [ -e "$home/.local/share/applications/com.dorvinhalt.quorvale.desktop" ]; then
    echo "FAIL [${folder@Q}] left a menu entry"
    failures=$((failures + 1))
  fi
done

((failures == 0)) && echo "PASS: $((${#cases[@]} / 2)) paths"
exit $((failures > 0))
