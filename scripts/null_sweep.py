#!/usr/bin/env python3
"""Plays every shipped scene once for each of its reference, asset and
template fields set to null, alone: nothing may crash or hang.

Usage: python3 scripts/null_sweep.py [path/to/roombrawl] [--content DIR]
           [--jobs N] [--seconds S] [--only SUBSTRING] [--each-value-once] [--window] [--list]

A case is one value written {"ref": ...}, {"asset": ...} or {"template": ...}
(a list's entries one by one) in a scene file or in a template or data asset
the scene uses, directly or through other templates: the scene is loaded from
a copy of the content folder with that one value null and played headless for
S seconds (20 by default) with a joystick script: the level's recorded
playtest where it has one, else a walk in every direction. A field in a file
several scenes use is tried in each of them (with --each-value-once, in the
first of them only: the checked build, whose runs are several times slower).
With --window each run is drawn and heard too, in a window on SDL's offscreen
driver: several times the work, so CI runs the headless sweep; worth a run
after a change to the drawing or the sound.

A refusal at load (exit 2, "Scene not loaded") and a logged null reference are
fine outcomes; a crash, any other exit code, or a run that does not end is a
fault. The hang guard is an hour per run, so it never fires on a slow machine;
a run takes well under a second. Prints one line per fault and a summary, and
exits 1 when there is any fault. Python 3 standard library only.
"""
import argparse
import concurrent.futures
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile

KINDS = ("ref", "asset", "template")
HANG_GUARD_SECONDS = 3600

# A walk in every direction for the scenes without a recorded playtest.
WALK = "".join(f"{t:.1f} joystick {x} {y}\n" for t, (x, y) in zip(
    range(0, 20, 2), [(1, 0), (0, 1), (-1, 0), (0, -1), (0.7, 0.7), (-0.7, 0.7), (-0.7, -0.7), (0.7, -0.7),
                      (1, 0.3), (0, 0)]))


def is_comment(key):
    return key.startswith("//")


def nullable_values(doc, path=()):
    """Paths (tuples of keys and indices) of every ref, asset and template value."""
    if isinstance(doc, dict):
        keys = [k for k in doc if not is_comment(k)]
        if path and len(keys) == 1 and keys[0] in KINDS and isinstance(doc[keys[0]], str):
            yield path, keys[0]
            return
        for k, v in doc.items():
            if not is_comment(k):
                yield from nullable_values(v, path + (k,))
    elif isinstance(doc, list):
        for i, v in enumerate(doc):
            yield from nullable_values(v, path + (i,))


def files_used(doc, out):
    """Templates (placed or spawned) and JSON assets a file names."""
    if isinstance(doc, dict):
        for k, v in doc.items():
            if k == "template" and isinstance(v, str):
                out.add(v)
            elif k == "asset" and isinstance(v, str) and v.endswith(".json"):
                out.add(v)
            else:
                files_used(v, out)
    elif isinstance(doc, list):
        for v in doc:
            files_used(v, out)


def scene_files(content, scene):
    """The scene's file and every JSON file it uses, transitively."""
    todo, seen = ["scenes/" + scene + ".json"], []
    while todo:
        f = todo.pop(0)
        if f in seen or not os.path.isfile(os.path.join(content, f)):
            continue
        seen.append(f)
        with open(os.path.join(content, f), encoding="utf-8") as fh:
            used = set()
            files_used(json.load(fh), used)
        todo += sorted(used)
    return seen


def set_null(doc, path):
    node = doc
    for step in path[:-1]:
        node = node[step]
    node[path[-1]] = None


def cases(content, only, each_once):
    # The build list's scenes first, in its order, then the others.
    scenes = sorted(f[:-5] for f in os.listdir(os.path.join(content, "scenes")) if f.endswith(".json"))
    try:
        with open(os.path.join(content, "build.json"), encoding="utf-8") as fh:
            listed = [n for n in json.load(fh)["scenes"] if n in scenes]
    except (OSError, ValueError, KeyError, TypeError):
        listed = []
    scenes = listed + [n for n in scenes if n not in listed]
    out, seen = [], set()
    for scene in scenes:
        for f in scene_files(content, scene):
            with open(os.path.join(content, f), encoding="utf-8") as fh:
                doc = json.load(fh)
            for path, kind in nullable_values(doc):
                if each_once and (f, path) in seen:
                    continue
                seen.add((f, path))
                name = f"{scene}: {f} {'/'.join(str(p) for p in path)} ({kind})"
                if only in name:
                    out.append((scene, f, path, name))
    return out


def input_for(scene, repo, walk_file):
    recorded = os.path.join(repo, "tests", "data", "playtest", scene + ".input")
    return recorded if os.path.isfile(recorded) else walk_file


def run_case(case, game, content, repo, seconds, walk_file, scratch_dirs, window):
    scene, f, path, name = case
    scratch = scratch_dirs.get()
    try:
        target = os.path.join(scratch, "content", f)
        with open(os.path.join(content, f), encoding="utf-8") as fh:
            doc = json.load(fh)
        set_null(doc, path)
        with open(target, "w", encoding="utf-8") as fh:
            json.dump(doc, fh)
        prefs = os.path.join(scratch, "prefs.json")
        if os.path.exists(prefs):
            os.remove(prefs)
        # In a window (SDL's offscreen driver), the frame times from the game's
        # fixed uneven sequence, so --seconds counts game time there too.
        shell = ["--offscreen", "--vary-frame-times"] if window else ["--headless"]
        cmd = [game, *shell, "--quiet", "--seed", "7", "--seconds", str(seconds), "--content",
               os.path.join(scratch, "content"), "--prefs", prefs, "--scene", scene,
               "--input", input_for(scene, repo, walk_file)]
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy") if window else None
        try:
            p = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=HANG_GUARD_SECONDS,
                               env=env)
        except subprocess.TimeoutExpired:
            return name, "fault", f"still running after {HANG_GUARD_SECONDS} s"
        finally:
            shutil.copyfile(os.path.join(content, f), target)
        err = p.stderr.decode("utf-8", "replace").strip()
        if p.returncode == 0:
            return name, "played", ""
        if p.returncode == 2 and err.startswith("Scene not loaded"):
            return name, "refused", ""
        how = f"killed by signal {-p.returncode}" if p.returncode < 0 else f"exit code {p.returncode}"
        return name, "fault", how + (": " + err.splitlines()[-1] if err else "")
    finally:
        scratch_dirs.put(scratch)


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("game", nargs="?", default=os.path.join(repo, "build", "roombrawl"))
    ap.add_argument("--content", default=os.path.join(repo, "content"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--only", default="", help="only the cases whose name holds this text")
    ap.add_argument("--each-value-once", action="store_true",
                    help="a value of a file several scenes use in the first of them only (the checked build)")
    ap.add_argument("--window", action="store_true",
                    help="play in a window on SDL's offscreen driver, drawn and heard, instead of headless")
    ap.add_argument("--list", action="store_true", help="list the cases and stop")
    args = ap.parse_args()
    all_cases = cases(args.content, args.only, args.each_value_once)
    if args.list:
        for c in all_cases:
            print(c[3])
        return 0
    if not all_cases:
        print("null sweep: no cases", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        walk_file = os.path.join(tmp, "walk.input")
        with open(walk_file, "w") as fh:
            fh.write(WALK)
        scratch_dirs = queue.Queue()
        for i in range(max(1, args.jobs)):
            d = os.path.join(tmp, str(i))
            shutil.copytree(args.content, os.path.join(d, "content"))
            scratch_dirs.put(d)
        counts = {"played": 0, "refused": 0, "fault": 0}
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            runs = [pool.submit(run_case, c, args.game, args.content, repo, args.seconds, walk_file, scratch_dirs,
                                args.window) for c in all_cases]
            for r in runs:
                name, outcome, detail = r.result()
                counts[outcome] += 1
                if outcome == "fault":
                    print(f"FAULT {name}: {detail}")
    scenes = len({c[0] for c in all_cases})
    print(f"null sweep: {len(all_cases)} cases over {scenes} scenes: {counts['played']} played, "
          f"{counts['refused']} refused at load, {counts['fault']} faults")
    return 1 if counts["fault"] else 0


if __name__ == "__main__":
    sys.exit(main())
