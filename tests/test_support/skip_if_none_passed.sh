#!/bin/sh
# Runs a GoogleTest program with its arguments. A failure stays a failure; a run in which no
# test passed (each one skipped itself) exits 77, which CTest reports as skipped.
out=$("$@" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -ne 0 ] && exit "$rc"
case "$out" in
  *"[  PASSED  ] 0 tests"*) exit 77 ;;
esac
exit 0
