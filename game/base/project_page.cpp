/*
 * Turns the build-time TOYPHONE_PAGE text into a new string per call.
 */
#include "game/base/project_page.h"

namespace game {

std::string ProjectPage() { return TOYPHONE_PAGE; }

}  // namespace game
