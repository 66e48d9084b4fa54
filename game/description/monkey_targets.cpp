#include "game/description/monkey_targets.h"

namespace game {

engine::MonkeyTargets PhoneMonkeyTargets() {
  return {
      .quit = "BottomButton3",
      // Among the buttons on screen it would leave the game every twenty
      // seconds, and a visit to the menu costs as much as a few hundred
      // presses (every picture is decoded again).
      .gated = {"RateButton", "SiteButton", "SettingsButton", "BottomButton3"},
      .byNameOnly = {"BackButton"},
      .named = {{"PlayButton", 4},
                {"RateButton", 1},
                {"BackButton", 1},
                {"SettingsButton", 3},
                {"SettingsCloseButton", 3},
                {"LangSwitch", 3},
                {"SiteButton", 1},
                {"Rainbow", 2},
                {"BottomButton0", 1},
                {"BottomButton1", 1},
                {"BottomButton2", 1},
                {"ArrowLeft", 2},
                {"ArrowRight", 2}},
      .arrows = {"ArrowLeft", "ArrowRight"},
      .sliders = {"VoiceSlider", "SoundSlider"},
  };
}

}  // namespace game
