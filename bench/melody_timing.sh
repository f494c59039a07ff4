#!/usr/bin/env bash
# Melody timing: the length of one pass of an alarm melody as the real program plays it
# (beep worker per tone, SDL output under the disk driver), against the scheduler's nominal
# length (the durations plus 5 ms per entry: 1380 ms for "Tones 1"). An alarm rings the
# melody over the PC-speaker path only; each pass is measured from the onset of its first
# tone to the onset of the next pass's first tone. Prints every pass and the median;
# asserts nothing.
#   bench/melody_timing.sh [folder of the built program] [passes] [melody index] [nominal ms]
# e.g. "Tone 1": bench/melody_timing.sh build/out 8 0 610; all twelve: bench/melody_timing_all.sh
#
# Onsets are placed on the wall clock, not by sample count: the disk driver sleeps a whole
# 23 ms per 23.2 ms buffer plus the time it takes to mix and write it, so it does not keep
# 44100 frames a second of wall time (43750 measured over 12 s here, more or less with the
# machine's load), and sample offsets drift from the clock the scheduler runs on. The file's
# size is logged every few milliseconds (e2e_audio_clock); a sample is heard when its
# 1024-frame buffer reached the file, plus its place in that buffer. A tone starts at a
# buffer boundary of the mixer, so single passes jitter by up to a buffer (23 ms).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export E2E_DEADLINE=0  # a measurement takes as long as it takes
source "$here/../tests/e2e/lib.sh" "${1:-$here/../build/out}"
passes=${2:-8}
melody=${3:-4}
nominal=${4:-1380}
# Tones in one pass of each melody. Those without rests ("Tones 5" to "Tones 8") are told
# apart by their pitch (below).
tones_per_pass=(1 1 1 1 3 5 2 2 4 4 4 4)
[ "$melody" -ge 0 ] && [ "$melody" -lt ${#tones_per_pass[@]} ] || fail "melody index 0 to 11"
per_pass=${tones_per_pass[$melody]}

config=$(printf '%s\r\n' "[Signal]" "Interval=0" \
  "[Alarm]" "UseSoundCard=0" "UsePCSpeaker=1" "PCmode=$melody" \
  "[Alarms]" "Count=1" "0Caption=Wake" "0Time=07:30" "0DOF=1111111" "0Enabled=1")
E2E_NO_TRAY=1 e2e_start_x
e2e_install "$config"
e2e_align_second
e2e_start_app "2026-12-14 07:29:58"
e2e_audio_clock
# Rings from 2 s on; one pass more than measured, and a margin.
sleep "$(awk -v p="$passes" -v n="$nominal" 'BEGIN { print 2 + (p + 1) * n / 1000 + 0.5 }')"
e2e_stop_app

# Tone onsets and ends, in frames. A tone starts where sound begins after silence, or where
# the pitch changes to another of the melody's frequencies (the tones of "Tones 5" to
# "Tones 8" may touch); pitch by zero crossings over windows of 10 ms, so onsets are placed
# to a window.
freqs=("800" "1200" "1500" "3000" "1300" "1300" "1300" "2000" "2000 1200" "1500 1200 1000 850"
  "850 1000 1200 1500" "1500 1200 1350 1100")
od -An -v -td2 -w4 "$SDL_DISKAUDIOFILE" | awk -v thr=300 -v win=441 -v freqs="${freqs[$melody]}" '
  BEGIN { n = split(freqs, f, " ") }
  {
    s = $1
    if (s > thr || s < -thr) loud++
    if ((last < 0 && s >= 0) || (last >= 0 && s < 0)) cross++
    last = s
    if (NR % win) next
    k = 0
    if (loud > win / 4) {
      hz = cross / 2 * 44100 / win
      best = 1e9
      for (i = 1; i <= n; i++) { d = hz - f[i]; if (d < 0) d = -d; if (d < best) { best = d; k = i } }
    }
    w = NR - win
    if (k != prev) {
      # A window astride a tone edge may read as another pitch: 20 ms and less is no tone.
      if (prev && w - start > 2 * win) print start, w
      if (k) start = w
    }
    prev = k; loud = 0; cross = 0
  }
  END { if (prev) print start, NR }' >"$E2E_TMP/tones"

# Wall-clock time of each onset: when its buffer reached the file, plus its place in it.
awk -v bufbytes=4096 -v rate=44100 '
  NR == FNR { t[++n] = $1; s[n] = $2; next }
  {
    b = $1 * 4
    end = (int(b / bufbytes) + 1) * bufbytes
    for (; i < n && s[i + 1] < end; i++) {}
    if (i >= n) exit
    printf "%.6f %.1f\n", t[i + 1] + (b % bufbytes) / 4 / rate, ($2 - $1) * 1000 / rate
  }' "$E2E_TMP/audio.times" "$E2E_TMP/tones" >"$E2E_TMP/onsets"

awk -v nominal="$nominal" -v want="$passes" -v per="$per_pass" '
  { on[NR] = $1; len[NR] = $2 }
  END {
    printf "tones sounded: %d; tone lengths in the capture:", NR
    for (k = 1; k <= NR && k <= per; k++) printf " %.0f", len[k]
    printf " ms\n"
    m = 0
    for (k = 1; k + per <= NR && m < want; k += per) {
      d = (on[k + per] - on[k]) * 1000
      v[++m] = d
      printf "pass %d: %7.1f ms (%+.1f %%)\n", m, d, (d - nominal) * 100 / nominal
    }
    if (m == 0) { print "fewer than two passes captured"; exit 1 }
    for (i = 2; i <= m; i++)
      for (j = i; j > 1 && v[j - 1] > v[j]; j--) { x = v[j]; v[j] = v[j - 1]; v[j - 1] = x }
    median = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
    printf "one pass: median %.1f ms over %d passes (min %.1f, max %.1f), nominal %d ms: %+.2f %%\n",
      median, m, v[1], v[m], nominal, (median - nominal) * 100 / nominal
    printf "target within +3 %%: %s\n", (median <= nominal * 1.03) ? "met" : "MISSED"
  }' "$E2E_TMP/onsets"
