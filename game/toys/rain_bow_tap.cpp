/*
 * Turns a tap on the object into a static event, raised only while it has handlers.
 */
#include "game/toys/rain_bow_tap.h"

#include "engine/io/kind_builder.h"

namespace game {

StateEvent<> RainBowTap::OnRainBowTap;

void RainBowTap::OnMouseDown() {
  if (OnRainBowTap.HasHandlers()) OnRainBowTap.Raise();
}

void RainBowTap::RegisterKind() { engine::KindBuilder<RainBowTap>("RainBowTap").Register(); }

}  // namespace game
