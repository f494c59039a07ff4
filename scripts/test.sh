#!/usr/bin/env bash
# Installs what is missing, builds Dawnrook with its tests and runs the whole suite: unit,
# widget and end-to-end tests (the last on their own Xvfb displays).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --tests
DAWNROOK_TESTS=ON scripts/build.sh
cd build
ctest --output-on-failure --timeout 600 -j2 "$@"
