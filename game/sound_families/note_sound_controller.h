// The twelve piano notes: "notu sound/NN", NN being the key's value plus 1 in
// two digits. Follows the voice channel.
#pragma once

#include "game/base/sound_controller.h"

namespace game {

ENGINE_NAMED_ENUM(Note, C, CSharp, D, DSharp, E, F, FSharp, G, GSharp, A, ASharp, H)

class NoteSoundController : public SoundController<Note> {
 public:
  static float Play(Note key);
};

template <>
struct SoundFamily<Note> {
  static void SetUp();
};

}  // namespace game
