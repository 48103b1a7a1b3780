#!/usr/bin/env python3
"""Checks the game's screenshots (scripts/screenshot-test.sh --game) for what
each must show, on 540 x 960 pictures. zlib and struct only (png_check.py).

Usage: shot_checks.py FOLDER

  LevelN-start.png  the player's whole figure (his blue shirt) on screen, below the top HUD,
                    his body above the stick's band (the bottom fifth), the floor around
                    him drawn and inside the view
  LevelN-play.png   the same in the middle of the fight (the level's recorded playtest)
  LevelN-hit.png    the same at its first blow or kill
  LevelN-win.png    the level-finish panel (its gold title) with the dancing player above it
  LevelN-lose.png   the level-failed panel (its red title)
  pistol.png        the player framed, and the HUD's weapon icon reads as the pistol (grey metal)
  bat.png           the weapon icon reads as the bat (wood brown), its time ring showing
  (pistol, bat)     the icon corners of the two pictures differ
  every picture     no health bar longer than a bar can be, no range ring drawn over a
                    wall top or over the void beyond the room, no plain white square
                    (an image whose picture is missing)
  shop.png          the shop's card (its gold title) and, above it, the player trying on the green shirt it opens at
  map.png           the level map: the gold stars of the level just won and the locks of those not reached
  look.png          a new run after buying the orange shirt: the player orange, no blue shirt left
"""
import glob
import math
import multiprocessing
import os
import sys

from png_check import read_png

# The HUD's boxes and the clear colour come from the layout the level scenes
# are generated from, so a moved counter or icon moves its check with it.
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import level_ui  # noqa: E402

WIDTH, HEIGHT = 540, 960  # the window's size, in pixels


def _component(node, kind):
    return next((c for c in node.get("components", []) if c.get("type") == kind), None)


def _level_object(name):
    return next(o for o in level_ui.level_base()["objects"] if o["name"] == name)


def ui_boxes(root, screen=(WIDTH, HEIGHT)):
    """Every element under the canvas object `root`: path -> (box,
    RectTransform or None), the box (x0, y0, x1, y1) in pixels from the top
    left. Lays out as the engine's UI does: the pivot at the anchor box's pivot
    point plus anchoredPosition plus the local position, the local scale about
    the pivot, on a canvas of the reference size scaled to the screen."""
    canvas = _component(root, "Canvas")
    ref = canvas.get("referenceResolution", [1080, 1920])  # the engine's default
    match = canvas.get("matchWidthOrHeight", 0.5)
    w, h = math.log2(screen[0] / ref[0]), math.log2(screen[1] / ref[1])
    k = 2 ** (w + (h - w) * match)  # pixels per canvas unit
    size = (screen[0] / k, screen[1] / k)
    boxes = {}

    def walk(node, path, frame, lo, hi):
        # frame (sx, sy, tx, ty) maps the node's local units to canvas units (y up).
        assert not node.get("rotation"), path + ": turned UI elements are not laid out here"
        rt = _component(node, "RectTransform")
        sx, sy, tx, ty = frame
        px, py = node.get("position", [0, 0, 0])[:2]
        if rt:
            amin, amax = rt.get("anchorMin", [0.5, 0.5]), rt.get("anchorMax", [0.5, 0.5])
            pivot, delta = rt.get("pivot", [0.5, 0.5]), rt.get("sizeDelta", [100, 100])
            pos = rt.get("anchoredPosition", [0, 0])
            parent = [hi[i] - lo[i] for i in range(2)]
            box_min = [lo[i] + parent[i] * amin[i] for i in range(2)]
            box_max = [lo[i] + parent[i] * amax[i] for i in range(2)]
            own = [parent[i] * (amax[i] - amin[i]) + delta[i] for i in range(2)]
            at = [box_min[i] + (box_max[i] - box_min[i]) * pivot[i] + pos[i] + (px, py)[i] for i in range(2)]
            lo, hi = [-own[i] * pivot[i] for i in range(2)], [own[i] * (1 - pivot[i]) for i in range(2)]
        else:
            at = [px, py]
        scale = node.get("scale", [1, 1, 1])
        frame = (sx * scale[0], sy * scale[1], tx + sx * at[0], ty + sy * at[1])
        xs = sorted(frame[0] * v + frame[2] for v in (lo[0], hi[0]))
        ys = sorted(frame[1] * v + frame[3] for v in (lo[1], hi[1]))
        boxes[path] = ((xs[0] * k, screen[1] - ys[1] * k, xs[1] * k, screen[1] - ys[0] * k), rt)
        for c in node.get("children", []):
            walk(c, path + "/" + c["name"], frame, lo, hi)

    half = (size[0] / 2, size[1] / 2)
    walk(root, root["name"], (1, 1, half[0], half[1]), (-half[0], -half[1]), half)
    return boxes


def top_hud_bottom(boxes):
    """The lowest pixel row of the in-game panel's elements on the top edge
    (the counters, the level number, the pause button, the weapon icon with
    its name), children included; the goal line, which fades once play
    starts, is not part of it."""
    panel = next(n for n in _level_object("UI")["children"] if n["name"] == "IngamePanel")
    goal = _component(panel, "LevelIntro")["goal"]["ref"]

    def on_top_edge(rt):
        return rt and rt.get("anchorMin", [0.5, 0.5])[1] == 1 and rt.get("anchorMax", [0.5, 0.5])[1] == 1

    tops = ["UI/IngamePanel/" + n["name"] for n in panel["children"]]
    tops = [t for t in tops if t != goal and on_top_edge(boxes[t][1])]
    bottom = max(box[3] for path, (box, _) in boxes.items() if any(path == t or path.startswith(t + "/") for t in tops))
    return math.ceil(bottom)


def _clear_colour():
    c = _component(_level_object("Main Camera"), "Camera")["background"]
    return tuple(round(255 * v) for v in c[:3])


BOXES = ui_boxes(_level_object("UI"))
HUD_BOTTOM = top_hud_bottom(BOXES)  # pixels: the counters and the pause button sit above this line
STICK_TOP = HEIGHT * 4 // 5  # pixels: the floating stick's band, the bottom fifth, lies below
ICON = tuple(round(v) for v in BOXES["UI/IngamePanel/GunIndicator/Icon"][0])  # the weapon icon's box
BACKGROUND = _clear_colour()  # the level camera's clear colour


def _hand_area():
    """Where the tutorial hand (white, a palm and a finger) moves: its path's
    markers widened by the hand's own size."""
    boxes = [b for path, (b, _) in BOXES.items() if path.startswith("UI/IngamePanel/HandPath/")]
    hand = BOXES["UI/IngamePanel/Hand"][0]
    reach = max(hand[2] - hand[0], hand[3] - hand[1])
    return (min(b[0] for b in boxes) - reach, min(b[1] for b in boxes) - reach,
            max(b[2] for b in boxes) + reach, max(b[3] for b in boxes) + reach)


HAND_AREA = _hand_area()


def pixels(rows, bpp, x0, y0, x1, y1):
    for y in range(max(0, y0), min(len(rows), y1)):
        row = rows[y]
        for x in range(max(0, x0), min(len(row) // bpp, x1)):
            yield row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]


def is_player(r, g, b):
    return b > 140 and b > r + 80 and b > g + 45 and g < 170  # not the cyan diamonds


def player_pixels(rows, bpp, y0=0, y1=HEIGHT):
    return sum(1 for p in pixels(rows, bpp, 0, y0, WIDTH, y1) if is_player(*p))


def player_top(rows, bpp):
    for y in range(len(rows)):
        if sum(1 for p in pixels(rows, bpp, 0, y, WIDTH, y + 1) if is_player(*p)) >= 2:
            return y
    return None


def player_box(rows, bpp):
    """The pixel box (x0, y0, x1, y1) of the largest patch of shirt blue (a
    blue vase elsewhere is not the player), or None."""
    left = set()
    for y in range(len(rows)):
        row = rows[y]
        for x in range(len(row) // bpp):
            if is_player(row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]):
                left.add((x, y))
    best = []
    while left:
        patch, todo = [], [left.pop()]
        while todo:
            x, y = todo.pop()
            patch.append((x, y))
            for dx in (-2, -1, 0, 1, 2):
                for dy in (-2, -1, 0, 1, 2):
                    q = (x + dx, y + dy)
                    if q in left:
                        left.remove(q)
                        todo.append(q)
        if len(patch) > len(best):
            best = patch
    if not best:
        return None
    xs, ys = [p[0] for p in best], [p[1] for p in best]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def framing(rows, bpp, background):
    """Whether the player's whole figure and the floor near him are in the view
    and clear of the HUD: the head sits above the shirt and the legs below it
    (the shirt's height each), and a circle of twice the figure's size around
    him (a couple of metres of floor) lies inside the picture below the HUD,
    85% of it drawn (floor, walls, furniture) rather than the empty background."""
    box = player_box(rows, bpp)
    if box is None:
        return False, "no player pixels"
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    if w > 200 or h > 200:
        return False, "player pixels scattered over %dx%d" % (w, h)
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    radius = max(60, 2 * max(w, h))
    figure = (x0 - w // 2, y0 - h, x1 + w // 2, y1 + h)
    # The whole figure in the view below the HUD, his body above the stick's band.
    inside = figure[0] >= 0 and figure[2] <= WIDTH and figure[1] >= HUD_BOTTOM and figure[3] <= HEIGHT and \
        y1 <= STICK_TOP
    ring = [(cx + int(radius * c), cy + int(radius * s)) for c, s in
             ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7), (0, -1), (0.7, -0.7))]
    out = [p for p in ring if not (0 <= p[0] < WIDTH and HUD_BOTTOM <= p[1] < HEIGHT)]
    drawn = 0
    for y in range(max(HUD_BOTTOM, cy - radius), min(HEIGHT, cy + radius), 4):
        row = rows[y]
        for x in range(max(0, cx - radius), min(WIDTH, cx + radius), 4):
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                p = row[x * bpp], row[x * bpp + 1], row[x * bpp + 2]
                drawn += 1 if sum(abs(a - b) for a, b in zip(p, background)) > 24 else 0
    area = max(1, sum(1 for y in range(cy - radius, cy + radius, 4) for x in range(cx - radius, cx + radius, 4)
                      if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius))
    ok = inside and not out and drawn >= 0.85 * area
    return ok, "shirt %dx%d at (%d, %d); figure %s the play area; %d of 8 points %d px around him outside; %d%% drawn" % (
        w, h, cx, cy, "inside" if inside else "NOT inside", len(out), radius, 100 * drawn // area)


def count(rows, bpp, test, box=(0, 0, WIDTH, HEIGHT)):
    return sum(1 for p in pixels(rows, bpp, *box) if test(*p))


def icon_region(rows, bpp):
    return list(pixels(rows, bpp, *ICON))


def wood(r, g, b):
    return r > 100 and r > g + 30 and g > b + 15


def metal(r, g, b):
    return 50 < r < 170 and abs(r - g) < 20 and abs(g - b) < 25


# The health bars' fills (templates/player.json and enemy.json), drawn unlit.
BAR_FILLS = ((51, 230, 77), (230, 38, 38))
# A bar is 1.4 m: about 125 px at the closest view of play (a smash's zoom-in).
LONGEST_BAR = 150


def _near(p, q, tol):
    return abs(p[0] - q[0]) <= tol and abs(p[1] - q[1]) <= tol and abs(p[2] - q[2]) <= tol


def is_ring(r, g, b):
    """The range rings' pure red and green at 85% over anything (the enemies'
    bar fill and shirts are other reds; the tween between the two passes)."""
    if r >= 215 and g <= 40 and b <= 45:
        return not (34 <= g and 34 <= b and abs(g - b) <= 3)  # the bar's red fill and its smoothed edges
    return g >= 215 and r <= 45 and b <= 45


def is_wall_top(r, g, b):
    """The lit tops of walls and pillars: a pale grey-blue."""
    return 120 <= r <= 200 and b > r + 25 and r < g < b and b - r < 70


def scan(rows, bpp, background):
    """One pass over a picture: the range-ring pixels, masks of wall tops,
    of the empty background and of plain white, and the longest run of a
    health bar's fill colour along a row."""
    width = len(rows[0]) // bpp
    ring, longest = [], 0
    wall = bytearray(width * len(rows))
    void = bytearray(width * len(rows))
    white = bytearray(width * len(rows))
    for y, row in enumerate(rows):
        run, base = 0, y * width
        for x in range(width):
            i = x * bpp
            p = (row[i], row[i + 1], row[i + 2])
            if any(_near(p, f, 12) for f in BAR_FILLS):
                run += 1
                longest = max(longest, run)
            else:
                run = 0
            if is_ring(*p):
                ring.append((x, y))
            elif is_wall_top(*p):
                wall[base + x] = 1
            elif _near(p, background, 8):
                void[base + x] = 1
            elif p[0] >= 220 and p[1] >= 220 and p[2] >= 220 and max(p) - min(p) <= 6:
                white[base + x] = p[0]
    return {"ring": ring, "wall": wall, "void": void, "white": white, "bar": longest, "width": width,
            "height": len(rows)}


def rings_over(s, mask, reach=5):
    """Ring pixels with `mask` on both sides of them (left and right, or above
    and below) within `reach` pixels: drawn across that surface."""
    w, h, m = s["width"], s["height"], s[mask]
    count = 0
    for x, y in s["ring"]:
        def has(dx, dy):
            for k in range(1, reach + 1):
                qx, qy = x + dx * k, y + dy * k
                if 0 <= qx < w and 0 <= qy < h and m[qy * w + qx]:
                    return True
            return False
        if (has(-1, 0) and has(1, 0)) or (has(0, -1) and has(0, 1)):
            count += 1
    return count


def white_squares(s):
    """Boxes of at least 12 x 12 px of one flat white nearly all over: a UI
    image whose picture is missing draws one (text, the hand and the stick's
    knob are white too, but thin or round; a figure flashing white after a
    hit is shaded, not flat)."""
    w, h, m = s["width"], s["height"], bytearray(s["white"])
    found = []
    for start in range(w * h):
        if not m[start]:
            continue
        todo, cells, shades = [start], 0, []
        shades.append(m[start])
        m[start] = 0
        x0, y0, x1, y1 = w, h, 0, 0
        while todo:
            i = todo.pop()
            cells += 1
            x, y = i % w, i // w
            x0, y0, x1, y1 = min(x0, x), min(y0, y), max(x1, x), max(y1, y)
            for j in (i - 1 if x > 0 else -1, i + 1 if x + 1 < w else -1, i - w, i + w):
                if 0 <= j < w * h and m[j]:
                    shades.append(m[j])
                    m[j] = 0
                    todo.append(j)
        bw, bh = x1 - x0 + 1, y1 - y0 + 1
        in_hand = HAND_AREA[0] <= x0 and x1 <= HAND_AREA[2] and HAND_AREA[1] <= y0 and y1 <= HAND_AREA[3]
        if bw >= 12 and bh >= 12 and 0.6 <= bw / bh <= 1.6 and cells >= 0.85 * bw * bh and not in_hand:
            shades.sort()
            if shades[len(shades) * 19 // 20] - shades[len(shades) // 20] <= 4:  # flat, not shaded
                found.append((x0, y0, bw, bh))
    return found


def check(name, ok, detail):
    print("%-18s %s  %s" % (name, "ok  " if ok else "FAIL", detail))
    return ok


GOLD = lambda r, g, b: r > 200 and 150 < g < 235 and b < 120  # noqa: E731  the finish panel's title
RED = lambda r, g, b: r > 200 and 70 < g < 140 and 60 < b < 130  # noqa: E731  the failed panel's title


def examine(path):
    """Everything checked on one picture, as (name, [(what, ok, detail)]),
    plus the weapon icon's pixels for the pistol and bat pictures."""
    name = os.path.basename(path)[:-4]
    width, height, bpp, rows = read_png(path)
    if (width, height) != (WIDTH, HEIGHT):
        return name, [(name, False, "%dx%d, expected %dx%d" % (width, height, WIDTH, HEIGHT))], None
    kind = name.rsplit("-", 1)[-1]
    out = []
    if kind in ("start", "play", "hit"):
        out.append((name + " frame",) + framing(rows, bpp, BACKGROUND))
    if kind in ("start", "play", "hit") or name in ("pistol", "bat"):
        seen, hidden = player_pixels(rows, bpp, HUD_BOTTOM), player_pixels(rows, bpp, 0, HUD_BOTTOM)
        out.append((name, seen >= 40 and hidden == 0, "player: %d pixels below the HUD, %d under it" % (seen, hidden)))
    sc = scan(rows, bpp, BACKGROUND)
    walls, void, squares = rings_over(sc, "wall"), rings_over(sc, "void"), white_squares(sc)
    out.append((name + " marks", sc["bar"] <= LONGEST_BAR and walls == 0 and void == 0 and not squares,
                "longest health bar %d px (at most %d); %d ring pixels over wall tops, %d over the void; "
                "white squares %s" % (sc["bar"], LONGEST_BAR, walls, void, squares or "none")))
    if kind == "win":
        # The panel sits in the lower half, so the close-up of the player shows above it.
        n = count(rows, bpp, GOLD, (0, HEIGHT // 2, WIDTH, HEIGHT))
        top = player_top(rows, bpp)
        panel_top = next((y for y in range(HEIGHT // 2, len(rows))
                          if count(rows, bpp, GOLD, (0, y, WIDTH, y + 1)) >= 8), None)
        out.append((name, n >= 400 and top is not None and panel_top is not None and top < panel_top,
                     "%d gold title pixels from y %s, player's top at y %s" % (n, panel_top, top)))
    if kind == "lose":
        red = count(rows, bpp, RED)
        out.append((name, red >= 400, "%d red title pixels" % red))
    if name == "shop":
        gold = count(rows, bpp, GOLD)
        # Above the card (where the shop places it when the player stands high): the player, not the icon.
        card_top = int(BOXES["UI/Shop/Card"][0][1])
        green = count(rows, bpp, lambda r, g, b: g > 150 and r < 120 and b < 120, (0, 0, WIDTH, card_top))
        blue = player_pixels(rows, bpp)
        out.append((name, gold >= 200 and green >= 40 and blue == 0,
                    "%d gold title pixels, %d green shirt pixels, %d blue" % (gold, green, blue)))
    if name == "map":
        gold = count(rows, bpp, GOLD)
        lock = count(rows, bpp, lambda r, g, b: r > 180 and 140 < g < 200 and 40 < b < 110)
        out.append((name, gold >= 600 and lock >= 200, "%d gold pixels (title, stars), %d lock pixels" % (gold, lock)))
    if name == "look":
        orange = count(rows, bpp, lambda r, g, b: r > 200 and 90 < g < 165 and b < 70)
        blue = player_pixels(rows, bpp)
        out.append((name, orange >= 40 and blue == 0, "%d orange shirt pixels, %d blue" % (orange, blue)))
    return name, out, icon_region(rows, bpp) if name in ("pistol", "bat") else None


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    folder = sys.argv[1]
    paths = sorted(glob.glob(os.path.join(folder, "*.png")))
    # Reading and scanning the pixels is the slow part: two processes share it.
    with multiprocessing.Pool(2) as pool:
        results = pool.map(examine, paths)
    good = True
    icons = {}
    for name, checks, icon in results:
        for what, ok, detail in checks:
            good = check(what, ok, detail) and good
        if icon is not None:
            icons[name] = icon
    names = {name for name, _, _ in results}
    for name in ("pistol", "bat", "shop", "map", "look"):
        if name not in names:
            good = check(name, False, "missing") and good
    for name, test, label in (("pistol", metal, "grey metal"), ("bat", wood, "wood")):
        if name in icons:
            n = sum(1 for p in icons[name] if test(*p))
            good = check(name + " icon", n >= 120, "%d %s pixels in the weapon icon" % (n, label)) and good
    if "pistol" in icons and "bat" in icons:
        a, b = icons["pistol"], icons["bat"]
        diff = sum(sum(abs(x - y) for x, y in zip(p, q)) for p, q in zip(a, b)) / (3.0 * len(a))
        good = check("icons differ", diff > 12, "mean difference %.1f of 255" % diff) and good
    levels = {n.rsplit("-", 1)[0] for n in names if n.startswith("Level")}
    for level in sorted(levels):
        missing = [m for m in ("start", "play", "hit", "win", "lose") if "%s-%s" % (level, m) not in names]
        if missing:
            good = check(level, False, "no picture of " + ", ".join(missing)) and good
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
