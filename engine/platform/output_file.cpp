#include "engine/platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FILE* OpenOutputFile(const std::filesystem::path& path, std::string& why) {
  constexpr const char* kNotAFile = "not a regular file";
  // Not emptied on opening: only once it is known to be a regular file.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    // A FIFO nobody reads, or a socket.
    why = errno == ENXIO ? kNotAFile : std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  const bool known = fstat(fd, &info) == 0;
  FILE* file = nullptr;
  if (known && !S_ISREG(info.st_mode)) {
    why = kNotAFile;
  } else if (!known || ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
             !(file = fdopen(fd, "wb"))) {
    why = std::strerror(errno);
  }
  if (!file) close(fd);
  return file;
}

}  // namespace engine
