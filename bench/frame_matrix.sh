#!/usr/bin/env bash
# Frame times of the window race on this machine's GL (Mesa's software renderer here): every quality
# level, on two cores and on all cores, with SDL's offscreen driver and under a virtual X display.
# Usage: bench/frame_matrix.sh [BUILD_DIR] [TRACK] [FRAMES]   (defaults: build, Downtown, 1200)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
track=${2:-Downtown}
frames=${3:-1200}
game="$build/apps/skarnival/skarnival"
data=$(mktemp -d)
trap 'rm -rf "$data"; [[ -n "${xvfb:-}" ]] && kill "$xvfb"' EXIT

run() { # $1 label, $2 cpu list, $3 quality, then environment assignments
    local label=$1 cpus=$2 quality=$3
    shift 3
    echo "== $label, cores $cpus, quality $quality"
    env "$@" taskset -c "$cpus" "$game" --race "$track" --bench-frames "$frames" --quality "$quality" \
        --data-dir "$data" 2>/dev/null | grep -v '^Data folder'
}

all="0-$(($(nproc) - 1))"
for cpus in 0,1 "$all"; do
    for quality in 0 1 2; do run offscreen "$cpus" "$quality" SDL_VIDEODRIVER=offscreen; done
done
if command -v Xvfb >/dev/null; then
    Xvfb :97 -screen 0 1280x720x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    for cpus in 0,1 "$all"; do
        for quality in 0 1 2; do run xvfb "$cpus" "$quality" DISPLAY=:97 SDL_VIDEODRIVER=x11; done
    done
fi
