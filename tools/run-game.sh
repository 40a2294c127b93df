#!/usr/bin/env bash
# Installs the dependencies, builds the game in release mode, writes its
# data folder and runs it from the build folder. Extra arguments go to the
# game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQEL_BUILD_TESTS=OFF
cmake --build "$build" -j "$(nproc)" --target game_exe qel_gamedata qel_material_pack qel_posteffect_pack qel_error_texture
"$build/tools/qel_gamedata" "$build"
cd "$build" && exec "$build/bin/qel" "$@"
