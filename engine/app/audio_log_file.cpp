/*
 * Uses the open stream as the sign that a log was asked for: with an empty path it stays closed
 * and Write succeeds without doing anything.
 */
#include "engine/app/audio_log_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

bool AudioLogFile::Open(const std::filesystem::path& path) {
  if (path.empty()) return true;
  _path = path;
  _out.open(path);
  if (!_out) std::fprintf(stderr, "toyphone: can't write the audio log '%s'\n", path.string().c_str());
  return _out.is_open();
}

bool AudioLogFile::Write(Engine& engine) {
  if (!_out.is_open()) return true;
  if (AudioSystem* audio = engine.FindSystem<AudioSystem>()) audio->WriteJournalTsv(_out);
  _out.close();
  // Checked after close(), which flushes the buffer and may be the first to fail.
  if (!_out.fail()) return true;
  std::fprintf(stderr, "toyphone: can't write the audio log '%s': %s\n", _path.string().c_str(), std::strerror(errno));
  return false;
}

}  // namespace engine
