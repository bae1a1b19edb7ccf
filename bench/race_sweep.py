#!/usr/bin/env python3
"""Seeded sweep of headless races: every track, many seeds, the computer driver at the player's wheel.

Runs the races in parallel (one per core unless --jobs says otherwise), each with a fresh data folder, and
prints per track what a player would call broken: races that ran into the time limit, cars that stalled
(at the end they had come less than a third as far as the car that came farthest), cars thrown faster than
any car drives (launches), and cars that left the world. Force-finished cars are counted too, though most
are not faults: a drift race ends every car that way, a lap race all but the player. Not part of the test run: a sweep of 1500 races takes a minute or more.

  bench/race_sweep.py --game build/apps/skarnival/skarnival [--seeds 100] [--jobs N] [--tracks A,B]
"""
import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
# No car of the game reaches this under its own power (km/h): faster means the physics threw it.
LAUNCH_SPEED = 450.0
# Seconds out of the world that count as a car lost: a car caught at once is back within a physics step.
LOST_SECONDS = 1.0
# A car that came less than this share of the farthest car's way along the route stalled somewhere.
STALLED_SHARE = 1.0 / 3.0
MAX_SECONDS = 1800  # the headless runner's own limit for a race


def race(game, track, seed, work):
    bots = 1 + seed % 7  # 1 to 7 opponents, varied with the seed
    data = os.path.join(work, f"{track}-{seed}")
    results = data + ".json"
    command = [game, "--headless", "--autoplay", "--race", track, "--seed", str(seed), "--bots", str(bots),
               "--data-dir", data, "--results-json", results]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0 or not os.path.exists(results):
        return track, seed, None, done.stderr[-500:]
    with open(results) as f:
        return track, seed, json.load(f), ""


def summarise(document):
    standings = document["standings"]
    farthest = max((s.get("progress", 0) for s in standings), default=0)
    return {
        "races": 1,
        "time_limit": int(document["simulated_seconds"] >= MAX_SECONDS),
        "forced": sum(1 for s in standings if s["force_finished"]),
        "stalled": sum(1 for s in standings if s.get("progress", 0) < STALLED_SHARE * farthest),
        "launches": sum(1 for s in standings if s.get("top_speed", 0) > LAUNCH_SPEED),
        "lost": sum(1 for s in standings if s.get("out_of_world_seconds", 0) > LOST_SECONDS),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the skarnival executable")
    parser.add_argument("--seeds", type=int, default=100, help="races per track (seeds 1..N)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="races run at once")
    parser.add_argument("--tracks", default="", help="comma-separated track names (default: every track)")
    parser.add_argument("--json", default="", help="also write the per-race figures here")
    args = parser.parse_args()

    tracks = [t for t in args.tracks.split(",") if t] or sorted(
        p.stem for p in (ROOT / "assets" / "tracks").glob("*.json"))
    columns = ["races", "time_limit", "forced", "stalled", "launches", "lost"]
    totals = {t: dict.fromkeys(columns, 0) for t in tracks}
    details = []
    failures = 0
    with tempfile.TemporaryDirectory(prefix="race-sweep-") as work, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = [pool.submit(race, args.game, t, s, work) for t in tracks for s in range(1, args.seeds + 1)]
        for job in concurrent.futures.as_completed(jobs):
            track, seed, document, error = job.result()
            if document is None:
                failures += 1
                print(f"{track} seed {seed} failed: {error}", file=sys.stderr)
                continue
            figures = summarise(document)
            details.append({"track": track, "seed": seed, **figures})
            for c in columns:
                totals[track][c] += figures[c]
            if figures["time_limit"] or figures["stalled"] or figures["launches"] or figures["lost"]:
                print(f"  {track} seed {seed}: {figures}", file=sys.stderr)

    print(f"{'Track':24}" + "".join(f"{c:>15}" for c in columns))
    for t in tracks:
        print(f"{t:24}" + "".join(f"{totals[t][c]:>15}" for c in columns))
    print(f"{'All':24}" + "".join(f"{sum(totals[t][c] for t in tracks):>15}" for c in columns))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(sorted(details, key=lambda d: (d["track"], d["seed"])), f, indent=1)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
