#!/usr/bin/env bash
# Installs the dependencies, builds the game in release mode and runs it.
# Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)" --target game_exe
cd "$root" && exec "$build/bin/qel" "$@"
