#!/usr/bin/env bash
# Builds what is out of date and runs every test.
# SKARNIVAL_BUILD_DIR picks the build folder; extra arguments go to cmake (e.g. -DSKARNIVAL_WERROR=ON).
# SKARNIVAL_JOBS caps the parallel compile and test jobs (all cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${SKARNIVAL_BUILD_DIR:-build-tests}
scripts/setup.sh "$build_dir" -DSKARNIVAL_BENCH=ON "$@"
ctest --test-dir "$build_dir" --output-on-failure -j "${SKARNIVAL_JOBS:-$(nproc)}" --timeout 300
