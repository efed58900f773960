#!/usr/bin/env bash
# The capture wall's cost against the build in ${KORVEL_BUILD_DIR:-build-bench} (builds nothing): CPU
# of the program while the sixteen-screen wall grabs every 100 ms with the video playing, as a
# ratio to the program playing the same video in its video window alone. Target: <= 1.5.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/bench_env.sh"
build="$here/${KORVEL_BUILD_DIR:-build-bench}"
driver="$build/bench/capture/bench_capture_wall"
[ -x "$driver" ] || { echo "missing $driver (build the bench_capture_wall target)"; exit 1; }

scratch=$(mktemp -d /tmp/korvel-capture-bench.XXXXXX)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
bench_display
ffmpeg -nostdin -hide_banner -loglevel error -y -threads 1 -f lavfi -i testsrc2=size=640x360:rate=25 \
  -f lavfi -i sine=frequency=440:sample_rate=44100 -t 60 -c:v mpeg1video -q:v 4 -g 12 -c:a mp2 -b:a 128k \
  -f mpeg "$scratch/clip.mpg"
mkdir -m 700 "$scratch/run" "$scratch/config"
export KORVEL_VLC_AOUT=dummy QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
"$driver" "$scratch/clip.mpg" "${KORVEL_BENCH_SECONDS:-10}" "${KORVEL_BENCH_RUNS:-3}"
