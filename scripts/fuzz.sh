#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 15 under AddressSanitizer (in build-fuzz) and runs one of them.
#   scripts/fuzz.sh TARGET [RUNS] [libFuzzer flags...]     e.g. scripts/fuzz.sh fuzz_player_files 1000000
# Needs clang-15 and libfuzzer-15-dev (Debian). The corpus grows in build-fuzz/corpus/TARGET; a crash
# leaves its input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [RUNS] [libFuzzer flags...]}
runs=${2:-1000000}
shift $(($# < 2 ? $# : 2))
build_dir=${SKARNIVAL_FUZZ_DIR:-build-fuzz}
CC=clang-15 CXX=clang++-15 cmake -S . -B "$build_dir" -DSKARNIVAL_FUZZ=ON -DSKARNIVAL_TESTS=OFF \
  -DSKARNIVAL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "${SKARNIVAL_JOBS:-$(nproc)}" --target "$target"
mkdir -p "$build_dir/corpus/$target" "$build_dir/artifacts"
seeds=fuzz/seeds/$target
"$build_dir/fuzz/$target" -runs="$runs" -artifact_prefix="$build_dir/artifacts/" "$@" \
  "$build_dir/corpus/$target" $( [ -d "$seeds" ] && echo "$seeds" )
