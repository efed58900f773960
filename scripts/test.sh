#!/usr/bin/env bash
# Sets up, builds (warnings as errors) and runs every test: unit, widget and e2e (Xvfb).
# Then builds the same suite with AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
# and runs it again.
#   KORVEL_TEST_RUN=plain      only the plain build
#   KORVEL_TEST_RUN=sanitize   only the sanitized build
# Fails when a run fails.
# Extra arguments are cmake options for both builds.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
run=${KORVEL_TEST_RUN:-all}
case "$run" in
  all|plain|sanitize) ;;
  *) echo "KORVEL_TEST_RUN must be all, plain or sanitize" >&2; exit 2 ;;
esac
plain_dir=${KORVEL_BUILD_DIR:-build-test}

run_suite() {
  (
    cd "$here/$1"
    # Tests never touch the user's own settings.
    export XDG_CONFIG_HOME="$PWD/test-home/config" XDG_RUNTIME_DIR="$PWD/test-home/run"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    ctest --output-on-failure -j2 --timeout 600
  )
}

failed=()
if [ "$run" != sanitize ]; then
  # The benchmarks are no part of the suite (scripts/setup.sh builds them into build/).
  KORVEL_BUILD_DIR=$plain_dir "$here/scripts/setup.sh" -DKORVEL_WERROR=ON -DKORVEL_BENCH=OFF "$@"
  run_suite "$plain_dir" || failed+=("tests")
fi
if [ "$run" != plain ]; then
  # The sanitizer options for each test come from the ctest environment (tests/CMakeLists.txt).
  KORVEL_BUILD_DIR=build-asan "$here/scripts/setup.sh" -DKORVEL_WERROR=ON -DKORVEL_SANITIZE=ON \
    -DKORVEL_BENCH=OFF "$@"
  run_suite build-asan || failed+=("sanitized tests")
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
