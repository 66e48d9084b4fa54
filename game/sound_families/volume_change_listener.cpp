#include "game/sound_families/volume_change_listener.h"

#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "game/settings/game_settings.h"

namespace game {

bool VolumeChangeListener::Ignored() const { return Object().Name() == "SoundObject"; }

engine::Event<float>& VolumeChangeListener::Channel() const {
  return Object().CompareTag("Music") ? GameSettings::OnSoundVolumeChange : GameSettings::OnVoiceVolumeChange;
}

void VolumeChangeListener::Awake() {
  if (Ignored()) return;
  for (engine::AudioSource* source : Object().GetComponents<engine::AudioSource>()) _ass.emplace_back(source);
  VolumeChange(Object().CompareTag("Music") ? GameSettings::SoundVolumeListener()
                                            : GameSettings::VoiceVolumeListener());
  Channel().Subscribe(this, &VolumeChangeListener::VolumeChange);
}

void VolumeChangeListener::OnDestroy() {
  if (Ignored()) return;
  Channel().Unsubscribe(this, &VolumeChangeListener::VolumeChange);
}

void VolumeChangeListener::VolumeChange(float volume) {
  for (const auto& source : _ass) {
    if (source) source->SetVolume(volume);
  }
}

void VolumeChangeListener::RegisterKind() {
  engine::KindBuilder<VolumeChangeListener>("VolumeChangeListener")
      .Operation("VolumeChange", &VolumeChangeListener::VolumeChange)
      .Register();
}

}  // namespace game
