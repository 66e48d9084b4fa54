#!/bin/sh
# Saves pictures of the game to docs/screenshots/: the menu, each of the five
# panels in the middle of a reaction, the settings panel, the parent's
# corner in both languages, the recording mode while a line is recorded and
# the wind-down at the end of the day's play.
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
# Each panel in the carousel's order (the panel table's, as the scene
# generator reads it): its picture, the buttons pressed 0.3 s apart, when
# after the first press the picture is taken and how long the panel stays.
# A panel without a line here is pictured as its name, after Button0.
cat > "$work/panels.txt" <<'PANELS'
InstrumentPanel instruments 10 2.5 4.0
ColorPanel colors 9 1.8 2.8
NumberPanel numbers 4 1.4 2.8
MusicPanel notes 4,7,11 0.9 1.8
AnimalPanel animals 8 1.7 3.3
PANELS
python3 -B "$root/tools/scenes/make_scenes.py" --panels > "$work/order.txt"
awk -v out="$out" -v script="$work/script.txt" -v shots="$work/shots.txt" '
  NR == FNR { row[$1] = $0; next }
  FNR == 1 { print "1.5 tap PlayButton" > script; print "1.2=" out "/menu.png" > shots; t = 4.0 }
  {
    if (!($1 in row)) row[$1] = $1 " " $1 " 0 1.5 3.0"
    split(row[$1], f, " ")
    if (FNR > 1) { printf "%.1f tap ArrowRight\n", t > script; t += 1.2 }
    n = split(f[3], buttons, ",")
    for (i = 1; i <= n; ++i) printf "%.1f tap %s/Button%s\n", t + 0.3 * (i - 1), $1, buttons[i] > script
    printf "%.1f=%s/%s.png\n", t + f[4], out, f[2] > shots
    t += f[5]
  }
  END {
    printf "%.1f tap SettingsButton\n", t > script
    printf "%.1f=%s/settings.png\n", t + 1.1, out > shots
    printf "%.1f\n", t + 1.5 > (script ".end")
  }' "$work/panels.txt" "$work/order.txt"
set --
while read -r shot; do set -- "$@" --screenshot "$shot"; done < "$work/shots.txt"

"$build/toyphone" --headless --seed 7 --lang en --seconds "$(cat "$work/script.txt.end")" \
  --resources "$build/resources" --prefs-dir "$work/prefs" --script "$work/script.txt" \
  "$@" > "$work/log.txt" 2>&1 || { cat "$work/log.txt" >&2; exit 1; }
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

# The recording mode, entered through the gate and the corner's row, the
# cat chosen, a take under way: the microphone hears a hummed word that
# starts 3.5 s after the mode opens, so the level bar moves.
python3 -B - "$work/said.wav" <<'WAV'
import math, random, struct, sys, wave
rate, random = 22050, random.Random(3)
def sample(t):
    if not 3.5 < t < 6: return 0
    swell = 0.5 * (1 - math.cos(2 * math.pi * (t - 3.5) / 2.5))
    hum = math.sin(2 * math.pi * 180 * t) + 0.5 * math.sin(2 * math.pi * 360 * t) + 0.3 * random.uniform(-1, 1)
    return int(max(-1, min(1, 0.3 * swell * hum)) * 32767)
with wave.open(sys.argv[1], "wb") as f:
    f.setnchannels(1); f.setsampwidth(2); f.setframerate(rate)
    f.writeframes(struct.pack("<%dh" % (rate * 8), *(sample(i / rate) for i in range(rate * 8))))
WAV
cat > "$work/recording.txt" <<'SCRIPT'
1.5 tap PlayButton
4.5 tap SettingsButton
6.0 hold CornerButton 3.5
10.0 dots
10.5 tap RecordingRow
11.0 tap ArrowLeft
12.5 tap AnimalPanel/Button3
13.0 tap RecordingMode/Panel/record
SCRIPT
"$build/toyphone" --headless --seed 7 --lang en --seconds 15 --microphone "$work/said.wav" \
  --resources "$build/resources" --prefs-dir "$work/prefs-recording" --script "$work/recording.txt" \
  --screenshot "14.8=$out/recording_mode.png" > "$work/log.txt" 2>&1 || { cat "$work/log.txt" >&2; exit 1; }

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
