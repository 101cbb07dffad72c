#!/usr/bin/env bash
# Runs every benchmark of the given build folder with the arguments CMake listed for it
# (bench/runs.txt: a program and its arguments on each line). The first and last lines give the
# time and the load, which scripts/speed-table.py puts above the README's tables.
set -euo pipefail
build_dir=${1:-build-bench}
echo "start $(date -u) load $(cat /proc/loadavg)"
# The list comes in on its own descriptor, so a program that reads its input can't take its lines.
while read -r -u 3 program arguments; do
  [ -n "$program" ] || continue
  echo "== $(basename "$program") $arguments"
  # shellcheck disable=SC2086 # the arguments are words CMake joined
  "$program" $arguments
done 3<"$build_dir/bench/runs.txt"
echo "end $(date -u) load $(cat /proc/loadavg)"
