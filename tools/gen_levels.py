#!/usr/bin/env python3
"""gen_levels.py: writes the campaign's level scenes from tools/campaign.txt.

Each block of campaign.txt is a level: a title, a few settings and a grid of
1 m cells (the legend is at the top of that file). This script turns a block
into content/scenes/<Name>.json and writes the build list
(content/build.json) and the level count (content/assets/levels.json) to
match, in the order of the file.

Geometry is built from few, large colliders: one floor slab under the whole
grid, and the solid cells merged into as few boxes as cover them (the outer
walls are four boxes, a pillar is one). The melee range tests and the enemies'
sight look only at the first ten colliders of an overlap sphere, in creation
order; a floor of strips and walls of short pieces fills those ten slots and
hides an enemy standing next to the player. The script also refuses a grid
with a passage narrower than two cells (the player's capsule is 0.8 m across)
or a player start less than 2.5 m from a wall (the camera looks from +x, and
a wall close below the player hides him).

A block may instead stand for a level written by hand: "= Name: title" and
the line "by hand", no grid. Its scene file, content/scenes/Name.json, is the
designer's and is never written here; the build list holds it in its place.

The campaign's rules, on the levels made from grids, in their order: the
enemies never get fewer or weaker, the last of them holds the fastest, and
every weapon and world object shows in some level. A campaign.txt that
breaks them is refused with the levels named. (roombrawl --check-content
warns where the whole build list, hand-written levels included, breaks them.)

Run from anywhere: python3 tools/gen_levels.py          (writes the files)
                   python3 tools/gen_levels.py --check  (exits 1 when they differ)
                   python3 tools/gen_levels.py --help
"""
import argparse
import json
import math
import os
import sys

import level_props  # key, television, doors, moving walls, fans, alert marks, cover spots
import level_ui  # the canvas and the components that drive it

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
CAMPAIGN = os.path.join(HERE, "campaign.txt")

WALL_H = 2.5
FLOOR_T = 0.5
FLOOR_COLOR = [0.78, 0.76, 0.7, 1]
WALL_COLOR = [0.55, 0.6, 0.68, 1]
PILLAR_COLOR = [0.5, 0.52, 0.6, 1]
MAX_ACROSS = 12  # interior cells across the screen (world z)
START_CLEARANCE = 2.5
# Markers that stand on a floor cell; anything else but '#' and '.' is refused.
MARKERS = set("PEFKGRBCLOXUTDWAV*")
PICKUPS = set("GRBCLO")  # what a character takes by walking into it
ENEMY_DEFAULTS = {"speed": 3.2, "health": 6}


class LevelError(Exception):
    pass


def parse_campaign(text):
    """The levels of campaign.txt, in order: dicts with name, title, settings and grid."""
    levels = []
    cur = None
    for n, raw in enumerate(text.splitlines(), 1):
        line = raw.rstrip()
        if line.startswith("= "):
            name, _, title = line[2:].partition(":")
            cur = {"name": name.strip(), "title": title.strip(), "line": n, "reward": 10, "spawn": 5,
                   "timer": False, "arrow": False, "enemy": dict(ENEMY_DEFAULTS), "fast": None, "grid": [],
                   "by_hand": False}
            levels.append(cur)
            continue
        if not line:
            continue
        if cur is not None and set(line) <= MARKERS | set("#."):
            cur["grid"].append(line)
            continue
        if line.startswith("#"):
            continue  # a comment
        if cur is None:
            raise LevelError("campaign.txt:%d: settings before the first level" % n)
        word = line.split()[0]
        if line.strip() == "by hand":
            cur["by_hand"] = True
        elif word == "reward":
            cur["reward"] = int(line.split()[1])
        elif word == "spawn":
            cur["spawn"] = float(line.split()[1])
        elif word == "timer":
            cur["timer"] = True
        elif word == "arrow":
            cur["arrow"] = True
        elif word in ("enemy", "fast"):
            values = dict(cur["enemy"]) if word == "fast" else cur["enemy"]
            for kv in line.split()[1:]:
                k, _, v = kv.partition("=")
                if k not in ENEMY_DEFAULTS:
                    raise LevelError("campaign.txt:%d: unknown enemy setting '%s'" % (n, k))
                values[k] = float(v)
            cur[word] = values
        else:
            raise LevelError("campaign.txt:%d: cannot read '%s'" % (n, line))
    names = set()
    for lv in levels:
        where = "%s (campaign.txt:%d)" % (lv["name"], lv["line"])
        if lv["name"] in names or lv["name"] == "Home":
            raise LevelError(where + ": a second level of that name" if lv["name"] != "Home"
                             else where + ": \"Home\" is the entry scene, not a level")
        names.add(lv["name"])
        if lv["by_hand"] and lv["grid"]:
            raise LevelError(where + ": a level written by hand has no grid")
    return levels


def cell_center(grid, row, col):
    """World x, z of a cell: row 0 is the top of the screen, the far -x end; columns run along +z.
    The player's cell is the origin."""
    (pr, pc), = [(r, c) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == "P"]
    return float(row - pr), float(col - pc)


def solid(grid, r, c):
    return r < 0 or c < 0 or r >= len(grid) or c >= len(grid[0]) or grid[r][c] == "#"


def rectangles(grid, wanted):
    """Cells for which wanted(r, c) holds, covered by few rectangles (row0, col0, rows, cols).

    Greedy: from the first uncovered cell, the larger of the widest-then-tallest
    and the tallest-then-widest rectangle of uncovered wanted cells."""
    rows, cols = len(grid), len(grid[0])
    used = [[False] * cols for _ in range(rows)]
    free = lambda r, c: 0 <= r < rows and 0 <= c < cols and wanted(r, c) and not used[r][c]
    out = []
    for r in range(rows):
        for c in range(cols):
            if not free(r, c):
                continue
            options = []
            w = 0
            while free(r, c + w):
                w += 1
            h = 1
            while all(free(r + h, c + i) for i in range(w)):
                h += 1
            options.append((w * h, h, w))
            h = 0
            while free(r + h, c):
                h += 1
            w = 1
            while all(free(r + i, c + w) for i in range(h)):
                w += 1
            options.append((w * h, h, w))
            _, h, w = max(options)
            for i in range(h):
                for j in range(w):
                    used[r + i][c + j] = True
            out.append((r, c, h, w))
    return out


def box(name, center, size, color, solid=False):
    out = {
        "name": name,
        "position": [round(v, 3) for v in center],
        "components": [
            {"type": "BoxCollider", "size": [round(v, 3) for v in size]},
            {"type": "MeshRenderer", "shape": "box", "size": [round(v, 3) for v in size], "color": color},
        ],
    }
    if solid:
        # Cut out of the navigation mesh rather than baked into it: a wall's
        # top would otherwise be a walkable island that no agent can reach.
        out["components"].append({"type": "NavMeshObstacle", "useColliderBounds": True})
    return out


def geometry(grid):
    """One floor slab under the grid, then one box per rectangle of solid cells."""
    rows, cols = len(grid), len(grid[0])
    (x0, z0), (x1, z1) = cell_center(grid, 0, 0), cell_center(grid, rows - 1, cols - 1)
    out = [box("Floor", [(x0 + x1) / 2, -FLOOR_T / 2, (z0 + z1) / 2], [rows, FLOOR_T, cols], FLOOR_COLOR)]
    # The ground: range rings and markers are drawn over it and never beyond.
    out[0]["components"][1]["ground"] = True
    for i, (r, c, h, w) in enumerate(rectangles(grid, lambda r, c: grid[r][c] == "#")):
        x0, z0 = cell_center(grid, r, c)
        x1, z1 = cell_center(grid, r + h - 1, c + w - 1)
        border = r == 0 or c == 0 or r + h == rows or c + w == cols
        name = ("Wall%d" if border else "Block%d") % i
        # From the floor slab's underside up, so the cut-out takes the floor under it too.
        out.append(box(name, [(x0 + x1) / 2, (WALL_H - FLOOR_T) / 2, (z0 + z1) / 2], [h, WALL_H + FLOOR_T, w],
                       WALL_COLOR if border else PILLAR_COLOR, solid=True))
    return out


def markers(grid, letter):
    return [cell_center(grid, r, c) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == letter]


def check(level):
    """Refuses a grid the game cannot play well, naming the level and the cell."""
    name, grid = level["name"], level["grid"]
    where = "%s (campaign.txt:%d)" % (name, level["line"])
    if not grid:
        raise LevelError(where + ": no grid")
    if len({len(l) for l in grid}) != 1:
        raise LevelError(where + ": rows of different lengths")
    rows, cols = len(grid), len(grid[0])
    for r in range(rows):
        for c in range(cols):
            edge = r in (0, rows - 1) or c in (0, cols - 1)
            if edge and grid[r][c] != "#":
                raise LevelError("%s: row %d col %d: the grid's edge must be solid" % (where, r, c))
    floor_cols = [c for c in range(cols) if any(not solid(grid, r, c) for r in range(rows))]
    if floor_cols[-1] - floor_cols[0] + 1 > MAX_ACROSS:
        raise LevelError("%s: %d cells across the screen, at most %d fit" % (where, floor_cols[-1] - floor_cols[0] + 1,
                                                                           MAX_ACROSS))
    # Every floor cell lies in a 2 x 2 square of floor: no passage narrower than 2 m.
    for r in range(rows):
        for c in range(cols):
            if solid(grid, r, c):
                continue
            if not any(all(not solid(grid, r + dr + i, c + dc + j) for i in (0, 1) for j in (0, 1))
                       for dr in (-1, 0) for dc in (-1, 0)):
                raise LevelError("%s: row %d col %d: a passage narrower than two cells" % (where, r, c))
    if len(markers(grid, "P")) != 1:
        raise LevelError(where + ": needs exactly one player (P)")
    (pr, pc), = [(r, c) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == "P"]
    near = min(math.hypot(max(abs(r - pr) - 0.5, 0), max(abs(c - pc) - 0.5, 0))
               for r in range(rows) for c in range(cols) if grid[r][c] == "#")
    if near < START_CLEARANCE:
        raise LevelError("%s: the player starts %.1f m from a wall, keep %.1f" % (where, near, START_CLEARANCE))
    if not any(markers(grid, e) for e in "EFK"):
        raise LevelError(where + ": no enemy")
    if not any(markers(grid, g) for g in "GR"):
        raise LevelError(where + ": no spot gun or rifle (the first push spawns one)")
    for r in range(rows):
        for c in range(cols):
            ch = grid[r][c]
            # The camera looks from +x over walls 2.5 m high: the floor just
            # above a solid cell on the screen lies in the wall's shadow.
            if ch in PICKUPS and solid(grid, r + 1, c):
                raise LevelError("%s: row %d col %d: a pickup right above a wall, which hides it" % (where, r, c))
            # An enemy beside a weapon takes it as the level loads, before the
            # first push, and stands there armed.
            if ch in "EFK" and any(not solid(grid, r + dr, c + dc) and grid[r + dr][c + dc] in PICKUPS
                                   for dr, dc in ((0, 1), (1, 0), (0, -1), (-1, 0))):
                raise LevelError("%s: row %d col %d: an enemy beside a weapon takes it as the level loads"
                                 % (where, r, c))


def enemy_object(index, pos, values, key):
    ex, ez = pos
    return {"template": "templates/enemy_with_key.json" if key else "templates/enemy.json",
            "name": "Enemy%d" % index, "position": [ex, 0, ez], "rotation": [0, 90, 0],
            "set": {"NavMeshAgent": {"speed": values["speed"]}, "Health": {"health": int(values["health"])}}}


def level_scene(level):
    check(level)
    grid = level["grid"]
    # Enemies in reading order of the grid, whatever their kind.
    enemies = []
    for r, line in enumerate(grid):
        for c, ch in enumerate(line):
            if ch in "EFK":
                values = level["fast"] if ch == "F" and level["fast"] else level["enemy"]
                enemies.append((cell_center(grid, r, c), values, ch == "K"))
    guns = [("GunSpot%d" % (i + 1), "templates/spot_gun.json", p) for i, p in enumerate(markers(grid, "G"))]
    guns += [("RifleSpot%d" % (i + 1), "templates/spot_rifle.json", p) for i, p in enumerate(markers(grid, "R"))]
    furniture = [("Chair%d" % (i + 1), "templates/chair.json", p) for i, p in enumerate(markers(grid, "C"))]
    furniture += [("Lamp%d" % (i + 1), "templates/lamp.json", p) for i, p in enumerate(markers(grid, "L"))]
    furniture += [("PlantPot%d" % (i + 1), "templates/plant_pot.json", p) for i, p in enumerate(markers(grid, "O"))]

    objects = []
    # The player first and the level's boxes last: the sight and melee tests
    # look only at the first ten colliders around them in creation order, so
    # characters come before walls and floor. The player stands at the world
    # origin, where the base's camera rig is authored.
    objects.append({"template": "templates/player.json", "name": "Player", "id": "player",
                    "position": [0, 0.05, 0], "rotation": [0, 270, 0]})
    manager = {"timetospawngun": level["spawn"],
               "enemies": [{"ref": "Enemy%d" % (i + 1)} for i in range(len(enemies))],
               "spotguns": [{"ref": g[0]} for g in guns],
               "AssetWeapons": [{"ref": f[0]} for f in furniture],
               "target_indicator": {"ref": "Enemy1"}}
    if markers(grid, "T"):
        manager["keymoveingpoint"] = {"ref": "Television/KeyPoint"}
    objects.append({"template": level_ui.LEVEL_BASE, "set": {
        "GameManager:Gamemanager": manager,
        "GameManager:DiamondsManager": {"DiamondsRewrd": level["reward"]}}})
    for i, (pos, values, key) in enumerate(enemies):
        objects.append(enemy_object(i + 1, pos, values, key))
    for gname, tmpl, (gx, gz) in guns:
        objects.append({"template": tmpl, "name": gname, "position": [gx, 0, gz]})
    for i, (bx, bz) in enumerate(markers(grid, "B")):
        objects.append({"template": "templates/bat_pickup.json", "name": "Bat%d" % (i + 1), "position": [bx, 0, bz]})
    for i, (fname, tmpl, (fx, fz)) in enumerate(furniture):
        # Each piece turned a little differently, so the room does not look lined up.
        objects.append({"template": tmpl, "name": fname, "position": [fx, 0, fz], "rotation": [0, 25 * (i % 4), 0]})
    if level["arrow"]:
        # By the player's feet, where he stands at level begin: it keeps that offset.
        objects.append({"template": "templates/target_arrow.json", "name": "TargetArrow",
                        "position": [0, 0.06, 0]})
    level_props.add(level, objects, cell_center, "%s (campaign.txt:%d)" % (level["name"], level["line"]))
    objects.append({"name": "Geometry", "children": geometry(grid)})
    objects.append({"name": "NavMesh", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4}]})
    return {"//": "Generated by tools/gen_levels.py from tools/campaign.txt (%s: %s); edit it there."
                  % (level["name"], level["title"]),
            "objects": objects}


# The kinds the campaign shows somewhere, by the grid markers that place them.
KINDS = [("pistol", "G"), ("rifle", "R"), ("bat", "B"), ("chair", "C"), ("lamp", "L"), ("plant pot", "O"),
         ("crate", "X"), ("vase", "U"), ("key", "K"), ("television", "T"), ("door", "D"), ("moving wall", "W"),
         ("fan", "*"), ("alert mark", "A"), ("cover spot", "V")]


def check_campaign(levels):
    """The campaign's rules on the levels made from grids, in order; refuses with the levels named."""
    grids = [lv for lv in levels if not lv["by_hand"]]

    def strength(lv):
        """Enemies, the fewest hit points and the top speed among them."""
        marks = "".join(lv["grid"])
        present = [lv["enemy"]] if "E" in marks or "K" in marks else []
        if "F" in marks:
            present.append(lv["fast"] or lv["enemy"])
        present = present or [lv["enemy"]]
        return (sum(marks.count(e) for e in "EFK"), min(int(k["health"]) for k in present),
                max(k["speed"] for k in present))

    for a, b in zip(grids, grids[1:]):
        (ca, wa, _), (cb, wb, _) = strength(a), strength(b)
        if cb < ca:
            raise LevelError("%s (campaign.txt:%d): %d %s, fewer than %s before it (%d): the levels never get "
                             "easier" % (b["name"], b["line"], cb, "enemy" if cb == 1 else "enemies", a["name"], ca))
        if wb < wa:
            raise LevelError("%s (campaign.txt:%d): its weakest enemy has %d hit points, fewer than %s's (%d): the "
                             "levels never get easier" % (b["name"], b["line"], wb, a["name"], wa))
    if grids:
        top = max(strength(lv)[2] for lv in grids)
        last = grids[-1]
        if strength(last)[2] < top:
            raise LevelError("%s (campaign.txt:%d): the last level has no enemy as fast as %.1f m/s, the campaign's "
                             "quickest: the finale holds it" % (last["name"], last["line"], top))
        missing = [kind for kind, mark in KINDS if not any(mark in "".join(lv["grid"]) for lv in grids)]
        if not any(lv["timer"] for lv in grids):
            missing.append("weapon timer")
        if missing:
            raise LevelError("campaign.txt: no level shows %s: the campaign shows every weapon and world object "
                             "somewhere" % ", ".join(missing))


def outputs(levels, rules=True):
    """Every file the campaign writes: path relative to the repository root -> text. `rules`: the campaign's
    rules first (a few levels put together by a test need not make a campaign)."""
    out = {}
    if rules:
        check_campaign(levels)
    for lv in levels:
        if lv["by_hand"]:
            if not os.path.isfile(os.path.join(ROOT, "content", "scenes", lv["name"] + ".json")):
                raise LevelError("%s (campaign.txt:%d): written by hand, but content/scenes/%s.json is not there"
                                 % (lv["name"], lv["line"], lv["name"]))
            continue  # the designer's file, kept as it is
        out["content/scenes/%s.json" % lv["name"]] = json.dumps(level_scene(lv), indent=1) + "\n"
    names = [lv["name"] for lv in levels]
    out["content/build.json"] = '{ "scenes": ' + json.dumps(["Home"] + names) + " }\n"
    out["content/assets/levels.json"] = '{ "type": "LevelAsset", "TotalLevels": %d }\n' % len(names)
    return out


def main(argv):
    """Writes the campaign's files; with --check only compares them and exits 1 on a difference."""
    parser = argparse.ArgumentParser(
        prog="gen_levels.py",
        description="Writes the campaign's level scenes, content/build.json and content/assets/levels.json from "
                    "tools/campaign.txt (docs/campaign.md).")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when a committed file is not what campaign.txt gives")
    args = parser.parse_args(argv)  # --help and unknown options end here, before any file is touched
    try:
        with open(CAMPAIGN) as f:
            files = outputs(parse_campaign(f.read()))
    except (LevelError, level_props.PropError) as e:
        sys.exit("gen_levels.py: " + str(e))
    if args.check:
        stale = []
        for rel, text in files.items():
            try:
                with open(os.path.join(ROOT, rel)) as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                stale.append(rel)
        for rel in stale:
            print("%s is not what tools/gen_levels.py writes from tools/campaign.txt" % rel)
        if stale:
            print("run python3 tools/gen_levels.py")
        sys.exit(1 if stale else 0)
    for rel, text in files.items():
        with open(os.path.join(ROOT, rel), "w") as f:
            f.write(text)
        print("wrote", rel)
    print("%d levels in the build list" % (len(json.loads(files["content/build.json"])["scenes"]) - 1))


if __name__ == "__main__":
    main(sys.argv[1:])
