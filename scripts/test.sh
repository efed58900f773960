#!/usr/bin/env bash
# Sets up, builds (warnings as errors) and runs every test: unit, widget and e2e (Xvfb).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export KORVEL_BUILD_DIR=${KORVEL_BUILD_DIR:-build-test}
"$here/scripts/setup.sh" -DKORVEL_WERROR=ON "$@"
cd "$here/$KORVEL_BUILD_DIR"
# Tests never touch the user's own settings.
export XDG_CONFIG_HOME="$PWD/test-home/config" XDG_RUNTIME_DIR="$PWD/test-home/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
ctest --output-on-failure -j2 --timeout 600
