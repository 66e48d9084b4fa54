#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.json";
// A preference file is a handful of keys; anything bigger is not ours.
constexpr std::uintmax_t kMaxFileSize = 1 << 20;

std::optional<fs::path>& ChosenFolder() {
  static std::optional<fs::path> folder;
  return folder;
}

std::unique_ptr<Prefs>& TheInstance() {
  static std::unique_ptr<Prefs> instance;
  return instance;
}

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

fs::path DefaultFolder() {
  if (char* sdlPath = SDL_GetPrefPath("ToyPhone", "toyphone")) {
    fs::path folder(sdlPath);
    SDL_free(sdlPath);
    return folder;
  }
  const char* home = std::getenv("HOME");
  if (home && *home) {
    fs::path folder = fs::path(home) / ".local" / "share" / "toyphone";
    if (MakeFolder(folder)) {
      Log::Warning("prefs: no per-user data folder from SDL (" + std::string(SDL_GetError()) + "); using " +
                   folder.string());
      return folder;
    }
  }
  Log::Warning("prefs: no per-user data folder; using the current folder");
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? fs::path(".") : current;
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes `text` to `file` so that a crash at any moment leaves the old file
// or the new one: temporary file, flush, fsync, rename over, fsync folder.
// Returns an empty string on success, else what went wrong.
std::string WriteDurably(const fs::path& file, const std::string& text) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!MakeFolder(folder)) return "can't make the folder " + folder.string();
  fs::path temporary = file;
  temporary += ".tmp";
  FILE* out = std::fopen(temporary.c_str(), "wb");
  if (!out) return "can't write " + temporary.string() + ": " + ErrnoText();
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                 fsync(fileno(out)) == 0;
  std::string failure = written ? "" : "can't write " + temporary.string() + ": " + ErrnoText();
  if (std::fclose(out) != 0 && failure.empty()) failure = "can't close " + temporary.string() + ": " + ErrnoText();
  if (failure.empty() && std::rename(temporary.c_str(), file.c_str()) != 0) {
    failure = "can't replace " + file.string() + ": " + ErrnoText();
  }
  if (!failure.empty()) {
    std::remove(temporary.c_str());
    return failure;
  }
  // The rename itself is durable only once the folder's entry is on disk.
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return "";
}

}  // namespace

Prefs& Prefs::Instance() {
  std::unique_ptr<Prefs>& instance = TheInstance();
  if (!instance) {
    fs::path folder = ChosenFolder() ? *ChosenFolder() : DefaultFolder();
    instance = std::make_unique<Prefs>(folder / kFileName);
  }
  return *instance;
}

void Prefs::SetFolder(fs::path folder) {
  ChosenFolder() = folder;
  // Opened already: reopen in place, so references to the store stay valid.
  if (std::unique_ptr<Prefs>& instance = TheInstance()) *instance = Prefs(std::move(folder) / kFileName);
}

Prefs::Prefs(fs::path file) : _file(std::move(file)) { Load(); }

bool Prefs::HasKey(const std::string& key) const { return _values.contains(key); }

float Prefs::GetFloat(const std::string& key, float fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
  auto it = _values.find(key);
  if (it == _values.end()) return fallback;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : fallback;
}

void Prefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("prefs: '" + key + "' is not set: " + std::to_string(value) + " is not a finite number");
    return;
  }
  Store(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) { Store(key, value); }

void Prefs::DeleteKey(const std::string& key) {
  if (_values.erase(key) > 0 || !_saved) Save();
}

void Prefs::Store(const std::string& key, Value value) {
  auto it = _values.find(key);
  // Rewriting the same value changes nothing on disk, so it costs no write.
  if (it != _values.end() && it->second == value && _saved) return;
  _values.insert_or_assign(key, std::move(value));
  Save();
}

void Prefs::Load() {
  _values.clear();
  std::error_code error;
  fs::file_status status = fs::status(_file, error);
  if (status.type() == fs::file_type::not_found) return;  // the first run
  auto damaged = [&](const std::string& why) {
    Log::Warning("prefs: " + _file.string() + " " + why + "; it reads as empty");
  };
  if (status.type() != fs::file_type::regular) return damaged("is not a regular file");
  std::uintmax_t size = fs::file_size(_file, error);
  if (error || size > kMaxFileSize) return damaged(error ? "can't be read" : "is too big");
  std::ifstream in(_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) return damaged("can't be read");

  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) return damaged("is damaged (not JSON)");
  if (!document.is_object()) return damaged("is damaged (not a JSON object)");
  int ignored = 0;
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it->is_number() && std::isfinite(static_cast<float>(it->get<double>()))) {
      _values.emplace(it.key(), static_cast<float>(it->get<double>()));
    } else if (it->is_string()) {
      _values.emplace(it.key(), it->get<std::string>());
    } else {
      ++ignored;
    }
  }
  if (ignored > 0) {
    Log::Warning("prefs: " + _file.string() + " has " + std::to_string(ignored) +
                 " values that are neither numbers nor texts; they read as absent");
  }
}

void Prefs::Save() {
  nlohmann::json document = nlohmann::json::object();
  // A float is written as the double it converts to, so it reads back exact.
  for (const auto& [key, value] : _values) {
    std::visit([&document, &key = key](const auto& v) { document[key] = v; }, value);
  }
  std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string failure = WriteDurably(_file, text);
  if (failure.empty()) {
    if (!_saved) Log::Info("prefs: saved to " + _file.string());
    _saved = true;
    return;
  }
  // One line per run of failures: a slider dragged over a read-only folder
  // would otherwise fill the log.
  if (_saved) Log::Warning("prefs: " + failure + "; the new values are kept until the program ends");
  _saved = false;
}

}  // namespace engine
