#!/usr/bin/env python3
"""Times in a capture made by bench/capture.cpp.
  onset.py CAPTURE TIMES FROM [TO]
Prints the moment (seconds since the epoch) of the first loud sample (above 300 of 32767)
sounding at or after FROM (and before TO), or nothing. Byte 0 of the capture is placed by the
arrival log: each fragment's arrival bounds its first byte's moment from above, and the
least of these bounds around FROM is the closest (the capture path's own delay is measured
apart, with the markers)."""
import struct
import sys

BYTES_PER_SECOND = 44100 * 4


def origin(times, near):
    """The capture's clock may drift from the real one over minutes (a server resampling its
    sink's rate), so only the fragments that arrived within a few seconds of `near` count."""
    best = None
    with open(times) as log:
        for line in log:
            arrived, total = line.split()
            if abs(float(arrived) - near) > 4:
                continue
            bound = float(arrived) - int(total) / BYTES_PER_SECOND
            best = bound if best is None else min(best, bound)
    return best


def main():
    capture, times, start = sys.argv[1], sys.argv[2], float(sys.argv[3])
    stop = float(sys.argv[4]) if len(sys.argv) > 4 else None
    t0 = origin(times, start)
    if t0 is None:
        return
    first = max(0, int((start - t0) * 44100)) * 4
    with open(capture, "rb") as f:
        f.seek(first)
        data = f.read()
    frame = first // 4
    for left, right in struct.iter_unpack("<hh", data[: len(data) // 4 * 4]):
        at = t0 + frame / 44100
        if stop is not None and at >= stop:
            return
        if abs(left) > 300 or abs(right) > 300:
            print("%.6f" % at)
            return
        frame += 1


main()
