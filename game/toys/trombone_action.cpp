/*
 * Registers the component under its kind name, with no fields to set.
 */
#include "game/toys/trombone_action.h"

#include "engine/io/kind_builder.h"

namespace game {

void TromboneAction::RegisterKind() { engine::KindBuilder<TromboneAction>("TromboneAction").Register(); }

}  // namespace game
