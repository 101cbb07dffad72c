#!/usr/bin/env bash
# Runs a command and compares what it prints (standard output and error together) and its exit
# status with what a fixture expects, showing the difference when they part.
# Usage: expect-output.sh EXPECTED_FILE EXPECTED_STATUS COMMAND [ARGUMENT...]
set -uo pipefail
expected=$1 status=$2
shift 2
actual=$("$@" 2>&1)
got=$?
if ! diff -u --label expected --label actual "$expected" <(printf '%s\n' "$actual"); then
  echo "the output differs from $expected" >&2
  exit 1
fi
if [ "$got" -ne "$status" ]; then
  echo "exit status $got, expected $status" >&2
  exit 1
fi
