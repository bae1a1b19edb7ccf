#!/usr/bin/env bash
# Mean place of every car on every race track, from seeded headless races with the computer driving the
# player's car: each car is the player's once per seed and track (the opponents are the track's usual
# number, drawn at random from the mode's cars), and every finisher's place counts for its car. Each race
# has a fresh data folder. At most JOBS races run at once (default 6, this machine is shared).
# Usage: bench/balance_table.sh [BUILD_DIR] [SEEDS] [JOBS] [ASSETS_DIR]   (defaults: build, 8, 6, the game's)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seeds=${2:-8}
jobs=${3:-6}
game="$PWD/$build/apps/skarnival/skarnival"
assets=${4:+--assets $(realpath "$4")}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

tracks=$("$game" $assets --list | awk '/^track / && /mode=RaceRegime/ {print $2}')
cars=$("$game" $assets --list | awk '/^car / {print $2}')
for track in $tracks; do
    for car in $cars; do
        for seed in $(seq 1 "$seeds"); do echo "$track $car $seed"; done
    done
done | ASSETS="$assets" xargs -P "$jobs" -L 1 sh -c '
    dir="$1/$3-$4-$5"
    mkdir -p "$dir" &&
    "$2" $ASSETS --headless --autoplay --race "$3" --car "$4" --seed "$5" --data-dir "$dir" \
        --results-json "$dir.json" >/dev/null 2>&1 || echo "race $3 $4 $5 failed" >&2' _ "$out" "$game"
TRACKS="$tracks" python3 - "$out" <<'PY'
import glob, json, os, sys
from collections import defaultdict
places, player, field = defaultdict(list), defaultdict(list), defaultdict(list)
for path in glob.glob(os.path.join(sys.argv[1], "*.json")):
    track = os.path.basename(path).split("-")[0]
    race = json.load(open(path))
    field[track].append(len(race["standings"]))
    for s in race["standings"]:
        places[(s["car"], track)].append(s["place"])
        if not s["name"].endswith("(b)"): player[(s["car"], track)].append(s["place"])  # bots carry "(b)"
tracks = [t for t in os.environ["TRACKS"].split() if t in field]  # in unlock order
cars = sorted({c for c, _ in places})
print("Mean place, all its entries (player's car only in brackets); field size under each track")
print(f"{'car':16}" + "".join(f"{t[:22]:>23}" for t in tracks))
print(f"{'':16}" + "".join(f"{sum(field[t]) / len(field[t]):>23.1f}" for t in tracks))
for c in cars:
    row = ""
    for t in tracks:
        a, p = places.get((c, t), []), player.get((c, t), [])
        row += f"{(sum(a) / len(a)) if a else 0:>15.2f} ({(sum(p) / len(p)) if p else 0:4.2f})"
    print(f"{c:16}" + row)
PY
