#!/usr/bin/env bash
# The desktop entries the install rules write: the program's path bare in Exec where the desktop
# entry format allows it, quoted and escaped where it must be; and what an install puts in place
# (menu and login entries of both programs, the icon, the AppStream data), each valid; login
# entries in /etc/xdg/autostart for a system prefix whatever the build folder was configured with,
# none for a prefix of the user's, and nothing left in the build folder.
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
  for entry in "$id.desktop:%u" "$id-autostart.desktop:--login"; do
    template="${entry%:*}" argument="${entry##*:}"
    file="$work/entry-$((i / 2))-$template"
    write_entry "$source_dir/app/desktop/$template.in" "$work/apps/$folder/quorvale" "$file"
    actual="$(grep -m1 '^Exec=' "$file")"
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

# What an install of the desktop files puts in place: a system prefix gets the login entries in
# /etc/xdg/autostart, where sessions read them, whatever prefix the build folder was configured with.
before="$(find "$build_dir" -maxdepth 1 | sort)"
for prefix in /usr /usr/local; do
  stage="$work/stage$prefix"
  DESTDIR="$stage" cmake --install "$build_dir" --component desktop --prefix "$prefix" >/dev/null
  for entry in "$prefix/share/applications/$id.desktop:quorvale %u" \
               "$prefix/share/applications/$id.widgets.desktop:quorvale-widgets" \
               "/etc/xdg/autostart/$id.desktop:quorvale --login" \
               "/etc/xdg/autostart/$id.widgets.desktop:quorvale-widgets --login"; do
    file="$stage${entry%%:*}" command="${entry#*:}"
    [ -f "$file" ] || { fail "[$prefix] $file was not installed"; continue; }
    desktop-file-validate "$file" || fail "$file does not validate"
    grep -qxF "Exec=$prefix/bin/$command" "$file" || fail "$file: $(grep -m1 '^Exec=' "$file"), want Exec=$prefix/bin/$command"
  done
  [ ! -e "$stage$prefix/etc" ] || fail "[$prefix] installed below $prefix/etc, where no session reads"
  [ -f "$stage$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "[$prefix] the icon was not installed"
  metainfo="$stage$prefix/share/metainfo/$id.metainfo.xml"
  if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo does not validate"
  else
    fail "[$prefix] the AppStream data was not installed"
  fi
done
# A prefix of the user's gets no login entries: the application writes the user's own.
home_prefix="$work/home/.local"
DESTDIR="$work/user" cmake --install "$build_dir" --component desktop --prefix "$home_prefix" >/dev/null
[ -f "$work/user$home_prefix/share/applications/$id.desktop" ] || fail "[$home_prefix] no menu entry"
leftover="$(find "$work/user" -path '*autostart*' -print -quit)"
[ -z "$leftover" ] || fail "[$home_prefix] installed a login entry: $leftover"
# CMake's own list of what it installed is the one file an install may leave there.
manifest="$build_dir/install_manifest_desktop.txt"
before="$(grep -vxF "$manifest" <<<"$before")"
after="$(find "$build_dir" -maxdepth 1 | grep -vxF "$manifest" | sort)"
[[ "$before" == "$after" ]] \
  || fail "the install left files in the build folder: $(diff <(echo "$before") <(echo "$after") | grep '^>' || true)"

((failures == 0)) && echo "PASS: $((${#cases[@]} / 2)) paths and the installed desktop files"
exit $((failures > 0))
