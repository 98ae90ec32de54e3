#!/usr/bin/env bash
# screenshot.sh PID OUTPUT WORK: a picture of a program on the display it
# runs on, as the README shows it: its window and the tray below it,
# enlarged three times without smoothing, beside the whole screen.
set -euo pipefail
pid=$1 output=$2 work=$3
# Enlarged by a whole factor, each pixel a square of pixels.
zoom=3
# The space around the window that the enlarged part keeps.
margin=8
gap=12
gap_colour='#808080'

import -display "$DISPLAY" -window root "$work/screen.png"
read -r screen_width screen_height < <(identify -format '%w %h\n' "$work/screen.png")
# The main window is the one of its size; a message box in front of it has
# the same title.
window_width=80 window_height=134
found=
for window in $(xdotool search --all --pid "$pid" --onlyvisible --name '^Korvane$'); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$WIDTH" -eq "$window_width" ] && [ "$HEIGHT" -eq "$window_height" ]; then
        found=1
        break
    fi
done
[ -n "$found" ] || { echo "screenshot.sh: no window of korvane on $DISPLAY" >&2; exit 1; }
# From the window's top left to the screen's bottom right: the window and
# the tray icons under it, where the program stands at its usual place.
left=$((X > margin ? X - margin : 0))
top=$((Y > margin ? Y - margin : 0))
width=$((screen_width - left))
height=$((screen_height - top))
convert "$work/screen.png" -crop "${width}x${height}+${left}+${top}" +repage \
    -filter point -resize "$((zoom * 100))%" "$work/enlarged.png"
# The whole screen as high as the enlarged part, a narrow gap between them.
read -r _ enlarged_height < <(identify -format '%w %h\n' "$work/enlarged.png")
convert "$work/enlarged.png" -size "${gap}x${enlarged_height}" "xc:$gap_colour" \
    \( "$work/screen.png" -resize "x${enlarged_height}" \) +append +repage "$output"
