#!/usr/bin/env bash
# Configures and builds Dawnrook into build/ (the program and its files land in build/out).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${DAWNROOK_TESTS:-ON}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAWNROOK_TESTS="$tests"
cmake --build build -j"$(nproc)"
