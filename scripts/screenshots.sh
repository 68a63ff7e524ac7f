#!/usr/bin/env bash
# Takes the window's screenshots with the tests that check them and copies the checked screens at
# 1280x720 (the menu, a shop, its not-enough-coins dialog, the room cards, the room loading screen, a match, a fight, the
# settings, the summary, the level-up and each room's arena) and the dressed preview into docs/images/, where the README
# shows them. Run it after every change to what is drawn.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh default
./build/tests/arena_tests --gtest_filter='WindowScreenshot.*:PhoneSizes/ScreenChecks.*:Shapes/TrustedScreens.*1280*'
mkdir -p docs/images
cp build/tests/screenshots/preview-skins-second.png docs/images/preview.png
for picture in boot menu shop nomoney rooms loading match combat settings summary levelup \
               arena-yard arena-warehouse arena-harbor arena-refinery arena-citadel; do
  cp "build/tests/screenshots/$picture.png" docs/images/
done
