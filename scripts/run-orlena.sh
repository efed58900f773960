#!/usr/bin/env bash
# Sets up, builds and starts orlena. Without a display it starts a virtual one (Xvfb), takes a
# screenshot after a few seconds, says where it is, and ends both again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
build=${KORVEL_BUILD_DIR:-build}
orlena="$here/$build/player/orlena"

if [ -n "${DISPLAY:-}" ]; then
  exec "$orlena" "$@"
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
# A desktop-coloured root so the panel's shape shows against it (-noreset keeps it once
# xsetroot, the only client then, disconnects).
DISPLAY=$display xsetroot -solid '#3a6ea5' 2>/dev/null || true

# Each run gets its own settings and runtime folders, so it never touches yours.
scratch=$(mktemp -d /tmp/orlena-run.XXXXXX)
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
DISPLAY=$display "$orlena" "$@" &
app=$!
sleep "${KORVEL_SCREENSHOT_DELAY:-4}"
shot="$scratch/orlena-screenshot.png"
DISPLAY=$display import -window root "$shot"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
echo "orlena ran on the virtual display $display; screenshot: $shot"
