// The instruments' tunes: "instrument sound/NAME". Follows the sound channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

ENGINE_NAMED_ENUM(Instrument, Baraban, Gitara, Sintezator, Sumbalu, Skripka, Kontrabas, Saksafon, Tryba, Buben)

class InstrumentSoundController : public SoundController<Instrument> {
 public:
  static float Play(Instrument key);
};

template <>
struct SoundFamily<Instrument> {
  static void SetUp();
};

}  // namespace game
