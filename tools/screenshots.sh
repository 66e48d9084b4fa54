#!/bin/sh
# Saves pictures of the game to docs/screenshots/: the menu, each of the five
# panels in the middle of a reaction, and the settings panel. It plays one
# scripted headless run of a built toyphone:
#
#   tools/screenshots.sh [BUILD_DIR]      (default: build)
#
# Build first: cmake --build build --target toyphone resources
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The game screen takes touches from 4 s; an arrow holds presses off for 1 s.
cat > "$work/script.txt" <<'SCRIPT'
1.5 tap PlayButton
4.0 tap InstrumentPanel/Button10
8.0 tap ArrowRight
9.2 tap ColorPanel/Button9
12.0 tap ArrowRight
13.2 tap NumberPanel/Button4
16.0 tap ArrowRight
17.2 tap MusicPanel/Button4
17.5 tap MusicPanel/Button7
17.8 tap MusicPanel/Button11
19.0 tap ArrowRight
20.2 tap AnimalPanel/Button8
23.5 tap SettingsButton
SCRIPT

"$build/toyphone" --headless --seed 7 --lang en --seconds 25 \
  --resources "$build/resources" --prefs-dir "$work/prefs" --script "$work/script.txt" \
  --screenshot "1.2=$out/menu.png" \
  --screenshot "6.5=$out/instruments.png" \
  --screenshot "11.0=$out/colors.png" \
  --screenshot "14.6=$out/numbers.png" \
  --screenshot "18.1=$out/notes.png" \
  --screenshot "21.9=$out/animals.png" \
  --screenshot "24.6=$out/settings.png" > "$work/log.txt" 2>&1 || { cat "$work/log.txt" >&2; exit 1; }
ls "$out"/*.png
