#!/usr/bin/env bash
# ToyPhone beside Tux Paint, bambam, a bare SDL2 window and a bare SDL2
# sound output, as a family computer without a graphics card runs them:
# installs the peers, a virtual X server, a window manager and a sound
# server when they are missing (players need none of them, so
# scripts/bootstrap doesn't), starts the X server (software GL), the window
# manager (without one, a full-screen window stays a window) and the sound
# server with a null output whose monitor is recorded, builds the game and
# the bench, and runs bench_peers, which measures every program one after
# the other and checks the budgets as ratios to the peers of the run.
# Prints the table; exits as the bench does (1: a budget missed).
# --screen sets the X server's screen (1920x1080, a family computer's, by
# default; 3840x2160 for a large one).
#
#   tools/measure/peers.sh [BUILD_DIR] [--screen WxH] [-- BENCH_FLAGS...]
set -uo pipefail
cd "$(dirname "$0")/../.."
build=build
screen=1920x1080
if [[ $# -gt 0 && $1 != -- && $1 != --screen ]]; then build=$1; shift; fi
if [[ ${1:-} == --screen ]]; then
  [[ ${2:-} =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "peers: --screen wants WxH, such as 3840x2160" >&2; exit 2; }
  screen=$2
  shift 2
fi
[[ ${1:-} == -- ]] && shift

need=()
for p in tuxpaint bambam xvfb xauth openbox pulseaudio pulseaudio-utils libx11-dev libxtst-dev libpulse-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if ((${#need[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null ||
    { echo "peers: could not install ${need[*]}" >&2; exit 2; }
fi

scripts/bootstrap
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOYPHONE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_peers >/dev/null || { echo "peers: the build failed" >&2; exit 2; }

run=$(mktemp -d /tmp/toyphone-peers.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$run"
}
trap cleanup EXIT

# A display of its own, the size of a family computer's screen (or --screen's).
display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${screen}x24" -nolisten tcp >"$run/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
# The sound server of a desktop, its output a null sink recorded through its
# monitor; its debug log tells of every stream that runs dry.
export XDG_RUNTIME_DIR="$run/runtime" PULSE_SERVER="unix:$run/runtime/pulse/native"
mkdir -p "$XDG_RUNTIME_DIR/pulse" && chmod 700 "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr --log-level=debug \
  -L "module-null-sink sink_name=peers rate=48000" \
  -L "module-native-protocol-unix socket=$run/runtime/pulse/native auth-anonymous=1" >"$run/sound.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  [[ -S /tmp/.X11-unix/X$display ]] && pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
pactl set-default-sink peers >/dev/null 2>&1
openbox >"$run/openbox.log" 2>&1 &
pids+=($!)
sleep 1  # the window manager takes over the display

export SDL_AUDIODRIVER=pulseaudio
echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), screen $screen, $(nproc) cores, $(git rev-parse --short HEAD), load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/bench_peers" --server-log "$run/sound.log" "$@"
