// The settings component and the game's volume store. The store is static:
// two channels (voices, other sounds) read from the preferences (1 when
// absent) and announced on every write; the component's storing handlers
// persist what is announced.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class GameSettings : public engine::Component {
 public:
  static constexpr const char* VoiceKey = "VoiceKey_uyhguygV&^";
  static constexpr const char* SoundKey = "SoundKey_uyhguygV&^";

  static engine::Event<float> OnVoiceVolumeChange;
  static engine::Event<float> OnSoundVolumeChange;

  /// The stored voice volume, 1 when none is stored.
  static float VoiceVolumeListener();
  /// Announces a voice volume; storing is the storing handler's job.
  static void SetVoiceVolumeListener(float value);
  static float SoundVolumeListener();
  static void SetSoundVolumeListener(float value);

  /// Bound to the voice and sound sliders' value-changed events.
  void SetVoiceVolume(float value) { SetVoiceVolumeListener(value); }
  void SetSoundVolume(float value) { SetSoundVolumeListener(value); }

  /// Subscribes the two storing handlers, voice first (again on every call,
  /// as each settings component's creation does).
  static void SubscribeStoringHandlers();

 private:
  static void StoreVoiceVolume(float value);
  static void StoreSoundVolume(float value);
};

}  // namespace game
