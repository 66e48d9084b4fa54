// The player's preferences: floats and texts by key in one JSON file under
// the platform's per-user data folder. Every write is durable and atomic
// (a temporary file in the same folder, flushed, fsynced, renamed, and the
// folder fsynced), so a crash keeps either the old file or the new one. A
// damaged or unreadable file is reported once in the log and read as empty;
// a failed write keeps the previous file, logs one line, and keeps the new
// value in memory so the game goes on.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class Prefs {
 public:
  /// The store used by the game; opened on first use in the folder given by
  /// SetFolder, else the platform's per-user data folder.
  static Prefs& Instance();
  /// Chooses the folder of the store (the --prefs-dir option); call before first use.
  static void SetFolder(std::filesystem::path folder);

  explicit Prefs(std::filesystem::path file);

  bool HasKey(const std::string& key) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  const std::filesystem::path& File() const { return _file; }

 private:
  using Value = std::variant<float, std::string>;
  void Load();
  void Save();
  void Store(const std::string& key, Value value);

  std::filesystem::path _file;
  std::map<std::string, Value> _values;
  bool _saved = true;  // false while the file lags behind the values in memory
};

}  // namespace engine
