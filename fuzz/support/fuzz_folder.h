// A private folder for one fuzzing process, on a memory file system where
// there is one (the targets write a file per input), removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

class FuzzFolder {
 public:
  /// `purpose` names the folder ("scene", "prefs") for whoever finds it.
  explicit FuzzFolder(const char* purpose);
  ~FuzzFolder();
  FuzzFolder(const FuzzFolder&) = delete;
  FuzzFolder& operator=(const FuzzFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  /// Replaces the file at `relative` with `bytes`, making its folders.
  std::filesystem::path Write(const std::filesystem::path& relative, const uint8_t* bytes, size_t size) const;

 private:
  std::filesystem::path _path;
};

}  // namespace fuzz
