#!/usr/bin/env bash
# `make web`: the web page in build-web/, built with Debian's emscripten. The third-party
# libraries come from tools/web/libs.sh (built once, then cached); the assets from the
# desktop build in build/, which `make web` builds first.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-2}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p build-web
JOBS=$jobs bash tools/web/libs.sh build-web/libs-prefix
prefix=$(cat build-web/libs-prefix)
# A rebuilt library prefix (new versions, a changed libs.sh) is a new place: configure afresh.
if [ "$(cat build-web/configured-prefix 2>/dev/null)" != "$prefix" ]; then
  rm -f build-web/CMakeCache.txt build-web/configured-prefix
fi
# The compiler cache does not know emscripten's compiler driver.
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
emcmake cmake -S . -B build-web -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTESSAVEL_WEB_PREFIX="$prefix" -DTESSAVEL_ASSETS_FROM="$PWD/build/assets" -DTESSAVEL_HOST_TOOLS="$PWD/build/tools" >build-web/configure.log ||
  { cat build-web/configure.log >&2; exit 1; }
echo "$prefix" > build-web/configured-prefix
cmake --build build-web -j "$jobs"
echo "web page: build-web/tessavel.html (make web-serve serves it)"
