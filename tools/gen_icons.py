#!/usr/bin/env python3
"""Draws the HUD's icons into content/images/ as small RGBA PNGs.

Standard library only. Each icon is a few flat shapes given as signed
distance functions (negative inside), filled in its own colours over a dark
outline, so it reads on the bright floor and the dark panels alike; edges
are smoothed by 4 x 4 supersampling. Running the tool again gives the same
files.

    python3 tools/gen_icons.py [--out DIR]
"""
import argparse
import math
import os
import struct
import zlib

SIZE = 96      # pixels; the renderer's icon cells are 128
OUTLINE = 5.0  # pixels of dark rim around the shapes
SAMPLES = 4    # per axis


# --- distance functions (pixels, y down) ----------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, angle=0.0, round_=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def d(x, y):
        px, py = x - cx, y - cy
        lx, ly = px * ca + py * sa, -px * sa + py * ca
        qx, qy = abs(lx) - hw + round_, abs(ly) - hh + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points):
    def d(x, y):
        best = 1e9
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            h = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(x - ax - vx * h, y - ay - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


# --- the icons: layers of (distance, colour), later on top -----------------------

DARK = (0.08, 0.08, 0.1)
GUN = (0.3, 0.32, 0.36)
STEEL = (0.55, 0.58, 0.62)
WOOD = (0.62, 0.4, 0.2)
WOOD_DARK = (0.45, 0.28, 0.14)

ICONS = {
    "pistol": [
        (union(box(44, 36, 30, 9, round_=3), box(32, 56, 9, 17, angle=-14, round_=3)), GUN),
        (box(70, 32, 4, 3), STEEL),
        (capsule(47, 48, 49, 56, 3), DARK),
    ],
    "rifle": [
        (union(box(50, 40, 40, 6, round_=2), polygon([(12, 38), (34, 38), (30, 50), (8, 60)])), GUN),
        (box(36, 54, 5, 10, angle=-10, round_=2), GUN),
        (polygon([(8, 36), (26, 40), (22, 52), (4, 62)]), WOOD),
        (box(70, 32, 10, 3), STEEL),
    ],
    "shotgun": [
        # Two barrels over a pump, a wooden stock: longer and thicker than the pistol.
        (union(box(54, 34, 36, 5, round_=2), box(54, 44, 36, 4, round_=2)), GUN),
        (box(58, 52, 12, 5, round_=2), WOOD),
        (polygon([(6, 40), (24, 34), (26, 50), (12, 66)]), WOOD),
        (box(28, 52, 5, 9, angle=-12, round_=2), WOOD_DARK),
        (box(88, 34, 3, 3), STEEL),
    ],
    "bat": [
        (capsule(22, 76, 70, 24, 7), WOOD),
        (capsule(44, 52, 72, 22, 11), WOOD),
        (capsule(18, 80, 28, 70, 8), WOOD_DARK),
    ],
    "chair": [
        (union(box(38, 30, 6, 26, round_=2), box(52, 56, 22, 5, round_=2),
               box(34, 74, 4, 14), box(70, 74, 4, 14)), WOOD),
        (box(38, 22, 3, 12), WOOD_DARK),
    ],
    "lamp": [
        (polygon([(32, 16), (64, 16), (76, 46), (20, 46)]), (1.0, 0.86, 0.35)),
        (box(48, 64, 4, 16), STEEL),
        (box(48, 82, 18, 5, round_=3), GUN),
        (box(48, 50, 10, 3), (1.0, 0.97, 0.75)),
    ],
    "plantpot": [
        (union(circle(36, 28, 13), circle(58, 24, 13), circle(48, 14, 11), circle(46, 34, 12)), (0.3, 0.65, 0.3)),
        (polygon([(24, 46), (72, 46), (64, 86), (32, 86)]), (0.8, 0.45, 0.3)),
        (box(48, 48, 26, 5, round_=2), (0.7, 0.38, 0.25)),
    ],
    "fist": [
        (box(48, 50, 26, 24, round_=12), (0.95, 0.78, 0.62)),
        (union(capsule(30, 38, 30, 46, 2), capsule(43, 36, 43, 46, 2), capsule(56, 36, 56, 46, 2)),
         (0.7, 0.5, 0.4)),
        (box(24, 64, 10, 8, angle=20, round_=6), (0.95, 0.78, 0.62)),
    ],
    "shuriken": [
        (polygon([(48, 8), (56, 40), (88, 48), (56, 56), (48, 88), (40, 56), (8, 48), (40, 40)]), STEEL),
        (circle(48, 48, 8), DARK),
    ],
    "diamond": [
        (polygon([(20, 34), (34, 18), (62, 18), (76, 34), (48, 80)]), (0.35, 0.8, 1.0)),
        (polygon([(34, 18), (62, 18), (56, 34), (40, 34)]), (0.75, 0.95, 1.0)),
        (polygon([(40, 34), (56, 34), (48, 76)]), (0.5, 0.88, 1.0)),
    ],
    # The shop, the level map and the stars. The shirt and the hats are drawn
    # in light greys: the UI tints them with the look's own colour.
    "star": [
        (polygon([(48 + (40 if i % 2 == 0 else 17) * math.sin(math.radians(36 * i)),
                   52 - (40 if i % 2 == 0 else 17) * math.cos(math.radians(36 * i))) for i in range(10)]),
         (1.0, 0.82, 0.25)),
        (polygon([(48 + (22 if i % 2 == 0 else 9) * math.sin(math.radians(36 * i)),
                   48 - (22 if i % 2 == 0 else 9) * math.cos(math.radians(36 * i))) for i in range(10)]),
         (1.0, 0.93, 0.6)),
    ],
    "lock": [
        (box(48, 32, 18, 18, round_=16), (0.6, 0.62, 0.68)),
        (box(48, 32, 9, 12, round_=8), DARK),
        (box(48, 62, 28, 22, round_=5), (0.85, 0.7, 0.3)),
        (union(circle(48, 57, 6), box(48, 66, 3, 8)), DARK),
    ],
    "shirt": [
        (polygon([(22, 16), (38, 12), (58, 12), (74, 16), (90, 40), (76, 50), (72, 42), (72, 86),
                  (24, 86), (24, 42), (20, 50), (6, 40)]), (0.92, 0.92, 0.94)),
        (polygon([(38, 12), (58, 12), (48, 26)]), (0.7, 0.7, 0.74)),
    ],
    "head": [
        (circle(48, 50, 30), (0.98, 0.8, 0.65)),
        (union(circle(38, 46, 4), circle(58, 46, 4)), DARK),
        (capsule(40, 62, 56, 62, 2.5), DARK),
    ],
    "hat_cap": [
        (union(box(44, 50, 30, 20, round_=20), box(44, 62, 30, 8)), (0.92, 0.92, 0.94)),
        (box(70, 68, 22, 5, round_=3), (0.75, 0.75, 0.78)),
        (circle(44, 30, 4), (0.75, 0.75, 0.78)),
    ],
    "hat_beanie": [
        (union(box(48, 54, 32, 22, round_=20), box(48, 66, 32, 10)), (0.92, 0.92, 0.94)),
        (box(48, 74, 34, 8, round_=3), (0.75, 0.75, 0.78)),
        (circle(48, 24, 10), (0.97, 0.97, 0.97)),
    ],
    "hat_tophat": [
        (box(48, 46, 22, 28, round_=2), (0.92, 0.92, 0.94)),
        (box(48, 78, 40, 5, round_=3), (0.92, 0.92, 0.94)),
        (box(48, 66, 22, 5), (0.7, 0.7, 0.74)),
    ],
    "hat_crown": [
        (polygon([(14, 76), (14, 30), (32, 50), (48, 22), (64, 50), (82, 30), (82, 76)]), (0.95, 0.95, 0.95)),
        (box(48, 72, 34, 6), (0.78, 0.78, 0.8)),
        (circle(48, 60, 6), (0.85, 0.4, 0.45)),
    ],
    "hat_band": [
        (circle(48, 54, 28), (0.98, 0.8, 0.65)),
        (box(48, 40, 30, 7, round_=3), (0.92, 0.92, 0.94)),
        (polygon([(74, 40), (90, 30), (90, 52)]), (0.92, 0.92, 0.94)),
    ],
    "enemy": [
        (union(circle(48, 34, 19), box(48, 74, 28, 16, round_=12)), (0.9, 0.25, 0.22)),
        (union(circle(40, 32, 4), circle(56, 32, 4)), DARK),
        (box(48, 44, 8, 2), DARK),
    ],
}


def render(layers):
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x, y = px + (sx + 0.5) * step, py + (sy + 0.5) * step
                    rgb, a = None, 0.0
                    if min(f(x, y) for f, _ in layers) < OUTLINE:
                        rgb, a = DARK, 1.0
                        for f, colour in layers:
                            if f(x, y) < 0:
                                rgb = colour
                    if rgb:
                        for i in range(3):
                            acc[i] += rgb[i] * a
                        acc[3] += a
            n = SAMPLES * SAMPLES
            alpha = acc[3] / n
            colour = [c / acc[3] if acc[3] > 0 else 0.0 for c in acc[:3]]
            row += bytes(int(round(255 * v)) for v in colour + [alpha])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, os.pardir, "content", "images"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, layers in ICONS.items():
        path = os.path.join(args.out, name + ".png")
        write_png(path, render(layers))
        print("%-14s %6d bytes" % (name + ".png", os.path.getsize(path)))


if __name__ == "__main__":
    main()
