#!/usr/bin/env bash
# Installs the Debian packages that running, building and testing need.
#   bash scripts/install-deps.sh            every set (what scripts/test.sh and CI use)
#   bash scripts/install-deps.sh run        only what running the program needs
#   bash scripts/install-deps.sh run build  several sets: run, build, test,
#                                           package, virtual-display, private-sound
# The run set adds the ALSA plugin of the sound server this machine has,
# never a sound server itself. virtual-display (Xvfb with a tray) is for a
# machine without a display, private-sound (a PulseAudio server of its own)
# for one without any sound; run.sh asks for them only there.
# Asks apt only for what is missing, so a prepared machine starts at once.
set -euo pipefail

run_packages=(
    # the toolkit's widgets, its X11 platform and the session bus for the tray
    libqt6widgets6 libqt6gui6 libqt6dbus6
    libasound2 libpulse0 libx11-6 libxcb1 libxi6 libxtst6
    # Help and addresses open in the desktop's browser
    xdg-utils
    # the dialogs' font (DejaVu Sans Condensed)
    fonts-dejavu-extra
)
build_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libasound2-dev libpulse-dev
    libx11-dev libxi-dev libxtst-dev libxdamage-dev
    # the installed icons are rendered at build time; man pages and the changelog are compressed
    gzip
)
test_packages=(
    libgtest-dev libgmock-dev libbenchmark-dev
    # a private sound server for the integration tests
    pulseaudio pulseaudio-utils libasound2-plugins alsa-utils
    # and PipeWire's stack as a private server: its PulseAudio protocol server
    # runs as `pipewire -c pipewire-pulse.conf`, which is all the package
    # pipewire-pulse adds; installed, it would make this machine's sound
    # server look like PipeWire, and pipewire-alsa would then replace pulseaudio
    pipewire pipewire-bin wireplumber
    # a virtual desktop for the end-to-end tests
    xvfb openbox trayer xdotool x11-utils imagemagick xterm
    # the panels whose trays the tray icons are tried on (xfce4-panel reads
    # its settings through xfconf's daemon; gdbus asks the bus for a host)
    tint2 lxqt-panel xfce4-panel xfconf libglib2.0-bin
    # dialogs read and driven through the accessibility bus
    dbus-daemon at-spi2-core python3-pyatspi
    # checks of the installed tree
    desktop-file-utils appstream file man-db
    # a Wayland compositor without a screen
    weston qt6-wayland
    # the desktop's shortcuts portal as KDE Plasma runs it, and a notification daemon
    xdg-desktop-portal xdg-desktop-portal-kde libkf5globalaccel-bin libglib2.0-bin dunst
    # the volume controls the whole-program benchmark measures korvane beside
    pnmixer volumeicon-alsa
)
# the Debian package: computed dependencies and lintian (also in the test set)
package_packages=(dpkg-dev fakeroot file lintian)
virtual_display_packages=(xvfb openbox trayer imagemagick xdotool)
private_sound_packages=(pulseaudio pulseaudio-utils libasound2-plugins alsa-utils)

source "$(dirname "$0")/lib/machine.sh"

# The ALSA plugin that leads the program's mixer to this machine's sound
# server; nothing where there is none (ALSA then drives the card itself).
sound_server_plugin() {
    case "$(sound_server)" in
    pipewire)
        # pipewire-alsa conflicts with pulseaudio, which the test sets keep for
        # their private servers; ALSA's pulse plugin reaches pipewire-pulse too.
        if installed pulseaudio || wants_private_pulseaudio; then
            echo libasound2-plugins
        else
            echo pipewire-alsa
        fi
        ;;
    pulseaudio) echo libasound2-plugins ;;
    esac
}

wants_private_pulseaudio() {
    local set
    for set in "${sets[@]}"; do
        case "$set" in test | private-sound) return 0 ;; esac
    done
    return 1
}

# The toolkit's Wayland platform, where this is a Wayland session.
wayland_platform() {
    if [ -n "${WAYLAND_DISPLAY:-}" ] || [ "${XDG_SESSION_TYPE:-}" = wayland ]; then
        echo qt6-wayland
    fi
}

sets=("$@")
[ ${#sets[@]} -eq 0 ] && sets=(run build test)

packages=()
for set in "${sets[@]}"; do
    case "$set" in
    run)
        packages+=("${run_packages[@]}")
        packages+=($(sound_server_plugin) $(wayland_platform))
        ;;
    build) packages+=("${build_packages[@]}") ;;
    test) packages+=("${test_packages[@]}" "${package_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    virtual-display) packages+=("${virtual_display_packages[@]}") ;;
    private-sound) packages+=("${private_sound_packages[@]}") ;;
    *)
        echo "usage: install-deps.sh [run|build|test|package|virtual-display|private-sound]..." >&2
        exit 2
        ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# Each package once, in the order first asked for.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -o DPkg::Lock::Timeout=600
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -o DPkg::Lock::Timeout=600 \
    --no-install-recommends "${missing[@]}"
