#!/usr/bin/env bash
# Builds what is out of date and runs the game; arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build -DSKARNIVAL_TESTS=OFF -DSKARNIVAL_BENCH=OFF
exec build/apps/skarnival/skarnival "$@"
