#!/usr/bin/env bash
# One pass of every alarm melody against its nominal length (the durations plus 5 ms per
# entry), measured by melody_timing.sh. Prints one line per melody; asserts nothing.
#   bench/melody_timing_all.sh [folder of the built program] [passes]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../build/out}
passes=${2:-6}
names=("Tone 1" "Tone 2" "Tone 3" "Tone 4" "Tones 1" "Tones 2" "Tones 3" "Tones 4"
  "Tones 5" "Tones 6" "Tones 7" "Tones 8")
nominal=(610 610 610 610 1380 2200 1070 1070 620 620 620 620)
for i in "${!names[@]}"; do
  line=$("$here/melody_timing.sh" "$out" "$passes" "$i" "${nominal[$i]}" 2>&1 | grep -E '^one pass|fewer than')
  printf '%2d %-8s %s\n' "$i" "${names[$i]}" "${line:-no result}"
done
