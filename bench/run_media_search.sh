#!/usr/bin/env bash
# Media search throughput against find on a generated tree (see media_search_bench.cpp).
# The tree is made under the build folder: a disk file system, as the drives searched are.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/${KORVEL_BUILD_DIR:-build-bench}"
"$build/bench/media_search/bench_media_search" "$build" "${KORVEL_BENCH_ROUNDS:-7}"
