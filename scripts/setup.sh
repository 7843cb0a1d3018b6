#!/usr/bin/env bash
# Installs the Debian packages the project needs, if any are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config ccache
  # AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer for clang (make test-sanitize, make fuzz)
  libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libegl-dev libbullet-dev librecast-dev libopenal-dev libstb-dev
  fonts-dejavu-core
  # Offscreen and desktop GL through Mesa (EGL + llvmpipe); --no-install-recommends leaves the
  # drivers out otherwise.
  libegl-mesa0 libgl1-mesa-dri libgles2
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and I cannot install them without root:" >&2
  echo "  ${missing[*]}" >&2
  echo "setup: install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
