#!/usr/bin/env python3
"""Calibrates the playtest bot's player mode against what people were seen to do.

    python3 tools/playbot/calibrate.py [build/rb_playbot] [--runs N] [--jobs N] [--quick]

Plays the anchor levels with every setting of the player mode's traits on a
grid (rb_playbot --mode player --traits ...), and ranks the settings by how
likely they make the sessions that were watched (ANCHORS below): the log of
the chance, under each level's measured win rate, of exactly the wins and
losses seen. A win rate is counted with half a win and half a loss added, so
no setting is ruled out by a rate of 0 or 1 from a finite number of runs.

docs/playtesting.md says where the anchors come from and how to add a
recorded session (`roombrawl --record`) as one.
"""
import itertools
import math
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Sessions of people (or of a scripted player with human reaction times and
# a screenshot seven times a second) on the current levels: level -> (wins, losses).
ANCHORS = {
    "Level6": (1, 0),   # won at once
    "Level7": (0, 8),   # lost 8 times of 8
    "Level15": (0, 1),  # lost at the spawn
}

GRID = {
    "furniture": ["weapon", "last", "never"],
    "flee": ["0", "5", "10"],
    "straight": ["0", "1"],
    "noise": ["10", "25"],
}
QUICK_GRID = {"furniture": ["weapon", "last", "never"], "flee": ["0", "10"]}

ROW = re.compile(r"^(\S+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\d+)\s+(\S+)$")


def win_rates(binary, traits, runs, jobs):
    out = subprocess.run([binary, "--levels", ",".join(ANCHORS), "--runs", str(runs), "--mode", "player",
                          "--jobs", str(jobs), "--seed", "1", "--traits", traits],
                         cwd=ROOT, capture_output=True, text=True, check=True).stdout
    rates = {}
    for line in out.splitlines():
        m = ROW.match(line)
        if m and m.group(1) in ANCHORS:
            rates[m.group(1)] = (int(m.group(3)), int(m.group(2)))
    return rates


def log_likelihood(rates):
    total = 0.0
    for level, (won, lost) in ANCHORS.items():
        wins, runs = rates[level]
        p = (wins + 0.5) / (runs + 1)
        total += won * math.log(p) + lost * math.log(1 - p)
    return total


def main(argv):
    binary = os.path.join(ROOT, "build", "rb_playbot")
    runs, jobs, grid = 100, 8, GRID
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--runs":
            runs = int(args.pop(0))
        elif a == "--jobs":
            jobs = int(args.pop(0))
        elif a == "--quick":
            grid = QUICK_GRID
        else:
            binary = os.path.abspath(a)
    keys = list(grid)
    results = []
    for values in itertools.product(*(grid[k] for k in keys)):
        traits = ",".join("%s=%s" % kv for kv in zip(keys, values))
        rates = win_rates(binary, traits, runs, jobs)
        results.append((log_likelihood(rates), traits, rates))
    results.sort(key=lambda r: -r[0])
    print("%-45s %8s  %s" % ("traits", "log L", "  ".join("%-8s" % level for level in ANCHORS)))
    for score, traits, rates in results:
        print("%-45s %8.2f  %s" % (traits, score, "  ".join("%3d/%-4d" % rates[level] for level in ANCHORS)))
    print("most likely:", results[0][1])


if __name__ == "__main__":
    main(sys.argv[1:])
