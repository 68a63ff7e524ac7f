#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and runs it headless on the default profile:
# ./scripts/run.sh [arena run options]
# With no options it plays a match of the free room 0 with the autoplay brain: the room paid through
# its button, each kill's reward, the summary and the match's figures on standard error, the engine
# log on standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
cmake --preset default >/dev/null
cmake --build --preset default --target arena >&2
if [ "$#" -eq 0 ]; then set -- --autoplay --room 0 --seconds 3600; fi
exec ./build/arena run "$@"
