#!/usr/bin/env bash
# Media engine figures against the build in ${KORVEL_BUILD_DIR:-build-bench} (builds nothing):
#  - ms from setting a file name to the first picture painted, against libvlc alone;
#  - CPU while playing a 20 s MP3 and a 20 s 640x360 MPEG-1 video to the end with our player
#    painting a video-window-sized surface, as a ratio to cvlc playing the same file in the
#    same run. Targets: MP3 <= 1.1, video <= 1.3.
#  - the same for the whole program: CPU of build/player/orlena started with the file on its
#    command line (panel, its timers, video window and all) over 12 s (KORVEL_BENCH_SECONDS),
#    from 2 s (KORVEL_BENCH_SETTLE) after it opened the file, against cvlc timed the same way;
#    and where each spent it, thread by thread. Same targets.
#  - for reference beside each whole-program figure, the least any Qt panel costs:
#    bench_panel_floor, a bare window doing only the panel's timed work (a title step and an
#    animation cell every 90 ms, a time text every second), and for video also a bare window
#    showing a 640x360 picture 25 times a second in the video window's own widget; against the same
#    cvlc baselines, timed the same way. Nothing decodes in it: what it costs comes on top of
#    the engine's work in any such program.
# cvlc refuses to run as root, so it runs as an unprivileged user. For video two baselines are
# shown: `cvlc --intf dummy` as it comes (on a display it picks its OpenGL output, which is
# software-rendered on a virtual display), and cvlc with its plain X11 output in a window of
# the same size, which does the same work as ours (decode, convert to RGB, show). The target
# is taken against the second.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/bench_env.sh"
build="$here/${KORVEL_BUILD_DIR:-build-bench}"
driver="$build/bench/engine/bench_engine_player"
floor="$build/bench/engine/bench_panel_floor"
orlena="$build/player/orlena"
runs=${KORVEL_BENCH_RUNS:-3}
seconds=${KORVEL_BENCH_SECONDS:-12}
[ -x "$driver" ] || { echo "missing $driver (build the bench_engine_player target)"; exit 1; }

scratch=$(mktemp -d /tmp/korvel-engine-bench.XXXXXX)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
chmod 755 "$scratch"
mkdir -m 1777 "$scratch/home"
mkdir -m 700 "$scratch/run" "$scratch/config"

bench_display

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y -threads 1 "$@"; }
ff -f lavfi -i sine=frequency=440:sample_rate=44100:duration=20 -ac 2 -c:a libmp3lame -b:a 128k "$scratch/sine.mp3"
ff -f lavfi -i testsrc2=size=640x360:rate=25 -f lavfi -i sine=frequency=440:sample_rate=44100:duration=20 \
   -t 20 -c:v mpeg1video -q:v 4 -g 12 -c:a mp2 -b:a 128k -f mpeg "$scratch/clip.mpg"
chmod 644 "$scratch"/*.mp3 "$scratch"/*.mpg

bench_cvlc_user
cvlc=("${cvlc_user[@]}" cvlc --intf dummy --play-and-exit --aout=dummy)
x11_cvlc=("${cvlc[@]}" --vout=xcb_x11 --width=577 --height=441)
export KORVEL_VLC_AOUT=dummy QT_QPA_PLATFORM=offscreen

echo "first frame (640x360 MPEG-1):"
"$driver" first-frame "$scratch/clip.mpg" 9 2>/dev/null
echo "MP3, against cvlc --intf dummy (target <= 1.1):"
"$driver" cpu "$scratch/sine.mp3" "$runs" "${cvlc[@]}" "$scratch/sine.mp3" 2>/dev/null
echo "640x360 video, against cvlc's X11 output in a 577x441 window (target <= 1.3):"
"$driver" cpu "$scratch/clip.mpg" "$runs" "${x11_cvlc[@]}" "$scratch/clip.mpg" 2>/dev/null
echo "640x360 video, against cvlc --intf dummy as it comes (for reference):"
"$driver" cpu "$scratch/clip.mpg" 1 "${cvlc[@]}" "$scratch/clip.mpg" 2>/dev/null

[ -x "$orlena" ] || { echo "missing $orlena (build the orlena target): no whole-program figures"; exit 1; }
# Its own settings and instance lock, on the display (not offscreen); audio to the dummy output.
program=(env QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" "$orlena")
echo "whole program, orlena song.mp3, against cvlc --intf dummy (target <= 1.1):"
"$driver" program-cpu "$scratch/sine.mp3" "$seconds" "$runs" "${program[@]}" "$scratch/sine.mp3" -- \
  "${cvlc[@]}" "$scratch/sine.mp3" 2>/dev/null
if [ -x "$floor" ]; then
  echo "for reference: a bare Qt panel with the panel's timed work and nothing else, against cvlc --intf dummy:"
  "$driver" program-cpu "$scratch/sine.mp3" "$seconds" "$runs" env QT_QPA_PLATFORM=xcb "$floor" "$scratch/sine.mp3" -- \
    "${cvlc[@]}" "$scratch/sine.mp3" 2>/dev/null
fi
echo "whole program, orlena clip.mpg in its video window, against cvlc's X11 output in a 577x441 window (target <= 1.3):"
"$driver" program-cpu "$scratch/clip.mpg" "$seconds" "$runs" "${program[@]}" "$scratch/clip.mpg" -- \
  "${x11_cvlc[@]}" "$scratch/clip.mpg" 2>/dev/null
if [ -x "$floor" ]; then
  echo "for reference: a bare Qt panel and a bare picture window showing 25 frames a second, against cvlc's X11 output:"
  "$driver" program-cpu "$scratch/clip.mpg" "$seconds" "$runs" env QT_QPA_PLATFORM=xcb "$floor" "$scratch/clip.mpg" video -- \
    "${x11_cvlc[@]}" "$scratch/clip.mpg" 2>/dev/null
fi
