#!/usr/bin/env python3
"""audio_peaks.py RAW [--max-full-scale N]: counts the full-scale samples of
SDL's disk audio output (signed 16-bit, interleaved stereo, 44.1 kHz) and
prints them with the peak; exits 1 when there are more than N (default 0)."""
import argparse
import array
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("raw")
    ap.add_argument("--max-full-scale", type=int, default=0)
    args = ap.parse_args()
    data = array.array("h")
    with open(args.raw, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    full = sum(1 for v in data if v >= 32767 or v <= -32767)
    peak = max((abs(v) for v in data), default=0)
    print("%s: %.1f s, %d full-scale samples, peak %.3f of full scale"
          % (args.raw, len(data) / 2 / 44100, full, peak / 32768))
    return 1 if full > args.max_full_scale else 0


if __name__ == "__main__":
    sys.exit(main())
