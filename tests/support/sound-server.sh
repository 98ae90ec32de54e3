#!/usr/bin/env bash
# A private PulseAudio server with one stereo null sink, living in DIR.
#
#   sound-server.sh start DIR [OWNER_PID]  start it; print the client environment
#   sound-server.sh stop DIR               stop it and wait until it is gone
#   sound-server.sh run DIR COMMAND...     run COMMAND against a server of its own
#
# Works as root or not, without D-Bus or a user session, and several servers
# run side by side. Clients need PULSE_SERVER=unix:DIR/native and
# PULSE_RUNTIME_PATH=DIR/runtime; ALSA's default control device is then the
# server's master. With OWNER_PID the server is stopped once that process
# ends, so a test that crashes leaves no server behind.
set -euo pipefail

readonly SINK_NAME=test_sink
readonly READY_TIMEOUT_SECONDS=10
readonly STOP_TIMEOUT_SECONDS=5
readonly POLL_SECONDS=0.02

usage() {
    echo "usage: $0 start DIR [OWNER_PID] | stop DIR | run DIR COMMAND..." >&2
    exit 2
}

# The variables every client of the server needs, as NAME=value lines.
client_env() {
    local dir=$1
    echo "PULSE_SERVER=unix:$dir/native"
    echo "PULSE_RUNTIME_PATH=$dir/runtime"
}

server_env() {
    local dir=$1
    export XDG_RUNTIME_DIR="$dir/runtime"
    export PULSE_RUNTIME_PATH="$dir/runtime"
    export PULSE_STATE_PATH="$dir/state"
    export XDG_CONFIG_HOME="$dir/config"
    export PULSE_SERVER="unix:$dir/native"
    unset DBUS_SESSION_BUS_ADDRESS DISPLAY
}

# Alive means running: a zombie has already let go of its socket.
is_running() {
    local pid=$1 stat
    stat=$(cat "/proc/$pid/stat" 2>/dev/null) || return 1
    # The state follows the parenthesised command name.
    [ "$(echo "${stat##*) }" | cut -d' ' -f1)" != Z ]
}

wait_until_gone() {
    local pid=$1 seconds=$2 deadline
    deadline=$((SECONDS + seconds))
    while is_running "$pid"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep "$POLL_SECONDS"
    done
}

stop_server() {
    local dir=$1 pid
    [ -f "$dir/pid" ] || return 0
    pid=$(cat "$dir/pid")
    if is_running "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        if ! wait_until_gone "$pid" "$STOP_TIMEOUT_SECONDS"; then
            kill -KILL "$pid" 2>/dev/null || true
            wait_until_gone "$pid" "$STOP_TIMEOUT_SECONDS" || true
        fi
    fi
    rm -f "$dir/pid"
}

start_server() {
    local dir=$1 owner=${2:-} pid deadline
    mkdir -p "$dir/runtime" "$dir/state" "$dir/config"
    chmod 700 "$dir/runtime"
    stop_server "$dir"
    (
        server_env "$dir"
        exec pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --disallow-exit \
            --use-pid-file=no --realtime=no --high-priority=no \
            -L "module-null-sink sink_name=$SINK_NAME channels=2 channel_map=front-left,front-right" \
            -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1"
    ) </dev/null >>"$dir/pulseaudio.log" 2>&1 &
    pid=$!
    echo "$pid" >"$dir/pid"

    deadline=$((SECONDS + READY_TIMEOUT_SECONDS))
    until (server_env "$dir" && pactl --server="unix:$dir/native" info) >/dev/null 2>&1; do
        if ! is_running "$pid" || [ "$SECONDS" -ge "$deadline" ]; then
            echo "sound server in $dir did not start:" >&2
            tail -n 20 "$dir/pulseaudio.log" >&2 || true
            stop_server "$dir"
            return 1
        fi
        sleep "$POLL_SECONDS"
    done

    if [ -n "$owner" ]; then
        # Detached from every pipe of the caller so that nobody waits for it.
        (
            tail --pid="$owner" -f /dev/null
            [ "$(cat "$dir/pid" 2>/dev/null)" = "$pid" ] && stop_server "$dir"
        ) </dev/null >/dev/null 2>&1 &
    fi
    client_env "$dir"
}

run_with_server() {
    local dir=$1 status=0
    shift
    [ $# -gt 0 ] || usage
    start_server "$dir" >/dev/null
    trap 'stop_server "$dir"' EXIT
    (
        server_env "$dir"
        "$@"
    ) || status=$?
    return "$status"
}

[ $# -ge 2 ] || usage
command=$1
dir=$(realpath -m "$2")
shift 2
case "$command" in
start) start_server "$dir" "$@" ;;
stop) stop_server "$dir" ;;
run) run_with_server "$dir" "$@" ;;
*) usage ;;
esac
