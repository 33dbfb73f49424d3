#!/usr/bin/env bash
# Prints the functions of src/ that the application never calls, one qualified name a line.
# The program is built in build-unused/ with each function in a section of its own, then linked
# again with every object of src/ in and the linker dropping what nothing reaches; a function
# defined out of line in src/ whose section is dropped has no caller outside the tests.
# Constructors, destructors and assignments are left out: the compiler emits variants of them
# that a program need not use.
set -euo pipefail
cd "$(dirname "$0")/../.."
dir=build-unused
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="-ffunction-sections -O0 -g0" \
  -DCMAKE_C_FLAGS="-ffunction-sections -O0 -g0" ${VUDI_CMAKE_ARGS:-} >/dev/null
cmake --build "$dir" -j "${VUDI_JOBS:-$(nproc)}" --target pellax-vudi >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
# The program's own link line, with every library of src/ taken whole and nothing exported
# (an exported symbol counts as used).
link=$(ninja -C "$dir" -t commands pellax-vudi | tail -n 1 | sed -E 's/^: && //; s/ && :$//; s/-Wl,--export-dynamic//')
link=$(sed -E "s# -o pellax-vudi # -o $work/program #; s#(src/[a-z]+/libvudi_[a-z]+\.a)#-Wl,--whole-archive \1 -Wl,--no-whole-archive#g" <<<"$link")
(cd "$dir" && eval "$link -Wl,--gc-sections -Wl,--print-gc-sections") 2>"$work/dropped.txt" || { cat "$work/dropped.txt" >&2; exit 1; }
# Functions defined out of line (strong, not inline or template copies) in src/.
(cd "$dir" && nm --defined-only src/*/libvudi_*.a $(find src/app/CMakeFiles/pellax-vudi.dir -name '*.o') 2>/dev/null) |
  awk '$2 == "T" { print $3 }' | sort -u >"$work/defined.txt"
sed -nE "s/.*removing unused section '\.text\.([^'[]+)(\[[^']*)?' in file.*/\1/p" "$work/dropped.txt" | sort -u >"$work/dropped-functions.txt"
comm -12 "$work/defined.txt" "$work/dropped-functions.txt" | c++filt |
  sed -E 's/\(.*$//' | grep -vE '(^|::)(~?([A-Za-z_][A-Za-z0-9_]*)::~?\3|operator=)$' | sort -u
