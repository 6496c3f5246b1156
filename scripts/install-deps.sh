#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing,
# so a second run costs a few dpkg queries and no network.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  libbox2d-dev libopenal-dev libsqlite3-dev libpugixml-dev nlohmann-json3-dev
  libvorbis-dev libwebp-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin webp sox fonts-comic-neue fonts-dejavu-core
  xvfb xauth libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
