#!/usr/bin/env bash
# Long run of the whole orlena against the build in ${KORVEL_BUILD_DIR:-build-bench} (builds nothing):
# a play list of 200 short clips (1-2 s, MP3 and small MPEG-1 video, made once and kept in
# $build/bench/longrun/clips) named on its command line, played round and round for [minutes]
# (default 10) with the panel and the video window shown, on a virtual display with no window
# manager and a session bus of its own. Every 5 s: resident memory, open file descriptors,
# threads and the entry playing (MPRIS Metadata). The curve goes to
# $build/bench/longrun/longrun.csv, each change of entry to longrun-entries.csv and the program's
# output to orlena.log beside it.
# Targets: RSS at most 5 MiB above where it was after the first full pass; fds and threads
# never above what they reached during the first pass; the list advances through every entry.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/bench_env.sh"
build="$here/${KORVEL_BUILD_DIR:-build-bench}"
minutes=${1:-${KORVEL_LONGRUN_MINUTES:-10}}
driver="$build/bench/longrun/bench_longrun"
orlena="$build/player/orlena"
out="$build/bench/longrun"
clips="$out/clips"
count=200
for need in "$driver" "$orlena"; do
  [ -x "$need" ] || { echo "missing $need (build the bench_longrun and orlena targets)"; exit 1; }
done

scratch=$(mktemp -d /tmp/korvel-longrun.XXXXXX)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
mkdir -m 700 "$scratch/run" "$scratch/config"

# The clips, once: a new recipe gets a new stamp and remakes them.
stamp="$clips/.made-v1"
if [ ! -f "$stamp" ]; then
  echo "making $count clips in $clips"
  rm -rf "$clips" && mkdir -p "$clips"
  ff() { nice -n 10 ffmpeg -nostdin -hide_banner -loglevel error -y -threads 1 "$@"; }
  for i in $(seq 0 $((count - 1))); do
    seconds=$(printf '1.%d' $((i * 7 % 10)))
    [ $((i % 10)) = 9 ] && seconds=2.0
    tone="sine=frequency=$((220 + 4 * i)):sample_rate=44100:duration=$seconds"
    if [ $((i % 2)) = 0 ]; then
      ff -f lavfi -i "$tone" -ac 2 -c:a libmp3lame -b:a 128k "$clips/$(printf 'clip%03d.mp3' "$i")"
    else
      ff -f lavfi -i "testsrc2=size=320x240:rate=25" -f lavfi -i "$tone" -t "$seconds" \
         -c:v mpeg1video -q:v 4 -g 12 -c:a mp2 -b:a 128k -f mpeg "$clips/$(printf 'clip%03d.mpg' "$i")"
    fi
  done
  touch "$stamp"
fi
ls "$clips"/clip* | sort > "$scratch/entries.txt"

bench_display
echo "orlena with $count clips, ${minutes} min, a sample every 5 s (display $DISPLAY)"
dbus-run-session -- "$driver" --seconds $((minutes * 60)) --every 5 --csv "$out/longrun.csv" \
  --entries "$scratch/entries.txt" --log "$out/orlena.log" --changes "$out/longrun-entries.csv" -- \
  env QT_QPA_PLATFORM=xcb KORVEL_VLC_AOUT=dummy XDG_CONFIG_HOME="$scratch/config" \
  XDG_RUNTIME_DIR="$scratch/run" "$orlena"
