#!/usr/bin/env bash
# Runs the generic analysers over C++ sources of the tree: clang-tidy with the checks of .clang-tidy,
# and clazy at its level 1 (its levels 0 and 1: real faults and needless copies, few opinions) but
# for non-pod-global-static, as the tree keeps its constant texts and keys in globals. clazy
# compiles each source with clang and the build's warning flags, so clang's own warnings (a
# reference left dangling, say) come with its findings.
# Each reads its source through a build folder that is only configured (Ninja, without unity
# batches or precompiled headers, which neither analyser can read); only the moc output that a
# source includes is written in it.
# Usage: tidy.sh FOLDER all              every source the build compiles, tests too
#        tidy.sh FOLDER changed BASE MAX the sources changed since BASE (a header by the source
#                                        beside it), at most MAX of them, the others named
# Prints every warning and error the analysers print and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1 mode=$2
jobs=${JOBS:-2}

# A folder an older run configured with another generator is configured again from scratch.
if [ ! -f "$folder/compile_commands.json" ] || [ ! -f "$folder/build.ninja" ]; then
  cmake --fresh -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=ON \
    -DCMAKE_UNITY_BUILD=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi

# The tree's sources the build compiles, by their path from the root, each with its target.
sources=$(python3 -c '
import json, os, re, sys
root = os.getcwd() + "/"
folder = os.path.abspath(sys.argv[2]) + "/"
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    target = re.search(r"CMakeFiles/([^/ ]+)\.dir/", entry["command"])
    if path.startswith(root) and not path.startswith(folder) and target:
        print(path[len(root):], target.group(1))' "$folder/compile_commands.json" "$folder" | sort -u)
compiled=$(printf '%s\n' "$sources" | cut -d' ' -f1 | sort -u)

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

# A source that includes what moc writes needs it written first: the moc step of its target alone,
# as the build runs it, without building what the target depends on.
mocs=$(printf '%s\n' $files | xargs grep -lE '#include "(moc_[^"]*|[^"]*\.moc)"' || true)
for target in $(printf '%s\n' "$sources" | awk 'NR == FNR { moc[$1]; next } $1 in moc { print $2 }' \
  <(printf '%s\n' $mocs) - | sort -u); do
  bash -c "$(ninja -C "$folder" -t commands "${target}_autogen" | grep -F "/${target}_autogen.dir/AutogenInfo.json")" >/dev/null
done

findings=$(mktemp)
trap 'rm -f "$findings"' EXIT
# Keeps every warning and error either analyser prints (notes only explain them); an analyser that
# fails without saying why is a finding too.
analyse() { # source
  local output status
  for tool in clang-tidy clazy; do
    status=0
    if [ "$tool" = clang-tidy ]; then
      output=$(clang-tidy --quiet -p "$folder" "$1" 2>&1) || status=$?
    else
      output=$(clazy-standalone --checks=level1,no-non-pod-global-static --ignore-dirs="$PWD/$folder|/usr/" \
        -p "$folder" "$1" 2>&1) || status=$?
    fi
    lines=$(printf '%s\n' "$output" | grep -E '(^|: )(warning|error|fatal error): ' || true)
    [ -z "$lines" ] || printf '%s\n' "$lines"
    [ "$status" -eq 0 ] || [ -n "$lines" ] || echo "$1: error: $tool stopped with status $status"
  done
}
export -f analyse
export folder
printf '%s\n' $files | xargs -P "$jobs" -I{} bash -c 'analyse {}' | sort -u > "$findings"
cat "$findings"
count=$(grep -c . "$findings" || true)
echo "tidy: $(printf '%s\n' $files | grep -c .) sources, $count findings"
[ "$count" -eq 0 ]
