#!/usr/bin/env bash
# The native unit tests built and run again under sanitizers, each set in its own build
# folder beside build/: all of them with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan), the ones whose threads meet with ThreadSanitizer (build-tsan). Only the
# test binaries are built; the page is the one build/ already made. Prints one closing
# line: "sanitizer tests: passed ..." or "sanitizer tests: FAILED ...".
#   bash tools/sanitizer-tests.sh [asan|tsan]...   (both when none is named)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
stages=("$@")
((${#stages[@]})) || stages=(asan tsan)

# Every report ends its test with a failure; LeakSanitizer runs with AddressSanitizer.
export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions=$root/tests/sanitizers/tsan.supp"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"

run_stage() {
  local name=$1 sanitizers=$2 target=$3 label=$4
  local folder=$root/build-$name
  echo "== $name: building $target with -fsanitize=$sanitizers in $folder"
  # Unoptimised: the tests themselves are quick, and at -O1 the instrumented build took
  # more than twice as long to compile, the largest share of this stage on two cores.
  cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g" -DCMAKE_C_FLAGS_DEBUG="-O0 -g" \
    -DVUDI_SANITIZE="$sanitizers" -DVUDI_WEB_DIST="$root/build/web-dist" >/dev/null || return 1
  cmake --build "$folder" -j "$jobs" --target "$target" || return 1
  echo "== $name: running the tests labelled $label"
  ctest --test-dir "$folder" -L "$label" --output-on-failure -j "$jobs" --timeout 900
}

summary=()
status=0
for stage in "${stages[@]}"; do
  case $stage in
    asan) run_stage asan address,undefined unit_tests '^(unit|threaded-unit)$' ;;
    tsan) run_stage tsan thread threaded_unit_tests '^threaded-unit$' ;;
    *) echo "unknown sanitizer stage $stage (asan or tsan)"; exit 2 ;;
  esac
  if [ $? -eq 0 ]; then summary+=("$stage passed"); else summary+=("$stage failed"); status=1; fi
done
if [ $status -eq 0 ]; then
  echo "sanitizer tests: passed ($(IFS=,; echo "${summary[*]}"))"
else
  echo "sanitizer tests: FAILED ($(IFS=,; echo "${summary[*]}"))"
fi
exit $status
