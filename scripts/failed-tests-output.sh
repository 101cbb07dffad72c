#!/usr/bin/env bash
# Prints the end of each failed test's output from ctest's log, after the whole run: a log kept
# only by its last lines, as CI's is, then still says why each test failed.
#   failed-tests-output.sh [LOG] [LINES]
set -euo pipefail
log="${1:-Testing/Temporary/LastTest.log}"
failed="$(dirname "$log")/LastTestsFailed.log"
[ -f "$log" ] && [ -f "$failed" ] || exit 0
# ctest lists the failed tests as NUMBER:NAME.
awk -v keep="${2:-80}" '
  FNR == NR { sub(/^[0-9]+:/, ""); failed[$0] = 1; next }
  function show(  first, i) {
    if (!(name in failed)) return
    print "==== " name ": " status " (its last " (count < keep ? count : keep) " lines)"
    first = count > keep ? count - keep : 0
    for (i = first; i < count; i++) print lines[i % keep]
  }
  /^[0-9]+\/[0-9]+ Test: / { name = $3; count = 0; status = ""; inside = 0; next }
  /^Output:$/ { inside = 1; getline; next }
  /^<end of output>$/ { inside = 0; next }
  inside { lines[count % keep] = $0; count++; next }
  /^Test / && !/^Test time/ { status = $0; next }
  / end time: / { show(); name = "" }
' "$failed" "$log"
