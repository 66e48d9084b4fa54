// The number panel's cheer sounds: the supporters, the pompons and the
// jumps, played on three audio sources of the scene. A plain record of the
// button dispatcher (GameButtonsController::CharLiderSounds).
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/io/kind_builder.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

struct CharLiderSounds {
  std::shared_ptr<engine::AudioClip> SupportersClip;          // played looping on source 0
  std::shared_ptr<engine::AudioClip> Pompon;                  // played looping on source 2
  std::vector<std::shared_ptr<engine::AudioClip>> JumpClips;  // one at random per jump, on source 2
  /// At least three: 0 plays the supporters, 2 the jumps and the pompon.
  std::vector<engine::Ref<engine::AudioSource>> AudioSources;

  /// A random jump clip, once, on source 2.
  void PlayJump();
  void StopJump();
  void PlaySupporters();
  void PlayPompon();

 private:
  /// Source `index`, or nullptr with a log line when there are too few.
  engine::AudioSource* SourceAt(size_t index) const;
};

}  // namespace game

template <>
struct engine::RecordFields<game::CharLiderSounds> {
  static void Describe(engine::FieldList<game::CharLiderSounds>& fields);
};
