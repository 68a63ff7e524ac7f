#!/usr/bin/env bash
# Takes the window's screenshots with the tests that check them and copies the menu's and a match's
# into docs/images/, where the README shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
./build/tests/arena_tests --gtest_filter='WindowScreenshot.*'
mkdir -p docs/images
cp build/tests/screenshots/menu.png build/tests/screenshots/match.png docs/images/
