#!/bin/sh
# Renders each menu screen and both endings offscreen (no display needed), then plays a first
# start (tools/menu/flow_shots.scn) for the consent dialog, the stand-in banner and interstitial
# and the house's pause menu.
#   tools/menu/screenshots.sh [BUILD_DIR] [OUT_DIR] [WxH]
# BUILD_DIR defaults to build, OUT_DIR to /tmp/vetla-menu-shots, the size to 1280x720 (try 960x720
# for a 4:3 window, 1560x720 for a long phone; the first-start pictures are 1280x720). The PNGs
# are not committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
out=${2:-/tmp/vetla-menu-shots}
size=${3:-1280x720}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen
export VETLA_DATA_DIR=${VETLA_DATA_DIR:-$out/data}
# The screens as they look once the consent question has been answered (a first start opens the
# dialog over everything; the flow pictures below show that).
mkdir -p "$VETLA_DATA_DIR"
printf '# vetla settings 1\nGDPRoption=1\n# end\n' >"$VETLA_DATA_DIR/settings.txt"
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
VETLA_SCREENSHOT_DIR="$out" "$build/vetla" --scenario "$here/flow_shots.scn" >/dev/null
for name in menu-consent menu-banner house-interstitial house-pause; do
  echo "$out/$name.png"
done
