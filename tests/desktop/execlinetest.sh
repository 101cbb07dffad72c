#!/usr/bin/env bash
# The desktop entries the install rules write: the program's path bare in Exec where the desktop
# entry format allows it, quoted and escaped where it must be; and what an install puts in place
# (menu and login entries of both programs, the icon, the AppStream data), each valid.
# Usage: execlinetest.sh <source folder> <build folder>. Exits 77 (skipped) without the validators.
set -euo pipefail

source_dir="$(realpath "${1:?usage: execlinetest.sh <source folder> <build folder>}")"
build_dir="$(realpath "${2:?usage: execlinetest.sh <source folder> <build folder>}")"
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

work="$(mktemp -d /tmp/quorvale-exec.XXXXXXXX)"
trap 'rm -rf "$work"' EXIT
id=com.dorvinhalt.quorvale
write_entry() { # <template> <program> <output>
  cmake -DTEMPLATE="$1" -DPROGRAM="$2" -DOUTPUT="$3" -P "$source_dir/cmake/QuorvaleDesktopEntry.cmake"
}

# The folder the program sits in, and how it must appear in the Exec line.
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
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
for ((i = 0; i < ${#cases[@]}; i += 2)); do
  folder="${cases[i]}" expected="${cases[i + 1]}"
  # A quoted program opens its quote before the whole path and closes it after.
  if [[ "$expected" == '"'* ]]; then
    program="\"$work/apps/${expected#\"}/quorvale\""
  else
    program="$work/apps/$expected/quorvale"
  fi
  for entry in "$id.desktop:%u" "$id-autostart.desktop:--hidden"; do
    template="${entry%:*}" argument="${entry##*:}"
    file="$work/entry-$((i / 2))-$template"
    write_entry "$source_dir/app/desktop/$template.in" "$work/apps/$folder/quorvale" "$file"
    actual="$(grep '^Exec=' "$file")"
    [[ "$actual" == "Exec=$program $argument" ]] || fail "[$folder] $template: got $actual, want Exec=$program $argument"
    desktop-file-validate "$file" || fail "[$folder] $template does not validate"
  done
done

# Paths with a control character can't be carried by the format: refused, and nothing written.
for folder in "line"$'\n'"break" "tab"$'\t'"stop"; do
  file="$work/refused.desktop"
  if write_entry "$source_dir/app/desktop/$id.desktop.in" "$work/apps/$folder/quorvale" "$file" >/dev/null 2>&1; then
    fail "[${folder@Q}] was written"
  fi
  [ ! -e "$file" ] || fail "[${folder@Q}] left an entry"
done

# What an install of the desktop files puts in place, below the build's prefix.
DESTDIR="$work/stage" cmake --install "$build_dir" --component desktop >/dev/null
prefix="$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build_dir/CMakeCache.txt")"
autostart="$(sed -n 's/^QUORVALE_AUTOSTART_DIR:PATH=//p' "$build_dir/CMakeCache.txt")"
[[ "$autostart" == /* ]] || autostart="$prefix/$autostart"
for entry in "$prefix/share/applications/$id.desktop:quorvale %u" \
             "$prefix/share/applications/$id.widgets.desktop:quorvale-widgets" \
             "$autostart/$id.desktop:quorvale --hidden" \
             "$autostart/$id.widgets.desktop:quorvale-widgets"; do
  file="$work/stage${entry%%:*}" command="${entry#*:}"
  [ -f "$file" ] || { fail "$file was not installed"; continue; }
  desktop-file-validate "$file" || fail "$file does not validate"
  grep -qxF "Exec=$prefix/bin/$command" "$file" || fail "$file: $(grep -m1 '^Exec=' "$file"), want Exec=$prefix/bin/$command"
done
[ -f "$work/stage$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "the icon was not installed"
metainfo="$work/stage$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo does not validate"
else
  fail "the AppStream data was not installed"
fi

((failures == 0)) && echo "PASS: $((${#cases[@]} / 2)) paths and the installed desktop files"
exit $((failures > 0))
