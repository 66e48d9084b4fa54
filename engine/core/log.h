// The diagnostic log: one line per message on stderr, with a capture that
// tests (and the monkey's error count) can read. Debug lines (what a run
// does moment by moment, such as every note played) are kept like the
// others but reach stderr only when verbose (--verbose).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  /// Every entry written since the program started or the last Clear().
  static const std::vector<LogEntry>& Entries();
  static void Clear();
  /// Whether some entry of at least `level` contains `fragment`.
  static bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info);
  static int ErrorCount();
  /// Silences stderr output (entries are still kept); the headless tests use it.
  static void SetEcho(bool echo);
  /// The name that begins every line written for the person at the keyboard
  /// (the game's program name; "game" until set).
  static const std::string& ProgramName();
  static void SetProgramName(std::string name);
  /// Whether debug lines reach stderr too (off at start).
  static void SetVerbose(bool verbose);
  /// Rewrites each line on its way to stderr (into the reader's language);
  /// the kept entries stay as written. nullptr: lines go out as written.
  static void SetTranslation(std::string (*translate)(std::string_view));
};

/// Outside text (a typed value, a name from a file) as a message shows it:
/// cut after `longest` characters (with "..."), control characters (a NUL,
/// a newline) as '?', so a pasted page stays one readable line.
std::string Shown(std::string_view text, size_t longest = 60);
/// A path as a message shows it: cut as Shown does, but later, so that the
/// usual paths are shown whole.
std::string ShownPath(const std::filesystem::path& path);

}  // namespace engine
