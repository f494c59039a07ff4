#!/usr/bin/env bash
# Configures and builds Dawnrook into build/ (the program and its files land in build/out).
# run.sh, test.sh and a plain build all use this one folder with the same compiler switches
# (warnings are errors), so no step compiles again what another one built; ccache keeps the
# objects of other switches and folders.
#   --program   only the program and its sound files (what run.sh starts); a new folder is
#               then configured without the tests, which need the test packages
# Environment: DAWNROOK_WERROR=OFF lets a compiler other than Debian 12's warn without
# failing; DAWNROOK_TESTS=ON|OFF chooses the tests; JOBS=N limits the build to N jobs (default:
# every core).
set -euo pipefail
cd "$(dirname "$0")/.."
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAWNROOK_WERROR="${DAWNROOK_WERROR:-ON}")
targets=()
if [ "${1:-}" = "--program" ]; then
  targets=(--target dawnrook)
  # A folder that has its tests keeps them: turning them off and on again would only cost
  # configure runs.
  if [ -n "${DAWNROOK_TESTS:-}" ] || [ ! -f build/CMakeCache.txt ]; then
    options+=(-DDAWNROOK_TESTS="${DAWNROOK_TESTS:-OFF}")
  fi
else
  options+=(-DDAWNROOK_TESTS="${DAWNROOK_TESTS:-ON}")
fi
if command -v ccache >/dev/null 2>&1; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the repository are hashed relative to it, so other folders hit too.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
cmake -S . -B build -G Ninja "${options[@]}"
cmake --build build -j"${JOBS:-$(nproc)}" "${targets[@]}"
