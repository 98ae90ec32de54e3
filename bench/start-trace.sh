#!/usr/bin/env bash
# Where one start of a program spends its time, as the system calls show
# it: a private desktop (Xvfb, openbox, trayer), a private session bus and
# a private sound server, the program started once under strace (only the
# traced calls stop it), and the moments of its connections, its settings
# file, the libraries it loads once connected, its settings written, and
# its first picture sent.
#
#   bench/start-trace.sh PROGRAM [RUNS]
#
# All runs share one settings folder, so the first is a first start and
# the others start as a user's program usually does. Prints each run's
# timeline in milliseconds from the program's execve, then the medians of
# the runs after the first. The first picture is the first PutImage
# request (korvane's pixels go over the connection, not through shared
# memory; run a bare Qt program with QT_XCB_NO_MITSHM=1 to compare).
set -euo pipefail

readonly program=$(readlink -f "$1")
readonly runs=${2:-5}
readonly project=$(cd "$(dirname "$0")/.." && pwd)

work=$(mktemp -d /tmp/korvane-start-trace.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    bash "$project/tests/support/sound-server.sh" stop "$work/sound" >/dev/null 2>&1 || true
    [ -n "${KEEP_TRACE:-}" ] && echo "traces kept in $work" || rm -rf "$work"
}
trap cleanup EXIT

while IFS= read -r line; do export "${line?}"; done \
    < <(bash "$project/tests/support/sound-server.sh" start "$work/sound" $$)
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 10 display_number <&"$display_fd"
export DISPLAY=":$display_number"
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
pids+=("$(cat "$work/bus.pid")")
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
trayer --SetDockType true --SetPartialStrut true --edge bottom --align right \
    --widthtype request >"$work/trayer.log" 2>&1 &
pids+=($!)
sleep 1
x_socket="X$display_number"
pulse_socket=${PULSE_SERVER#unix:}
bus_socket=$(echo "$DBUS_SESSION_BUS_ADDRESS" | sed -n 's/.*path=\([^,]*\).*/\1/p;s/.*abstract=\([^,]*\).*/\1/p')

# One line per run: the moments, in ms after execve, of each step.
summarize() {
    awk -v x="/tmp/.X11-unix/$x_socket\"" -v pulse="$pulse_socket" -v bus="$bus_socket" '
        function ms(t) { return sprintf("%.1f", (t - start) * 1000) }
        function note(key, t) { if (!(key in seen)) { seen[key] = ms(t); order[++n] = key } }
        { t = $2 }
        /execve\(/ && !start { start = t }
        /[ ]connect\(/ && index($0, x) { xc++; note("X connection " xc, t); connected = 1 }
        /[ ]connect\(/ && index($0, pulse) { note("sound server connection", t) }
        /[ ]connect\(/ && bus != "" && index($0, bus) { bc++; note("session bus connection " bc, t) }
        /openat\(.*registry\.reg", O_RDONLY/ { note("settings file read", t) }
        /openat\(.*registry\.reg\.tmp/ { wc++; note("settings file written " wc, t) }
        # The platform plugins are only opened for their metadata.
        /openat\(.*\.so[^"]*", O_RDONLY\|O_CLOEXEC\) = [0-9]/ && connected &&
            !/plugins\/platforms\// {
            lib = $0; sub(/.*\//, "", lib); sub(/".*/, "", lib); note("loaded: " lib, t) }
        /writev\(.*iov_base="H/ { note("first picture sent (PutImage)", t) }
        END { for (i = 1; i <= n; ++i) printf "%s\t%s\n", order[i], seen[order[i]] }'
}

export XDG_CONFIG_HOME="$work/config"
for run in $(seq "$runs"); do
    strace --seccomp-bpf -f -ttt -e trace=execve,connect,openat,writev -e signal=none \
        -o "$work/trace$run" "$program" 2>"$work/program$run.log" &
    traced=$!
    sleep 3
    # strace ends with its program.
    for child in $(pgrep -P "$traced"); do kill "$child"; done
    wait "$traced" 2>/dev/null || true
    summarize <"$work/trace$run" >"$work/steps$run"
    echo "run $run:"
    sed 's/^/  /' "$work/steps$run"
done
[ "$runs" -gt 1 ] || exit 0
echo "median of runs 2 to $runs, ms after execve:"
for run in $(seq 2 "$runs"); do cat "$work/steps$run"; done | awk -F'\t' '
    { if (!($1 in count)) order[++n] = $1; values[$1, ++count[$1]] = $2 }
    END {
        for (i = 1; i <= n; ++i) {
            key = order[i]; m = count[key]
            for (a = 1; a <= m; ++a) v[a] = values[key, a] + 0
            for (a = 1; a <= m; ++a) for (b = a + 1; b <= m; ++b) if (v[b] < v[a]) { s = v[a]; v[a] = v[b]; v[b] = s }
            printf "  %-48s %8.1f  (%d of the runs)\n", key, v[int((m + 1) / 2)], m
        }
    }'
