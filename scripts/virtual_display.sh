#!/usr/bin/env bash
# A virtual X display that is really ours: Xvfb picks a free display number itself (-displayfd)
# and reports it once it accepts clients, so nothing ever starts on a display another X server
# holds.
#
# Sourced: virtual_display_start [WxHxD] [Xvfb options…] exports DISPLAY and sets
#          virtual_display_pid; virtual_display_stop ends that server.
# Run:     scripts/virtual_display.sh [--screen WxHxD] COMMAND [ARG…] runs the command on a
#          display of its own and ends the display after it, with the command's exit status.

virtual_display_start() {
  local geometry=${1:-1280x800x24}
  [ $# -gt 0 ] && shift
  local report number=""
  report=$(mktemp "${TMPDIR:-/tmp}/korvel-display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp "$@" 3>"$report" >/dev/null 2>&1 &
  virtual_display_pid=$!
  # Xvfb writes the number and a newline once it is ready.
  for _ in $(seq 200); do
    if [ "$(tail -c 1 "$report" 2>/dev/null | od -An -c | tr -d ' ')" = '\n' ]; then
      number=$(head -n 1 "$report")
      break
    fi
    kill -0 "$virtual_display_pid" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$report"
  if ! [[ "$number" =~ ^[0-9]+$ ]]; then
    echo "virtual_display: Xvfb did not start" >&2
    kill "$virtual_display_pid" 2>/dev/null || true
    return 1
  fi
  export DISPLAY=":$number"
}

virtual_display_stop() {
  [ -n "${virtual_display_pid:-}" ] || return 0
  kill "$virtual_display_pid" 2>/dev/null || true
  wait "$virtual_display_pid" 2>/dev/null || true
  virtual_display_pid=""
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  geometry=1280x800x24
  if [ "${1:-}" = "--screen" ]; then
    geometry=$2
    shift 2
  fi
  [ $# -gt 0 ] || { echo "usage: $0 [--screen WxHxD] COMMAND [ARG…]" >&2; exit 2; }
  virtual_display_start "$geometry" || exit 1
  trap virtual_display_stop EXIT
  "$@"
  exit $?
fi
