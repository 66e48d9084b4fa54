// Feeds bytes to the clip decoder as a clip file's contents: as an .ogg
// when they start like an Ogg stream, else as a .wav. Every input gives a
// clip of whole frames at a positive rate, or nullptr and one log line.
// Seeded with the game's own clips.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "fuzz/support/fuzz_folder.h"

namespace {

const fuzz::FuzzFolder& Folder() {
  static const fuzz::FuzzFolder folder("audio");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  SDL_SetError("none yet");  // SDL's error buffer, made once and not taken for a leak
  Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool ogg = size >= 4 && std::memcmp(data, "OggS", 4) == 0;
  std::filesystem::path file = Folder().Write(ogg ? "clip.ogg" : "clip.wav", data, size);
  std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Decode(file, "clip");
  const size_t lines = engine::Log::Entries().size();
  if (clip ? clip->SampleRate() <= 0 || clip->Samples().size() % static_cast<size_t>(clip->Channels()) != 0
           : lines != 1) {
    std::fprintf(stderr, "audio: %s after %zu log lines\n", clip ? "a clip of broken frames" : "no clip", lines);
    std::abort();
  }
  engine::Log::Clear();
  return 0;
}
