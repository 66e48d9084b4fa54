/*
 * Looks the state up in the current engine on each call, caching nothing here.
 */
#include "game/base/game_state.h"

namespace game {

GameState& GameState::Current() {
  engine::Engine& engine = engine::Engine::Current();
  if (auto* state = engine.FindSystem<GameState>()) return *state;
  return engine.AddSystem(std::make_unique<GameState>());
}

}  // namespace game
