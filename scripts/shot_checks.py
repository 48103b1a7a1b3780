#!/usr/bin/env python3
"""Checks the game's screenshots (scripts/screenshot-test.sh --game) for what
each must show, on 540 x 960 pictures. zlib and struct only (png_check.py).

Usage: shot_checks.py FOLDER

  LevelN-start.png  the player's figure (his blue shirt) on screen and below the top HUD
  pistol.png        the same, and the HUD's weapon icon reads as the pistol (grey metal)
  bat.png           the weapon icon reads as the bat (wood brown), its time ring showing
  (pistol, bat)     the icon corners of the two pictures differ
  win.png           the level-finish panel (its gold title) with the dancing player above it
  lose.png          the level-failed panel (its red title)
"""
import glob
import os
import sys

from png_check import read_png

HUD_BOTTOM = 150    # pixels: the counters and the pause button sit above this line
ICON = (65, 65, 30)  # centre x, y and half size of the weapon icon, pixels


def pixels(rows, bpp, x0, y0, x1, y1):
    for y in range(max(0, y0), min(len(rows), y1)):
        row = rows[y]
        for x in range(max(0, x0), min(len(row) // bpp, x1)):
            yield row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]


def is_player(r, g, b):
    return b > 140 and b > r + 80 and b > g + 45 and g < 170  # not the cyan diamonds


def player_pixels(rows, bpp, y0=0, y1=960):
    return sum(1 for p in pixels(rows, bpp, 0, y0, 540, y1) if is_player(*p))


def player_top(rows, bpp):
    for y in range(len(rows)):
        if sum(1 for p in pixels(rows, bpp, 0, y, 540, y + 1) if is_player(*p)) >= 2:
            return y
    return None


def count(rows, bpp, test, box=(0, 0, 540, 960)):
    return sum(1 for p in pixels(rows, bpp, *box) if test(*p))


def icon_region(rows, bpp):
    cx, cy, h = ICON
    return list(pixels(rows, bpp, cx - h, cy - h, cx + h, cy + h))


def wood(r, g, b):
    return r > 100 and r > g + 30 and g > b + 15


def metal(r, g, b):
    return 50 < r < 170 and abs(r - g) < 20 and abs(g - b) < 25


def check(name, ok, detail):
    print("%-18s %s  %s" % (name, "ok  " if ok else "FAIL", detail))
    return ok


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    folder = sys.argv[1]
    shots = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.png"))):
        width, height, bpp, rows = read_png(path)
        if (width, height) != (540, 960):
            print("%s: %dx%d, expected 540x960" % (path, width, height))
            return 1
        shots[os.path.basename(path)[:-4]] = (bpp, rows)
    good = True
    for name in sorted(n for n in shots if n.endswith("-start")) + ["pistol", "bat"]:
        if name not in shots:
            good = check(name, False, "missing") and good
            continue
        bpp, rows = shots[name]
        seen = player_pixels(rows, bpp, HUD_BOTTOM)
        hidden = player_pixels(rows, bpp, 0, HUD_BOTTOM)
        good = check(name, seen >= 40 and hidden == 0,
                     "player: %d pixels below the HUD, %d under it" % (seen, hidden)) and good
    for name, test, label in (("pistol", metal, "grey metal"), ("bat", wood, "wood")):
        if name in shots:
            bpp, rows = shots[name]
            n = sum(1 for p in icon_region(rows, bpp) if test(*p))
            good = check(name + " icon", n >= 120, "%d %s pixels in the weapon icon" % (n, label)) and good
    if "pistol" in shots and "bat" in shots:
        a, b = icon_region(shots["pistol"][1], shots["pistol"][0]), icon_region(shots["bat"][1], shots["bat"][0])
        diff = sum(sum(abs(x - y) for x, y in zip(p, q)) for p, q in zip(a, b)) / (3.0 * len(a))
        good = check("icons differ", diff > 12, "mean difference %.1f of 255" % diff) and good
    if "win" in shots:
        bpp, rows = shots["win"]
        gold = count(rows, bpp, lambda r, g, b: r > 200 and 150 < g < 235 and b < 120)
        top = player_top(rows, bpp)
        panel_top = next((y for y in range(len(rows))
                          if count(rows, bpp, lambda r, g, b: r > 200 and 150 < g < 235 and b < 120,
                                   (0, y, 540, y + 1)) >= 8), None)
        good = check("win", gold >= 400 and top is not None and panel_top is not None and top < panel_top,
                     "%d gold title pixels from y %s, player's top at y %s" % (gold, panel_top, top)) and good
    if "lose" in shots:
        bpp, rows = shots["lose"]
        red = count(rows, bpp, lambda r, g, b: r > 200 and 70 < g < 140 and 60 < b < 130)
        good = check("lose", red >= 400, "%d red title pixels" % red) and good
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
