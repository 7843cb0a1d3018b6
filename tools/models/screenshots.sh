#!/bin/sh
# Pictures of the models: the contact sheets (every figure whole, every mesh part on a grid),
# and her in the house: coming down the corridor, at the capture, and in both endings.
#   tools/models/screenshots.sh [BUILD_DIR] [OUT_DIR]
set -e
BUILD=${1:-build}
OUT=${2:-/tmp/vetla-model-shots}
HERE=$(dirname "$0")
mkdir -p "$OUT"
python3 "$HERE/sheet.py" "$OUT"
for s in figures head poses items parts; do
  SDL_VIDEODRIVER=offscreen "$BUILD/vetla" --screenshot "$OUT/sheet_$s.png" --scene "$OUT/sheet_$s.json" \
    --seconds 0.05 --size 1600x900 >/dev/null
done
VETLA_SCREENSHOT_DIR="$OUT" "$BUILD/vetla" --scenario "$HERE/her_screenshots.scn" >/dev/null
# The two endings as their sequences show them (one pose and camera, no black screen).
for which in plain teddy; do
  python3 "$HERE/../menu/generate.py" --end $which --out "$OUT/ending_$which.json"
  SDL_VIDEODRIVER=offscreen "$BUILD/vetla" --scene "$OUT/ending_$which.json" \
    --screenshot "$OUT/her_ending_$which.png" --seconds 1 >/dev/null
done
echo "pictures in $OUT"
