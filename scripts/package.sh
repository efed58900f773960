#!/usr/bin/env bash
# Installs what is missing, builds a release tree without tests and benchmarks in build-package/
# and makes the Debian package there (korvel_<version>_<arch>.deb).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
export KORVEL_BUILD_DIR=${KORVEL_BUILD_DIR:-build-package} KORVEL_BUILD_TYPE=${KORVEL_BUILD_TYPE:-Release}
"$here/scripts/setup.sh" -DKORVEL_TESTS=OFF -DKORVEL_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr "$@"
# cpack reads the libraries' package names with dpkg-shlibdeps.
if ! command -v dpkg-shlibdeps >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null
fi
cd "$here/$KORVEL_BUILD_DIR"
cpack -G DEB >/dev/null
ls "$PWD"/korvel_*.deb
