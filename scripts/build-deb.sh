#!/usr/bin/env bash
# Builds the Debian package quorvale_<version>_amd64.deb in a build folder of its own (build-deb/,
# or the one given): only what the package holds, the two programs and the sound plugin, with
# Debian's hardening flags as dpkg-buildflags gives them (stack protector, fortify, full RELRO; PIE
# is the compiler's default). `lintian` checks the package it writes. JOBS sets the compiles run at
# once (`make deb` passes the Makefile's), else one for each core.
#   build-deb.sh [FOLDER]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
folder="${1:-build-deb}"

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the preprocessor's flags go with the compiler's. The first configure of a
# folder takes them.
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
cmake -S . -B "$folder" -G Ninja -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=Release \
  -DQUORVALE_BUILD_TESTS=OFF
cmake --build "$folder" -j "${JOBS:-$(nproc)}" --target quorvale quorvale-widgets quorvale_sound
# The install that cpack runs builds every target of the folder, which with the tests off are these.
(cd "$folder" && cpack)
