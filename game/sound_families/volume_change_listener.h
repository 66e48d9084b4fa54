// Makes the ordinary audio sources of an object follow a volume channel:
// the sound channel when the object is tagged "Music", else the voice
// channel. A family's own "SoundObject" is left alone.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class VolumeChangeListener : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

  /// Sets every collected source to exactly this volume.
  void VolumeChange(float volume);

  static void RegisterKind();

 private:
  engine::Event<float>& Channel() const;
  bool Ignored() const;

  std::vector<engine::Ref<engine::AudioSource>> _ass;
};

/// Gives every active audio source of the loaded scenes whose object has no
/// VolumeChangeListener one.
void AttachVolumeChangeListeners();

}  // namespace game
