#!/usr/bin/env bash
# Runs every benchmark program built in the given build folder.
set -euo pipefail
build_dir=${1:-build-bench}
for program in "$build_dir"/bench/*/bench_*; do
  # CMake's generated folders (bench_x_autogen) share the prefix; only programs run.
  [ -f "$program" ] && [ -x "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" --benchmark_min_time=0.2
done
