#!/usr/bin/env bash
# velmo-dvd figures against the build in ${KORVEL_BUILD_DIR:-build-bench} (builds nothing), on the DVD
# the end-to-end tests generate (a root menu, title 2: 6 s of 720x480 MPEG-2 colour bars with
# AC-3 sound):
#  - ms from process start to the first picture drawn into its window ("Korvel Velmo-DVD")
#    started on that disc, against a bare frameless Qt window started the same way (the first
#    maps are listed too); and its memory 3 s after start, with the disc menu up. Target <= 1.5.
#  - CPU while title 2 plays, against cvlc playing the same title (dvd://<folder>#2) with its
#    plain X11 output in a window the size of velmo-dvd's picture (397x298: the 4:3 picture
#    fitted into the 397x308 video area), over KORVEL_BENCH_SECONDS (5; the title runs 6) from
#    when each opened the title's VOB file. velmo-dvd starts in the disc menu and is taken to
#    title 2 with its own zones (下按钮, 激活) by `bench_dvd second-title`, which checks the
#    title's colour bars show (a run that reaches another title is dropped); cvlc starts on
#    title 2. Both without VLC's title overlay, OSD and log (velmo-dvd's engine runs without
#    them), decoding in software (velmo-dvd's picture callbacks take no hardware surfaces; cvlc
#    would first try VDPAU), sound to the dummy output. Target <= 1.3. Where each spent it is
#    listed thread by thread.
# KORVEL_BENCH_STARTS (9) starts of each for the first figure, KORVEL_BENCH_RUNS (3) for the
# second; figures are medians with their spread.
# cvlc refuses to run as root, so it runs as an unprivileged user.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/bench/bench_env.sh"
build="$here/${KORVEL_BUILD_DIR:-build-bench}"
runs=${KORVEL_BENCH_RUNS:-3}
seconds=${KORVEL_BENCH_SECONDS:-5}
velmo="$build/dvd/velmo-dvd"
startup="$build/bench/startup/bench_startup"
bare="$build/bench/startup/bench_bare_window"
engine="$build/bench/engine/bench_engine_player"
dvd="$build/bench/dvd/bench_dvd"
for need in "$velmo" "$startup" "$bare" "$engine" "$dvd"; do
  [ -x "$need" ] || { echo "missing $need (build velmo-dvd bench_startup bench_bare_window bench_engine_player bench_dvd)"; exit 1; }
done

scratch=$(mktemp -d /tmp/korvel-dvd-bench.XXXXXX)
xvfb=
cleanup() { [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$scratch"; }
trap cleanup EXIT
chmod 755 "$scratch"
mkdir -m 1777 "$scratch/home"
mkdir -m 700 "$scratch/run" "$scratch/config"
# For what runs beside the programs measured (the bare window, the menu driver).
export XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config"

bench_display

# The disc, made (or reused) in the build tree the way the tests make it, copied where cvlc's
# user can read it.
made=$(KORVEL_TEST_TMP="$build/test-tmp" "$dvd" disc) || { echo "no DVD could be made"; exit 1; }
cp -r "$made" "$scratch/DVD"
chmod -R a+rX "$scratch/DVD"
disc="$scratch/DVD"
vob=$(find "$disc" -iname 'vts_01_1.vob' | head -n 1)

bench_cvlc_user
# --zoom scales the 720x540 (4:3) picture to 397x298; --width/--height do not size its window.
cvlc=("${cvlc_user[@]}" cvlc --quiet --intf dummy --aout=dummy --avcodec-hw=none
      --vout=xcb_x11 --zoom=0.552 --no-video-title-show --no-osd "dvd://$disc#2")

export KORVEL_VLC_AOUT=dummy KORVEL_TEST_TMP="$scratch/tmp"
unset QT_QPA_PLATFORM  # on the display, as a person runs it
mkdir -p "$KORVEL_TEST_TMP"

echo "start to window shown (velmo-dvd on the disc, against a bare Qt window) and memory:"
"$startup" --window "Korvel Velmo-DVD" "$bare" "${KORVEL_BENCH_STARTS:-9}" "$velmo" "$disc"

# Each start of velmo-dvd gets settings and runtime folders of its own (it runs once per user),
# and the menu driver beside it; the shell then becomes velmo-dvd, the process measured.
velmo_run=(sh -c 'home=$(mktemp -d "$0/velmo.XXXXXX") && mkdir -m 700 "$home/run" "$home/config" || exit 1
  "$1" second-title & shift
  exec env XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" "$@"' "$scratch" "$dvd" "$velmo" "$disc")
echo "cpu while title 2 plays, velmo-dvd against cvlc's X11 output in a 397x298 window (target <= 1.3):"
"$engine" program-cpu "$vob" "$seconds" "$runs" "${velmo_run[@]}" -- "${cvlc[@]}"
