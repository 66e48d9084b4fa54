// Tunes, dances and the balloon pop: music/NAME. Follows the sound channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

ENGINE_NAMED_ENUM(AdditiveNotes, Nota1_color, Nota1_instrument_folk, Nota1_suvru, Nota2_color, Nota2_instrument_pop,
                  Nota2_suvru, Nota3_instrument_ska, PopBalloon)

class AdditiveNotesSoundController : public SoundController<AdditiveNotes> {
 public:
  static float Play(AdditiveNotes key);
  /// The clip, loaded if needed, without playing it.
  static std::shared_ptr<engine::AudioClip> GetAudioClip(AdditiveNotes key);
};

template <>
struct SoundFamily<AdditiveNotes> {
  static void SetUp();
};

}  // namespace game
