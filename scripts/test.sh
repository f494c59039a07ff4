#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds Dawnrook with its tests (warnings are
# errors) and runs the whole suite: unit, widget and end-to-end tests (the last on their own Xvfb
# displays). Then the sanitizer gates (scripts/sanitize.sh) run.
#   --quick   the build and the suite only
# JOBS=N limits the build to N jobs (default: every core); the suite runs two tests at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
if [ "${1:-}" = "--quick" ]; then
  quick=1
  shift
fi
scripts/deps.sh --tests
scripts/check-format.sh
scripts/build.sh
(cd build && ctest --output-on-failure --timeout 600 -j2 "$@")
if [ "$quick" -eq 0 ]; then
  scripts/sanitize.sh
fi
