#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

}  // namespace

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  return fs::is_directory(folder, error);
}

// A temporary file of a unique name beside the file, fsync, rename over,
// fsync the folder.
std::string WriteFileDurably(const fs::path& file, const std::string& text) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!MakeFolder(folder)) return "can't make the folder " + folder.string();
  std::string temporary = file.string() + ".tmp.XXXXXX";
  int out = mkostemp(temporary.data(), O_CLOEXEC);
  if (out < 0) return "can't write in " + folder.string() + ": " + ErrnoText();
  // The new file keeps the old one's permissions; a first one gets the
  // usual ones, not mkstemp's owner-only.
  struct stat old {};
  mode_t mask = umask(0);
  umask(mask);
  fchmod(out, stat(file.c_str(), &old) == 0 ? old.st_mode & 07777 : 0666 & ~mask);
  std::string failure;
  if (!WriteAll(out, text) || fsync(out) != 0) failure = "can't write " + temporary + ": " + ErrnoText();
  if (close(out) != 0 && failure.empty()) failure = "can't close " + temporary + ": " + ErrnoText();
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

}  // namespace engine
