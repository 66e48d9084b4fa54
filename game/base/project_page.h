// The project's own web page, the one address the game opens (the menu's
// rate button, the settings panel's site button). It is set where the
// program is built (TOYPHONE_PAGE); "" when none is: the buttons only click.
#pragma once

#include <string>

namespace game {

std::string ProjectPage();

}  // namespace game
