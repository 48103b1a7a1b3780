#!/usr/bin/env python3
"""Cases for the framing check of shot_checks.py on small painted pictures
(a floor, the player's shirt as a block of blue, and what goes wrong), and
for the layout that places the HUD boxes it checks against."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shot_checks  # noqa: E402

FLOOR = (200, 200, 190)
SHIRT = (60, 120, 230)


def picture(floor_box, shirts):
    """540 x 960 RGB rows: the background, a floor rectangle, shirt blocks."""
    rows = []
    for y in range(960):
        row = bytearray()
        for x in range(540):
            colour = shot_checks.BACKGROUND
            if floor_box[0] <= x < floor_box[2] and floor_box[1] <= y < floor_box[3]:
                colour = FLOOR
            for s in shirts:
                if s[0] <= x < s[2] and s[1] <= y < s[3]:
                    colour = SHIRT
            row += bytes(colour)
        rows.append(bytes(row))
    return rows


ROOM = (20, 180, 520, 950)
CASES = [
    # name, floor, shirts, framed
    ("centred on the floor", ROOM, [(250, 500, 290, 530)], True),
    ("a blue vase far off is not him", ROOM, [(250, 500, 290, 530), (40, 860, 48, 868)], True),
    ("at the right edge", ROOM, [(480, 500, 520, 530)], False),
    ("head under the HUD", ROOM, [(250, 160, 290, 190)], False),
    ("under the stick", ROOM, [(250, 800, 290, 830)], False),
    ("at the room's edge, void beside him", (20, 180, 300, 900), [(250, 500, 290, 530)], False),
    ("no player", ROOM, [], False),
]


class Framing(unittest.TestCase):
    def test_cases(self):
        for name, floor, shirts, framed in CASES:
            with self.subTest(name):
                ok, detail = shot_checks.framing(picture(floor, shirts), 3, shot_checks.BACKGROUND)
                self.assertEqual(ok, framed, detail)


def rect(**values):
    return dict({"type": "RectTransform"}, **values)


LAYOUTS = [
    # name, element under a canvas of 1080 x 1920 units, pixel box on 540 x 960
    ("top left corner", {"components": [rect(anchorMin=[0, 1], anchorMax=[0, 1], anchoredPosition=[130, -130],
                                             sizeDelta=[170, 170])]}, (22.5, 22.5, 107.5, 107.5)),
    ("stretched over the canvas", {"components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])]},
     (0, 0, 540, 960)),
    ("pivot at the left edge, moved by the position", {"position": [20, 0, 0], "components": [
        rect(pivot=[0, 0.5], sizeDelta=[200, 100])]}, (280, 455, 380, 505)),
    ("inside a parent at half scale", {"scale": [0.5, 0.5, 1], "components": [rect(sizeDelta=[400, 400])],
                                       "children": [{"name": "In", "components": [
                                           rect(anchoredPosition=[100, 0], sizeDelta=[200, 200])]}]},
     (270, 455, 320, 505)),
]


class Layout(unittest.TestCase):
    def test_cases(self):
        for name, element, box in LAYOUTS:
            with self.subTest(name):
                root = {"name": "UI", "components": [{"type": "Canvas"}], "children": [dict(element, name="E")]}
                boxes = shot_checks.ui_boxes(root)
                leaf = "UI/E/In" if "children" in element else "UI/E"
                self.assertEqual(tuple(boxes[leaf][0]), box)


if __name__ == "__main__":
    unittest.main()
