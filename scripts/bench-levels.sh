#!/usr/bin/env bash
# Every level played headless by its recorded playtest, for the playtest's
# length (its last input line, rounded up, plus a second), timed as a whole
# process from start to exit: how many times faster than real time each ran
# (docs/benchmarks.md).
#
#   scripts/bench-levels.sh [-b BINARY] [-r REF_BINARY] [-n ROUNDS] [-c CPU] [-i]
#
#   -b BINARY      the game (default build-rel/roombrawl)
#   -r REF_BINARY  a reference build, run in turn with it; prints the ratio
#   -n ROUNDS      runs of each, median taken (default 5)
#   -c CPU         the core to pin to (default: the last one)
#   -i             instructions of each run instead (valgrind; the same on any
#                  machine for the same binary)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=build-rel/roombrawl
REF=
ROUNDS=5
CPU=$(( $(nproc) - 1 ))
INSTR=0
while getopts "b:r:n:c:i" o; do
  case $o in
    b) BIN=$OPTARG ;;
    r) REF=$OPTARG ;;
    n) ROUNDS=$OPTARG ;;
    c) CPU=$OPTARG ;;
    i) INSTR=1 ;;
    *) sed -n '2,15p' "$0"; exit 2 ;;
  esac
done
python3 - "$BIN" "$REF" "$ROUNDS" "$CPU" "$INSTR" <<'PY'
import glob, math, os, re, shutil, statistics, subprocess, sys, tempfile, time
binary, ref, rounds, cpu, instr = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5] == '1'
pin = ['taskset', '-c', cpu] if shutil.which('taskset') else []
levels = sorted(glob.glob('tests/data/playtest/Level*.input'), key=lambda p: int(re.search(r'(\d+)', p).group(1)))

def length(path):
    last = [l for l in open(path) if l.strip() and not l.startswith('#')][-1]
    return math.ceil(float(last.split()[0])) + 1

def run(b, name, seconds, inp):
    d = tempfile.mkdtemp()
    args = [b, '--headless', '--quiet', '--prefs', d + '/prefs.json', '--scene', name,
            '--seconds', str(seconds), '--seed', '7', '--input', inp]
    try:
        if instr:
            out = d + '/cg.out'
            subprocess.run(['valgrind', '--tool=callgrind', '--callgrind-out-file=' + out] + args,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
            total = subprocess.run(['callgrind_annotate', out], capture_output=True, text=True).stdout
            return float(re.search(r'([\d,]+) \(100.0%\)\s+PROGRAM TOTALS', total).group(1).replace(',', ''))
        t = time.perf_counter()
        subprocess.run(pin + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return time.perf_counter() - t
    finally:
        shutil.rmtree(d, ignore_errors=True)

if instr:
    print('%-8s %5s %14s %14s %7s' % ('level', 's', 'instructions', 'reference', 'ratio'))
else:
    print('%-8s %5s %9s %8s %8s %8s %7s' % ('level', 's', 'wall ms', 'x real', 'min x', 'max x', 'ratio'))
worst = None
for inp in levels:
    name = os.path.basename(inp)[:-len('.input')]
    s = length(inp)
    ours, theirs = [], []
    for r in range(1 if instr else rounds):
        pair = [(binary, ours)] + ([(ref, theirs)] if ref else [])
        if r % 2: pair.reverse()  # a drift of the machine falls on both
        for b, into in pair: into.append(run(b, name, s, inp))
    if instr:
        line = '%-8s %5d %14.0f' % (name, s, ours[0])
        if ref: line += ' %14.0f %7.3f' % (theirs[0], theirs[0] / ours[0])
    else:
        m = statistics.median(ours)
        line = '%-8s %5d %9.1f %8.0f %8.0f %8.0f' % (name, s, m * 1000, s / m, s / max(ours), s / min(ours))
        if ref: line += ' %7.3f' % statistics.median([t / o for o, t in zip(ours, theirs)])
        worst = min(worst or 1e9, s / m)
    print(line, flush=True)
if worst is not None:
    print('slowest level: %.0fx real time' % worst)
PY
