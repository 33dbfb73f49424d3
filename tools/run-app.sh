#!/usr/bin/env bash
# Sets up a fresh machine if needed, builds, registers the link scheme for this user and
# starts the application.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
bash tools/install-desktop-entry.sh "$PWD/build/pellax-vudi" || echo "the viderirodo:// links could not be registered; starting anyway" >&2
exec ./build/pellax-vudi "$@"
