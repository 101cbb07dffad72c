#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says; with --fix, formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
# The checkers' fixture trees keep their lines as the forms they test are written.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!:tests/scripts/*')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run -Werror "${files[@]}"
fi
