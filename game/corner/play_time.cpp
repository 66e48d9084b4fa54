/*
 * Reading, adding and restarting first go through FollowDay(), which loads the stored day once and
 * zeroes the count when the clock names another day. Store() skips that check and writes nothing
 * before the first load.
 */
#include "game/corner/play_time.h"

#include <cmath>
#include <ctime>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "game/base/game_state.h"

namespace game {

PlayTime& PlayTime::Current() { return GameState::Current().Get<PlayTime>(); }

double PlayTime::Today() {
  FollowDay();
  return _seconds;
}

void PlayTime::Add(double seconds) {
  FollowDay();
  const double before = _seconds;
  _seconds = std::min(_seconds + seconds, kLongestDay);
  // Stores only when a multiple of kStoreEvery is crossed: 4.99 to 5.01 does, 5.01 to 5.03
  // doesn't.
  if (std::floor(_seconds / kStoreEvery) != std::floor(before / kStoreEvery)) Store();
}

void PlayTime::Restart() {
  FollowDay();
  _seconds = 0;
  Store();
}

void PlayTime::Store() {
  if (!_loaded || _seconds == _storedSeconds) return;
  engine::Prefs& prefs = engine::Prefs::Instance();
  prefs.SetString(DayKey, _day);
  prefs.SetFloat(SecondsKey, static_cast<float>(_seconds));
  _storedSeconds = _seconds;
}

void PlayTime::Load() {
  _loaded = true;
  const engine::Prefs& prefs = engine::Prefs::Instance();
  _day = prefs.GetString(DayKey);
  if (!prefs.HasKey(SecondsKey)) return;
  // The NAN fallback fails isfinite(), so it ends in the warning too.
  const float stored = prefs.GetFloat(SecondsKey, NAN);
  if (std::isfinite(stored) && stored >= 0 && stored <= kLongestDay) {
    _seconds = _storedSeconds = stored;
  } else {
    engine::Log::Warning("the stored play time of the day is damaged; the day's time starts from 0");
  }
}

void PlayTime::FollowDay() {
  if (!_loaded) Load();
  const std::string today = _dayClock ? _dayClock() : std::string();
  // On first use _day is the stored day, so a restart within the day keeps its seconds.
  if (today == _day) return;
  _day = today;
  _seconds = 0;
  Store();
}

std::string LocalDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return {};
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace game
