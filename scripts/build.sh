#!/usr/bin/env bash
# Installs what is missing, configures and builds with a CMake preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
preset="${1:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
