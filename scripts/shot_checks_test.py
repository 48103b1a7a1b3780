#!/usr/bin/env python3
"""Cases for the framing check of shot_checks.py on small painted pictures:
a floor, the player's shirt as a block of blue, and what goes wrong."""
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


ROOM = (20, 180, 520, 900)
CASES = [
    # name, floor, shirts, framed
    ("centred on the floor", ROOM, [(250, 500, 290, 530)], True),
    ("a blue vase far off is not him", ROOM, [(250, 500, 290, 530), (40, 860, 48, 868)], True),
    ("at the right edge", ROOM, [(480, 500, 520, 530)], False),
    ("head under the HUD", ROOM, [(250, 160, 290, 190)], False),
    ("at the room's edge, void beside him", (20, 180, 300, 900), [(250, 500, 290, 530)], False),
    ("no player", ROOM, [], False),
]


class Framing(unittest.TestCase):
    def test_cases(self):
        for name, floor, shirts, framed in CASES:
            with self.subTest(name):
                ok, detail = shot_checks.framing(picture(floor, shirts), 3, shot_checks.BACKGROUND)
                self.assertEqual(ok, framed, detail)


if __name__ == "__main__":
    unittest.main()
