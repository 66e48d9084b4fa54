/*
 * Turns the command line into an AppOptions by way of one table, whose rows hold an option's name,
 * the placeholder for its value, its help line and a function that checks and stores the value.
 * ParseOptions looks each argument up there and stops at the first problem, then refuses options
 * that can't go together; HelpText prints the same rows in the same order. A new option therefore
 * needs a row here and a field in AppOptions, and no parsing code elsewhere.
 */
#include "engine/app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
namespace {

// An option, or (without a name) the heading of the options after it in --help.
struct OptionRow {
  const char* name;
  const char* value;  // nullptr: a flag without a value
  const char* help;
  // Stores the value; returns what is wrong with it, or "".
  std::function<std::string(AppOptions&, std::string_view)> apply;
};

// The empty `apply` must not be called, as std::function would throw. FindOption passes over rows
// without a name, so ParseOptions never gets one.
OptionRow Heading(const char* title) { return {nullptr, nullptr, title, nullptr}; }

// The limit for either side of --window-size; that option's error text spells 8192 out, so change
// both together.
constexpr int kLargestWindowSide = 8192;

std::string PositiveSeconds(std::string_view text, std::optional<double>& into) {
  std::optional<double> value = ParseDecimal(text);
  if (!value || *value <= 0) return "wants a number of seconds above 0";
  if (*value > kLongestRunSeconds) return "is longer than the longest run (1000000 s)";
  into = value;
  return "";
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
  Integer value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so the end is compared too: "12x" reads
  // 12 but is refused. A number too large for Integer sets `error`, and an unsigned type takes no
  // minus sign.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Two or three letters, then optionally one dash or underscore and a region of letters and digits:
// "en" and "pt_BR" pass; "e", "en-" and "zh-Hant-TW" don't, the last for its second dash.
bool IsLanguageCode(std::string_view code) {
  size_t letters = 0;
  while (letters < code.size() && std::isalpha(static_cast<unsigned char>(code[letters]))) ++letters;
  if (letters < 2 || letters > 3) return false;
  if (letters == code.size()) return true;
  if (code[letters] != '-' && code[letters] != '_') return false;
  std::string_view region = code.substr(letters + 1);
  if (region.empty()) return false;
  for (char c : region) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

auto Flag(bool AppOptions::*member) {
  return [member](AppOptions& o, std::string_view) {
    o.*member = true;
    return std::string();
  };
}

// For a pair of options of which the last one given wins.
auto Choice(std::optional<bool> AppOptions::*member, bool value) {
  // Storing false, not clearing the optional, keeps "asked for no" apart from "not asked", a
  // difference WantsLock relies on.
  return [member, value](AppOptions& o, std::string_view) {
    o.*member = value;
    return std::string();
  };
}

auto PathValue(std::filesystem::path AppOptions::*member) {
  return [member](AppOptions& o, std::string_view v) {
    // An empty path means "not given" in AppOptions, so without this test "--script=" would be
    // taken for no script at all.
    if (v.empty()) return std::string("wants a file or folder name");
    o.*member = std::filesystem::path(v);
    return std::string();
  };
}

const std::vector<OptionRow>& OptionTable() {
  static const std::vector<OptionRow> rows = {
      Heading("Playing:"),
      {"--fullscreen", nullptr, "fill the whole screen; the toddler lock comes on with it",
       Choice(&AppOptions::fullscreen, true)},
      {"--windowed", nullptr, "play in a window of any size (the default)", Choice(&AppOptions::fullscreen, false)},
      {"--lock", nullptr, "keep keys and desktop shortcuts inside the game (toddler lock)",
       Choice(&AppOptions::lock, true)},
      {"--no-lock", nullptr, "no toddler lock, even in full screen", Choice(&AppOptions::lock, false)},
      {"--mute", nullptr, "start with all sound off", Flag(&AppOptions::mute)},
      {"--hide-cursor", nullptr, "hide the mouse pointer (for touch screens)", Flag(&AppOptions::hideCursor)},
      {"--lang", "CODE", "act as if the desktop spoke CODE (en, ru, uk, ...)",
       [](AppOptions& o, std::string_view v) {
         if (!IsLanguageCode(v)) return std::string("wants a language code such as en, ru or uk");
         o.language = std::string(v);
         return std::string();
       }},
      {"--prefs-dir", "DIR", "keep the settings in DIR", PathValue(&AppOptions::prefsDir)},
      {"--resources", "DIR", "read the game's sounds and pictures from DIR", PathValue(&AppOptions::resources)},
      Heading("Testing:"),
      {"--headless", nullptr, "run without a window or sound, as fast as possible", Flag(&AppOptions::headless)},
      {"--kept-picture", nullptr, "draw as a window does: the picture kept, only what changed redrawn",
       Flag(&AppOptions::keptPicture)},
      {"--window-size", "WxH", "draw as into a window of W x H pixels, the view letterboxed in it",
       [](AppOptions& o, std::string_view v) {
         // Without an 'x' the first substr takes the whole text and `h` stays empty, so "1920" is
         // refused; so is "1920x1080x2", as its second part "1080x2" is no integer.
         const size_t x = v.find('x');
         std::optional<int> w = ParseInteger<int>(v.substr(0, x)), h;
         if (x != std::string_view::npos) h = ParseInteger<int>(v.substr(x + 1));
         if (!w || !h || *w < 1 || *h < 1 || *w > kLargestWindowSide || *h > kLargestWindowSide) {
           return std::string("wants a width and a height of 1 to 8192 pixels, such as 1920x1080");
         }
         o.windowWidth = *w;
         o.windowHeight = *h;
         return std::string();
       }},
      {"--seconds", "N", "stop after N seconds of game time",
       [](AppOptions& o, std::string_view v) { return PositiveSeconds(v, o.seconds); }},
      {"--script", "FILE", "play the taps, slides and keys listed in FILE", PathValue(&AppOptions::script)},
      {"--screenshot", "S=FILE.png", "save a picture of the screen at S seconds (may repeat)",
       [](AppOptions& o, std::string_view v) {
         // The first '=' divides the two, so the file name may hold others. Without one, substr
         // takes the whole text and the npos test below refuses it.
         size_t equals = v.find('=');
         std::optional<double> seconds = ParseDecimal(v.substr(0, equals));
         if (equals == std::string_view::npos || !seconds || *seconds < 0) {
           return std::string("wants SECONDS=FILE.png, such as 12.5=colour.png");
         }
         if (*seconds > kLongestRunSeconds) return std::string("is later than the longest run (1000000 s)");
         std::string_view file = v.substr(equals + 1);
         // A bare ".png" is refused for its length, and "a.PNG" because the ending is compared by
         // case.
         if (file.size() <= 4 || file.substr(file.size() - 4) != ".png") return std::string("wants a FILE.png");
         o.screenshots.push_back({*seconds, std::filesystem::path(file)});
         return std::string();
       }},
      {"--audio-log", "FILE", "write every sound started or stopped to FILE", PathValue(&AppOptions::audioLog)},
      {"--seed", "N", "start the random numbers from N, for runs that repeat exactly",
       [](AppOptions& o, std::string_view v) {
         o.seed = ParseInteger<uint64_t>(v);
         return o.seed ? std::string() : std::string("wants a whole number from 0");
       }},
      {"--monkey", "N", "make N random taps, to shake out bugs",
       [](AppOptions& o, std::string_view v) {
         std::optional<int> taps = ParseInteger<int>(v);
         if (!taps || *taps <= 0) return std::string("wants a whole number above 0");
         o.monkey = taps;
         return std::string();
       }},
      Heading("Other:"),
      {"--verbose", nullptr, "also log what happens moment by moment (every note played)", Flag(&AppOptions::verbose)},
      {"--help", nullptr, "show this help and exit", Flag(&AppOptions::help)},
      {"--version", nullptr, "show the version and exit", Flag(&AppOptions::version)},
  };
  return rows;
}

const OptionRow* FindOption(std::string_view name) {
  if (name == "-h") name = "--help";
  for (const OptionRow& row : OptionTable()) {
    // The name is tested first because a heading's null pointer can't be compared with a
    // string_view.
    if (row.name && name == row.name) return &row;
  }
  return nullptr;
}

}  // namespace

Parsed<AppOptions> ParseOptions(int argc, const char* const* argv) {
  AppOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    // Only an argument starting with "--" is split, at its first '=':
    // "--screenshot=12.5=colour.png" gives the value "12.5=colour.png". For others npos makes the
    // name the whole argument.
    size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string_view::npos;
    std::string_view name = argument.substr(0, equals);
    const OptionRow* row = FindOption(name);
    if (!row) {
      bool looksLikeOption = !argument.empty() && argument.front() == '-';
      return {std::nullopt,
              (looksLikeOption ? "unknown option '" : "unexpected argument '") + Shown(argument) + "' (try --help)"};
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      if (!row->value) return {std::nullopt, std::string(name) + " takes no value"};
      value = argument.substr(equals + 1);
    } else if (row->value) {
      if (i + 1 >= argc) return {std::nullopt, std::string(name) + " needs a value: " + row->value};
      // The next argument is taken whatever it looks like, so "--script --mute" reads "--mute" as
      // the file name; ++i keeps it from being read again as an option.
      value = argv[++i];
    }
    std::string problem = row->apply(options, value);
    if (!problem.empty()) return {std::nullopt, std::string(name) + " '" + Shown(value) + "': " + problem};
  }
  // The monkey plays until it is done, so a script beside it would be cut short.
  if (options.monkey && !options.script.empty()) {
    return {std::nullopt, "--monkey and --script can't be used together: run them one at a time"};
  }
  // Checked after the loop, so "--kept-picture --headless" passes in either order. A windowWidth
  // other than 0 shows that --window-size was given, as that option accepts nothing below 1.
  if (options.keptPicture && !options.headless) return {std::nullopt, "--kept-picture is for --headless runs"};
  if (options.windowWidth && !options.headless) return {std::nullopt, "--window-size is for --headless runs"};
  return {std::move(options), ""};
}

std::string HelpText(const std::string& about, const std::string& more) {
  std::string text = "Usage: " + Log::ProgramName() + " [OPTION]...\n" + about;
  for (const OptionRow& row : OptionTable()) {
    if (!row.name) {
      text += std::string("\n") + row.help + "\n";
      continue;
    }
    std::string left = std::string("  ") + row.name + (row.value ? std::string(" ") + row.value : "");
    // Help texts start 28 characters in; a longer left part still gets one space. "  --mute", 8
    // characters, is padded with 20.
    left.resize(std::max<size_t>(left.size() + 1, 28), ' ');
    text += left + row.help + "\n";
  }
  text +=
      "\nWhile the toddler lock is on, a grown-up leaves by holding Escape for three\n"
      "seconds or by typing the word \"quit\".\n";
  return text + more;
}

bool WantsLock(const AppOptions& options) {
  // An explicit --lock or --no-lock decides, even headless. With neither, --fullscreen alone gives
  // true, and --headless --fullscreen gives false.
  return options.lock.value_or(!options.headless && options.fullscreen.value_or(false));
}

}  // namespace engine
