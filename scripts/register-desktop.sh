#!/usr/bin/env bash
# After an install into a user's prefix: refreshes the menu's entry cache there and makes Quorvale
# the user's handler of "quorvale://" links. A system install leaves both to the package manager.
# Usage: register-desktop.sh <prefix>
set -euo pipefail

prefix="${1:?usage: register-desktop.sh <prefix>}"
update-desktop-database -q "$prefix/share/applications"
xdg-mime default com.dorvinhalt.quorvale.desktop x-scheme-handler/quorvale
