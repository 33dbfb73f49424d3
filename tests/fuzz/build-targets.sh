#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer in a build folder of its own.
#   build-targets.sh <build folder> [optimisation, default -O1]
# Exits 77 (skipped) where clang or libFuzzer is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?build folder}
optimise=${2:--O1}
command -v clang++ >/dev/null || { echo "clang++ is missing: fuzzing skipped"; exit 77; }
mkdir -p "$build"
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' >"$build/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$build/probe.cpp" -o "$build/probe" 2>/dev/null; then
  echo "libFuzzer is missing: fuzzing skipped"
  exit 77
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVUDI_FUZZ_OPTIMIZE="$optimise" >/dev/null
cmake --build "$build"
