/*
 * Makes a fresh folder named after its purpose and the process id, so that parallel processes
 * don't share one, and deletes it on destruction. Write replaces a file in it and aborts the
 * process when it can't.
 */
#include "fuzz/support/fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {
namespace fs = std::filesystem;

namespace {

fs::path TemporaryBase() {
  std::error_code error;
  if (const char* chosen = std::getenv("TMPDIR"); chosen && *chosen) return chosen;
  // fsync costs nothing there, and the preferences write durably.
  if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

}  // namespace

FuzzFolder::FuzzFolder(const char* purpose)
    : _path(TemporaryBase() / ("toyphone-fuzz-" + std::string(purpose) + "-" + std::to_string(getpid()))) {
  // Process ids get reused and an aborted run skips the destructor, so an old folder of this name
  // may still be there.
  fs::remove_all(_path);
  fs::create_directories(_path);
}

FuzzFolder::~FuzzFolder() {
  std::error_code error;
  // The error_code overload reports failure without a filesystem exception, which would end the
  // program if it left a destructor.
  fs::remove_all(_path, error);
}

fs::path FuzzFolder::Write(const fs::path& relative, const uint8_t* bytes, size_t size) const {
  fs::path file = _path / relative;
  fs::create_directories(file.parent_path());
  FILE* out = std::fopen(file.c_str(), "wb");
  // fclose counts too: buffered bytes may reach the file only then.
  if (!out || std::fwrite(bytes, 1, size, out) != size || std::fclose(out) != 0) {
    std::perror(file.c_str());
    std::abort();  // the target can't do its work: stop the run loudly
  }
  return file;
}

}  // namespace fuzz
