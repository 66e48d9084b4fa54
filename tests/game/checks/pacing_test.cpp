// The window's frame pacing on the real game screen: a dance is drawn at
// the full rate to its end, and the screen left alone rests, its idle
// loops (breathing, the arrows' pulse, the clouds) and its prompt to play
// on counting for nothing.
#include <algorithm>

#include "engine/app/frame_pacer.h"
#include "engine/app/motion.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/input.h"
#include "game_screen_run.h"

namespace test {
namespace {

using engine::FramePacer;

class Pacing : public GameScreenRun {
 protected:
  /// Runs a 1/60 s frame and tells the pacer what still plays, as the window loop does.
  void Frame() {
    engine.RunFrame(kFrame);
    pacer.SetReacting(engine::ReactionPlays(engine), engine::GameTime());
  }
  /// The game time at which the longest clip started at `since` or later ends.
  double LongestClipEnd(double since) const {
    double end = since;
    for (const engine::AudioJournalEntry& e : engine.FindSystem<engine::AudioSystem>()->Journal().Entries()) {
      if (e.time < since || e.event != engine::AudioEvent::Start) continue;
      if (auto clip = engine::AudioClip::Load(e.clip)) end = std::max(end, e.time + clip->Length());
    }
    return end;
  }

  FramePacer pacer;
};

TEST_F(Pacing, ADanceIsDrawnAtTheFullRateUntilItEndsThenTheScreenRests) {
  GoTo("InstrumentPanel");
  pacer.Touched(engine::GameTime());
  const double pressed = engine::GameTime();
  // By its key, as a child mashing the keyboard starts it: the key becomes
  // a tap on Button10 in the next frame, so the dance starts a frame late.
  engine.Input().Push(engine::KeyEvent{"B", true});
  engine.Input().Push(engine::KeyEvent{"B", false});
  Frame();
  Frame();
  double end = LongestClipEnd(pressed);
  ASSERT_GT(end - pressed, 10) << "no dance tune started";
  while (engine::GameTime() < end) {
    ASSERT_EQ(pacer.Interval(engine::GameTime()), FramePacer::kPlayedInterval) << "at " << engine::GameTime() - pressed;
    Frame();
  }
  // What the dance threw (confetti) settles soon after its tune.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(pacer.Interval(engine::GameTime()), FramePacer::kRestingInterval);
  // Left alone, the game screen keeps resting, through its prompt 13 s on.
  for (int i = 0; i < 20 * 60; ++i) {
    Frame();
    ASSERT_EQ(pacer.Interval(engine::GameTime()), FramePacer::kRestingInterval)
        << "at " << engine::GameTime() - pressed << " s";
  }
}

}  // namespace
}  // namespace test
