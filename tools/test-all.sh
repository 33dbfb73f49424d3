#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds, and runs every test: native (CTest, then the
# unit tests under sanitizers), the unused-code check, and page (Vitest, then the browser tests
# in Debian's Chromium). Prints one closing line per runner and how long each part took.
set -uo pipefail
cd "$(dirname "$0")/.."
status=0
# Runs one part, notes its time, and remembers a failure without stopping the others.
timed() {
  local name=$1 started=$SECONDS
  shift
  "$@" || status=1
  echo "time: $name $((SECONDS - started)) s"
}
timed set-up bash tools/install-deps.sh
[ $status -eq 0 ] || exit 1
# The set-up may have installed the project's own Node.js: it comes first from here on.
source tools/node-path.sh
timed build bash tools/build.sh
[ $status -eq 0 ] || exit 1
mkdir -p test-output
timed ctest ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
# The native unit tests again, built with AddressSanitizer + UndefinedBehaviorSanitizer,
# and the threaded ones with ThreadSanitizer (tests/sanitizers/README.md).
timed sanitizers bash tools/sanitizer-tests.sh
# Code nothing calls: the page's exports that only tests use, the host's functions that only
# tests call, less what tools/unused/allowed.txt lets stand with a reason.
timed unused node tools/unused/check.mjs
timed vitest npx --no-install vitest run
timed browser node tests/browser/run-all.mjs
echo "time: all $SECONDS s"
exit $status
