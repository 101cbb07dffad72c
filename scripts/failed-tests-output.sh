#!/usr/bin/env bash
# Prints why each failed test failed from ctest's log, after the whole run: a log kept only by its
# last lines, as CI's is, then still says it. A test runs a Google Test suite, so what is printed is
# each failed case's own output (its last LINES lines), or the end of the test's output when no case
# ended failed (a crash or a timeout, which stop within the case that ran).
#   failed-tests-output.sh [LOG] [LINES]
set -euo pipefail
log="${1:-Testing/Temporary/LastTest.log}"
failed="$(dirname "$log")/LastTestsFailed.log"
[ -f "$log" ] && [ -f "$failed" ] || exit 0
# ctest lists the failed tests as NUMBER:NAME.
awk -v keep="${2:-80}" '
  FNR == NR { sub(/^[0-9]+:/, ""); failed[$0] = 1; next }
  # The kept lines from "from" (a count of lines read) to the last one read.
  function kept(from,  text, i) {
    if (from < count - keep) from = count - keep
    text = ""
    for (i = from; i < count; i++) text = text lines[i % keep] "\n"
    return text
  }
  /^[0-9]+\/[0-9]+ Test: / { name = $3; count = 0; status = ""; inside = 0; cases = ""; next }
  /^Output:$/ { inside = 1; getline; next }
  /^<end of output>$/ { inside = 0; next }
  inside {
    lines[count % keep] = $0; count++
    if ($0 ~ /^\[ RUN      \] /) caseStart = count - 1
    # A case ends failed with its time; the summary names it again without one.
    if ($0 ~ /^\[  FAILED  \] .* \([0-9]+ ms\)$/) cases = cases kept(caseStart)
    next
  }
  /^Test / && !/^Test time/ { status = $0; next }
  / end time: / {
    if (name in failed) {
      print "==== " name ": " status
      printf "%s", cases != "" ? cases : kept(0)
    }
    name = ""
  }
' "$failed" "$log"
