// The day's play time: the seconds of play counted today, stored with the
// preferences beside the day they belong to (every kStoreEvery seconds of
// play, and when asked), so a restart goes on with the day's time and a
// new day starts again from 0. The day comes from the clock the program
// hands it (the calendar day of a windowed run; without one, as in headless
// runs and tests that set none, every run is the same day), never from the
// wall clock here.
#pragma once

#include <functional>
#include <string>

namespace game {

class PlayTime {
 public:
  /// Names the day now; any text, compared only for equality.
  using DayClock = std::function<std::string()>;
  static constexpr const char* DayKey = "PlayDay";
  static constexpr const char* SecondsKey = "PlayedSeconds";
  static constexpr double kStoreEvery = 5;
  static constexpr double kLongestDay = 24 * 60 * 60;

  /// The current engine's play time.
  static PlayTime& Current();

  void SetDayClock(DayClock clock) { _dayClock = std::move(clock); }
  /// Today's seconds of play, read from the preferences on first use; a
  /// damaged stored time reads as 0 with a log line.
  double Today();
  /// Counts `seconds` of play today.
  void Add(double seconds);
  /// Starts the day's time again from 0 (a grown-up woke the phone).
  void Restart();
  /// Stores the day's time now, if it changed.
  void Store();

 private:
  void Load();
  /// A new day on the clock starts at 0.
  void FollowDay();

  DayClock _dayClock;
  std::string _day;
  double _seconds = 0;
  double _storedSeconds = -1;
  bool _loaded = false;
};

/// The local calendar day, "2027-01-04": the day clock of a windowed run.
std::string LocalDay();

}  // namespace game
