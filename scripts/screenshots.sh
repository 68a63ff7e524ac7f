#!/usr/bin/env bash
# Takes the window's screenshots with the tests that check them and copies the menu's, an autoplayed
# match's and the dressed preview's, and the checked screens at 1280x720, into docs/images/, where the
# README shows them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
./build/tests/arena_tests --gtest_filter='WindowScreenshot.*:PhoneSizes/ScreenChecks.*'
mkdir -p docs/images
cp build/tests/screenshots/menu.png docs/images/
cp build/tests/screenshots/autoplay.png docs/images/match.png
cp build/tests/screenshots/preview-skins-second.png docs/images/preview.png
for picture in boot settings summary levelup; do
  cp "build/tests/screenshots/$picture.png" docs/images/
done
