#!/usr/bin/env bash
# The game's sounds recorded as a listener would hear them: a private
# PulseAudio server with its own runtime folder and only a null sink (so
# nothing reaches a real speaker), the monitor of that sink recorded with
# parec while lodrin_sound_check plays every sound through the Qt platform.
# Exit status 77 (skipped) when pulseaudio or parec is not installed.
#
# usage: sound_check.sh LODRIN_SOUND_CHECK PROGRAM_FOLDER
set -euo pipefail
check=$1
folder=$2

for tool in pulseaudio parec pactl; do
    if ! command -v "$tool" >/dev/null; then
        echo "sound check skipped: $tool is not installed (packages pulseaudio, pulseaudio-utils)"
        exit 77
    fi
done

scratch=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

mkdir -m 700 "$scratch/runtime" "$scratch/home"
socket=$scratch/runtime/native
cat >"$scratch/server.pa" <<PA
load-module module-null-sink sink_name=lodrin_check rate=44100 channels=2
set-default-sink lodrin_check
load-module module-native-protocol-unix auth-anonymous=1 socket=$socket
PA

# Nothing of the user's own server or configuration is used.
env -i PATH="$PATH" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" \
    XDG_CONFIG_HOME="$scratch/home/.config" \
    pulseaudio -n -F "$scratch/server.pa" --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no --disable-shm=yes --log-target=stderr --log-level=error \
    2>"$scratch/server.log" &
server_pid=$!

export PULSE_SERVER=unix:$socket
export HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime XDG_CONFIG_HOME=$scratch/home/.config
unset ALSOFT_DRIVERS ALSOFT_CONF
for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && break
    kill -0 "$server_pid" 2>/dev/null || { cat "$scratch/server.log"; echo "the server did not start"; exit 1; }
    sleep 0.05
done
pactl info >/dev/null || { cat "$scratch/server.log"; echo "the server does not answer"; exit 1; }

# The files' rate; the recorder ends when the check closes the pipe.
rate=22050
set +o pipefail
parec -d lodrin_check.monitor --raw --format=s16le --rate=$rate --channels=1 \
    --latency-msec=5 2>/dev/null | QT_QPA_PLATFORM=offscreen "$check" "$folder"
