#!/usr/bin/env python3
"""A small run of the playtest bot: python3 tools/playbot/playbot_test.py build/rb_playbot

Checks the report's shape (one row per level that adds up, an incident list
as long as its count, each incident with the command that repeats it), that
goal seeking wins Level1 at least once, that a run repeats exactly from its
seed and mode, the player-like mode's report, repeats and a win on Level1,
and that bad options are refused.
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

BIN = None
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

ROW = re.compile(r"^(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+\.\d|-)$")
INCIDENT = re.compile(r"^  (\S+) seed (\d+) (random|goal|player): (.+) (below the floor|outside the level|stuck) "
                      r"at (\d+\.\d\d) s, \((-?\d+\.\d\d), (-?\d+\.\d\d), (-?\d+\.\d\d)\); "
                      r"replay: rb_playbot (.+)$")


def play(*args):
    p = subprocess.run([BIN, *args], cwd=ROOT, capture_output=True, text=True, timeout=600)
    return p.returncode, p.stdout, p.stderr


def parse(out):
    lines = out.splitlines()
    rows = {}
    incidents = []
    count = None
    for line in lines[2:]:
        m = ROW.match(line)
        if m:
            rows[m.group(1)] = [int(g) for g in m.groups()[1:5]] + [m.group(6)]
            continue
        m = re.match(r"^incidents: (\d+)$", line)
        if m:
            count = int(m.group(1))
            continue
        m = INCIDENT.match(line)
        if m:
            incidents.append(m)
            continue
        raise AssertionError("unexpected report line: %r" % line)
    return lines, rows, count, incidents


class PlaybotTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.code, cls.out, cls.err = play("--levels", "Level1,Level2", "--runs", "4", "--seconds", "90",
                                          "--mode", "both", "--jobs", "3", "--seed", "1")

    def test_report_has_a_row_per_level_that_adds_up(self):
        self.assertEqual(self.code, 0, self.err)
        lines, rows, count, incidents = parse(self.out)
        self.assertRegex(lines[0], r"^playbot: 4 runs per level of up to 90 s, mode both, seeds 1\.\.4, 3 jobs$")
        self.assertRegex(lines[1], r"^level\s+runs\s+wins\s+losses\s+neither\s+median end \(s\)$")
        self.assertEqual(sorted(rows), ["Level1", "Level2"])
        for level, (runs, wins, losses, neither, median) in rows.items():
            self.assertEqual(runs, 4, level)
            self.assertEqual(wins + losses + neither, runs, level)
            self.assertEqual(median == "-", wins + losses == 0, level)
        self.assertEqual(count, len(incidents))

    def test_goal_seeking_wins_level1(self):
        code, out, err = play("--levels", "Level1", "--runs", "3", "--seconds", "120", "--mode", "goal",
                              "--seed", "1")
        self.assertEqual(code, 0, err)
        _, rows, _, _ = parse(out)
        self.assertGreaterEqual(rows["Level1"][1], 1, out)

    def test_an_incident_repeats_from_its_seed_and_mode(self):
        _, _, _, incidents = parse(self.out)
        if not incidents:
            self.skipTest("no incident in this run to repeat")
        first = incidents[0]
        code, out, err = play(*first.group(10).split())
        self.assertEqual(code, 0, err)
        _, _, _, again = parse(out)
        self.assertIn(first.group(0), [m.group(0) for m in again])

    def test_the_any_push_reading_finds_corners_and_its_command_repeats_it(self):
        # A random stick often holds the player in a corner: stuck by this
        # reading only, and its replay command keeps the reading.
        code, out, err = play("--levels", "Level2", "--runs", "20", "--seconds", "60", "--mode", "random",
                              "--seed", "1", "--stuck", "any")
        self.assertEqual(code, 0, err)
        stuck = [m for m in parse(out)[3] if m.group(5) == "stuck"]
        if not stuck:
            self.skipTest("no corner held the player in these runs")
        first = stuck[0]
        self.assertTrue(first.group(10).endswith("--stuck any"), first.group(0))
        code, out, err = play(*first.group(10).split())
        self.assertEqual(code, 0, err)
        self.assertIn(first.group(0), [m.group(0) for m in parse(out)[3]])
        code, out, err = play(*first.group(10).split()[:-2])
        self.assertEqual(code, 0, err)
        self.assertEqual([m.group(0) for m in parse(out)[3] if m.group(5) == "stuck"], [],
                         "pushing into a corner is not stuck by the open-room reading")

    def test_the_player_mode_reports_its_traits_repeats_its_runs_and_wins_level1(self):
        args = ("--levels", "Level1,Level6", "--runs", "3", "--seconds", "60", "--mode", "player", "--seed", "4")
        code, out, err = play(*args)
        self.assertEqual(code, 0, err)
        lines, rows, _, _ = parse(out)
        self.assertRegex(lines[0], r"^playbot: 3 runs per level of up to 60 s, mode player, seeds 4\.\.6, 3 jobs, "
                                   r"traits noise=10,hz=2\.5,damping=0\.5,flee=10,furniture=never,straight=1,stand=1$")
        self.assertGreaterEqual(rows["Level1"][1], 1, out)
        self.assertEqual(play(*args)[1], out, "the same seeds play the same runs")
        code, other, err = play(*args[:-1], "5")
        self.assertEqual(code, 0, err)
        self.assertNotEqual(parse(other)[1]["Level6"][4], rows["Level6"][4], "other seeds, other runs")

    def test_traits_change_the_player_mode_and_are_named_in_the_report(self):
        code, out, err = play("--levels", "Level1", "--runs", "1", "--seconds", "20", "--mode", "player",
                              "--traits", "furniture=weapon,flee=0")
        self.assertEqual(code, 0, err)
        self.assertIn("traits noise=10,hz=2.5,damping=0.5,flee=0,furniture=weapon,", out.splitlines()[0])

    def test_bad_options_are_refused_with_the_usage(self):
        for args in (["--runs", "0"], ["--mode", "dance"], ["--seconds", "soon"], ["--jobs"], ["--frobnicate", "1"],
                     ["--stuck", "sideways"], ["--traits", "bravery=3"], ["--traits", "noise=loud"],
                     ["--traits", "furniture=sometimes"]):
            with self.subTest(args=args):
                code, _, err = play(*args)
                self.assertEqual(code, 2)
                self.assertIn("usage: rb_playbot", err)

    def test_a_level_that_does_not_load_is_told_with_its_reason_not_counted(self):
        code, out, err = play("--levels", "NoSuchLevel", "--runs", "2", "--seconds", "1")
        self.assertEqual(code, 1)
        self.assertIn("NoSuchLevel seed 1: not loaded: ", err)
        self.assertIn("scenes/NoSuchLevel.json", err, "the reason names the file")
        self.assertEqual(err.count("not loaded"), 1, "told once for the level")
        _, rows, _, _ = parse(out)
        self.assertEqual(rows["NoSuchLevel"][:4], [0, 0, 0, 0], "no run counts as neither")

    def test_a_run_leaves_its_trace_and_a_recording_that_replays_it(self):
        with tempfile.TemporaryDirectory() as tmp:
            code, out, err = play("--levels", "Level1", "--runs", "1", "--seconds", "60", "--mode", "goal",
                                  "--seed", "3", "--trace", tmp, "--record", tmp)
            self.assertEqual(code, 0, err)
            trace = os.path.join(tmp, "Level1-seed3-goal.jsonl")
            recording = os.path.join(tmp, "Level1-seed3-goal.input")
            with open(trace) as f:
                lines = f.read().splitlines()
            self.assertIn('"name":"Gamefinish"', "".join(lines), "the bot won and the trace shows it")
            game = os.path.join(os.path.dirname(BIN), "roombrawl")
            replayed = os.path.join(tmp, "replay.jsonl")
            r = subprocess.run([game, "--headless", "--quiet", "--prefs", os.path.join(tmp, "p.json"), "--input",
                                recording, "--trace", replayed], cwd=ROOT, capture_output=True, text=True,
                               timeout=600)
            self.assertEqual(r.returncode, 0, r.stderr)
            with open(replayed) as f:
                again = f.read().splitlines()
            # The same run up to the win (the replay then stops at the recording's quit).
            end = next(i for i, l in enumerate(lines) if '"name":"Gamefinish"' in l)
            self.assertEqual(again[:end + 1], lines[:end + 1])

    def test_a_run_leaves_pictures_of_itself(self):
        with tempfile.TemporaryDirectory() as tmp:
            env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                       XDG_CACHE_HOME=os.path.join(tmp, "cache"))
            p = subprocess.run([BIN, "--levels", "Level1", "--runs", "1", "--seconds", "12", "--mode", "random",
                                "--seed", "2", "--screenshots", tmp], cwd=ROOT, capture_output=True, text=True,
                               timeout=600, env=env)
            if "no OpenGL context" in p.stderr:
                self.skipTest("no OpenGL context on this machine")
            self.assertEqual(p.returncode, 0, p.stderr)
            shots = sorted(f for f in os.listdir(tmp) if f.endswith(".png"))
            self.assertGreaterEqual(len(shots), 2, shots)  # every 10 s and at the end
            self.assertTrue(all(f.startswith("Level1-seed2-random-") for f in shots), shots)
            with open(os.path.join(tmp, shots[0]), "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    BIN = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "rb_playbot"))
    unittest.main()
