/*
 * Open keeps one output file in _out, Write fills it with the journal and closes it, and the
 * destructor closes one never written. While _out is null, Write does nothing and succeeds.
 */
#include "engine/app/audio_log_file.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/output_file.h"

namespace engine {
namespace {

void Tell(const std::filesystem::path& path, const std::string& why) {
  std::fprintf(stderr, "%s: can't write the audio log '%s': %s\n", Log::ProgramName().c_str(), ShownPath(path).c_str(),
               why.c_str());
}

}  // namespace

AudioLogFile::~AudioLogFile() {
  if (_out) std::fclose(_out);
}

bool AudioLogFile::Open(const std::filesystem::path& path) {
  if (path.empty()) return true;
  _path = path;
  std::string why;
  _out = OpenOutputFile(path, why);
  if (!_out) Tell(path, why);
  return _out != nullptr;
}

bool AudioLogFile::Write(Engine& engine) {
  if (!_out) return true;
  std::ostringstream text;
  if (AudioSystem* audio = engine.FindSystem<AudioSystem>()) audio->WriteJournalTsv(text);
  const std::string bytes = text.str();
  std::string why;
  // Flushing here brings out errors that buffering would hide until the close, while errno still
  // tells the cause.
  if (std::fwrite(bytes.data(), 1, bytes.size(), _out) != bytes.size() || std::fflush(_out) != 0) {
    why = std::strerror(errno);
  }
  // Closes even after a failed write, keeping the first reason.
  if (std::fclose(_out) != 0 && why.empty()) why = std::strerror(errno);
  // Keeps the destructor from closing the file twice.
  _out = nullptr;
  if (why.empty()) return true;
  Tell(_path, why);
  return false;
}

}  // namespace engine
