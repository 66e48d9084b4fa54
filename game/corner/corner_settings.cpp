#include "game/corner/corner_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/app/rest.h"
#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/base/game_state.h"
#include "game/corner/play_time.h"

namespace game {
namespace {

/// One setting in the engine's game state: the command line's value for
/// this run, and the stored one, read once.
struct Minutes {
  std::optional<int> run;
  std::optional<int> stored;
};

struct LimitState : Minutes {};
struct RestState : Minutes {};

template <size_t N>
bool Offered(const std::array<int, N>& choices, int minutes) {
  return std::find(choices.begin(), choices.end(), minutes) != choices.end();
}

/// The stored minutes under `key`: absent is 0; anything the corner doesn't offer is 0 and a log line.
template <size_t N>
int Stored(const char* key, const std::array<int, N>& choices) {
  engine::Prefs& prefs = engine::Prefs::Instance();
  if (!prefs.HasKey(key)) return 0;
  const float value = prefs.GetFloat(key, NAN);
  // Only a value within the choices is converted: a float beyond int's range has no int.
  const auto [least, most] = std::minmax_element(choices.begin(), choices.end());
  if (value >= *least && value <= *most && value == std::round(value) && Offered(choices, static_cast<int>(value))) {
    return static_cast<int>(value);
  }
  engine::Log::Warning(std::string("the stored ") + key + " is damaged; it is off until the corner sets it");
  return 0;
}

template <size_t N>
int InForce(Minutes& setting, const char* key, const std::array<int, N>& choices) {
  if (setting.run) return *setting.run;
  if (!setting.stored) setting.stored = Stored(key, choices);
  return *setting.stored;
}

template <size_t N>
void Store(Minutes& setting, const char* key, const std::array<int, N>& choices, int minutes) {
  if (!Offered(choices, minutes)) {
    engine::Log::Warning(std::string(key) + ": " + std::to_string(minutes) + " minutes isn't offered; kept as it was");
    return;
  }
  setting = {std::nullopt, minutes};
  engine::Prefs::Instance().SetFloat(key, static_cast<float>(minutes));
}

Minutes& Limit() { return GameState::Current().Get<LimitState>(); }
Minutes& RestSetting() { return GameState::Current().Get<RestState>(); }

}  // namespace

int CornerSettings::LimitMinutes() { return InForce(Limit(), LimitKey, kLimits); }

void CornerSettings::SetLimitMinutes(int minutes) { Store(Limit(), LimitKey, kLimits, minutes); }

int CornerSettings::RestMinutes() { return InForce(RestSetting(), RestKey, kRests); }

void CornerSettings::SetRestMinutes(int minutes) {
  Store(RestSetting(), RestKey, kRests, minutes);
  ApplyRest();
}

void CornerSettings::TakeOptions(const engine::AppOptions& options) {
  Limit().run = options.playLimit;
  RestSetting().run = options.restAfter;
  ApplyRest();
  // Headless runs read no clock: every one of them is the same day.
  if (!options.headless) PlayTime::Current().SetDayClock(LocalDay);
}

void CornerSettings::ApplyRest() {
  if (engine::Rest* rest = engine::CurrentRest()) rest->SetAfter(RestMinutes() * 60.0);
}

}  // namespace game
