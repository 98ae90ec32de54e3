#!/usr/bin/env bash
# Installs what is missing, builds korvane and starts it on this desktop.
# On a desktop it installs only what running and building need (the ALSA
# plugin of the sound server there, never a sound server). Without a display
# it runs the program on a virtual one and writes a screenshot; where there
# is no sound either, it first starts a private sound server with a null
# sink, so the window has a real mixer to control.
# One line per step; what a step prints goes to a log it names, shown only
# when the step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$(pwd)
source scripts/lib/machine.sh

work=$(mktemp -d -t korvane-run.XXXXXX)
cleanup() {
    # Every step runs, whatever the one before it came to.
    set +e
    [ -n "${program_pid:-}" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [ -n "${tray_pid:-}" ] && kill "$tray_pid" 2>/dev/null
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
    [ -n "${display_pid:-}" ] && kill "$display_pid" 2>/dev/null
    [ -n "${sound_dir:-}" ] && bash tests/support/sound-server.sh stop "$sound_dir" >/dev/null 2>&1
    true
}
trap cleanup EXIT

# step TEXT LOG COMMAND...: says what it does, runs the command with its
# output in LOG, and on a failure prints that log and stops.
step() {
    local text=$1 log=$2
    shift 2
    echo "$text (log: $log)"
    if ! "$@" >"$log" 2>&1; then
        cat "$log" >&2
        echo "run.sh: failed: $text; the whole log is $log" >&2
        exit 1
    fi
}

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
step "Installing what is missing: ${sets[*]}" "$work/install.log" \
    bash scripts/install-deps.sh "${sets[@]}"

build_dir=${KORVANE_BUILD_DIR:-build}
step "Configuring the build in $build_dir" "$work/configure.log" \
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "Building korvane" "$work/build.log" cmake --build "$build_dir" --parallel --target korvane

if [ -n "$no_sound" ] && command -v pulseaudio >/dev/null; then
    sound_dir="$work/sound"
    mkdir -p "$sound_dir"
    echo "No sound device or server: starting a private sound server with a null sink ($sound_dir)"
    while IFS= read -r line; do export "${line?}"; done \
        < <(bash tests/support/sound-server.sh start "$sound_dir" $$)
fi

if has_display; then
    echo "Starting korvane"
    exec "$build_dir/main/korvane"
fi

# The programs on the virtual display keep their runtime files in a folder
# of their own, private to this user as the toolkit wants it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
fi
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
display_pid=$!
read -r -t 10 display_number <&"$display_fd"
export DISPLAY=":$display_number"
echo "No display: starting a virtual one ($DISPLAY) with openbox and a tray (logs in $work)"
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
trayer --SetDockType true --SetPartialStrut true --edge bottom --align right \
    --widthtype request >"$work/trayer.log" 2>&1 &
tray_pid=$!
sleep 1
# Settings of this run stay in its own folder.
export XDG_CONFIG_HOME="$work/config"
echo "Starting korvane on $DISPLAY (log: $work/korvane.log)"
"$build_dir/main/korvane" >"$work/korvane.log" 2>&1 &
program_pid=$!
sleep 3
if ! kill -0 "$program_pid" 2>/dev/null; then
    cat "$work/korvane.log" >&2
    echo "run.sh: korvane ended on the virtual display; its log is $work/korvane.log" >&2
    exit 1
fi
screenshot="$project/korvane-screenshot.png"
bash scripts/lib/screenshot.sh "$program_pid" "$screenshot" "$work" >"$work/screenshot.log" 2>&1 ||
    { cat "$work/screenshot.log" >&2; exit 1; }
echo "korvane ran on the virtual display; its screenshot is $screenshot"
