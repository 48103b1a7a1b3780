#!/usr/bin/env bash
# The arena workload side by side: this tree's engine against a reference build
# of the engine (another commit), run in turn on one pinned core, and the
# ratios between them, which carry from one machine to another where the raw
# figures do not (docs/benchmarks.md).
#
#   scripts/bench-peer.sh [-r REF] [-n ROUNDS] [-c CPU] [-s] [N ...]
#
#   -r REF     the reference commit (default: the commit that set the workload)
#   -n ROUNDS  runs of each engine at each N, in turn (default 5)
#   -c CPU     the core to pin to (default: the last one)
#   -s         also the instruction shares inside the frame at N = 200
#              (valgrind): the engine's own code against the libraries
#   N ...      crowd sizes (default 10 50 200 500 1000)
#
# Both engines are Release builds: this tree's in build-rel/ (configured if
# missing), the reference's in build-ref-<REF>/ from `git archive`.
set -euo pipefail
cd "$(dirname "$0")/.."

REF=65f0f67
ROUNDS=5
CPU=$(( $(nproc) - 1 ))
SHARES=0
while getopts "r:n:c:s" o; do
  case $o in
    r) REF=$OPTARG ;;
    n) ROUNDS=$OPTARG ;;
    c) CPU=$OPTARG ;;
    s) SHARES=1 ;;
    *) sed -n '2,18p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
SIZES=("$@")
[ ${#SIZES[@]} -gt 0 ] || SIZES=(10 50 200 500 1000)
JOBS=$(( $(nproc) < 8 ? $(nproc) : 8 ))

build() {  # build SRC DIR
  mkdir -p "$2"
  local log=$2/bench-build.log
  if [ ! -f "$2/CMakeCache.txt" ]; then
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DRB_BUILD_TESTS=OFF > "$log" 2>&1 || { cat "$log"; exit 1; }
  fi
  cmake --build "$2" -j"$JOBS" --target arena_workload >> "$log" 2>&1 || { tail -30 "$log"; exit 1; }
}

REFSHA=$(git rev-parse --short "$REF")
REFDIR=build-ref-$REFSHA
if [ ! -x "$REFDIR/arena_workload" ]; then
  rm -rf "$REFDIR-src" && mkdir -p "$REFDIR-src"
  git archive "$REFSHA" | tar -x -C "$REFDIR-src"
  build "$REFDIR-src" "$REFDIR"
fi
build . build-rel

PIN=()
command -v taskset > /dev/null && PIN=(taskset -c "$CPU")
seconds() { case $1 in 10) echo 60 ;; 50|200|500) echo 20 ;; *) echo 10 ;; esac; }

OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
echo "this tree: $(git rev-parse --short HEAD)$(git diff --quiet HEAD -- engine bench || echo '+changes'), reference: $REFSHA, core $CPU, $(uptime | sed 's/.*load average/load average/')"
for n in "${SIZES[@]}"; do
  s=$(seconds "$n")
  for r in $(seq "$ROUNDS"); do
    # Alternate which engine goes first, so that a drift of the machine falls on both.
    if [ $((r % 2)) = 1 ]; then order="ours ref"; else order="ref ours"; fi
    for who in $order; do
      bin=build-rel/arena_workload
      [ "$who" = ref ] && bin=$REFDIR/arena_workload
      "${PIN[@]}" "$bin" "$n" "$s" | sed "s/^/$who $r /" >> "$OUT"
    done
  done
done

python3 - "$OUT" <<'PY'
import re, statistics, sys
runs = {}
for line in open(sys.argv[1]):
    who, r, rest = line.split(' ', 2)
    d = runs.setdefault((who, int(r)), {})
    if rest.startswith('arena '):
        n = int(re.search(r'N=(\d+)', rest).group(1))
        d.setdefault(n, {})['speed'] = float(re.search(r'speedup=([\d.]+)', rest).group(1))
        d[n]['sim'] = float(re.search(r'simulated_s=([\d.]+)', rest).group(1))
        d[n]['wall'] = float(re.search(r'wall_s=([\d.]+)', rest).group(1))
        last = n
    elif rest.startswith('counters '):
        d[last]['counters'] = rest.split(' ', 1)[1].strip()
sizes = sorted({n for d in runs.values() for n in d})
rounds = sorted({r for (_, r) in runs})
def med(v): return statistics.median(v)
print('%6s %10s %10s %9s %9s %9s %10s' % ('N', 'ours x', 'ref x', 'ratio', 'min', 'max', 'us/c-step'))
cost = {}
for n in sizes:
    ours = [runs[('ours', r)][n] for r in rounds]
    ref = [runs[('ref', r)][n] for r in rounds]
    ratio = [o['speed'] / f['speed'] for o, f in zip(ours, ref)]
    walls = [o['wall'] for o in ours]
    cost[n] = med(walls) / (n * 50 * ours[0]['sim']) * 1e6
    print('%6d %10.1f %10.1f %9.3f %9.3f %9.3f %10.3f' % (n, med([o['speed'] for o in ours]),
          med([f['speed'] for f in ref]), med(ratio), min(ratio), max(ratio), cost[n]))
    if ours[0].get('counters') != ref[0].get('counters'):
        print('       counters differ: ours  %s\n                        ref   %s' % (ours[0].get('counters'), ref[0].get('counters')))
if len(cost) > 1:
    print('cost per character-step, dearest / cheapest: %.2f' % (max(cost.values()) / min(cost.values())))
PY

if [ "$SHARES" = 1 ]; then
  # The libraries' share against everything else (the engine, the workload, and
  # the C and C++ runtime they call), by the object the code lies in.
  share() {
    python3 -c '
import re, sys, collections
libs = re.compile(r"Detour|Recast|Bullet|LinearMath")
own, lib = 0.0, collections.Counter()
for line in sys.stdin:
    m = re.match(r"\s*([\d,.]+)%? (.*)$", line)
    if not m: continue
    v = float(m.group(1).replace(",", ""))
    name = m.group(2)
    if libs.search(name): lib[re.sub(r"\.so.*|lib", "", name.split("/")[-1].split()[0])] += v
    else: own += v
total = own + sum(lib.values())
print("  the engine and the workload: %.1f%%" % (100.0 * own / total))
for k, v in lib.most_common(): print("  %-28s %.1f%%" % (k, 100.0 * v / total))
'
  }
  if command -v valgrind > /dev/null; then
    CG=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$CG" --toggle-collect='rb::Engine::frame(float)' \
      build-rel/arena_workload 200 2 > /dev/null 2>&1
    echo "instructions inside the frame, N = 200, 2 s simulated: $(callgrind_annotate "$CG" 2> /dev/null | awk '/PROGRAM TOTALS/{print $1}')"
    # Lines without an object are code inlined into the program from headers.
    callgrind_annotate --auto=no --inclusive=no --threshold=100 "$CG" 2> /dev/null |
      sed -n '/PROGRAM TOTALS/d; s/^ *\([0-9,]*\) ([ .0-9]*%) .*\[\(.*\)\] *$/\1 \2/p; s/^ *\([0-9,]*\) ([ .0-9]*%) [^[]*$/\1 inline/p' | share
    rm -f "$CG"
  fi
  if command -v perf > /dev/null && perf record -q -e cpu-clock -o /dev/null true 2> /dev/null; then
    PD=$(mktemp)
    "${PIN[@]}" perf record -q -e cpu-clock -F 5000 -o "$PD" build-rel/arena_workload 200 20 > /dev/null 2>&1
    echo "time, N = 200, 20 s simulated (perf, by object):"
    perf report -i "$PD" --sort dso --stdio 2> /dev/null | sed -n 's/^ *\([0-9.]*\)% *\(.*\)$/\1 \2/p' | share
    rm -f "$PD"
  fi
fi
