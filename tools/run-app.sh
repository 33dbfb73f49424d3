#!/usr/bin/env bash
# Sets up a fresh machine if needed, makes a release build, installs the program into a folder of its own
# (build/app, marked as the application's so that an update may replace it), registers the
# link scheme for this user and starts the application from there.
#
# By default it opens on the built-in demo store (the self-test switch), so the shop is alive
# without a Pellax account. `--merchant` (or VUDI_MERCHANT=1) starts it as a merchant would:
# the welcome screen, then your own store through Pellax. A VANTOR_SELFTEST already set in
# the environment is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

merchant="${VUDI_MERCHANT:-0}"
args=()
for arg in "$@"; do
  if [ "$arg" = "--merchant" ]; then merchant=1; else args+=("$arg"); fi
done

bash tools/install-deps.sh
source tools/node-path.sh
bash tools/build.sh --release
bash tools/install-app.sh "$PWD/build/app" "$PWD/build-release/pellax-vudi"
bash tools/install-desktop-entry.sh "$PWD/build/app/pellax-vudi" || echo "the viderirodo:// links could not be registered; starting anyway" >&2

if [ "$merchant" = "1" ]; then
  unset VANTOR_SELFTEST
else
  export VANTOR_SELFTEST="${VANTOR_SELFTEST-1}"
fi
exec ./build/app/pellax-vudi ${args[@]+"${args[@]}"}
