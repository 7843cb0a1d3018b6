#!/bin/sh
# Renders each menu screen and both endings offscreen (no display needed).
#   tools/menu/screenshots.sh [BUILD_DIR] [OUT_DIR] [WxH]
# BUILD_DIR defaults to build, OUT_DIR to /tmp/vetla-menu-shots, the size to 1280x720 (try 960x720
# for a 4:3 window, 1560x720 for a long phone). The PNGs are not committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
out=${2:-/tmp/vetla-menu-shots}
size=${3:-1280x720}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen
export VETLA_DATA_DIR=${VETLA_DATA_DIR:-$out/data}
shoot() {  # name, generator options
  name=$1
  shift
  python3 "$here/generate.py" "$@" --out "$out/$name.json"
  "$build/vetla" --scene "$out/$name.json" --screenshot "$out/$name.png" --seconds 1 --size "$size" >/dev/null
  rm -f "$out/$name.json"
  echo "$out/$name.png"
}
for screen in main OptionsMenu HelpMenu difficultyMenu GDPRmenu LoadingScreen; do
  shoot "menu-$screen" --show "$screen"
done
shoot end-plain --end plain
shoot end-teddy --end teddy
