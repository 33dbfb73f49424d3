#!/usr/bin/env bash
# Runs the service-call benchmark inside a throw-away keyring session.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target vault_call_bench >/dev/null
exec "$root/tests/native/vault/run-with-keyring.sh" "$build/bench/vault/vault_call_bench"
