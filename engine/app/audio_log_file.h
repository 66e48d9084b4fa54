// The --audio-log file of a run, headless or in a window: opened before the
// first frame, so a path that can't be written (or isn't a regular file)
// stops the run at once, and filled with the audio journal when the run
// ends.
#pragma once

#include <cstdio>
#include <filesystem>

namespace engine {

class Engine;

class AudioLogFile {
 public:
  AudioLogFile() = default;
  AudioLogFile(const AudioLogFile&) = delete;
  AudioLogFile& operator=(const AudioLogFile&) = delete;
  ~AudioLogFile();

  /// Opens `path` for writing; an empty path asks for no log. False, with a
  /// line on stderr, when the file can't be written or is no regular file
  /// (a FIFO, a device), which is then left as it is.
  bool Open(const std::filesystem::path& path);
  bool IsOpen() const { return _out != nullptr; }
  /// Writes what the engine's audio system heard, when a log is open, and
  /// closes it. False, with a line on stderr, when that couldn't be written
  /// whole (a full disk).
  bool Write(Engine& engine);

 private:
  std::filesystem::path _path;
  FILE* _out = nullptr;
};

}  // namespace engine
