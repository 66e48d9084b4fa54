// The music panel's flying notes: one note symbol per button that jumps up
// and falls back when its note plays, and the speakers that pulse and puff
// particles (at most once per second, through the touch throttle). A plain
// record of the button dispatcher (GameButtonsController::Notes).
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/io/kind_builder.h"

namespace engine {
class ParticleSystem;
}

namespace game {

struct Notes {
  static constexpr float kJumpHeight = 0.5f;
  static constexpr float kJumpSeconds = 0.5f;  // each way
  static constexpr float kPulseScale = 0.9f;
  static constexpr float kPulseSeconds = 0.3f;   // shrinking
  static constexpr float kSpringSeconds = 0.2f;  // back to size

  std::vector<engine::Ref<engine::Transform>> Note;  // the note symbols, in button order
  /// The speakers' bursts; each one's parent is the speaker body that pulses.
  std::vector<engine::Ref<engine::ParticleSystem>> NoteParticleSystems;

  /// Symbol `note` jumps 0.5 up and back from its rest position (a jump in
  /// flight is cut off and every symbol put back at rest first); if the touch
  /// throttle admits, every speaker pulses and then puffs its particles.
  void Play(int note);
  /// Takes the symbols' world positions as their rest positions, once.
  void InitStartPos();

 private:
  std::vector<engine::Vector3> _startPoss;
};

}  // namespace game

template <>
struct engine::RecordFields<game::Notes> {
  static void Describe(engine::FieldList<game::Notes>& fields);
};
