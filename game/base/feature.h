// `Feature`, the game's utility class, made of its three parts: timed
// actions and motion routines (timed_actions.h), list helpers
// (list_helpers.h) and tree helpers (tree_helpers.h). Code that needs only
// one part includes that part's header.
#pragma once

#include "game/base/list_helpers.h"
#include "game/base/timed_actions.h"
#include "game/base/tree_helpers.h"

namespace game {

class Feature : public TimedActions, public ListHelpers, public TreeHelpers {};

}  // namespace game
