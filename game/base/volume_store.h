// The game's volume store: two channels (voices, other sounds) read from the
// preferences (1 when absent) and announced on every write; the storing
// handlers persist what is announced. Its members are static, its events kept
// in the engine's game state. Each sound family follows one of the channels;
// the settings panel (GameSettings, which is a store) shows and sets them.
#pragma once

#include "game/base/game_state.h"

namespace game {

class VolumeStore {
 public:
  static constexpr const char* VoiceKey = "VoiceKey_uyhguygV&^";
  static constexpr const char* SoundKey = "SoundKey_uyhguygV&^";

  static StateEvent<float> OnVoiceVolumeChange;
  static StateEvent<float> OnSoundVolumeChange;

  /// The stored voice volume, 1 when none is stored; 0 while a muted start
  /// (--mute) holds the channel silent.
  static float VoiceVolumeListener();
  /// Announces a voice volume, which ends a muted start's silence of the
  /// channel; storing is the storing handler's job.
  static void SetVoiceVolumeListener(float value);
  static float SoundVolumeListener();
  static void SetSoundVolumeListener(float value);

  /// Subscribes the two storing handlers, voice first (again on every call,
  /// as each settings component's creation does).
  static void SubscribeStoringHandlers();

 protected:
  /// The channel's volume as the game plays it: stored, or held silent.
  static float ChannelVolume(const char* key);

 private:
  static void StoreVoiceVolume(float value);
  static void StoreSoundVolume(float value);
};

}  // namespace game
