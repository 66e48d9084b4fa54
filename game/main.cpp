// ToyPhone: a toy phone for toddlers. Opens the menu scene in a window, or
// runs headless for tests and screenshots (toyphone --help).
#include "engine/app/application.h"
#include "game/game_kinds.h"

int main(int argc, char** argv) { return engine::RunFromCommandLine(argc, argv, game::Description()); }
