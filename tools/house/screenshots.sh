#!/bin/sh
# Renders a picture of each place of the house offscreen (no display needed).
#   tools/house/screenshots.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR defaults to build, OUT_DIR to /tmp/vetla-house-shots. The PNGs are not committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
out=${2:-/tmp/vetla-house-shots}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen
export VETLA_DATA_DIR=${VETLA_DATA_DIR:-$out/data}
# name  camera x,y,z,pitch,yaw (degrees; yaw 0 looks north, +z)
while read -r name cam; do
  [ -z "$name" ] && continue
  python3 "$here/generate.py" --camera="$cam" --out "$out/$name.json"
  "$build/vetla" --scene "$out/$name.json" --screenshot "$out/$name.png" --seconds 0.3 >/dev/null
  rm -f "$out/$name.json"
  echo "$out/$name.png"
done <<'PLACES'
hall 0,2.3,-8.5,5,0
frontdoor 0,2.3,-5,5,180
vr -3,2.3,-6,6,-90
kitchen 6,2.3,-1.5,8,150
rumbv 5.5,2.3,2.5,8,60
sauna -9.8,2.3,6,8,-90
upperhall 0,6.7,-9,8,0
sr1 -5,6.7,-1,10,-135
playerroom 5,6.7,1.5,10,50
attic 3,11,4,10,-110
cellar 2.5,-2.1,-9,8,-30
cage -5,-2.1,-8.5,8,-60
garage 21,2.3,-5.5,10,40
workshop 22.6,2.4,8.7,30,-25
slidedoor 26,2.4,6.2,12,-80
secretroom 0,-2.1,-7.6,8,90
restorables -12,2.3,-1.5,12,-160
backyard 10,3,12,8,-60
front 8,4,-26,4,-15
overview 40,30,-40,28,-45
PLACES
# The in-game screen laid out over the hall (every control and one text of each kind), at the
# phone's 16:9 and a 4:3 desktop window.
for size in 1280x720 1024x768; do
  python3 "$here/generate.py" --camera=0,2.3,-5,5,180 --ui-preview --out "$out/ui.json"
  "$build/vetla" --scene "$out/ui.json" --screenshot "$out/ui-$size.png" --seconds 0.3 \
    --size "$size" >/dev/null
  rm -f "$out/ui.json"
  echo "$out/ui-$size.png"
done
