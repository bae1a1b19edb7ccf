#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 15 under AddressSanitizer (in build-fuzz) and runs one of them.
#   scripts/fuzz.sh TARGET [RUNS] [libFuzzer flags...]     e.g. scripts/fuzz.sh fuzz_player_files 1000000
# Installs clang-15 and libfuzzer-15-dev (Debian) when missing. The corpus grows in build-fuzz/corpus/TARGET; a crash
# leaves its input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [RUNS] [libFuzzer flags...]}
runs=${2:-1000000}
shift $(($# < 2 ? $# : 2))
build_dir=${SKARNIVAL_FUZZ_DIR:-build-fuzz}
missing=()
for p in clang-15 libfuzzer-15-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
CC=clang-15 CXX=clang++-15 cmake -S . -B "$build_dir" -DSKARNIVAL_FUZZ=ON -DSKARNIVAL_TESTS=OFF \
  -DSKARNIVAL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "${SKARNIVAL_JOBS:-$(nproc)}" --target "$target"
mkdir -p "$build_dir/corpus/$target" "$build_dir/artifacts"
seeds=fuzz/seeds/$target
"$build_dir/fuzz/$target" -runs="$runs" -artifact_prefix="$build_dir/artifacts/" "$@" \
  "$build_dir/corpus/$target" $( [ -d "$seeds" ] && echo "$seeds" )
