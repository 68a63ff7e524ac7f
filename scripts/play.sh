#!/usr/bin/env bash
# Builds the game and opens its desktop window on the default profile: ./scripts/play.sh [arena play options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target arena >&2
exec ./build/arena play "$@"
