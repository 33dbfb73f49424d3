#!/usr/bin/env bash
# A short fuzzing run for the test suite: builds the fuzz target with clang in its own
# build folder and runs it for a few seconds from the seed corpus. A long run is the
# same with a larger -max_total_time (README.md).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
seconds=${2:-15}
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: fuzzing skipped"
  exit 77
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" >/dev/null
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$here"/corpus/* "$corpus"/
cd "$build"
"$build/vault_readers_fuzz" -max_total_time="$seconds" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
