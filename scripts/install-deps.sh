#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Asks apt only for what is missing, so a prepared machine starts at once.
set -euo pipefail

packages=(
    # build
    cmake ninja-build g++ pkg-config
    qt6-base-dev libasound2-dev libpulse-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    # a private sound server for the integration tests and the run command
    pulseaudio pulseaudio-utils libasound2-plugins alsa-utils
    # a virtual desktop for the end-to-end tests and the run command
    xvfb openbox trayer xdotool x11-utils imagemagick libx11-dev xterm
    # the keyboard hook: the desktop's keys (RECORD, XInput 2) and key messages
    libxi-dev libxtst-dev
    # the whole-program benchmark: screen drawing timed by the X server, and
    # the volume controls it measures korvane beside
    libxdamage-dev pnmixer volumeicon-alsa
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -o DPkg::Lock::Timeout=600
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -o DPkg::Lock::Timeout=600 \
    --no-install-recommends "${missing[@]}"
