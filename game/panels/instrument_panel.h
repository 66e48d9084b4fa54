// The instrument panel: nine instruments, each named by a voice before the
// lights come on and its tune plays, and three full dances with the stage
// show and the speaker boxes.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/panels/panel_context.h"
#include "game/screens/panel_registry.h"

namespace engine {
class SkeletalAnimation;
}

namespace game {

struct RockStudio;

class InstrumentPanelHandler : public PanelHandler {
 public:
  /// `studio` and `soundBoxes` are the dispatcher's fields, read at every press.
  InstrumentPanelHandler(PanelContext& context, RockStudio& studio,
                         const std::vector<engine::Ref<engine::SkeletalAnimation>>& soundBoxes)
      : PanelHandler(kInstrumentPanel, context), _studio(studio), _soundBoxes(soundBoxes) {}

  /// Button `index` (0 to 11) when the touch throttle admits it: a reset,
  /// then the instrument (voice, lights on, tune) or the full dance.
  void Press(int index) override;
  /// A lights-on step already under way starts no tune (a newer reaction,
  /// on this panel or another, must not have it start over it); the dance
  /// tunes and the instruments stop and the speaker boxes are stilled.
  void Reset() override;

 private:
  /// Clears every track of every speaker box; a box that fails is logged
  /// and the others are still cleared.
  void StillSoundBoxes();

  RockStudio& _studio;
  const std::vector<engine::Ref<engine::SkeletalAnimation>>& _soundBoxes;
  // Set by every reset and instrument press, cleared by an instrument's
  // lights-on step: while set, a lights-on step in flight starts no tune.
  bool _lockCallback = false;
};

}  // namespace game
