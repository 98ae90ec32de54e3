#!/usr/bin/env bash
# Pictures of the dialogs as a user sees them: the three pages of korvane's
# options dialog and both programs' about boxes, at screen scale 1 and 2,
# each enlarged twice so that its pixels can be told apart.
#
#   scripts/dialog-screenshots.sh [BUILD_DIR [OUT_DIR]]   (build/, docs/screenshots/)
#
# Everything runs on a virtual display of its own, with a sound server and
# settings folder of its own; nothing of a running desktop is touched.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshots}
mkdir -p "$out"
work=$(mktemp -d -t korvane-shots.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    bash tests/support/sound-server.sh stop "$work/sound" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/sound"
while IFS= read -r line; do export "${line?}"; done \
    < <(bash tests/support/sound-server.sh start "$work/sound" $$)

exec {display_fd}<> <(:)
# Wide enough that a dialog at twice its size stands clear of the window.
Xvfb -displayfd "$display_fd" -screen 0 2048x1536x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display_number <&"$display_fd"
export DISPLAY=":$display_number"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# The window of that name, once it is there.
window_named() { xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }

# The picture of a window, enlarged twice without smoothing.
shoot() {
    import -window "$1" "$work/shot.png"
    convert "$work/shot.png" -scale 200% "$out/$2"
    echo "$out/$2"
}

# Opens entry N of the program's menu, counted from 1 (separators are
# skipped).
menu_entry() {
    local window=$1 entry=$2
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH * 30 / 80)) $((Y + HEIGHT * 8 / 134)) click 3 sleep 0.5
    for ((k = 0; k < entry; k++)); do xdotool key Down; done
    xdotool key Return
}

# A program of either edition, started with settings of its own.
start() {
    local program=$1 scale=$2 name
    name=$(basename "$program")-$scale
    export XDG_CONFIG_HOME="$work/config-$name"
    QT_SCALE_FACTOR=$scale "$build/$program" >"$work/$name.log" 2>&1 &
    pids+=($!)
    program_pid=$!
    main_window=$(xdotool search --sync --onlyvisible --pid "$program_pid" | head -1)
    sleep 1
}

# Ends the program and waits for it, so that the next start is a first copy
# and not one that hands over to it and ends.
stop() {
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
}

for scale in 1 2; do
    start main/korvane "$scale"
    # Minimize, Mute, Mixer, Options...
    menu_entry "$main_window" 4
    dialog=$(window_named Options)
    sleep 0.5
    for page in scheme options presets; do
        [ "$page" != scheme ] && xdotool key --window "$dialog" ctrl+Tab && sleep 0.5
        xdotool mousemove --window "$dialog" 1 1
        shoot "$dialog" "options-$page-$scale.png"
    done
    stop

    start main/korvane "$scale"
    # Minimize, Mute, Mixer, Options..., Multimedia..., Help, About...
    menu_entry "$main_window" 7
    shoot "$(window_named 'About Korvane')" "about-korvane-$scale.png"
    stop

    start free/KorvaneFree "$scale"
    # Minimize, Mute, Mixer, About...
    menu_entry "$main_window" 4
    shoot "$(window_named 'About Korvane Free')" "about-free-$scale.png"
    stop
done
