#!/usr/bin/env bash
# Builds the loopback return fuzz target with clang and libFuzzer and runs it briefly
# from a few seed requests. Skipped (exit 77) where clang or libFuzzer is missing.
set -euo pipefail
src="$1"; work="$2"; seconds="${3:-20}"
command -v clang++ >/dev/null || { echo "clang++ missing: skipped"; exit 77; }
mkdir -p "$work/corpus"
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long){return 0;}' > "$work/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$work/probe.cpp" -o "$work/probe" 2>/dev/null; then
  echo "libFuzzer missing: skipped"; exit 77
fi
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$src/src" \
  "$src/tests/native/connect/loopback_return_fuzz.cpp" "$src/src/vault/loopback_request.cpp" \
  "$src/src/vault/connect_return.cpp" "$src/src/vault/add_store_return.cpp" "$src/src/vault/arg_checks.cpp" -o "$work/loopback_return_fuzz"
state=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA
printf 'GET /callback?state=%s&code=abc HTTP/1.1\r\nhost: 127.0.0.1\r\n\r\n' "$state" > "$work/corpus/code"
printf 'GET /callback?state=%s&error=access_denied&pellax_reason=not_available&iss=https%%3A%%2F%%2Fpellax.test HTTP/1.1\r\n\r\n' "$state" > "$work/corpus/error"
printf 'GET /added?state=%s&result=added&store=my-shop HTTP/1.1\r\n\r\n' "$state" > "$work/corpus/added"
printf 'GET /added?state=%%41%s&result=%%E2%%82&store=A+B HTTP/1.1\r\n\r\n' "${state:1}" > "$work/corpus/escapes"
"$work/loopback_return_fuzz" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 "$work/corpus"
