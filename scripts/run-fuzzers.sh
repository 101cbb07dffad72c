#!/usr/bin/env bash
# Runs every fuzz program of the given build folder for the given number of seconds each,
# starting from the stored inputs in fuzz/corpus/<target>. New inputs go to a scratch folder;
# a crash or a timeout leaves its input in the current folder (crash-*, timeout-*), to be kept under
# fuzz/corpus. Every target runs for its time even when an earlier one failed; the script fails at
# the end, naming the targets that did.
set -euo pipefail
build_dir=${1:-build-fuzz}
seconds=${2:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$build_dir/fuzz-scratch"
failed=()
for program in "$build_dir"/fuzz/fuzz_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  target=$(basename "$program")
  target=${target#fuzz_}
  mkdir -p "$scratch/$target"
  echo "== $target (${seconds}s)"
  "$program" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    "$scratch/$target" "$root/fuzz/corpus/$target" || failed+=("$target")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi
