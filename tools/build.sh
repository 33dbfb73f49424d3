#!/usr/bin/env bash
# Builds everything: the packaged assets, the page, then the host with the page embedded.
#   build.sh            the development build in build/ (RelWithDebInfo), which the tests use
#   build.sh --release  a release build in build-release/: optimised, its debug information
#                       moved out of the program into pellax-vudi.debug beside it
# VUDI_JOBS caps the parallel compile jobs (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/node-path.sh
jobs=${VUDI_JOBS:-$(nproc)}
release=0
[ "${1:-}" = "--release" ] && release=1
node tools/copy-packaged-files.mjs
node tools/assets/generate.mjs
npx --no-install tsc --noEmit
npx --no-install vite build --logLevel warn
if [ "$release" = 1 ]; then
  cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -g -DNDEBUG" \
    -DVUDI_SPLIT_DEBUG=ON -DVUDI_WEB_DIST="$PWD/build/web-dist" ${VUDI_CMAKE_ARGS:-} >/dev/null
  cmake --build build-release -j "$jobs" --target pellax-vudi
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VUDI_CMAKE_ARGS:-} >/dev/null
  cmake --build build -j "$jobs"
fi
