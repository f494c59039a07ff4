#!/usr/bin/env bash
# Installs what is missing, builds Dawnrook and starts it. On a machine without a desktop
# (no DISPLAY) it starts a virtual one (Xvfb on a free display, with a tray) for the program
# to run on, and stops it again when the program ends.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
  scripts/deps.sh --display  # the build's packages, Xvfb and trayer
else
  scripts/deps.sh
fi
scripts/build.sh --program

if [ -n "${DISPLAY:-}" ]; then
  exec build/out/dawnrook "$@"
fi

started=()
stop_started() {
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do kill "${started[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -f "${display_file:-}"
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# Xvfb picks a free display number itself and writes it to the descriptor given.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$display_file")"
trayer --edge top --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
started+=($!)
echo "No desktop here: Dawnrook runs on the virtual display $DISPLAY."
echo "Look at it with: DISPLAY=$DISPLAY import -window root shot.png"
rc=0
build/out/dawnrook "$@" || rc=$?
exit "$rc"
