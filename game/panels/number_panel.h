// The number panel: ten digit buttons that say the number, show it on the
// cheerleader's shirt and drop as many balls, and two tune buttons that play
// a cheer tune on the level's music player while she dances a long routine.
#pragma once

#include "engine/core/ref.h"
#include "game/panels/panel_context.h"
#include "game/screens/panel_registry.h"

namespace game {

class BallPool;
struct CharLiderSounds;

class NumberPanelHandler : public PanelHandler {
 public:
  /// `sounds` and `pool` are the dispatcher's fields, read at every press.
  NumberPanelHandler(PanelContext& context, CharLiderSounds& sounds, const engine::Ref<BallPool>& pool)
      : PanelHandler(kNumberPanel, context), _sounds(sounds), _pool(pool) {}

  /// Button `index` (0 to 11) when the touch throttle admits it. Unlike the
  /// other panels it makes no reset: an earlier tune's restore still comes,
  /// and ends whatever tune is playing by then.
  void Press(int index) override;
  /// Parks the balls: they end with the reaction, and a slide away from
  /// the panel stops them falling.
  void Reset() override;

 private:
  CharLiderSounds& _sounds;
  const engine::Ref<BallPool>& _pool;
};

}  // namespace game
