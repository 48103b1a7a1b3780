#!/usr/bin/env bash
# Runs every libFuzzer target of fuzz/ for SECONDS each (default 300), FUZZ_JOBS
# of them at a time (default: half the processors, at least one), after
# building them (clang, AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-sanitize/ through scripts/sanitize.sh --build.
# Seeds come from content/ and tests/data/; what the fuzzer finds worth
# keeping stays in build-sanitize/fuzz/corpus/<target>/ for the next run, and
# an input that crashes is written to build-sanitize/fuzz/findings/. Prints
# the executions, corpus and findings of each target; fails if any crashed.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH=${1:-300}
BUILD=${FUZZ_BUILD:-build-sanitize}
PROCS=$(nproc 2>/dev/null || echo 2)
JOBS=${FUZZ_JOBS:-$(( PROCS / 2 > 0 ? PROCS / 2 : 1 ))}
TARGETS=(scene template asset animation wav mixer preferences input_script)

bash scripts/sanitize.sh --build
WORK="$BUILD/fuzz"
mkdir -p "$WORK/findings" "$WORK/logs"

# Seed corpora, fresh each run (the kept corpus is beside them).
seeds() {
  local target=$1; shift
  rm -rf "$WORK/seeds/$target"; mkdir -p "$WORK/seeds/$target" "$WORK/corpus/$target"
  local f
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$WORK/seeds/$target/$(echo "$f" | tr '/' '_')"; done
  return 0
}
shopt -s nullglob globstar
seeds scene content/scenes/*.json tests/data/**/scenes/*.json
# The shipped scenes again, carrying the templates they place, which the scene
# target writes for each input, so that they are mutated too.
python3 fuzz/bundle_scene_seeds.py content "$WORK/seeds/scene" content/scenes/*.json
seeds template content/templates/*.json tests/data/**/templates/*.json
seeds asset content/assets/*.json tests/data/**/assets/*.json
seeds animation content/animations/*.json tests/data/**/animations/*.json
seeds wav content/sounds/*.wav
seeds mixer content/sounds/*.wav
seeds input_script tests/data/playtest/*.input
seeds preferences
printf '{"lvl": 3, "vol": 1, "diamond": 125}' > "$WORK/seeds/preferences/good.json"
printf '{"lvl": 99999999999}' > "$WORK/seeds/preferences/out_of_range.json"
printf '{"lvl": 3, "dia' > "$WORK/seeds/preferences/truncated.json"

# The words of the content files: the object keys, and every component type
# and field name the game registers (docs/components.md).
DICT="$WORK/json.dict"
{
  for w in objects name id tag active position rotation scale components children template set type ref asset \
           enabled states transitions events duration loop next hold speed motion params trigger state blend \
           time operation defaultState sounds TotalLevels scenes null true false; do
    printf '"\\"%s\\""\n' "$w"
  done
  sed -n 's/^## \(.*\)$/\1/p; s/^- `\([^`]*\)`.*$/\1/p' docs/components.md | sort -u | sed 's/.*/"\\"&\\""/'
} > "$DICT"

run_one() {
  local target=$1 seconds=$2 work=$3 dict=$4 bin=$5
  local extra=()
  case $target in scene|template|asset|animation) extra=(-dict="$dict") ;; esac
  # -timeout guards against an input that never ends: far beyond any input's
  # run (milliseconds), on a busy machine with the sanitizers too.
  "$bin/${target}_fuzz" -max_total_time="$seconds" -timeout=300 -rss_limit_mb=3072 -print_final_stats=1 \
    -artifact_prefix="$work/findings/$target-" "${extra[@]}" "$work/corpus/$target" "$work/seeds/$target" \
    > "$work/logs/$target.log" 2>&1
  echo "$target $?" > "$work/logs/$target.rc"
}
export -f run_one
rm -f "$WORK"/logs/*.rc
printf '%s\n' "${TARGETS[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_one "$@"' _ {} "$SECONDS_EACH" "$WORK" "$DICT" "$BUILD"

failed=0
printf '%-14s %12s %8s %9s  %s\n' target executions corpus seconds result
for t in "${TARGETS[@]}"; do
  log="$WORK/logs/$t.log"
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rc=$(cut -d' ' -f2 "$WORK/logs/$t.rc" 2>/dev/null || echo "?")
  corpus=$(find "$WORK/corpus/$t" -type f | wc -l)
  if [ "$rc" = 0 ]; then result="no findings"; else result="FOUND (see $log, $WORK/findings/$t-*)"; failed=1; fi
  printf '%-14s %12s %8s %9s  %s\n' "$t" "${execs:-?}" "$corpus" "$SECONDS_EACH" "$result"
done
exit $failed
