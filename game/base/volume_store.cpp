/*
 * Reads come from the preferences, but a write only raises the channel's event: the value is
 * stored by the handlers SubscribeStoringHandlers adds, so without that call a new volume is
 * announced and not kept.
 */
#include "game/base/volume_store.h"

#include "engine/audio/audio_system.h"
#include "engine/platform/prefs.h"

namespace game {

StateEvent<float> VolumeStore::OnVoiceVolumeChange;
StateEvent<float> VolumeStore::OnSoundVolumeChange;

float VolumeStore::VoiceVolumeListener() { return ChannelVolume(VoiceKey); }

void VolumeStore::SetVoiceVolumeListener(float value) {
  // Released before the raise, so a handler that reads the channel back no longer gets the muted
  // 0.
  engine::ReleaseSilence(VoiceKey);
  OnVoiceVolumeChange.Raise(value);
}

float VolumeStore::SoundVolumeListener() { return ChannelVolume(SoundKey); }

void VolumeStore::SetSoundVolumeListener(float value) {
  engine::ReleaseSilence(SoundKey);
  OnSoundVolumeChange.Raise(value);
}

float VolumeStore::ChannelVolume(const char* key) {
  // The hold hides the stored volume without overwriting it.
  return engine::HeldSilent(key) ? 0 : engine::Prefs::Instance().GetFloat(key, 1);
}

void VolumeStore::SubscribeStoringHandlers() {
  OnVoiceVolumeChange.Subscribe(&VolumeStore::StoreVoiceVolume);
  OnSoundVolumeChange.Subscribe(&VolumeStore::StoreSoundVolume);
}

void VolumeStore::StoreVoiceVolume(float value) { engine::Prefs::Instance().SetFloat(VoiceKey, value); }

void VolumeStore::StoreSoundVolume(float value) { engine::Prefs::Instance().SetFloat(SoundKey, value); }

}  // namespace game
