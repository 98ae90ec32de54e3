#!/usr/bin/env bash
# Installs what is missing, builds korvane and starts it on this desktop.
# On a desktop it installs only what running and building need (the ALSA
# plugin of the sound server there, never a sound server). Without a display
# it runs the program on a virtual one and writes a screenshot; where there
# is no sound either, it first starts a private sound server with a null
# sink, so the window has a real mixer to control.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$(pwd)
source scripts/lib/machine.sh

sets=(run build)
no_sound=
if ! has_display; then
    sets+=(virtual-display)
    if ! sound_server_running && ! has_sound_card; then
        no_sound=1
        # A PulseAudio of our own, unless PipeWire is installed to be the one.
        [ "$(sound_server)" != pipewire ] && sets+=(private-sound)
    fi
fi
bash scripts/install-deps.sh "${sets[@]}"

build_dir=${KORVANE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel --target korvane

work=$(mktemp -d -t korvane-run.XXXXXX)
cleanup() {
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [ -n "${tray_pid:-}" ] && kill "$tray_pid" 2>/dev/null
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    [ -n "${display_pid:-}" ] && kill "$display_pid" 2>/dev/null
    [ -n "${sound_dir:-}" ] && bash tests/support/sound-server.sh stop "$sound_dir" >/dev/null 2>&1
    true
}
trap cleanup EXIT

if [ -n "$no_sound" ] && command -v pulseaudio >/dev/null; then
    sound_dir="$work/sound"
    mkdir -p "$sound_dir"
    while IFS= read -r line; do export "${line?}"; done \
        < <(bash tests/support/sound-server.sh start "$sound_dir" $$)
    echo "No sound device or server: started a private sound server with a null sink ($sound_dir)."
fi

if ! has_display; then
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    display_pid=$!
    read -r -t 10 display_number <&"$display_fd"
    export DISPLAY=":$display_number"
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    trayer --SetDockType true --SetPartialStrut true --edge bottom --align right \
        --widthtype request >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    sleep 1
    echo "No display: started a virtual one ($DISPLAY)."
    # Settings of this run stay in its own folder.
    export XDG_CONFIG_HOME="$work/config"
    "$build_dir/main/korvane" &
    program_pid=$!
    sleep 3
    screenshot="$project/korvane-screenshot.png"
    import -display "$DISPLAY" -window root "$screenshot"
    echo "korvane ran on the virtual display; its screenshot is $screenshot"
    exit 0
fi

"$build_dir/main/korvane"
