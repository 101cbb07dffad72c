#!/usr/bin/env bash
# Runs the generic analysers over C++ sources of the tree: clang-tidy with the checks of .clang-tidy,
# and clazy at its level 1 (its levels 0 and 1: real faults and needless copies, few opinions) but
# for non-pod-global-static, as the tree keeps its constant texts and keys in globals.
# Each reads its source through a build folder that is only configured, without unity batches or
# precompiled headers, which neither analyser can read.
# Usage: tidy.sh FOLDER all              every source the build compiles, tests too
#        tidy.sh FOLDER changed BASE MAX the sources changed since BASE (a header by the source
#                                        beside it), at most MAX of them, the others named
# Prints each finding and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1 mode=$2
jobs=${JOBS:-2}

if [ ! -f "$folder/compile_commands.json" ]; then
  cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=ON \
    -DCMAKE_UNITY_BUILD=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi

# The tree's sources the build compiles, by their path from the root.
compiled=$(python3 -c '
import json, os, sys
root = os.getcwd() + "/"
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root) and not path.startswith(os.path.abspath(sys.argv[2]) + "/"):
        print(path[len(root):])' "$folder/compile_commands.json" "$folder" | sort -u)

if [ "$mode" = all ]; then
  files=$compiled
else
  base=$3 most=$4
  files=$(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h' | sed 's/\.h$/.cpp/' | sort -u \
    | grep -Fxf <(printf '%s\n' "$compiled") || true)
  if [ "$(printf '%s' "$files" | grep -c .)" -gt "$most" ]; then
    echo "tidy: $(printf '%s\n' "$files" | tail -n +$((most + 1)) | tr '\n' ' ')left to \`make tidy\`"
    files=$(printf '%s\n' "$files" | head -n "$most")
  fi
fi
[ -n "$files" ] || { echo "tidy: no C++ source to analyse"; exit 0; }

# A source that includes what moc writes needs it written first.
if printf '%s\n' $files | xargs grep -lE '#include "(moc_[^"]*|[^"]*\.moc)"' >/dev/null 2>&1; then
  cmake --build "$folder" -j "$jobs" --target $(ninja -C "$folder" -t targets all \
    | sed -nE 's#^([^ :]*/)?([A-Za-z0-9_]+_autogen): phony$#\2#p' | sort -u) >/dev/null
fi

findings=$(mktemp)
trap 'rm -f "$findings"' EXIT
analyse() { # source
  clang-tidy --quiet -p "$folder" "$1" 2>/dev/null | grep -E '^[^ ].*: (warning|error): ' || true
  clazy-standalone --checks=level1,no-non-pod-global-static --ignore-dirs="$PWD/$folder|/usr/" -p "$folder" "$1" 2>&1 \
    | grep -E ': warning: .*\[-Wclazy-' || true
}
export -f analyse
export folder
printf '%s\n' $files | xargs -P "$jobs" -I{} bash -c 'analyse {}' | sort -u > "$findings"
cat "$findings"
count=$(grep -c . "$findings" || true)
echo "tidy: $(printf '%s\n' $files | grep -c .) sources, $count findings"
[ "$count" -eq 0 ]
