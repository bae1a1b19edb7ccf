#!/usr/bin/env bash
# Instructions per frame of the window race between two points of the benchmark run, counted by
# callgrind (game, GL driver and its raster threads together). Unlike wall times on a shared machine,
# the count is the same from run to run, so it tells a change of a few per cent. It is the difference
# between a run of FROM frames and one of TO frames, divided by TO - FROM; both runs go in parallel.
# Usage: bench/frame_instructions.sh [BUILD_DIR] [TRACK] [QUALITY] [FROM] [TO]
#        (defaults: build, RaceTrackRace, 1, 200, 240: the frames just after the start)
# Environment assignments for the game (driver switches, say) can be given in GAME_ENV.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
track=${2:-RaceTrackRace}
quality=${3:-1}
from=${4:-200}
to=${5:-240}
game="$build/apps/skarnival/skarnival"
(( to > from )) || { echo "TO must be greater than FROM" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() { # $1 frames: instructions of the whole run
    # shellcheck disable=SC2086 # GAME_ENV is a list of assignments
    env SDL_VIDEODRIVER=offscreen ${GAME_ENV:-} valgrind --tool=callgrind --smc-check=all-non-file \
        --callgrind-out-file="$work/$1.out" "$game" --race "$track" --bench-frames "$1" --quality "$quality" \
        --data-dir "$work/data$1" >"$work/$1.log" 2>&1
    grep -m1 'Collected' "$work/$1.log" | awk '{gsub(",", "", $4); print $4}'
}

count "$from" >"$work/from" &
count "$to" >"$work/to" &
wait
a=$(cat "$work/from") b=$(cat "$work/to")
[[ -n $a && -n $b ]] || { tail -n 5 "$work"/*.log >&2; exit 1; }
echo "$track, quality $quality, frames $from-$to: $(((b - a) / (to - from) / 1000)) k instructions per frame"
