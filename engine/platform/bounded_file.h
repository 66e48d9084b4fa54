// A whole file read into memory with a bound on its size. The size is
// checked before a byte is read, so a huge or sparse file costs nothing;
// only a regular file is read, and opening never waits (a FIFO with no
// writer would block for ever).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct FileBytes {
  std::vector<uint8_t> bytes;
  std::string error;  // why the file wasn't read ("is not a regular file"); empty when it was

  bool Ok() const { return error.empty(); }
};

/// The bytes of `file` when it is a regular file of at most `maxBytes` that
/// reads without an error; else no bytes and the reason, a phrase that
/// follows the file's name in a message.
FileBytes ReadBoundedFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine
