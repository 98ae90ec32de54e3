# PipeWire's stack as a Debian desktop runs it, private to one folder: the
# core (pipewire) with a stereo null sink of its own, the session manager
# (wireplumber) that makes it the default, and the PulseAudio protocol
# server (pipewire-pulse) on DIR/native. Sourced by sound-server.sh. The
# protocol server runs as `pipewire -c pipewire-pulse.conf`, as Debian's
# pipewire-pulse command does (a link to pipewire that picks its
# configuration by its name).
#
# The configurations are written into DIR: no real-time module, no D-Bus,
# no device monitors, so nothing of the machine's own sound is touched.

readonly PIPEWIRE_PARTS=(pipewire wireplumber pipewire-pulse)
# The plugins every part loads: format conversion and the null sink.
readonly SPA_LIBS='context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}'
readonly CORE_WAIT_SECONDS=5

write_pipewire_configs() {
    local dir=$1
    mkdir -p "$dir/config/wireplumber/main.lua.d"
    cat >"$dir/pipewire.conf" <<EOF
context.properties = { core.daemon = true core.name = pipewire-0 support.dbus = false }
$SPA_LIBS
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-access }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
]
context.objects = [
    { factory = spa-node-factory
        args = { factory.name = support.node.driver node.name = Dummy-Driver
                 node.group = pipewire.dummy priority.driver = 20000 } }
    { factory = adapter
        args = { factory.name = support.null-audio-sink node.name = $SINK_NAME
                 node.description = "Null Output" media.class = Audio/Sink
                 audio.position = [ FL FR ] monitor.channel-volumes = true } }
]
EOF
    cat >"$dir/pipewire-pulse.conf" <<EOF
context.properties = { support.dbus = false }
$SPA_LIBS
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-protocol-pulse
        args = { server.address = [ "unix:$dir/native" ] } }
]
EOF
    cat >"$dir/wireplumber.conf" <<EOF
context.properties = { log.level = 2 wireplumber.script-engine = lua-scripting support.dbus = false }
$SPA_LIBS
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-session-manager }
]
wireplumber.components = [
    { name = libwireplumber-module-lua-scripting, type = module }
    { name = main.lua, type = config/lua }
    { name = policy.lua, type = config/lua }
]
EOF
    cat >"$dir/config/wireplumber/main.lua.d/51-private.lua" <<EOF
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
default_access.properties["enable-flatpak-portal"] = false
EOF
}

pipewire_running() {
    local dir=$1 part
    for part in "${PIPEWIRE_PARTS[@]}"; do
        file_running "$dir/$part.pid" || return 1
    done
}

# Starts the parts that are not running; the session manager only when
# MANAGED is yes. A core started anew gets a session manager of its own.
start_pipewire() {
    local dir=$1 managed=$2
    [ -f "$dir/pipewire.conf" ] || write_pipewire_configs "$dir"
    if ! file_running "$dir/pipewire.pid"; then
        stop_pid_file "$dir/wireplumber.pid"
        launch "$dir" "$dir/pipewire.pid" "$dir/pipewire.log" pipewire -c "$dir/pipewire.conf"
        # The session manager gives up on a core that does not answer yet.
        local deadline=$((SECONDS + CORE_WAIT_SECONDS))
        until (server_env "$dir" && pw-cli info 0) >/dev/null 2>&1 || [ "$SECONDS" -ge "$deadline" ]; do
            sleep "$POLL_SECONDS"
        done
    fi
    [ "$managed" = yes ] && ! file_running "$dir/wireplumber.pid" &&
        launch "$dir" "$dir/wireplumber.pid" "$dir/wireplumber.log" wireplumber -c "$dir/wireplumber.conf"
    if ! file_running "$dir/pipewire-pulse.pid"; then
        launch "$dir" "$dir/pipewire-pulse.pid" "$dir/pipewire-pulse.log" \
            pipewire -c "$dir/pipewire-pulse.conf"
        cp "$dir/pipewire-pulse.pid" "$dir/pid"
    fi
}

stop_pipewire() {
    local dir=$1 part
    for part in pipewire-pulse wireplumber pipewire; do
        stop_pid_file "$dir/$part.pid"
    done
    rm -f "$dir/pid"
}
