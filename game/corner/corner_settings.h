// The parent's corner's two settings, in whole minutes: the day's play-time
// limit and the rest when nobody plays, each 0 for off (the default). They
// are stored with the other preferences; a run's command line
// (--play-limit, --rest-after) sets them for that run only, over what is
// stored, until the corner changes them.
#pragma once

#include <array>
#include <optional>

#include "engine/app/options.h"

namespace game {

class CornerSettings {
 public:
  static constexpr const char* LimitKey = "PlayLimitMinutes";
  static constexpr const char* RestKey = "RestAfterMinutes";
  /// What the corner offers, off first.
  static constexpr std::array<int, 7> kLimits = {0, 10, 15, 20, 30, 45, 60};
  static constexpr std::array<int, 6> kRests = {0, 2, 5, 10, 20, 30};

  /// The run's limit, else the stored one; a stored value the corner doesn't
  /// offer reads as 0, with a log line.
  static int LimitMinutes();
  /// Stores the limit (one the corner offers) and drops the run's.
  static void SetLimitMinutes(int minutes);
  static int RestMinutes();
  /// Stores the rest, drops the run's and hands it to the engine's Rest.
  static void SetRestMinutes(int minutes);

  /// Takes --play-limit and --rest-after for this run, hands the rest to the
  /// engine, and gives a windowed run the calendar's day.
  static void TakeOptions(const engine::AppOptions& options);
  /// Hands the rest in force to the engine's Rest (when there is one).
  static void ApplyRest();
};

}  // namespace game
