#!/usr/bin/env bash
# Takes every performance figure of the real game on this machine, as
# docs/performance.md describes: builds the game, its resources and the
# benchmarks (RelWithDebInfo, as scripts/play builds it), runs each
# measurement, windowed ones under a virtual X server, and writes what they
# print to build/measurements.txt. Exits 1 when a budget is missed.
#
#   tools/measure/run_all.sh [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"

need=()
command -v xvfb-run >/dev/null || need+=(xvfb xauth)
command -v xdotool >/dev/null || need+=(xdotool)
if ((${#need[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  $sudo apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

scripts/bootstrap
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOYPHONE_BENCH=ON >/dev/null
cmake --build "$build" >/dev/null || { echo "the build failed" >&2; exit 2; }

out="$build/measurements.txt"
{
  echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(git rev-parse --short HEAD), load $(cut -d' ' -f1-3 /proc/loadavg)"
} >"$out"
status=0
run() {
  echo "\$ $*" | sed "s|$build/|build/|g" >>"$out"
  "$@" >>"$out" 2>&1 || status=1
  echo >>"$out"
}
run "$build/bench/bench_game_frame"
run "$build/bench/bench_press_to_sound"
run xvfb-run -a "$build/bench/bench_cold_start"
run "$build/bench/bench_memory"
run xvfb-run -a "$build/bench/bench_idle"
cat "$out"
exit $status
