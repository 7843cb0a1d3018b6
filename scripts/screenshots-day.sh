#!/bin/sh
# Pictures of the first day, rendered offscreen (no display needed): the opening with the day
# text over the dark bedroom, the player standing in his room, and the view crouched in the
# crawl hole.
#   scripts/screenshots-day.sh [BUILD_DIR] [OUT_DIR]
# BUILD_DIR defaults to build, OUT_DIR to /tmp/vetla-day-shots. The PNGs are not committed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
out=${2:-/tmp/vetla-day-shots}
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen
export VETLA_SCREENSHOT_DIR="$out"
scn="$out/day-shots.scn"
cat >"$scn" <<'SCENARIO'
seed 2
scene Scene
# The day text has faded in over the black screen.
wait 6.2
screenshot day-opening.png
until Rigs/VetlaParent:EnemyAIVetla.enabled == true within 25
set Rigs/VetlaParent:EnemyAIVetla.enabled false
wait 0.5
screenshot day-bedroom.png
# Into the crawl hole from the kitchen, crouched.
teleport Rigs/Player 12.6 1.45 -4 90
frames 3
tap Interface/CrouchButtonParent/PlayerHukarSigButton
axis Vertical 1
until Rigs/VetlaParent:EnemyAIVetla.playerInHole == true within 4
wait 0.6
axis Vertical 0
wait 0.3
screenshot day-crawlhole.png
SCENARIO
"$build/vetla" --scenario "$scn" >/dev/null
rm -f "$scn"
for n in day-opening day-bedroom day-crawlhole; do echo "$out/$n.png"; done
