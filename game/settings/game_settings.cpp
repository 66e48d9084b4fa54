#include "game/settings/game_settings.h"

#include "engine/platform/prefs.h"

namespace game {

engine::Event<float> GameSettings::OnVoiceVolumeChange;
engine::Event<float> GameSettings::OnSoundVolumeChange;

float GameSettings::VoiceVolumeListener() { return engine::Prefs::Instance().GetFloat(VoiceKey, 1); }

void GameSettings::SetVoiceVolumeListener(float value) { OnVoiceVolumeChange.Raise(value); }

float GameSettings::SoundVolumeListener() { return engine::Prefs::Instance().GetFloat(SoundKey, 1); }

void GameSettings::SetSoundVolumeListener(float value) { OnSoundVolumeChange.Raise(value); }

void GameSettings::SubscribeStoringHandlers() {
  OnVoiceVolumeChange.Subscribe(&GameSettings::StoreVoiceVolume);
  OnSoundVolumeChange.Subscribe(&GameSettings::StoreSoundVolume);
}

void GameSettings::StoreVoiceVolume(float value) { engine::Prefs::Instance().SetFloat(VoiceKey, value); }

void GameSettings::StoreSoundVolume(float value) { engine::Prefs::Instance().SetFloat(SoundKey, value); }

}  // namespace game
