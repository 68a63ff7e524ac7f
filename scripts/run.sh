#!/usr/bin/env bash
# Builds the game and runs it headless on the default profile: ./scripts/run.sh [arena run options]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default >&2
exec ./build/arena run "$@"
