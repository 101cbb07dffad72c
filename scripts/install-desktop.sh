#!/usr/bin/env bash
# Registers the built application with the desktop for the current user: its menu entry, its icon
# and the "quorvale://" links, in the XDG data folders, and the login entry that starts it in the
# tray, in the XDG autostart folder; with the widget program, its menu entry and the login entry
# that brings the placed widgets back. Usage: install-desktop.sh <quorvale binary> [<quorvale-widgets binary>]
set -euo pipefail

binary="$(realpath "${1:?usage: install-desktop.sh <path to the quorvale binary>}")"
[ -x "$binary" ] || { echo "install-desktop: $binary is not an executable" >&2; exit 1; }

source_dir="$(cd "$(dirname "$0")/../app/desktop" && pwd)"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
autostart="${XDG_CONFIG_HOME:-$HOME/.config}/autostart"
id="com.dorvinhalt.quorvale"

# The path as the program of an Exec key: bare when it holds none of the characters the desktop
# entry format reserves, as openers that split Exec at spaces (xdg-open without a desktop) expect;
# otherwise in double quotes with ", `, $ and \ escaped. A literal % is doubled and every backslash
# escaped once more, as the key's value requires.
exec_program() {
  local path="$1" bs='\' reserved=$'[ \t"\'\\\\<>~|&;$*?#()`]'
  if [[ "$path" =~ [[:cntrl:]] ]]; then
    echo "install-desktop: $path holds a control character that a desktop entry can't carry" >&2
    return 1
  fi
  if [[ "$path" =~ $reserved ]]; then
    path="${path//"$bs"/"$bs$bs"}"
    path="${path//'"'/"$bs\""}"
    path="${path//'`'/"$bs\`"}"
    path="${path//'$'/"$bs\$"}"
    path="\"${path//"$bs"/"$bs$bs"}\""
  fi
  printf '%s' "${path//'%'/%%}"
}

# Fills a template's @QUORVALE_EXEC@ with the program, taking every character as it is.
fill() {
  local template
  template="$(<"$1")"
  printf '%s\n' "${template//@QUORVALE_EXEC@/"$2"}"
}

program="$(exec_program "$binary")"
install -d "$data_home/applications" "$data_home/icons/hicolor/scalable/apps" "$autostart"
fill "$source_dir/$id.desktop.in" "$program" > "$data_home/applications/$id.desktop"
fill "$source_dir/$id-autostart.desktop.in" "$program" > "$autostart/$id.desktop"
install -m 644 "$source_dir/$id.svg" "$data_home/icons/hicolor/scalable/apps/$id.svg"

if [ -n "${2:-}" ]; then
    widgets="$(realpath "$2")"
    [ -x "$widgets" ] || { echo "install-desktop: $widgets is not an executable" >&2; exit 1; }
    widgets_source="$(cd "$(dirname "$0")/../widgets/desktop" && pwd)"
    widgets_id="$id.widgets"
    escaped_widgets="$(printf '%s' "$widgets" | sed -e 's/[\\"`$]/\\\\&/g' -e 's/[&|]/\\&/g')"
    sed "s|@QUORVALE_WIDGETS_EXEC@|$escaped_widgets|" "$widgets_source/$widgets_id.desktop.in" \
        > "$data_home/applications/$widgets_id.desktop"
    sed "s|@QUORVALE_WIDGETS_EXEC@|$escaped_widgets|" "$widgets_source/$widgets_id-autostart.desktop.in" \
        > "$autostart/$widgets_id.desktop"
fi

update-desktop-database -q "$data_home/applications"
xdg-mime default "$id.desktop" x-scheme-handler/quorvale
echo "install-desktop: $id installed under $data_home, starting at login from $autostart"
