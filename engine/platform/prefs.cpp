#include "engine/platform/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
#include "engine/platform/durable_file.h"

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

/// A folder of the user's own under the temporary folder: made 0700, or
/// one already there that is a real folder, owned by the user and written
/// by nobody else; else a new one of a unique name.
std::optional<fs::path> PrivateTemporaryFolder() {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = "/tmp";
  fs::path folder = base / ("toyphone-" + std::to_string(geteuid()));
  struct stat info {};
  if (mkdir(folder.c_str(), 0700) == 0 || (lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                                           info.st_uid == geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0)) {
    return folder;
  }
  std::string unique = (base / "toyphone-XXXXXX").string();
  if (mkdtemp(unique.data())) return fs::path(unique);
  return std::nullopt;
}

fs::path DefaultFolder() {
  // An empty XDG_DATA_HOME means unset, as the XDG rules say; SDL would take
  // it as the root folder ("/ToyPhone/toyphone/").
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && !*data) unsetenv("XDG_DATA_HOME");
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
  if (std::optional<fs::path> temporary = PrivateTemporaryFolder()) {
    Log::Warning("prefs: no home folder (HOME is not set); the settings are kept in " + temporary->string() +
                 ", which the system may clear");
    return *temporary;
  }
  Log::Warning("prefs: no home folder and no temporary folder; the settings last until the program ends");
  return {};
}

std::string ErrnoText() { return std::strerror(errno); }

/// Where writing `file` lands: the file itself, or the end of the chain of
/// symbolic links it starts (relative targets taken from the link's folder);
/// nullopt for a chain longer than the system follows (40 links) or a loop,
/// whose middle a write would replace.
std::optional<fs::path> LinkTarget(const fs::path& file) {
  constexpr int kMostLinks = 40;
  fs::path at = file;
  std::error_code error;
  for (int hops = 0; fs::is_symlink(at, error); ++hops) {
    fs::path next = fs::read_symlink(at, error);
    if (error || hops == kMostLinks) return std::nullopt;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return at;
}

/// Moves a damaged file out of the way of the next write, to the first free
/// name of FILE.damaged, FILE.damaged.2, ...; the name, or nullopt and `why`.
std::optional<fs::path> KeepAside(const fs::path& file, std::string& why) {
  std::error_code error;
  for (int n = 1; n <= 100; ++n) {
    fs::path aside = file.string() + ".damaged" + (n > 1 ? "." + std::to_string(n) : "");
    if (fs::symlink_status(aside, error).type() != fs::file_type::not_found) continue;
    if (std::rename(file.c_str(), aside.c_str()) == 0) return aside;
    why = ErrnoText();
    return std::nullopt;
  }
  why = "a hundred damaged files are kept already";
  return std::nullopt;
}

/// The descriptor holding the lock of one writer on `folder`, or -1 with
/// `why`: the folder's own, or in a folder that may be written but not read
/// (so not opened), a lock file beside the preference file.
int LockFolder(const fs::path& folder, const fs::path& file, std::string& why) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = "can't lock " + folder.string() + " (" + ErrnoText() + ")";
  } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    why = errno == EWOULDBLOCK ? "another copy of the game is using " + folder.string()
                               : "can't lock " + folder.string() + " (" + ErrnoText() + ")";
    close(fd);
    fd = -1;
  }
  return fd;
}

/// Removes the temporary files of `file` that a killed writer left; called
/// only while holding the folder's lock, when nobody else is writing.
void RemoveLeftovers(const fs::path& file) {
  std::error_code error;
  const std::string prefix = file.filename().string() + ".tmp.";
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().filename().string().starts_with(prefix)) fs::remove(entry.path(), error);
  }
}

}  // namespace

Prefs& Prefs::Instance() {
  std::unique_ptr<Prefs>& instance = TheInstance();
  if (!instance) {
    fs::path folder = ChosenFolder() ? *ChosenFolder() : DefaultFolder();
    instance = std::make_unique<Prefs>(folder.empty() ? fs::path() : folder / kFileName);
  }
  return *instance;
}

Prefs* Prefs::Opened() { return TheInstance().get(); }

void Prefs::SetFolder(const fs::path& folder) {
  ChosenFolder() = folder;
  // Opened already: reopen in place, so references to the store stay valid.
  if (std::unique_ptr<Prefs>& instance = TheInstance()) instance->Open(folder / kFileName);
}

void Prefs::UseDefaultFolder() {
  ChosenFolder().reset();
  if (std::unique_ptr<Prefs>& instance = TheInstance()) {
    fs::path folder = DefaultFolder();
    instance->Open(folder.empty() ? fs::path() : folder / kFileName);
  }
}

Prefs::Prefs(fs::path file) { Open(std::move(file)); }

Prefs::~Prefs() { Close(); }

void Prefs::Open(fs::path file) {
  Close();
  _file = std::move(file);
  _values.clear();
  _unsaved = false;
  _saving = true;
  _lastWriteFailed = false;
  if (_file.empty()) return StopSaving("");
  std::optional<fs::path> target = LinkTarget(_file);
  _target = target.value_or(_file);
  if (!target) {
    return StopSaving(
        _file.string() +
        " is a chain of more than 40 links or a loop; the game plays on its defaults and leaves it as it is");
  }
  if (_target != _file) {
    Log::Info("prefs: " + _file.string() + " is a link; its target " + _target.string() + " is written");
  }
  fs::path folder = _file.parent_path().empty() ? fs::path(".") : _file.parent_path();
  // One writer per folder: a copy that can't be sure it is the only one
  // saves nothing.
  MakeFolder(folder);
  std::string why;
  _folderLock = LockFolder(folder, _file, why);
  if (_folderLock < 0) {
    StopSaving(why + "; this copy plays on without saving its settings");
  } else if (_saving) {
    RemoveLeftovers(_target);
  }
  _holdsFolder = _folderLock >= 0;
  Load();
}

void Prefs::Close() {
  Flush();
  if (_folderLock >= 0) close(_folderLock);  // and with it the lock
  _folderLock = -1;
  _holdsFolder = false;
}

void Prefs::StopSaving(const std::string& why) {
  _saving = false;
  if (!why.empty()) Log::Warning("prefs: " + why);
}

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
  if (_values.erase(key) > 0) _unsaved = true;
}

void Prefs::Store(const std::string& key, Value value) {
  auto it = _values.find(key);
  if (it != _values.end() && it->second == value) return;
  _values.insert_or_assign(key, std::move(value));
  _unsaved = true;
}

void Prefs::Load() {
  std::error_code error;
  fs::file_status status = fs::status(_target, error);
  if (status.type() == fs::file_type::not_found) return;  // the first run
  // A file that can't be read may still hold the player's settings: it is
  // left as it is, and the game plays on its defaults.
  auto unreadable = [&](const std::string& why) {
    StopSaving(_file.string() + " " + why + "; the game plays on its defaults and leaves the file as it is");
  };
  if (status.type() != fs::file_type::regular) return unreadable("is not a regular file");
  std::uintmax_t size = fs::file_size(_target, error);
  if (error) return unreadable("can't be read (" + error.message() + ")");
  if (size > kMaxFileSize) return unreadable("is too big (" + std::to_string(size) + " bytes)");
  std::ifstream in(_target, std::ios::binary);
  if (!in) return unreadable("can't be read (" + ErrnoText() + ")");
  std::stringstream text;
  text << in.rdbuf();
  if (in.bad()) return unreadable("can't be read");

  // Nothing a parent stored is lost: a file that doesn't parse (a trailing
  // comma or a comment typed by hand) is kept aside before anything is
  // written, and the game starts from its defaults.
  auto damaged = [&](const std::string& why) {
    if (!_saving) return Log::Warning("prefs: " + _file.string() + " " + why + "; it reads as empty");
    std::string failure;
    if (std::optional<fs::path> aside = KeepAside(_target, failure)) {
      return Log::Warning("prefs: " + _file.string() + " " + why + "; it is kept as " + aside->string() +
                          " and the game starts from its defaults");
    }
    unreadable(why + " and can't be kept aside (" + failure + ")");
  };
  nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) return damaged("is damaged (not JSON)");
  if (!document.is_object()) return damaged("is damaged (not a JSON object)");
  int ignored = 0;
  int tooBig = 0;
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it->is_number() && std::isfinite(static_cast<float>(it->get<double>()))) {
      _values.emplace(it.key(), static_cast<float>(it->get<double>()));
    } else if (it->is_string()) {
      _values.emplace(it.key(), it->get<std::string>());
    } else {
      ++(it->is_number() ? tooBig : ignored);
    }
  }
  if (ignored + tooBig > 0) {
    std::string what;
    if (ignored > 0) what = std::to_string(ignored) + " values that are neither numbers nor texts";
    if (tooBig > 0) {
      what += (what.empty() ? "" : " and ") + std::to_string(tooBig) + " numbers beyond a setting's range";
    }
    Log::Warning("prefs: " + _file.string() + " has " + what + "; they read as absent");
  }
}

void Prefs::Flush() {
  if (!Unsaved()) return;
  nlohmann::json document = nlohmann::json::object();
  // A float is written as the double it converts to, so it reads back exact.
  for (const auto& [key, value] : _values) {
    std::visit([&document, &key = key](const auto& v) { document[key] = v; }, value);
  }
  std::string text = document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string failure = WriteFileDurably(_target, text);
  if (failure.empty()) {
    if (_lastWriteFailed) Log::Info("prefs: saved to " + _target.string());
    _unsaved = _lastWriteFailed = false;
    return;
  }
  // One line per run of failures: a folder that stays read-only would
  // otherwise fill the log.
  if (!_lastWriteFailed) Log::Warning("prefs: " + failure + "; the new values are kept until the program ends");
  _lastWriteFailed = true;
}

}  // namespace engine
