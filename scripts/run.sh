#!/usr/bin/env bash
# Installs what is missing, builds Dawnrook and starts it. On a machine without a desktop
# (no DISPLAY) it starts a virtual one (Xvfb with a tray) for the program to run on.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  scripts/deps.sh --tests  # Xvfb and trayer come with the test packages
else
  scripts/deps.sh
fi
DAWNROOK_TESTS=OFF scripts/build.sh

if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:77
  if ! xdpyinfo >/dev/null 2>&1; then
    Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
  fi
  echo "No desktop here: Dawnrook runs on the virtual display $DISPLAY."
  echo "Look at it with: DISPLAY=$DISPLAY import -window root shot.png"
fi
exec build/out/dawnrook
