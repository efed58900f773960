#!/usr/bin/env bash
# Runs every benchmark against the build in ${KORVEL_BUILD_DIR:-build-bench} and prints its figures.
# Build it first with everything on: KORVEL_BUILD_DIR=build-bench scripts/setup.sh
# Start-up is measured on a virtual X display with no window manager.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/${KORVEL_BUILD_DIR:-build-bench}"

. "$here/scripts/virtual_display.sh"
virtual_display_start 1280x800x24 -noreset
display=$DISPLAY
scratch=$(mktemp -d /tmp/korvel-bench.XXXXXX)
trap 'virtual_display_stop; rm -rf "$scratch"' EXIT

export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

echo "== start-up (to orlena's panel drawn on the screen, against a bare Qt window) and memory"
DISPLAY=$display "$build/bench/startup/bench_startup" "$build/player/orlena" "$build/bench/startup/bench_bare_window" 9
echo "== skin regions"
"$build/bench/skin/bench_skin_region" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(buildRegion|Benchmark|---)'
echo "== settings store"
"$build/bench/settings/bench_settings_store" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(parse|serialize|coldRead|cachedRead|Benchmark|---)'
echo "== play-list files (30 000 entries)" && "$build/bench/playlist/bench_playlist" --benchmark_min_time=0.2 2>/dev/null | grep -E '^(plain|loadList|saveList|Benchmark|---)'
echo "== media search into the play-list window (100 000 finds)" && DISPLAY=$display "$build/bench/playlist_search/bench_playlist_search" "$build" "${KORVEL_BENCH_ROUNDS:-7}"

for more in "$here"/bench/run_*.sh; do
  [ -x "$more" ] && [ "$more" != "$here/bench/run_all.sh" ] || continue
  echo "== $(basename "$more" .sh)"
  DISPLAY=$display KORVEL_BUILD_DIR="${KORVEL_BUILD_DIR:-build-bench}" "$more"
done
