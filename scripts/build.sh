#!/usr/bin/env bash
# Configures and builds Dawnrook into build/ (the program and its files land in build/out).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=${DAWNROOK_TESTS:-ON}
werror=${DAWNROOK_WERROR:-OFF}
launcher=()
if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAWNROOK_TESTS="$tests" \
  -DDAWNROOK_WERROR="$werror" "${launcher[@]}"
cmake --build build -j"$(nproc)"
