#!/usr/bin/env bash
# Builds everything and runs the tests: ./scripts/test.sh [preset]
# "default" is the Release build a user makes, with warnings as errors; "asan" the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/build.sh "$preset"
# One test per core and one more: most tests keep a core busy, a few wait on a child process.
ctest --preset "$preset" -j "$(($(nproc) + 1))"
