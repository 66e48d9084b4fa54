#include "engine/app/audio_log_file.h"

#include <cstdio>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine {

bool AudioLogFile::Open(const std::filesystem::path& path) {
  if (path.empty()) return true;
  _out.open(path);
  if (!_out) std::fprintf(stderr, "toyphone: can't write the audio log '%s'\n", path.string().c_str());
  return _out.is_open();
}

void AudioLogFile::Write(Engine& engine) {
  if (!_out.is_open()) return;
  if (AudioSystem* audio = engine.FindSystem<AudioSystem>()) audio->WriteJournalTsv(_out);
}

}  // namespace engine
