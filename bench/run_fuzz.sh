#!/usr/bin/env bash
# Runs the libFuzzer harnesses of fuzz/ one after the other, each on one core.
#   bench/run_fuzz.sh [seconds-per-target] [target...]
# Configures and builds the clang fuzz tree first (KORVEL_FUZZ_BUILD_DIR, default build-fuzz).
# Each target runs on a copy of its seed corpus under KORVEL_FUZZ_WORK (default
# <build>/fuzz-work/<target>); new inputs stay there, the seeds in the tree are not touched.
# Prints each target's run count, coverage line and any crash file; exits 1 if any crashed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
[ $# -gt 0 ] && shift
all=(fuzz_playlist_codec fuzz_ini_text fuzz_ini_qsettings fuzz_skin_region fuzz_time_texts fuzz_wildcard)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

# clang and its runtimes (libFuzzer, the sanitizers), installed when missing.
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'ok installed'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev >/dev/null
fi

build="$here/${KORVEL_FUZZ_BUILD_DIR:-build-fuzz}"
work="${KORVEL_FUZZ_WORK:-$build/fuzz-work}"

# KORVEL_FUZZ_NO_BUILD=1 runs what is built (while another build uses the tree).
if [ -z "${KORVEL_FUZZ_NO_BUILD:-}" ]; then
  if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ nice -n 19 cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKORVEL_WERROR=ON -DKORVEL_FUZZ=ON -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF >/dev/null
  fi
  nice -n 19 cmake --build "$build" -j2 --target "${targets[@]}"
fi

# A crash report names the line; leaks in Qt's global statics are not ours to chase here.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:symbolize=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

failed=0
for t in "${targets[@]}"; do
  dir="$work/$t"
  mkdir -p "$dir/corpus" "$dir/crashes"
  cp -n "$here/fuzz/corpus/$t"/* "$dir/corpus/" 2>/dev/null || true
  log="$dir/fuzz-0.log"
  rm -f "$log"
  echo "== $t: ${seconds}s"
  # -jobs=1 -workers=1: one fuzzing process, so one core; its output goes to fuzz-0.log.
  (cd "$dir" && nice -n 19 "$build/fuzz/$t" -jobs=1 -workers=1 -max_total_time="$seconds" \
     -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$dir/crashes/" \
     corpus >/dev/null 2>&1) || true
  # The seed line, the last stat line (#N DONE, or the last before a crash) and the run count.
  grep -E '^#[0-9]+[[:space:]]+INITED' "$log" | head -n 1 || true
  grep -E '^#[0-9]+[[:space:]]' "$log" | tail -n 1 || true
  grep -E '^Done [0-9]+ runs' "$log" || true
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  crashes=$(find "$dir/crashes" -type f 2>/dev/null | sort)
  if [ -n "$crashes" ]; then
    failed=1
    echo "crash files:"
    echo "$crashes"
    grep -E 'ERROR: |property failed|runtime error|SUMMARY' "$log" | head -n 5 || true
  else
    echo "no crash"
  fi
done
exit "$failed"
