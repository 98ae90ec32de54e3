# What this machine has: packages, running programs, a display, sound.
# Sourced by install-deps.sh and run.sh.

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Without procps: whether a process of this command name runs.
running() {
    local comm name
    for comm in /proc/[0-9]*/comm; do
        { read -r name <"$comm"; } 2>/dev/null || continue
        [ "$name" = "$1" ] && return 0
    done
    return 1
}

# pipewire or pulseaudio: the sound server that runs, else the one installed.
sound_server() {
    if running pipewire-pulse || running pipewire; then echo pipewire
    elif running pulseaudio; then echo pulseaudio
    elif installed pipewire-pulse; then echo pipewire
    elif installed pulseaudio; then echo pulseaudio
    fi
}

sound_server_running() {
    running pipewire-pulse || running pipewire || running pulseaudio
}

has_sound_card() {
    grep -qE '^ *[0-9]+ ' /proc/asound/cards 2>/dev/null
}

has_display() {
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}
