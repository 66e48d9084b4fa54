// The --audio-log file of a run, headless or in a window: opened before the
// first frame, so a path that can't be written stops the run at once, and
// filled with the audio journal when the run ends.
#pragma once

#include <filesystem>
#include <fstream>

namespace engine {

class Engine;

class AudioLogFile {
 public:
  /// Opens `path` for writing; an empty path asks for no log. False, with a
  /// line on stderr, when the file can't be written.
  bool Open(const std::filesystem::path& path);
  bool IsOpen() const { return _out.is_open(); }
  /// Writes what the engine's audio system heard, when a log is open, and
  /// closes it. False, with a line on stderr, when that couldn't be written
  /// whole (a full disk, /dev/full).
  bool Write(Engine& engine);

 private:
  std::filesystem::path _path;
  std::ofstream _out;
};

}  // namespace engine
