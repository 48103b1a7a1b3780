#!/usr/bin/env bash
# The large playtest: 100 runs of every level of the build list, 120 s each,
# steering at random, three at a time. More options go on
# to the bot (docs/playtesting.md), e.g. --levels Level2 or --jobs 6.
# Usage: scripts/playbot.sh [path/to/rb_playbot] [more options]
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/rb_playbot}
shift $(( $# > 0 ? 1 : 0 ))
exec "$BIN" --runs 100 --seconds 120 --mode random --jobs 3 --seed 1 "$@"
