#!/usr/bin/env bash
# Runs a sanitized test program; when it failed only because LeakSanitizer's own tracer crashed
# at exit (a known fault of the sanitizer runtime, now and then, in a process with many
# threads), runs it once more, so the leak check really happens and its result stands.
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" 2>&1 | tee "$out"
status=${PIPESTATUS[0]}
if [ "$status" -ne 0 ] && grep -q "^Tracer caught signal" "$out" &&
  grep -q "LeakSanitizer has encountered a fatal error" "$out"; then
  echo "== LeakSanitizer's tracer crashed at exit; running the test again"
  "$@"
  status=$?
fi
exit "$status"
