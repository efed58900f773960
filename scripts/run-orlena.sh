#!/usr/bin/env bash
# Sets up, builds and starts orlena. Builds only the two programs (no tests, no benchmarks) into
# build/, a folder of its own that the test builds never reconfigure. Without a display it starts
# a virtual one (Xvfb), takes a screenshot after a few seconds, says where it is, and ends both
# again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${KORVEL_BUILD_DIR:-build}
KORVEL_BUILD_DIR=$build KORVEL_TARGETS="orlena velmo-dvd" \
  "$here/scripts/setup.sh" -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF
orlena="$here/$build/player/orlena"

if [ -n "${DISPLAY:-}" ]; then
  exec "$orlena" "$@"
fi

. "$here/scripts/virtual_display.sh"
virtual_display_start 1280x800x24 -noreset
trap virtual_display_stop EXIT
# A desktop-coloured root so the panel's shape shows against it (-noreset keeps it once
# xsetroot, the only client then, disconnects).
xsetroot -solid '#3a6ea5' 2>/dev/null || true

# Each run gets its own settings and runtime folders, so it never touches yours.
scratch=$(mktemp -d /tmp/orlena-run.XXXXXX)
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$orlena" "$@" &
app=$!
sleep "${KORVEL_SCREENSHOT_DELAY:-4}"
shot="$scratch/orlena-screenshot.png"
import -window root "$shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
echo "orlena ran on the virtual display $DISPLAY; screenshot: $shot"
