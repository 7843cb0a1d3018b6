#!/usr/bin/env bash
# Installs what the browser build and its test need, if any of it is missing: Debian's
# emscripten (clang 14 and libc++ 13 for WebAssembly), the tools that fetch and unpack Debian
# source packages, the font the game draws text with, Chromium for the test, and the test's
# one npm package (playwright-core, which drives that Chromium; it downloads no browser).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten python3 dpkg-dev debian-archive-keyring ninja-build cmake fonts-dejavu-core chromium)
# Node and npm may come from elsewhere than Debian (a newer Node is common); any will do.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo=(sudo)
  else
    echo "setup-web: these packages are missing and I cannot install them without root:" >&2
    echo "  ${missing[*]}" >&2
    echo "setup-web: install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f tests/web/node_modules/playwright-core/package.json ]; then
  echo "setup-web: installing the browser test's npm package"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
