#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds, and runs every test: native (CTest) and page
# (Vitest, then the browser tests in Debian's Chromium). Prints one closing line per runner.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh || exit 1
bash tools/build.sh || exit 1
mkdir -p test-output
status=0
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 || status=1
npx --no-install vitest run || status=1
if [ -f tests/browser/run-all.mjs ]; then node tests/browser/run-all.mjs || status=1; fi
exit $status
