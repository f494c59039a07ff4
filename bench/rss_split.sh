#!/usr/bin/env bash
# Where Dawnrook's resident memory goes, beside the Qt 6 floor (bench/floor.cpp): both are
# started on one Xvfb with a tray host, and 5 s later /proc/PID/smaps is summed per mapped
# file ([heap], anonymous and the like by name). Prints the mappings whose resident size
# differs most. Asserts nothing.
#   bench/rss_split.sh [folder of the built program] [rows]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_DEADLINE=0  # a measurement takes as long as it takes
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
rows=${2:-25}
g++ -O2 -fPIC -o "$E2E_TMP/floor" "$here/floor.cpp" $(pkg-config --cflags --libs Qt6Widgets)
e2e_start_x
e2e_install
export SDL_AUDIODRIVER=dummy
"$E2E_APP/dawnrook" >/dev/null 2>&1 &
dawnrook=$!
E2E_PIDS+=($dawnrook)
"$E2E_TMP/floor" >/dev/null 2>&1 &
floor=$!
E2E_PIDS+=($floor)
sleep 5

# "kB name" per mapping, summed by name.
split() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anon]"; sub(/.*\//, "", name); next }
    /^Rss:/ { rss[name] += $2 }
    END { for (n in rss) print rss[n], n }' "/proc/$1/smaps"
}
split $dawnrook | sort -k2 >"$E2E_TMP/d"
split $floor | sort -k2 >"$E2E_TMP/f"
join -1 2 -2 2 -a 1 -a 2 -e 0 -o 0,1.1,2.1 "$E2E_TMP/d" "$E2E_TMP/f" |
  awk '{ print $2 - $3, $2, $3, $1 }' | sort -k1,1nr >"$E2E_TMP/diff"
printf '%8s %10s %10s  %s\n' "diff kB" "Dawnrook" floor mapping
head -n "$rows" "$E2E_TMP/diff" | awk '{ printf "%8d %10d %10d  %s\n", $1, $2, $3, $4 }'
echo "..."
tail -n 3 "$E2E_TMP/diff" | awk '{ printf "%8d %10d %10d  %s\n", $1, $2, $3, $4 }'
awk '{ d += $1; a += $2; b += $3 } END { printf "%8d %10d %10d  total\n", d, a, b }' "$E2E_TMP/diff"
