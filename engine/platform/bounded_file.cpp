/*
 * Reads a file through a single descriptor, so the checks and the reading concern the same file
 * even if its path is replaced meanwhile. The size from fstat turns away what is already too big
 * and sets the first buffer; the loop then counts what really arrives. Once the file is open,
 * every outcome passes through the one close at the end.
 */
#include "engine/platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

FileBytes Refused(std::string why) {
  FileBytes refused;
  refused.error = std::move(why);
  return refused;
}

std::string TooBig(std::uintmax_t size, std::uintmax_t maxBytes) {
  return "is too big (" + std::to_string(size) + " bytes; at most " + std::to_string(maxBytes) + ")";
}

}  // namespace

FileBytes ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Refused(std::string("can't be read (") + std::strerror(errno) + ")");
  FileBytes read;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    read.error = std::string("can't be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    read.error = "is not a regular file";
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    read.error = TooBig(static_cast<std::uintmax_t>(info.st_size), maxBytes);
  } else {
    // The size read, not the size told: files of /proc tell 0, and a file
    // may grow while it is read.
    read.bytes.resize(static_cast<size_t>(info.st_size) + 1);
    size_t done = 0;
    for (;;) {
      if (done == read.bytes.size()) {
        if (read.bytes.size() > maxBytes) break;
        // Grows to at most one byte past the bound, the byte that proves a file too big: with
        // maxBytes 100 and a told size of 0, the buffer goes 1, 2, 4 and so on to 64, then 101.
        read.bytes.resize(std::min<std::uintmax_t>(read.bytes.size() * 2, maxBytes + 1));
      }
      const ssize_t got = ::read(fd, read.bytes.data() + done, read.bytes.size() - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        read.error = std::string("can't be read (") + std::strerror(errno) + ")";
        break;
      }
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    if (read.error.empty() && done > maxBytes) read.error = TooBig(done, maxBytes);
    read.bytes.resize(done);
  }
  close(fd);
  // Bytes read before a failure are dropped, so a part can't be taken for the whole.
  if (!read.Ok()) read.bytes.clear();
  return read;
}

}  // namespace engine
