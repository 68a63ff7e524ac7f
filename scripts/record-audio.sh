#!/usr/bin/env bash
# Records what a player hears, through the driver's capture of the mixed sound: a minute of the menu
# and a minute of a match in the Training Yard played by the autoplay brain, as 16-bit stereo WAV
# files in DIR (build/audio unless told). ./scripts/record-audio.sh [DIR [SECONDS]]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/audio}
seconds=${2:-60}
bash scripts/build.sh default >&2
mkdir -p "$out"
printf '%s\n' '{"op":"until","scene":1,"max":600}' '{"op":"capture"}' "{\"op\":\"seconds\",\"s\":$seconds}" \
  "{\"op\":\"capture\",\"wave\":\"$out/menu.wav\"}" |
  ./build/arena drive --profile :memory: | grep '"wave"'
printf '%s\n' '{"op":"until","scene":2,"max":6000}' '{"op":"capture"}' "{\"op\":\"seconds\",\"s\":$seconds}" \
  "{\"op\":\"capture\",\"wave\":\"$out/match.wav\"}" |
  ./build/arena drive --profile :memory: --autoplay --room 0 2>/dev/null | grep '"wave"'
