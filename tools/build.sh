#!/usr/bin/env bash
# Builds everything: the packaged assets, the page, then the host with the page embedded.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
node tools/copy-packaged-files.mjs
node tools/assets/generate.mjs
npx --no-install tsc --noEmit
npx --no-install vite build --logLevel warn
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VUDI_CMAKE_ARGS:-} >/dev/null
cmake --build build -j "$jobs"
