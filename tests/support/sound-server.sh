#!/usr/bin/env bash
# A private sound server with one stereo null sink, living in DIR: PulseAudio,
# or Debian's PipeWire stack (pipewire, wireplumber, pipewire-pulse).
#
#   sound-server.sh [KIND] start DIR [OWNER_PID]  start what is not running; print the client environment
#   sound-server.sh start-unmanaged DIR [OWNER_PID] a PipeWire stack without its session manager
#   sound-server.sh stop DIR                      stop it and wait until it is gone
#   sound-server.sh [KIND] run DIR COMMAND...     run COMMAND against a server of its own
#
# KIND is pulseaudio (the default) or pipewire; a folder keeps the kind it
# was first started with. Works as root or not, without D-Bus or a user
# session, and several servers run side by side. Clients need
# PULSE_SERVER=unix:DIR/native and PULSE_RUNTIME_PATH=DIR/runtime; ALSA's
# default control device is then the server's master. With OWNER_PID the
# server is stopped once that process ends, so a test that crashes leaves no
# server behind. DIR/pid holds the process that serves the clients; a
# PipeWire stack also has DIR/pipewire.pid, DIR/wireplumber.pid and
# DIR/pipewire-pulse.pid.
set -euo pipefail

readonly SINK_NAME=test_sink
readonly READY_TIMEOUT_SECONDS=10
readonly STOP_TIMEOUT_SECONDS=5
readonly POLL_SECONDS=0.02

usage() {
    echo "usage: $0 [pulseaudio|pipewire] start|start-unmanaged DIR [OWNER_PID] | stop DIR |" \
        "run DIR COMMAND..." >&2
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
    export XDG_STATE_HOME="$dir/state"
    export PULSE_SERVER="unix:$dir/native"
    unset DBUS_SESSION_BUS_ADDRESS DISPLAY PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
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

# Whether the process in pid file FILE runs.
file_running() {
    local file=$1
    [ -f "$file" ] && is_running "$(cat "$file")"
}

# Ends the process in pid file FILE, gently first; a stopped one is
# continued so that it can end.
stop_pid_file() {
    local file=$1 pid
    [ -f "$file" ] || return 0
    pid=$(cat "$file")
    if is_running "$pid"; then
        kill -TERM "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
        if ! wait_until_gone "$pid" "$STOP_TIMEOUT_SECONDS"; then
            kill -KILL "$pid" 2>/dev/null || true
            wait_until_gone "$pid" "$STOP_TIMEOUT_SECONDS" || true
        fi
    fi
    rm -f "$file"
}

# Runs COMMAND... in the background as a server of DIR; its pid goes to FILE.
launch() {
    local dir=$1 file=$2 log=$3
    shift 3
    (
        server_env "$dir"
        exec "$@"
    ) </dev/null >>"$log" 2>&1 &
    echo $! >"$file"
}

# The server answers and plays to the null sink by default. On PipeWire the
# session manager has also stored it as the default: pipewire-pulse can
# miss the store for good in a client that connects while it is created.
ready() {
    local dir=$1 info
    info=$(server_env "$dir" && pactl --server="unix:$dir/native" info 2>/dev/null) || return 1
    grep -q "^Default Sink: $SINK_NAME\$" <<<"$info" || return 1
    [ "$(kind_of "$dir")" = pipewire ] || return 0
    (server_env "$dir" && pw-metadata -n default 0 default.audio.sink 2>/dev/null) |
        grep -q "\"name\":\"$SINK_NAME\""
}

source "$(dirname "$0")/pipewire-stack.sh"

start_pulseaudio() {
    local dir=$1
    launch "$dir" "$dir/pid" "$dir/pulseaudio.log" \
        pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --realtime=no --high-priority=no \
        -L "module-null-sink sink_name=$SINK_NAME channels=2 channel_map=front-left,front-right" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1"
}

stop_server() {
    local dir=$1
    [ "$(kind_of "$dir")" = pipewire ] && stop_pipewire "$dir"
    stop_pid_file "$dir/pid"
}

kind_of() {
    cat "$1/kind" 2>/dev/null || echo pulseaudio
}

# Each process of the server is one that should be running.
all_running() {
    local dir=$1
    if [ "$(kind_of "$dir")" = pipewire ]; then
        pipewire_running "$dir"
    else
        file_running "$dir/pid"
    fi
}

# The server answers, with or without a default sink.
answers() {
    local dir=$1
    (server_env "$dir" && pactl --server="unix:$dir/native" info) >/dev/null 2>&1
}

start_server() {
    local dir=$1 owner=${2:-} deadline
    mkdir -p "$dir/runtime" "$dir/state" "$dir/config"
    chmod 700 "$dir/runtime"
    [ -f "$dir/kind" ] || echo "$kind" >"$dir/kind"
    if [ "$(kind_of "$dir")" = pipewire ]; then
        start_pipewire "$dir" "$managed"
    else
        stop_server "$dir"
        start_pulseaudio "$dir"
    fi

    deadline=$((SECONDS + READY_TIMEOUT_SECONDS))
    until if [ "$managed" = yes ]; then ready "$dir"; else answers "$dir"; fi; do
        if { [ "$managed" = yes ] && ! all_running "$dir"; } || [ "$SECONDS" -ge "$deadline" ]; then
            echo "sound server in $dir did not start:" >&2
            tail -n 20 "$dir"/*.log >&2 || true
            stop_server "$dir"
            return 1
        fi
        sleep "$POLL_SECONDS"
    done

    if [ -n "$owner" ] && ! file_running "$dir/watcher.pid"; then
        # Detached from every pipe of the caller so that nobody waits for it.
        (
            tail --pid="$owner" -f /dev/null
            [ -d "$dir" ] && stop_server "$dir"
        ) </dev/null >/dev/null 2>&1 &
        echo $! >"$dir/watcher.pid"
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

kind=pulseaudio
case "${1:-}" in
pulseaudio | pipewire)
    kind=$1
    shift
    ;;
esac
[ $# -ge 2 ] || usage
command=$1
dir=$(realpath -m "$2")
shift 2
managed=yes
case "$command" in
start) start_server "$dir" "$@" ;;
start-unmanaged)
    [ "$(kind_of "$dir")" = pipewire ] || usage
    managed=no
    start_server "$dir" "$@"
    ;;
stop) stop_server "$dir" ;;
run) run_with_server "$dir" "$@" ;;
*) usage ;;
esac
