/*
 * Keeps an object's audio sources at the volume held by VolumeStore. Awake collects the sources,
 * sets them once and subscribes, so later changes arrive through VolumeChange until OnDestroy
 * unsubscribes. AttachVolumeChangeListeners adds the component across the loaded scenes.
 */
#include "game/sound_families/volume_change_listener.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "game/base/volume_store.h"

namespace game {

bool VolumeChangeListener::Ignored() const { return Object().Name() == "SoundObject"; }

// Reads the tag on each call, so the tag must stay the same from Awake to OnDestroy, or
// Unsubscribe would address the other event.
engine::Event<float>& VolumeChangeListener::Channel() const {
  return (Object().CompareTag("Music") ? VolumeStore::OnSoundVolumeChange : VolumeStore::OnVoiceVolumeChange).Get();
}

void VolumeChangeListener::Awake() {
  if (Ignored()) return;
  // Collected once, before VolumeChange walks the list; sources added to the object later are not
  // followed.
  for (engine::AudioSource* source : Object().GetComponents<engine::AudioSource>()) _ass.emplace_back(source);
  VolumeChange(Object().CompareTag("Music") ? VolumeStore::SoundVolumeListener() : VolumeStore::VoiceVolumeListener());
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

void AttachVolumeChangeListeners() {
  // Collected first: adding a listener changes the objects being walked.
  std::vector<engine::AudioSource*> sources;
  for (engine::Scene* scene : engine::Engine::Current().Scenes().LoadedScenes()) {
    for (size_t i = 0; i < scene->RootCount(); ++i) {
      for (engine::AudioSource* source : scene->Root(i).GetComponentsInChildren<engine::AudioSource>()) {
        if (source->Enabled()) sources.push_back(source);
      }
    }
  }
  for (engine::AudioSource* source : sources) {
    // Checked here rather than while collecting: an object with two enabled sources is listed
    // twice, and its second turn finds the listener added in the first.
    if (!source->Object().GetComponent<VolumeChangeListener>()) source->Object().AddComponent<VolumeChangeListener>();
  }
}

}  // namespace game
