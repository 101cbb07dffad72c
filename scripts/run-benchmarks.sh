#!/usr/bin/env bash
# Runs every benchmark of the given build folder with the arguments CMake listed for it
# (bench/runs.txt: a program and its arguments on each line). The first and last lines give the
# time and the load, and so does a line before and after each program, so scripts/speed-table.py
# can say beside each row what else the machine was doing while it was measured. A program that
# fails (a tool it needs is missing, a step broke) says so in its output and the run goes on.
set -uo pipefail
build_dir=${1:-build-bench}
stamp() { echo "$1 $(date -u) load $(cat /proc/loadavg)"; }
stamp start
failed=0
# The list comes in on its own descriptor, so a program that reads its input can't take its lines.
while read -r -u 3 program arguments; do
  [ -n "$program" ] || continue
  echo "== $(basename "$program") $arguments"
  stamp "-- began"
  # shellcheck disable=SC2086 # the arguments are words CMake joined
  "$program" $arguments
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "-- not measured, as the program ended with exit status $status"
    failed=$((failed + 1))
  fi
  stamp "-- ended"
done 3<"$build_dir/bench/runs.txt"
stamp end
[ "$failed" -eq 0 ] || echo "$failed program(s) ended with a failure; their rows say so" >&2
