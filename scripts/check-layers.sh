#!/usr/bin/env bash
# Fails when an include runs against the layers, printing each offending line: platform/ includes
# neither core/ nor app/, core/ never includes app/, and core/ includes no Qt Quick or Qt Qml header
# (core links neither, but their headers are on the include path of every target beside the app);
# the widget program (widgets/) never includes app/, also through a path up from the including
# file ("../core/..."); and every header of the tree is named by its path from the root, neither
# bare nor relative.
# Usage: check-layers.sh [source folder]; the default is the tree this script belongs to.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Where each header lives, by its path from the root and by its bare name, for the includes that
# name only the file.
declare -A layerOfName
while IFS= read -r header; do
  layerOfName[${header##*/}]=${header%%/*}
done < <(find platform core app -name '*.h' -o -name '*.hpp')

# Sets target to the layer of the included name as the compiler finds it: beside the including
# file (or up from it), from the root, or by its bare name.
findLayer() { # including file, included name
  if [ -f "${1%/*}/$2" ]; then
    target=$(realpath -m --relative-to=. "${1%/*}/$2")
    target=${target%%/*}
  elif [ -f "$2" ]; then
    target=${2%%/*}
  else
    target=${layerOfName[${2##*/}]:-}
  fi
}

qtQuickOrQml='^(QtQuick[A-Za-z0-9]*|QtQml[A-Za-z0-9]*)(/|$)|^(QQuick|QQml|QJS)[A-Za-z]*$|^qqml[a-z]*\.h$|^qquick[a-z]*\.h$'
failed=0
report() { # file, line number, text, reason
  echo "$1:$2: $3    <- $4"
  failed=1
}

while IFS=: read -r file number text; do
  layer=${file%%/*}
  [[ $text =~ (include|INCLUDE\()[[:space:]]*([<\"])([^>\"]+) ]] || continue
  quote=${BASH_REMATCH[2]}
  included=${BASH_REMATCH[3]}
  if [ "$layer" = core ] && [[ $included =~ $qtQuickOrQml ]]; then
    report "$file" "$number" "$text" "core includes Qt Quick or Qt Qml"
    continue
  fi
  target=
  if [ "$quote" = '"' ]; then
    findLayer "$file" "$included"
  elif [ -f "$included" ]; then
    # <core/...> finds the tree's own header through the root on the include path.
    target=${included%%/*}
  fi
  case "$layer>$target" in
  "platform>core" | "platform>app" | "core>app" | "widgets>app")
    report "$file" "$number" "$text" "$layer includes $target"
    continue
    ;;
  esac
  [ "$quote" = '"' ] || continue
  if [[ $included != */* && $included != moc_* && $included != *.moc ]]; then
    report "$file" "$number" "$text" "a header named bare: include it by its path from the root"
  elif [[ /$included/ == */../* || /$included/ == */./* ]]; then
    report "$file" "$number" "$text" "a header named by a relative path: include it by its path from the root"
  fi
done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' '^[[:space:]]*(#[[:space:]]*include|Q_MOC_INCLUDE)' \
  platform core app widgets | sort -t: -k1,1 -k2,2n)

if [ "$failed" -ne 0 ]; then
  echo "Includes run from app or widgets to core to platform only, name headers by their path from the root, and core stays free of Qt Quick and Qt Qml." >&2
  exit 1
fi
