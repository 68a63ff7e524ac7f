#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and runs it headless on the default profile:
# ./scripts/run.sh [arena run options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default --target arena >&2
exec ./build/arena run "$@"
