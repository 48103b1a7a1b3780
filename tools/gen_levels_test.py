#!/usr/bin/env python3
"""gen_levels_test.py: the level generator refuses the grids the game cannot
play well, builds the geometry from few boxes, and the committed levels are
what it writes from tools/campaign.txt. Run by ctest (campaign)."""
import json
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import gen_levels  # noqa: E402
import level_props  # noqa: E402

ROOM = [
    "##########",
    "#..E.....#",
    "#........#",
    "#....G...#",
    "#........#",
    "#........#",
    "#....P...#",
    "#........#",
    "#........#",
    "##########",
]


def block(grid, settings=""):
    return "= Test: a test room\n" + settings + "\n".join(grid) + "\n"


def build(grid, settings=""):
    (level,) = gen_levels.parse_campaign(block(grid, settings))
    return gen_levels.level_scene(level)


def put(grid, row, text):
    return grid[:row] + [text] + grid[row + 1:]


class Refusals(unittest.TestCase):
    CASES = [
        ("an open edge", put(ROOM, 0, "#####.####"), "edge must be solid"),
        ("a ragged row", put(ROOM, 2, "#.......#"), "rows of different lengths"),
        ("a one-cell slot", put(put(ROOM, 4, "#.##.....#"), 5, "#.##.....#"), "narrower than two cells"),
        ("a start by the wall", put(put(ROOM, 6, "#........#"), 8, "#P.......#"), "from a wall"),
        ("no player", put(ROOM, 6, "#........#"), "exactly one player"),
        ("no enemy", put(ROOM, 1, "#........#"), "no enemy"),
        ("no spot gun", put(ROOM, 3, "#........#"), "no spot gun"),
        ("too wide", ["#" * 16] + ["#" + "." * 14 + "#"] * 3 + ["#" + "...E...P...G.." + "#"] +
         ["#" + "." * 14 + "#"] * 3 + ["#" * 16], "across the screen"),
        ("a key without a television", put(ROOM, 1, "#..K.....#"), "needs a television"),
        ("a pickup right above the front wall", put(ROOM, 8, "#.B......#"), "right above a wall"),
        ("an enemy beside a chair", put(ROOM, 1, "#..EC....#"), "enemy beside a weapon"),
    ]

    def test_each_fault_is_refused_with_its_reason(self):
        for what, grid, message in self.CASES:
            with self.subTest(what):
                with self.assertRaises((gen_levels.LevelError, level_props.PropError)) as caught:
                    build(grid)
                self.assertIn(message, str(caught.exception))
                self.assertIn("Test", str(caught.exception), "the message names the level")

    def test_an_unknown_setting_is_refused_with_its_line(self):
        with self.assertRaises(gen_levels.LevelError) as caught:
            gen_levels.parse_campaign(block(ROOM, "enemy sped=3\n"))
        self.assertIn("campaign.txt:2", str(caught.exception))


class Geometry(unittest.TestCase):
    def boxes(self, grid):
        scene = build(grid)
        (geometry,) = [o for o in scene["objects"] if o.get("name") == "Geometry"]
        return scene, geometry["children"]

    def test_a_room_is_one_floor_and_four_walls(self):
        _, boxes = self.boxes(ROOM)
        self.assertEqual([b["name"] for b in boxes], ["Floor", "Wall0", "Wall1", "Wall2", "Wall3"])

    def test_a_pillar_is_one_box(self):
        grid = ROOM[:2] + ["#........#", "#..##....#", "#..##....#"] + ROOM[2:]
        _, boxes = self.boxes(grid)
        pillars = [b for b in boxes if b["name"].startswith("Block")]
        self.assertEqual(len(pillars), 1)
        # From the floor slab's underside to the wall height, and cut out of the navigation mesh.
        self.assertEqual(pillars[0]["components"][0]["size"], [2, gen_levels.WALL_H + gen_levels.FLOOR_T, 2])
        self.assertIn("NavMeshObstacle", [c["type"] for c in pillars[0]["components"]])

    def test_the_player_stands_at_the_origin_first_and_the_geometry_comes_last(self):
        scene, _ = self.boxes(ROOM)
        objects = scene["objects"]
        self.assertEqual(objects[0]["id"], "player")
        self.assertEqual(objects[0]["position"], [0, 0.05, 0])
        self.assertEqual([o.get("name") for o in objects[-2:]], ["Geometry", "NavMesh"])


class Campaign(unittest.TestCase):
    """The list of levels: hand-written ones in their place, and the campaign's rules."""

    def test_a_level_written_by_hand_keeps_its_place_and_its_file(self):
        text = block(ROOM).replace("= Test:", "= First:") + "= Level1: by the designer\nby hand\n" + \
            block(ROOM).replace("= Test:", "= Last:")
        files = gen_levels.outputs(gen_levels.parse_campaign(text), rules=False)
        self.assertEqual(json.loads(files["content/build.json"])["scenes"], ["Home", "First", "Level1", "Last"])
        self.assertIn("content/scenes/First.json", files)
        self.assertNotIn("content/scenes/Level1.json", files, "the designer's file is never written")
        self.assertIn('"TotalLevels": 3', files["content/assets/levels.json"])

    def test_a_level_by_hand_without_its_file_or_with_a_grid_is_refused(self):
        for what, text, message in [
                ("no file", "= NoSuchLevel: gone\nby hand\n", "content/scenes/NoSuchLevel.json is not there"),
                ("a grid", "= Level1: both\nby hand\n" + "\n".join(ROOM) + "\n", "has no grid")]:
            with self.subTest(what):
                with self.assertRaises(gen_levels.LevelError) as caught:
                    gen_levels.outputs(gen_levels.parse_campaign(text), rules=False)
                self.assertIn(message, str(caught.exception))

    def test_a_campaign_that_gets_easier_or_leaves_a_kind_out_is_refused(self):
        two = put(ROOM, 2, "#..E.....#")
        cases = [
            ("fewer enemies", block(two).replace("Test", "A") + block(ROOM).replace("Test", "B"),
             "B (campaign.txt:", "1 enemy, fewer than A before it (2)"),
            ("weaker enemies", block(ROOM, "enemy health=8\n").replace("Test", "A") +
             block(ROOM, "enemy health=5\n").replace("Test", "B"), "B (campaign.txt:", "5 hit points, fewer than A's"),
            ("a kind left out", block(ROOM).replace("Test", "A"), "campaign.txt: no level shows rifle", "weapon timer"),
        ]
        for what, text, where, message in cases:
            with self.subTest(what):
                with self.assertRaises(gen_levels.LevelError) as caught:
                    gen_levels.check_campaign(gen_levels.parse_campaign(text))
                self.assertIn(where, str(caught.exception))
                self.assertIn(message, str(caught.exception))


class CommandLine(unittest.TestCase):
    OUTPUTS = ["content/build.json", "content/assets/levels.json", "content/scenes/Level1.json"]

    def test_help_and_unknown_options_touch_no_file(self):
        paths = [os.path.join(gen_levels.ROOT, rel) for rel in self.OUTPUTS]
        before = [os.stat(p).st_mtime_ns for p in paths]
        for args, code in [(["--help"], 0), (["--bogus"], 2), (["-h"], 0), (["check"], 2)]:
            with self.subTest(args):
                r = subprocess.run([sys.executable, os.path.join(HERE, "gen_levels.py")] + args,
                                   capture_output=True, text=True)
                self.assertEqual(r.returncode, code, r.stdout + r.stderr)
                self.assertNotIn("wrote", r.stdout)
        self.assertEqual([os.stat(p).st_mtime_ns for p in paths], before)


class Shipped(unittest.TestCase):
    def test_the_committed_levels_are_what_the_campaign_writes(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "gen_levels.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)


if __name__ == "__main__":
    unittest.main()
