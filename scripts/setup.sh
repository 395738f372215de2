#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with. Idempotent: it asks apt
# only for what is missing, and refreshes the package lists only when something is.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libcurl4-openssl-dev libtinygltf-dev libstb-dev
  clang libclang-rt-dev clang-format
)
# Extra groups a target may ask for (make interop, make play ...).
for group in "$@"; do
  case "$group" in
    interop) packages+=(mono-mcs mono-runtime) ;;
    desktop) packages+=(libsdl2-dev zlib1g-dev libgl-dev libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core xvfb xauth) ;;
    tools) packages+=(universal-ctags) ;;
    measure) packages+=(time) ;;
    # The browser build: Debian's Emscripten (its ports download from outside, so SDL2 is built
    # from Debian's source package by scripts/web_sdl2.sh), Chromium for the browser test and
    # node/npm for its driver; dpkg-dev gives `apt-get source`.
    web)
      packages+=(emscripten chromium nodejs dpkg-dev python3 fonts-dejavu-core)
      # A node from elsewhere brings its own npm; Debian's would clash with it.
      command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "setup: unknown package group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
