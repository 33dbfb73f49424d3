#!/usr/bin/env bash
# A short run of one fuzz target (built by build-targets.sh) from its seed corpus, for
# the test suite. A long run is the same with more time or a number of runs (README.md).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
target=${2:?fuzz target, e.g. semver_fuzz}
seconds=${3:-15}
[ -x "$build/$target" ] || { echo "$target is not built: fuzzing skipped"; exit 77; }
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$here/corpus/${target%_fuzz}"/* "$corpus"/
# Crash inputs land in the build folder, where a failed run leaves them to be read.
cd "$build"
"./$target" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
exit "${PIPESTATUS[0]}"
