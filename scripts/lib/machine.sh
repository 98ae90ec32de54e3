# What this machine has: packages, a sound server of this session, a sound
# card, a display. Sourced by install-deps.sh and run.sh.

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

runtime_dir() {
    echo "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}"
}

# The session's sound server answers on its socket (another user's, or a
# test's private one, does not count).
sound_server_running() {
    [ -S "$(runtime_dir)/pipewire-0" ] || [ -S "$(runtime_dir)/pulse/native" ]
}

# pipewire or pulseaudio: the sound server that runs, else the one installed.
sound_server() {
    if [ -S "$(runtime_dir)/pipewire-0" ]; then echo pipewire
    elif [ -S "$(runtime_dir)/pulse/native" ]; then echo pulseaudio
    elif installed pipewire-pulse; then echo pipewire
    elif installed pulseaudio; then echo pulseaudio
    fi
}

has_sound_card() {
    grep -qE '^ *[0-9]+ ' /proc/asound/cards 2>/dev/null
}

has_display() {
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}
