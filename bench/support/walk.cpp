/*
 * Builds the script as text, one line per action, while a running clock `t` moves past each action
 * so that the times only rise.
 */
#include "support/walk.h"

#include <cstdio>

namespace bench {

std::string At(double seconds, const std::string& action) {
  char line[160];
  std::snprintf(line, sizeof line, "%.3f %s\n", seconds, action.c_str());
  return line;
}

std::string Tap(const game::PanelRow& panel, int button) {
  return "tap " + std::string(panel.name) + "/Button" + std::to_string(button);
}

std::string EveryPanelInBothLanguages(double* length) {
  // A press holds the next one off for a second; the settings panel slides.
  constexpr double kPress = 1.2, kSettings = 2.0;
  std::string script = At(1.5, "tap PlayButton");
  double t = 4;
  for (int language = 0; language < 2; ++language) {
    for (const game::PanelRow* panel : game::kPanels) {
      for (int round = 0; round < 2; ++round) {
        // Two rounds of 12 presses take 24 × 1.2 = 28.8 s, and the arrow makes it 30 s per panel.
        for (int button = 0; button < 12; ++button, t += kPress) {
          script += At(t, Tap(*panel, button));
        }
      }
      script += At(t, "tap ArrowRight");
      t += kPress;
    }
    // The three taps fall at t, t + 2 and t + 4, and the next language starts at t + 6.
    script += At(t, "tap SettingsButton") + At(t + kSettings, "tap LangSwitch") +
              At(t + 2 * kSettings, "tap SettingsCloseButton");
    t += 3 * kSettings;
  }
  if (length) *length = t;
  return script;
}

}  // namespace bench
