#!/usr/bin/env bash
# Runs the generic analysers over C++ sources of the tree: clang-tidy with the checks of .clang-tidy,
# and clazy at its level 1 (its levels 0 and 1: real faults and needless copies, few opinions) but
# for non-pod-global-static, as the tree keeps its constant texts and keys in globals. clazy
# compiles each source with clang and the build's warning flags, so clang's own warnings (a
# reference left dangling, say) come with its findings.
# Each reads its sources through a build folder that is only configured (Ninja, without
# precompiled headers, which neither analyser can read); only the moc output that a source
# includes is written in it.
# A whole run reads each unity batch of the build at once for clazy and clang-tidy's syntax checks,
# so that the headers a batch's sources share are parsed and searched once, not once a source; a
# finding still names its source and line, and NOLINT and clazy:exclude hold there as in a source of
# its own. clang's path analyser looks only at the functions of the file it was given (at those of
# every header, the system's too, when told to look at more, which takes far longer), so it reads
# each source alone. A source that CI's run of a change names is read alone by both.
# Usage: tidy.sh FOLDER all              every source the build compiles, tests too
#        tidy.sh FOLDER changed BASE MAX the sources changed since BASE (a header by the source
#                                        beside it), at most MAX of them, the others named
# Prints every warning and error the analysers print and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1 mode=$2
jobs=${JOBS:-2}

# A folder an older run configured otherwise is configured again from scratch.
if [ ! -f "$folder/compile_commands.json" ] || [ ! -f "$folder/build.ninja" ] \
  || ! grep -qx 'CMAKE_UNITY_BUILD:BOOL=ON' "$folder/CMakeCache.txt"; then
  cmake --fresh -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVALE_BUILD_TESTS=ON \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
fi

# The tree's sources the build compiles, by their path from the root, each with its target and
# batch.
units=$(./scripts/tidy-units.py "$folder" .)
sources=$(printf '%s\n' "$units" | cut -d' ' -f1,2)
compiled=$(printf '%s\n' "$units" | cut -d' ' -f1 | sort -u)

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
# What each run reads: "whole" runs every check, "syntax" all but the path analyser's, "paths" the
# path analyser's alone.
if [ "$mode" = all ]; then
  runs=$(printf '%s\n' "$units" | awk 'NR == FNR { chosen[$1]; next } $1 in chosen { print "syntax", $3 }' \
    <(printf '%s\n' $files) - | sort -u; printf 'paths %s\n' $files)
else
  runs=$(printf 'whole %s\n' $files)
fi
# Keeps every warning and error either analyser prints (notes only explain them); an analyser that
# fails without saying why is a finding too.
analyse() { # kind unit
  local output status found lines checks tools=(clang-tidy clazy)
  case $1 in
    syntax) checks=(--checks=-clang-analyzer-*) ;;
    paths) checks=(--checks="$path_checks") tools=(clang-tidy) ;;
    *) checks=() ;;
  esac
  for tool in "${tools[@]}"; do
    status=0
    if [ "$tool" = clang-tidy ]; then
      output=$(clang-tidy --quiet -p "$folder/tidy" "${checks[@]}" --header-filter="$tree_files" "$2" 2>&1) \
        || status=$?
    else
      output=$(clazy-standalone --checks=level1,no-non-pod-global-static --ignore-dirs="$PWD/$folder|/usr/" \
        -p "$folder/tidy" "$2" 2>&1) || status=$?
    fi
    found=$(printf '%s\n' "$output" | grep -E '(^|: )(warning|error|fatal error): ' || true)
    # A batch's own lines are the build's includes of its sources, which clang-tidy calls suspicious.
    lines=$found
    [ "$1" != syntax ] || lines=$(printf '%s\n' "$found" | grep -vF "$2:" || true)
    [ -z "$lines" ] || printf '%s\n' "$lines"
    [ "$status" -eq 0 ] || [ -n "$found" ] || echo "$2: error: $tool stopped with status $status"
  done
}
export -f analyse
# Findings in the tree's own headers, and in the sources a batch includes; not in the moc output
# of the build folder.
tree_files="^$PWD/(app|core|platform|widgets|tests|bench|fuzz)/.*\.(h|cpp)\$"
# The path analyser's checks as .clang-tidy chooses them.
path_checks="-*,$(grep -oE -- '-?clang-analyzer-[^,[:space:]]*' .clang-tidy | paste -sd,)"
export folder tree_files path_checks
# Each finding shows as it comes, so that a whole run stopped early still shows what it found; the
# count is of distinct findings (a header's may come from several sources).
printf '%s\n' "$runs" | xargs -P "$jobs" -L 1 bash -c 'analyse "$@"' analyse | tee "$findings"
count=$(sort -u "$findings" | grep -c . || true)
echo "tidy: $(printf '%s\n' $files | grep -c .) sources, $count findings"
[ "$count" -eq 0 ]
