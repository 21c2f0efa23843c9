#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's sounds recorded as a listener would hear them: a private sound
# server with its own runtime folder and only a null sink (so nothing reaches
# a real speaker), the monitor of that sink recorded with parec while
# lodrin_sound_check plays every sound through the Qt platform. The server
# is PulseAudio (the test command's), or PipeWire with its PulseAudio server
# (and WirePlumber on a D-Bus session of its own), as Debian 12's desktops
# run it. Under PipeWire the recording of a sink's monitor is not steady
# enough to judge by: now and then its timeline slips by some milliseconds
# inside a sound, so that run is for looking at, by hand.
# Exit status 77 (skipped) when the server or parec is not installed.
#
# usage: sound_check.sh LODRIN_SOUND_CHECK PROGRAM_FOLDER [pulseaudio|pipewire]
set -euo pipefail
check=$1
folder=$2
server=${3:-pulseaudio}

case $server in
    pulseaudio) tools=(pulseaudio parec pactl); packages="pulseaudio, pulseaudio-utils" ;;
    pipewire) tools=(pipewire pipewire-pulse wireplumber dbus-run-session parec pactl)
              packages="pipewire, pipewire-pulse, wireplumber, dbus, pulseaudio-utils" ;;
    *) echo "unknown sound server $server"; exit 2 ;;
esac
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "sound check ($server) skipped: $tool is not installed (packages $packages)"
        exit 77
    fi
done

scratch=$(mktemp -d)
server_pid=
cleanup() {
    # The server runs in a session of its own: its whole process group goes
    # (the one started last, when the check has started it again).
    if [ -n "$server_pid" ]; then
        kill -- "-$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    if [ -s "$scratch/server.pid" ]; then
        kill -- "-$(cat "$scratch/server.pid")" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -m 700 "$scratch/runtime" "$scratch/home"
runtime=$scratch/runtime
# Nothing of the user's own server or configuration is used.
private=(env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$runtime"
         XDG_CONFIG_HOME="$scratch/home/.config")
if [ "$server" = pulseaudio ]; then
    socket=$runtime/native
    cat >"$scratch/server.pa" <<PA
load-module module-null-sink sink_name=lodrin_check rate=44100 channels=2
set-default-sink lodrin_check
load-module module-native-protocol-unix auth-anonymous=1 socket=$socket
PA
    start=("${private[@]}" setsid pulseaudio -n -F "$scratch/server.pa" --daemonize=no
           --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes --log-target=stderr
           --log-level=error)
    "${start[@]}" 2>"$scratch/server.log" &
else
    socket=$runtime/pulse/native
    "${private[@]}" setsid dbus-run-session -- bash -c \
        'pipewire & sleep 0.3; wireplumber & sleep 0.3; pipewire-pulse & wait' \
        >"$scratch/server.log" 2>&1 &
fi
server_pid=$!

export PULSE_SERVER=unix:$socket
export HOME=$scratch/home XDG_RUNTIME_DIR=$runtime XDG_CONFIG_HOME=$scratch/home/.config
unset ALSOFT_DRIVERS ALSOFT_CONF
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$scratch/server.log"; echo "the server did not start"; exit 1; }
    sleep 0.05
done
pactl info >/dev/null || { cat "$scratch/server.log"; echo "the server does not answer"; exit 1; }
if [ "$server" = pipewire ]; then
    pactl load-module module-null-sink sink_name=lodrin_check rate=44100 channels=2 >/dev/null
    for _ in $(seq 100); do
        pactl list short sinks | grep -q lodrin_check && break
        sleep 0.05
    done
    pactl set-default-sink lodrin_check
fi
echo "server: $(pactl info | sed -n 's/^Server Name: //p')"

# The files' rate; the recorder ends when the check closes the pipe.
rate=22050
set +o pipefail
parec -d lodrin_check.monitor --raw --format=s16le --rate=$rate --channels=1 \
    --latency-msec=5 2>/dev/null | QT_QPA_PLATFORM=offscreen "$check" "$folder"
status=${PIPESTATUS[1]}
[ "$status" = 0 ] || exit "$status"
[ "$server" = pulseaudio ] || exit 0

# The server stopped and started again while the game plays: the script the
# check runs for it stops the running server and starts the same one anew.
echo "$server_pid" >"$scratch/server.pid"
{
    echo '#!/usr/bin/env bash'
    echo 'pid=$(cat '"$(printf %q "$scratch/server.pid")"')'
    echo 'kill -- "-$pid"'
    echo 'while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done'
    printf '%q ' "${start[@]}"
    echo '2>>'"$(printf %q "$scratch/server.log")"' &'
    echo 'echo $! >'"$(printf %q "$scratch/server.pid")"
    echo 'for _ in $(seq 100); do pactl info >/dev/null 2>&1 && exit 0; sleep 0.05; done'
    echo 'exit 1'
} >"$scratch/restart.sh"
chmod +x "$scratch/restart.sh"
set -o pipefail
QT_QPA_PLATFORM=offscreen "$check" --restart "$scratch/restart.sh" "$folder"
