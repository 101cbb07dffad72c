#!/usr/bin/env bash
# Runs a command and compares what it prints (its standard output, then its errors) and its exit
# status with what a fixture expects, showing the difference when they part.
# Usage: expect-output.sh EXPECTED_FILE EXPECTED_STATUS COMMAND [ARGUMENT...]
set -uo pipefail
expected=$1 status=$2
shift 2
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
output=$("$@" 2>"$errors")
got=$?
if ! diff -u --label expected --label actual "$expected" <(printf '%s\n' "$output"; cat "$errors"); then
  echo "the output differs from $expected" >&2
  exit 1
fi
if [ "$got" -ne "$status" ]; then
  echo "exit status $got, expected $status" >&2
  exit 1
fi
