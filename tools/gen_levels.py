#!/usr/bin/env python3
"""gen_levels.py: writes content/scenes/Level1..3.json from the room layouts below.

A layout is a grid of 1 m cells ('.' floor, '#' solid: outside, partition or
pillar). Walls are built on every edge between a floor cell and a solid cell
and merged into long boxes; the floor is one box per run of floor cells. The
long side of a grid runs along world x, which is the screen's vertical (the
camera looks from +x, so joystick up walks towards -x).

Markers: 'P' player, 'E' enemy, 'G' spot gun, 'R' spot rifle, 'B' bat lying
about, 'C' chair, 'L' lamp, 'O' plant pot (the furniture is listed in the match
controller's AssetWeapons). Run from the repository root: python3 tools/gen_levels.py
"""
import json
import os

import level_props  # key, television, doors, moving walls, small effects
import level_ui  # the canvas and the components that drive it

LEVELS = {
    "Level1": {
        "// layout": "an L-shaped room",
        "reward": 20,
        "grid": [
            "####################",
            "#E.....#############",
            "#......#############",
            "#...G..#############",
            "#......#############",
            "#..C...#############",
            "#......#############",
            "#......#############",
            "#.....G......B.....#",
            "#..................#",
            "#........E.......L.#",
            "#..................#",
            "#...O.......P......#",
            "####################",
        ],
    },
    "Level2": {
        "// layout": "two rooms joined by a door gap",
        "reward": 30,
        "grid": [
            "######################",
            "#E........#.........E#",
            "#.........#..........#",
            "#....G....#....R.....#",
            "#.........#..........#",
            "#..L......#.......C..#",
            "#....................#",
            "#....................#",
            "#.........#..........#",
            "#....B....#..........#",
            "#.........#....G...O.#",
            "#.........#.....P....#",
            "######################",
        ],
    },
    "Level3": {
        "// layout": "a hall with four pillars",
        "reward": 40,
        "grid": [
            "########################",
            "#E.........E..........E#",
            "#......................#",
            "#....##..........##....#",
            "#....##....G.....##....#",
            "#..C...................#",
            "#.........B............#",
            "#....G..........R......#",
            "#...................L..#",
            "#....##..........##....#",
            "#....##..........##....#",
            "#..O...................#",
            "#...........E..........#",
            "#..........P...........#",
            "########################",
        ],
    },
}

WALL_H = 2.5
WALL_T = 0.3
FLOOR_COLOR = [0.78, 0.76, 0.7, 1]
WALL_COLOR = [0.55, 0.6, 0.68, 1]
CAP_COLOR = [0.47, 0.51, 0.58, 1]  # a shade darker than the walls: the tops of solid blocks


def cell_center(grid, row, col):
    """World x, z of a cell: row 0 is the top of the screen, the far -x end; columns run along +z."""
    rows, cols = len(grid), len(grid[0])
    x = row - (rows / 2.0) + 0.5
    z = col - (cols / 2.0) + 0.5
    return x, z


def is_floor(grid, r, c):
    if r < 0 or c < 0 or r >= len(grid) or c >= len(grid[0]):
        return False
    return grid[r][c] != "#"


def box(name, center, size, color):
    return {
        "name": name,
        "position": [round(v, 3) for v in center],
        "components": [
            {"type": "BoxCollider", "size": [round(v, 3) for v in size]},
            {"type": "MeshRenderer", "shape": "box", "size": [round(v, 3) for v in size], "color": color},
        ],
    }


def floors(grid):
    out = []
    for r, line in enumerate(grid):
        c = 0
        while c < len(line):
            if not is_floor(grid, r, c):
                c += 1
                continue
            start = c
            while c < len(line) and is_floor(grid, r, c):
                c += 1
            x, z0 = cell_center(grid, r, start)
            _, z1 = cell_center(grid, r, c - 1)
            out.append(box("Floor%d" % len(out), [x, -0.25, (z0 + z1) / 2], [1, 0.5, c - start], FLOOR_COLOR))
    return out


def walls(grid):
    """Edges between floor and solid cells, merged along their line."""
    rows, cols = len(grid), len(grid[0])
    segments = []
    # Edges facing -x / +x (between row r and r-1 / r+1): lines of constant x, running along z.
    for r in range(rows):
        for side in (-1, 1):
            c = 0
            while c < cols:
                if is_floor(grid, r, c) and not is_floor(grid, r + side, c):
                    start = c
                    while c < cols and is_floor(grid, r, c) and not is_floor(grid, r + side, c):
                        c += 1
                    x, z0 = cell_center(grid, r, start)
                    _, z1 = cell_center(grid, r, c - 1)
                    wx = x + side * (0.5 + WALL_T / 2)  # row r+1 lies towards +x
                    length = (c - start) + WALL_T * 2
                    segments.append(([wx, WALL_H / 2, (z0 + z1) / 2], [WALL_T, WALL_H, length]))
                else:
                    c += 1
    # Edges facing -z / +z: lines of constant z, running along x.
    for c in range(cols):
        for side in (-1, 1):
            r = 0
            while r < rows:
                if is_floor(grid, r, c) and not is_floor(grid, r, c + side):
                    start = r
                    while r < rows and is_floor(grid, r, c) and not is_floor(grid, r, c + side):
                        r += 1
                    x0, z = cell_center(grid, start, c)
                    x1, _ = cell_center(grid, r - 1, c)
                    wz = z + side * (0.5 + WALL_T / 2)
                    length = (r - start) + WALL_T * 2
                    segments.append(([(x0 + x1) / 2, WALL_H / 2, wz], [length, WALL_H, WALL_T]))
                else:
                    r += 1
    return [box("Wall%d" % i, c, s, WALL_COLOR) for i, (c, s) in enumerate(segments)]


def caps(grid):
    """Solid blocks inside the room (pillars, partitions) filled to the wall top,
    so from above they read as solid instead of as hollow wall outlines. One
    box per run of such cells in a row; the outer ring of the grid gets none.
    Drawn only: the walls around them already collide."""
    rows, cols = len(grid), len(grid[0])

    def inner_solid(r, c):
        return 0 < r < rows - 1 and 0 < c < cols - 1 and not is_floor(grid, r, c) and any(
            is_floor(grid, r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1))
    out = []
    for r in range(rows):
        c = 0
        while c < cols:
            if not inner_solid(r, c):
                c += 1
                continue
            start = c
            while c < cols and inner_solid(r, c):
                c += 1
            x, z0 = cell_center(grid, r, start)
            _, z1 = cell_center(grid, r, c - 1)
            # A hair inside the walls and below their tops: the walls' faces stay the ones seen.
            out.append({"name": "Cap%d" % len(out), "position": [round(x, 3), (WALL_H - 0.01) / 2, round((z0 + z1) / 2, 3)],
                        "components": [{"type": "MeshRenderer", "shape": "box",
                                        "size": [0.9, WALL_H - 0.01, round(c - start - 0.1, 3)],
                                        "color": CAP_COLOR, "castShadow": False}]})
    return out


def markers(grid, letter):
    return [cell_center(grid, r, c) for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == letter]


def level(name, spec):
    grid = spec["grid"]
    assert len({len(l) for l in grid}) == 1, name + ": ragged grid"
    (px, pz), = markers(grid, "P")
    enemies = markers(grid, "E")
    guns = [("GunSpot%d" % (i + 1), "templates/gun_pickup.json", p) for i, p in enumerate(markers(grid, "G"))]
    guns += [("RifleSpot%d" % (i + 1), "templates/rifle_pickup.json", p) for i, p in enumerate(markers(grid, "R"))]
    bats = markers(grid, "B")
    furniture = [("Chair%d" % (i + 1), "templates/chair.json", p) for i, p in enumerate(markers(grid, "C"))]
    furniture += [("Lamp%d" % (i + 1), "templates/lamp.json", p) for i, p in enumerate(markers(grid, "L"))]
    furniture += [("PlantPot%d" % (i + 1), "templates/plant_pot.json", p) for i, p in enumerate(markers(grid, "O"))]

    objects = []
    objects.append({"name": "Geometry", "children": floors(grid) + walls(grid) + caps(grid)})
    objects.append({"name": "NavMesh", "components": [{"type": "NavMeshSurface", "agentRadius": 0.4}]})
    objects.append({
        "name": "GameManager",
        "components": [
            {"type": "Eventmanager"},
            {"type": "Gamemanager", "timetospawngun": 5,
             "player": None,
             "enemies": [{"ref": "Enemy%d" % (i + 1)} for i in range(len(enemies))],
             "spotguns": [{"ref": g[0]} for g in guns],
             "Gunsinscene": [{"ref": g[0]} for g in guns],
             "AssetWeapons": [{"ref": f[0]} for f in furniture],
             "target_indicator": {"ref": "Enemy1"}},
            level_ui.gui_manager(),
            {"type": "SoundManager", "sounds": {"asset": "assets/sounds.json"},
             "sfxsource": {"ref": "GameManager/Sfx"}, "footstepSource": {"ref": "GameManager/Footsteps"},
             "musicsource": {"ref": "GameManager/Music"}, "timersource": {"ref": "GameManager/TimerSound"},
             "musicloopsource": {"ref": "GameManager/MusicLoop"}},
            {"type": "LevelManager", "Leveldata": {"asset": "assets/levels.json"}},
            level_ui.diamonds_manager(spec["reward"]),
        ],
        "children": [
            {"name": "Sfx", "components": [{"type": "AudioSource"}]},
            {"name": "Footsteps", "components": [{"type": "AudioSource", "volume": 0.5}]},
            {"name": "Music", "components": [{"type": "AudioSource"}]},
            {"name": "MusicLoop", "components": [{"type": "AudioSource", "volume": 0.35}]},
            {"name": "TimerSound", "active": False, "components": [
                {"type": "AudioSource", "clip": {"asset": "sounds/04_unlock_chime.wav"}, "loop": True,
                 "playOnAwake": True, "volume": 0.4}]},
        ],
    })
    # Gamemanager.player is found at level begin, not set in the scene.
    del objects[-1]["components"][1]["player"]
    objects.append({"name": "Main Camera", "position": [px + 11, 30, pz + 0.1],
                    "components": [{"type": "Camera", "fieldOfView": 60, "background": [0.12, 0.12, 0.16, 1]}]})
    objects.append({"name": "VirtualCamera", "components": [
        {"type": "VirtualCamera", "fieldOfView": 60, "follow": {"ref": "player"}, "lookAt": {"ref": "player"},
         "followOffset": [11, 30, 0.1], "damping": [1, 1, 1], "noiseAmplitudeGain": 0},
        {"type": "CameraShake", "amplitude": 1.5, "timer": 0.25, "tweeetime": 1.2},
        level_ui.camera_bounds(), level_ui.wall_cutaway()]})
    objects.append(level_ui.canvas(len(enemies)))
    objects.append({"template": "templates/player.json", "name": "Player", "id": "player",
                    "position": [px, 0.05, pz], "rotation": [0, 270, 0],
                    "set": {"Player": {"joystick": {"ref": "UI/Joystick"}}}})
    for i, (ex, ez) in enumerate(enemies):
        objects.append({"template": "templates/enemy.json", "name": "Enemy%d" % (i + 1),
                        "position": [ex, 0, ez], "rotation": [0, 90, 0],
                        "set": {"Gizmoss": {"player": {"ref": "player"}}, "enemygizmoz": {"player": {"ref": "player"}},
                                "Enemyotherattacls": {"AsalPlayer": {"ref": "player"}}}})
    for gname, tmpl, (gx, gz) in guns:
        objects.append({"template": tmpl, "name": gname, "active": False, "position": [gx, 0, gz]})
    for i, (bx, bz) in enumerate(bats):
        objects.append({"template": "templates/bat_pickup.json", "name": "Bat%d" % (i + 1), "position": [bx, 0, bz]})
    for i, (fname, tmpl, (fx, fz)) in enumerate(furniture):
        # Each piece turned a little differently, so the room does not look lined up.
        objects.append({"template": tmpl, "name": fname, "position": [fx, 0, fz], "rotation": [0, 25 * (i % 4), 0]})
    level_props.add(name, objects)
    # The player first: an enemy's sight looks only at the first ten colliders
    # around it in creation order, and the floor tiles must not crowd him out.
    # (Enemies stay after the match controller, which must begin before them.)
    objects = [o for o in objects if o.get("id") == "player"] + [o for o in objects if o.get("id") != "player"]
    return {"//": "Generated by tools/gen_levels.py (" + spec["// layout"] + "); edit the layout there.",
            "objects": objects}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")
    for name, spec in LEVELS.items():
        path = os.path.join(root, name + ".json")
        with open(path, "w") as f:
            json.dump(level(name, spec), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
