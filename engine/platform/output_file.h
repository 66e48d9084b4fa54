// Files the program writes where its user says (--audio-log, --screenshot):
// opened without waiting and only as regular files, so that a FIFO, a
// socket or a device named by mistake is refused at once, instead of
// blocking the run for ever or writing into the device.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

/// `path` opened for writing as a regular file, made or emptied; the caller
/// closes it. nullptr and the reason in `why` when it can't be, or when
/// something other than a regular file is there (which is left untouched).
FILE* OpenOutputFile(const std::filesystem::path& path, std::string& why);

}  // namespace engine
