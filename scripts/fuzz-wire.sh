#!/usr/bin/env bash
# Fuzzes the room service's message decoder with libFuzzer under AddressSanitizer and UBSan.
# Usage: scripts/fuzz-wire.sh [RUNS] (default 1000000). Needs clang with libFuzzer (clang-15 and
# libfuzzer-15-dev, or Debian's clang-14 which carries it). Builds into build-fuzz/, apart from the
# normal build. The corpus (build-fuzz/corpus/wire-decoder) starts from one well-formed packet per
# message kind and grows across runs; a crash leaves its input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
clang=$(command -v clang++-15 || command -v clang++-14 || command -v clang++)
mkdir -p build-fuzz/corpus/wire-decoder build-fuzz/artifacts
"$clang" -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I. \
  tests/fuzz/WireDecoderFuzz.cpp engine/net/MessageCodec.cpp engine/net/PropertyValue.cpp \
  -o build-fuzz/wire-decoder-fuzz
g++ -std=c++20 -I. tests/fuzz/WriteSeeds.cpp engine/net/MessageCodec.cpp engine/net/PropertyValue.cpp \
  -o build-fuzz/write-seeds
build-fuzz/write-seeds build-fuzz/corpus/wire-decoder
build-fuzz/wire-decoder-fuzz -runs="$runs" -max_len=8192 -seed=1 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/artifacts/ build-fuzz/corpus/wire-decoder
