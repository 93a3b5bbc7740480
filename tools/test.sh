#!/usr/bin/env bash
# Builds everything and runs every test: once plain (GCC), once under
# AddressSanitizer and UndefinedBehaviorSanitizer (clang, in the build that
# also makes the fuzz targets); then every fuzz target for a few seconds
# (tools/fuzz.sh runs them longer).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOX_WEB=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
CC=clang CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DZOX_FUZZ=ON -DZOX_BENCH=OFF -DZOX_WEB=ON \
  >/dev/null
cmake --build build-san -j"$jobs"
(cd build-san && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs")
# Every fuzz target replays its seeds (and the inputs of earlier findings)
# and fuzzes briefly: two at a time on a small machine.
FUZZ_BUILD=build-san FUZZ_JOBS=$(( jobs < 4 ? (jobs < 2 ? 1 : 2) : 4 )) tools/fuzz.sh "${FUZZ_SECONDS:-5}"
