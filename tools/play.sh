#!/usr/bin/env bash
# Builds the door, lays out a default installation in build/play and starts
# a local game in this terminal. Extra arguments go to the door.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! [ -t 0 ] || ! [ -t 1 ]; then
  echo "tools/play.sh starts the game in this terminal: run it in a terminal of at least 80 x 25" >&2
  exit 1
fi
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zoxzub zoxzub-setup >/dev/null
build/bin/zoxzub-setup build/play >/dev/null
exec build/play/zoxzub /L "$@"
