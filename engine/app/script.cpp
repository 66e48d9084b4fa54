/*
 * Turns the text of a scripted run into a time-sorted list of actions. ReadScript loads the file
 * within a size limit and hands its text to ParseScript, which cuts it into lines, drops comments
 * and blank lines, and has ReadAction fill one ScriptAction per remaining line. ReadAction splits
 * its line with Words and puts names that hold spaces back together with Rest. Errors travel as
 * text: an empty string means the line is good, and the first non-empty one ends the parse with
 * the file name and line number in front.
 */
#include "engine/app/script.h"

#include <algorithm>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/platform/bounded_file.h"

namespace engine {
namespace {

// The bounds for a tapped point. The error text in ReadAction spells out 720 x 1280 itself, so the
// two have to change together.
constexpr float kViewWidth = 720;
constexpr float kViewHeight = 1280;

// The views point into `line`, so they last only as long as its text does. A carriage return
// counts as a space, which lets files with Windows line ends parse the same way.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (true) {
    i = line.find_first_not_of(" \t\r", i);
    if (i == std::string_view::npos) return words;
    size_t end = line.find_first_of(" \t\r", i);
    // On the last word `end` is npos, and substr cuts the huge count down to what is left of the
    // line.
    words.push_back(line.substr(i, end - i));
    if (end == std::string_view::npos) return words;
    i = end;
  }
}

// The words from `first` on, as written (names may hold spaces).
std::string Rest(const std::vector<std::string_view>& words, size_t first) {
  // Also keeps words.back() below from being called on an empty list.
  if (first >= words.size()) return "";
  // Works because all the words are views into one line: the span from the first word's start to
  // the last one's end keeps the spacing between them. For "4 slide My Slider 0.25", once the
  // number is popped, the words from 2 on give "My Slider".
  const char* begin = words[first].data();
  const char* end = words.back().data() + words.back().size();
  return std::string(begin, end);
}

// Reads one action line into `action`; returns what is wrong, or "".
std::string ReadAction(std::string_view line, ScriptAction& action) {
  // words[0] exists because ParseScript skips lines without words before calling this.
  std::vector<std::string_view> words = Words(line);
  std::optional<double> seconds = ParseDecimal(words[0]);
  if (!seconds || *seconds < 0) return "'" + Shown(words[0]) + "' is not a time in seconds from 0";
  if (*seconds > kLongestRunSeconds) return "'" + Shown(words[0]) + "' is later than the longest run (1000000 s)";
  action.seconds = *seconds;
  if (words.size() < 2) return "a time needs an action: tap, slide, hold, key or dots";
  std::string_view verb = words[1];
  if (verb == "tap") {
    if (words.size() < 3) return "tap needs an object name or X Y";
    // A third word that reads as a number makes this a tap on a point, so "3 tap 360" is an error
    // and not a tap on an object called 360.
    if (ParseDecimal(words[2])) {
      std::optional<double> x = ParseDecimal(words[2]);
      std::optional<double> y = words.size() == 4 ? ParseDecimal(words[3]) : std::nullopt;
      if (!y) return "tap X Y wants two numbers";
      // The edges belong to the view: 0, 720 and 1280 pass.
      if (*x < 0 || *x > kViewWidth || *y < 0 || *y > kViewHeight) return "tap X Y is outside the 720 x 1280 view";
      action.kind = ScriptActionKind::TapAt;
      action.x = static_cast<float>(*x);
      action.y = static_cast<float>(*y);
      return "";
    }
    action.kind = ScriptActionKind::Tap;
    action.target = Rest(words, 2);
    return "";
  }
  if (verb == "slide") {
    // Four words are the least: time, verb, name, number. The number is taken from the end because
    // the name may be several words.
    std::optional<double> value = words.size() >= 4 ? ParseDecimal(words.back()) : std::nullopt;
    if (!value) return "slide wants an object name and a number";
    words.pop_back();
    action.kind = ScriptActionKind::Slide;
    action.target = Rest(words, 2);
    action.value = static_cast<float>(*value);
    return "";
  }
  if (verb == "hold") {
    std::optional<double> hold = words.size() >= 4 ? ParseDecimal(words.back()) : std::nullopt;
    if (!hold || *hold <= 0) return "hold wants an object name and a number of seconds above 0";
    // The end of the hold is checked as well as its start, since ParseScript makes a Release at
    // that time: 999999 with a hold of 2 would end at 1000001 and is refused.
    if (action.seconds + *hold > kLongestRunSeconds) return "the hold ends later than the longest run (1000000 s)";
    words.pop_back();
    action.kind = ScriptActionKind::Press;
    action.target = Rest(words, 2);
    action.value = static_cast<float>(*hold);
    return "";
  }
  if (verb == "key") {
    std::string name = Rest(words, 2);
    if (name.empty()) return "key needs a key name";
    // Checking the name here reports a misspelt key with its line number before the run begins.
    if (SDL_GetKeyFromName(name.c_str()) == SDLK_UNKNOWN) return "'" + Shown(name) + "' is not a key name";
    action.kind = ScriptActionKind::Key;
    action.target = name;
    return "";
  }
  if (verb == "dots") {
    if (words.size() != 2) return "dots takes nothing more";
    action.kind = ScriptActionKind::Dots;
    return "";
  }
  return "unknown action '" + Shown(verb) + "' (tap, slide, hold, key or dots)";
}

}  // namespace

// A text without actions gives an empty list, not an error. A bad line gives no list at all, even
// when good lines came before it.
Parsed<std::vector<ScriptAction>> ParseScript(std::string_view text, const std::string& fileName) {
  std::vector<ScriptAction> actions;
  int number = 0;
  size_t start = text.starts_with("\xef\xbb\xbf") ? 3 : 0;  // a byte-order mark, as some editors write
  while (start < text.size()) {
    // A last line without a newline ends at the text's size; `start` then lands one past it and
    // the loop stops.
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank and comment lines are skipped, so the number is the one an editor
    // shows.
    ++number;
    line = line.substr(0, line.find('#'));
    if (Words(line).empty()) continue;
    ScriptAction action;
    action.line = number;
    std::string problem = ReadAction(line, action);
    if (!problem.empty()) return {std::nullopt, fmt::format("{}:{}: {}", fileName, number, problem)};
    if (action.kind == ScriptActionKind::Press) {
      // One hold line gives two actions with the same target and line number: "11 hold
      // Menu/RateButton 3.5" becomes a Press at 11 and a Release at 14.5. The copy has to be made
      // before `action` is moved into the list.
      ScriptAction release = action;
      release.kind = ScriptActionKind::Release;
      release.seconds += action.value;
      actions.push_back(std::move(release));
    }
    actions.push_back(std::move(action));
  }
  // Needed even for a file written in time order, because a Release is stored beside its Press.
  // Stability keeps file order at equal times: a Release at 14.5 stays ahead of a "14.5 dots"
  // written further down.
  std::stable_sort(actions.begin(), actions.end(),
                   [](const ScriptAction& a, const ScriptAction& b) { return a.seconds < b.seconds; });
  return {std::move(actions), ""};
}

Parsed<std::vector<ScriptAction>> ReadScript(const std::filesystem::path& file) {
  // A million lines of taps take a few tens of megabytes.
  constexpr std::uintmax_t kMaxScriptBytes = 256u << 20;
  // With an error code exists() doesn't throw; a path that can't be examined is reported like a
  // missing one.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return {std::nullopt, ShownPath(file) + ": no such script file"};
  FileBytes read = ReadBoundedFile(file, kMaxScriptBytes);
  if (!read.Ok()) return {std::nullopt, ShownPath(file) + ": the script " + read.error};
  // The view borrows read.bytes, which outlives the call; the actions hold their own strings, so
  // nothing points into the buffer afterwards.
  return ParseScript(std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()),
                     file.string());
}

}  // namespace engine
