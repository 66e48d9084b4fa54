/*
 * Binds field and operation names to AudioSource's own setters and methods, so a clip or loop flag
 * set by name has the same effects as one set in code.
 */
#include "engine/audio/audio_kinds.h"

#include "engine/audio/audio_source.h"
#include "engine/io/kind_builder.h"

namespace engine {

void RegisterAudioKinds() {
  KindBuilder<AudioSource> source("AudioSource");
  source.Setter("clip", &AudioSource::SetClip);
  source.Setter("volume", &AudioSource::SetVolume);
  source.Setter("loop", &AudioSource::SetLoop);
  source.Setter("playOnAwake", &AudioSource::SetPlayOnAwake);
  source.Operation("Play", &AudioSource::Play).Operation("Stop", &AudioSource::Stop).Register();
}

}  // namespace engine
