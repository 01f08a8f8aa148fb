#!/usr/bin/env bash
# Starts the game from a build folder, on the data folder given.
set -euo pipefail
build=$1
data=$2
if [ ! -x "$build/src/app/qz" ]; then
  echo "QZ の本体（ゲームのウィンドウ）はまだありません。"
  echo "The game window is not built yet: this checkout holds the game core, its tools and tests."
  echo "Run 'make test' to check them, or '$build/tools/qzc/qzc roster FILE' to list a save file's roster."
  exit 1
fi
mkdir -p "$data"
exec "$build/src/app/qz" --data-dir "$data"
