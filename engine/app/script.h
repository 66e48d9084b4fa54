// A scripted run: taps, slides and key presses at moments of game time, read
// from a text file with one action per line:
//   2.5 tap Phone/Button3      (the active object whose path ends so)
//   3 tap 360 640              (a point of the 720 x 1280 view, from its top left)
//   4 slide VoiceSlider 0.25
//   9 key Escape               (an SDL key name)
//   11 hold Menu/RateButton 3.5  (press, and let go 3.5 s later, at its centre)
//   14.5 dots                  (touch the grown-up's gate's dots in order, when shown)
// Blank lines and everything from '#' on are skipped.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/parsed.h"

namespace engine {

// A hold becomes a Press and, later, a Release of the same target.
enum class ScriptActionKind { Tap, TapAt, Slide, Key, Press, Release, Dots };

struct ScriptAction {
  double seconds = 0;
  ScriptActionKind kind = ScriptActionKind::Tap;
  std::string target;  // Tap, Slide, Press, Release: the end of an object's path; Key: the key's name
  float x = 0, y = 0;  // TapAt: view coordinates
  float value = 0;     // Slide; Press: the seconds until its Release
  int line = 0;        // in the file, for messages
};

/// The actions of a script, sorted by time (actions at the same time keep
/// their order), or "FILE:LINE: what is wrong" for the first bad line.
Parsed<std::vector<ScriptAction>> ParseScript(std::string_view text, const std::string& fileName);
/// ParseScript of a file's text; an unreadable file is an error too.
Parsed<std::vector<ScriptAction>> ReadScript(const std::filesystem::path& file);

}  // namespace engine
