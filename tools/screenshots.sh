#!/bin/sh
# Saves pictures of the game to docs/screenshots/: the menu, each of the five
# panels in the middle of a reaction, the settings panel, the parent's
# corner in both languages and the wind-down at the end of the day's play.
# It plays scripted headless runs of a built toyphone:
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
# The parent's corner, opened through the gate (its button held, its dots
# touched), in English and in Russian.
for lang in en ru; do
  cat > "$work/corner.txt" <<'SCRIPT'
1.5 tap PlayButton
4.0 tap SettingsButton
5.5 hold CornerButton 3.2
9.0 dots
10.5 tap LimitRow/More
11.0 tap LimitRow/More
11.5 tap RestRow/More
12.0 tap RestRow/More
SCRIPT
  suffix=$([ "$lang" = en ] && echo "" || echo "_$lang")
  "$build/toyphone" --headless --seed 7 --lang "$lang" --seconds 13 \
    --resources "$build/resources" --prefs-dir "$work/prefs-corner-$lang" --script "$work/corner.txt" \
    --screenshot "8.9=$out/corner_gate$suffix.png" \
    --screenshot "12.8=$out/corner$suffix.png" > "$work/log.txt" 2>&1 || { cat "$work/log.txt" >&2; exit 1; }
done

# The wind-down of a one-minute limit: the last of the play, the music
# fading, the lullaby and the yawn, asleep and dimmed, a press's twinkle.
cat > "$work/winddown.txt" <<'SCRIPT'
1.5 tap PlayButton
75.0 tap Button5
SCRIPT
"$build/toyphone" --headless --seed 7 --lang en --seconds 76 --play-limit 1 \
  --resources "$build/resources" --prefs-dir "$work/prefs-winddown" --script "$work/winddown.txt" \
  --screenshot "63.0=$out/winddown_1_playing.png" \
  --screenshot "68.6=$out/winddown_2_lullaby.png" \
  --screenshot "74.0=$out/winddown_3_asleep.png" \
  --screenshot "75.3=$out/winddown_4_shh.png" > "$work/log.txt" 2>&1 || { cat "$work/log.txt" >&2; exit 1; }
ls "$out"/*.png
