// The player's preferences: floats and texts by key in one JSON file under
// the platform's per-user data folder. A change is kept in memory at once
// and written when Flush is called (the engine does so at the end of a
// frame once no finger is down, within a second of a change, and at exit),
// so a slider's drag costs one write, not one per move. Every write is
// durable and atomic (a temporary file of its own name in the same folder,
// flushed, fsynced, renamed, and the folder fsynced), so a crash keeps
// either the old file or the new one. A file that is a symbolic link is
// written through: its target is replaced, the link stays.
//
// What can go wrong, each told in one log line, the game going on with the
// values in memory: a damaged file (one that doesn't parse) is kept aside as
// prefs.json.damaged (.2, .3, ...) and reads as empty; a file that can't be
// read (no permission, too big, not a file, a chain of links too long to
// follow) reads as empty and is never written over; a failed write keeps
// the previous file. One copy of the game writes a folder at a time: a
// store that can't lock the folder (another copy of the game holds it, or
// it can't be opened) plays without saving.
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
  /// The store used by the game if it has been opened, else nullptr.
  static Prefs* Opened();
  /// Chooses the folder of the store (the --prefs-dir option); an open
  /// store writes what it holds, then reopens in place on the new folder.
  static void SetFolder(const std::filesystem::path& folder);
  /// Goes back to the platform's per-user data folder, as before any
  /// SetFolder (an open store reopens there).
  static void UseDefaultFolder();

  explicit Prefs(std::filesystem::path file);
  /// Writes what is not written yet.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  bool HasKey(const std::string& key) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  /// Whether values in memory wait to be written (never, for a store that
  /// doesn't save).
  bool Unsaved() const { return _unsaved && _saving; }
  /// Writes the values now if some are unsaved; a failed write leaves them
  /// unsaved, to be tried again.
  void Flush();

  const std::filesystem::path& File() const { return _file; }
  /// Whether this copy of the game holds the folder's lock, and so may
  /// write in it (the recorded voices beside the file too).
  bool HoldsFolder() const { return _holdsFolder; }

 private:
  using Value = std::variant<float, std::string>;
  void Open(std::filesystem::path file);
  void Close();
  void Load();
  void Store(const std::string& key, Value value);
  void StopSaving(const std::string& why);

  std::filesystem::path _file;    // as given
  std::filesystem::path _target;  // what is written: the file, or the end of its links
  std::map<std::string, Value> _values;
  bool _unsaved = false;  // the file lags behind the values in memory
  bool _saving = true;    // false: this store never writes
  bool _lastWriteFailed = false;
  int _folderLock = -1;  // the folder's descriptor, flock'ed while open
  bool _holdsFolder = false;
};

}  // namespace engine
