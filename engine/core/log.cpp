/*
 * Keeps log entries in one shared state and echoes them to stderr. The public calls pass through
 * Write, which counts errors, stores the entry and then decides whether to print it. The helpers
 * at the end shorten and clean outside text for messages.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::vector<LogEntry> entries;
  bool echo = true;
  bool verbose = false;
  int errors = 0;
  std::string program = "game";
  std::string (*translate)(std::string_view) = nullptr;
};

// Built on first use, so logging already works while other files' static objects are being
// constructed.
LogState& State() {
  static LogState state;
  return state;
}

// Keeps memory steady in long runs: old entries are dropped in a block.
constexpr size_t kMaxEntries = 20000;

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Error) ++s.errors;
  // At 20000 entries the oldest 10000 go at once, so the next push leaves 10001 and the cost of
  // shifting is rare. The error count is not reduced.
  if (s.entries.size() >= kMaxEntries) s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
  s.entries.push_back({level, std::string(text)});
  if (s.echo && (level != LogLevel::Debug || s.verbose)) {
    // Indexed by the value of LogLevel, so the order must match the enumeration.
    static const char* kPrefix[] = {"", "", "warning: ", "error: "};
    const char* prefix = kPrefix[static_cast<int>(level)];
    std::string line = s.translate ? s.translate(prefix) + s.translate(text) : prefix + std::string(text);
    std::fprintf(stderr, "%s: %s\n", s.program.c_str(), line.c_str());
  }
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }

void Log::Clear() {
  State().entries.clear();
  State().errors = 0;
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
  for (const LogEntry& e : State().entries) {
    if (e.level >= level && e.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

int Log::ErrorCount() { return State().errors; }

void Log::SetEcho(bool echo) { State().echo = echo; }

const std::string& Log::ProgramName() { return State().program; }

void Log::SetProgramName(std::string name) { State().program = std::move(name); }

void Log::SetVerbose(bool verbose) { State().verbose = verbose; }

void Log::SetTranslation(std::string (*translate)(std::string_view)) { State().translate = translate; }

std::string Shown(std::string_view text, size_t longest) {
  size_t cut = text.size();
  if (cut > longest) {
    // If a two-byte letter fills bytes 59 and 60 and the limit is 60, byte 60 is a continuation
    // byte, so the cut moves back to 59 and drops the whole letter.
    cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;  // not inside a UTF-8 letter
  }
  std::string shown(text.substr(0, cut));
  for (char& c : shown) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and turn
    // into '?'.
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
  }
  return cut < text.size() ? shown + "..." : shown;
}

std::string ShownPath(const std::filesystem::path& path) { return Shown(path.string(), 300); }

}  // namespace engine
