// One panel's level: its numbered scenery items (the children "0", "1", ...
// of LevelObject, exactly one shown at a time), its character and its
// background music. A plain record owned by LevelsSettings.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/kind_builder.h"

namespace engine {
class AudioClip;
class AudioSource;
class SkeletalAnimation;
}  // namespace engine

namespace game {

struct Level {
  int Default = 0;
  engine::Ref<engine::Transform> LevelObject;
  engine::Ref<engine::SkeletalAnimation> Animation;  // may be empty: a level without a character
  std::shared_ptr<engine::AudioClip> BackAudioClip;
  engine::Ref<engine::AudioSource> AudioSource;
  float _defaultVolume = 0.8f;
  float _fadeTime = 0.4f;

  /// Makes this the enabled level showing its default item (hiding what
  /// every other level shows, starting the music), unless it already is;
  /// returns the default item's object.
  engine::SceneObject* DefaultObject();
  /// Shows item `index` instead of the one now shown (re-running the show
  /// steps when it is the same); music and enabling are left alone. Returns
  /// the item's object; an index without an item logs and gives nullptr.
  engine::SceneObject* Item(int index);
  /// Shows the selected item: fades its sprites in, lights its meshes, starts
  /// its particles 0.1 s later, enables its animators and clouds.
  void EnableCurrent();
  /// Fades the music to the default volume times the stored sound volume.
  void SetDefaultVolume();
  /// Fades the music to `volume` times the stored sound volume.
  void SetVolume(float volume);

  /// Builds the item table once: entry i is the child named by the text of i.
  void Inite();
  /// Disables every level, then shows this one's selected item with its music.
  void Enable();
  /// Hides the selected item and stops the music, when this level is enabled.
  void Disable();
  /// Hides the selected item and everything in it, tags notwithstanding.
  void DisableCurrent();
  /// Starts the background music in a loop, fading to the default volume.
  void BackSound();

  /// The character's object, or nullptr for a level without one.
  engine::SceneObject* CharacterObject() const;

 private:
  engine::SceneObject* Entry(int index) const;
  void FadeMusic(float volume);

  bool _isEnable = false;
  bool _isInit = false;
  int _privIndex = 0;
  std::vector<engine::Ref<engine::SceneObject>> _buttonClickObjects;
};

}  // namespace game

template <>
struct engine::RecordFields<game::Level> {
  static void Describe(engine::FieldList<game::Level>& fields);
};
