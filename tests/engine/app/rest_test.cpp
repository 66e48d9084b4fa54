/*
 * Runs a whole engine in quarter-second frames and checks when it goes from awake through settling
 * to resting, and what wakes it. The fixture sets up sounds, a button, a tween and a frame
 * counter, and each test moves time on with Run. Presses go into the input queue and take effect
 * in the next frame. Results are read from the rest's state, the sources, the audio journal and a
 * device that records what it was told.
 */
#include "engine/app/rest.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_device.h"
#include "engine/core/scene_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_router.h"
#include "engine/ui/rect_transform.h"

namespace {

using State = engine::Rest::State;

// A quarter of a second is exact in binary, so frame times add up without drift: 120 s is exactly
// 480 frames.
constexpr float kFrame = 0.25f;
constexpr double kAfter = 120;

/// Counts the frames in which components are updated.
class FrameCounter : public engine::Component {
 public:
  void Update() override { ++frames; }
  int frames = 0;
};

/// A device that knows whether it was told to rest, and whether anything
/// was started on it while it rested.
class RestingDevice : public engine::SilentDevice {
 public:
  void SetResting(bool now) override { resting = now; }
  engine::Voice Start(const engine::AudioClip& clip, float volume, bool loop) override {
    // Latched: one start during the rest keeps it true, even if the device is woken straight
    // afterwards.
    startedResting = startedResting || resting;
    return SilentDevice::Start(clip, volume, loop);
  }
  bool resting = false;
  bool startedResting = false;
};

// The rest before the input router, as the program installs them, a
// looping music and a one-off voice, a button over the whole view, a
// counter of updated frames and a tween that moves while frames run.
class RestTest : public ::testing::Test {
 protected:
  // Member order matters here: `engine` is declared before `rest`, so it is already built when
  // InstallRest gets it.
  RestTest() : rest(engine::InstallRest(engine)) {
    engine::InstallInput(engine);
    engine::InstallTweens(engine);
    engine::InstallAudio(engine, device);
    rest.SetAfter(kAfter);
    music = &AddSource("Music", 20, true);
    // At 300 s the voice outlasts the 120 s wait and the fade, so when it stops it was cut off and
    // did not simply end.
    voice = &AddSource("Voice", 300, false);
    engine::SceneObject& canvas = engine::CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& button = engine.Scenes().ActiveScene().CreateObject("Button", &canvas);
    // As large as the 720 x 1280 view, so a tap at its middle, (360, 640), lands on the button.
    button.AddComponent<engine::RectTransform>().SetSizeDelta({720, 1280});
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>().OnClick().Subscribe(this, [this] { ++clicks; });
    counter = &engine::CreateObject("Counter").AddComponent<FrameCounter>();
    mover = &engine::CreateObject("Mover");
    // The tween takes 1000 s, so it is still on its way when the rest begins; a position that
    // stays put then means it was stopped, not that it arrived.
    engine::LocalMoveTo(mover->GetTransform(), {1000, 0, 0}, 1000);
    // A frame of no length runs the new objects once without using up any of the time before the
    // rest.
    engine.RunFrame(0);
    music->Play();
    voice->Play();
  }

  engine::AudioSource& AddSource(const char* name, double seconds, bool loop) {
    auto& source = engine::CreateObject(name).AddComponent<engine::AudioSource>();
    // The samples are all zero, as only the length matters: 20 s at 22050 Hz in one channel is
    // 441000 samples.
    source.SetClip(std::make_shared<engine::AudioClip>(name, 22050, 1,
                                                       std::vector<int16_t>(static_cast<size_t>(seconds * 22050))));
    source.SetLoop(loop);
    source.SetVolume(0.8f);
    return source;
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so Run(119) is 476 frames.
    for (int frames = static_cast<int>(seconds / kFrame + 0.5); frames > 0; --frames) engine.RunFrame(kFrame);
  }
  int Starts(const engine::AudioSource& source) const {
    int starts = 0;
    for (const auto& entry : engine.FindSystem<engine::AudioSystem>()->Journal().Entries()) {
      // The comparison adds 1 or 0. Sources are told apart by their object's name alone, so names
      // in this fixture must differ.
      starts += entry.event == engine::AudioEvent::Start && entry.source == source.Object().Name();
    }
    return starts;
  }

  // Destroyed in reverse order, so the device outlives the engine that plays on it.
  RestingDevice device;
  engine::Engine engine;
  engine::Rest& rest;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* voice = nullptr;
  FrameCounter* counter = nullptr;
  engine::SceneObject* mover = nullptr;
  int clicks = 0;
};

TEST_F(RestTest, AfterTheSetTimeWithoutATouchTheSoundsFadeThenEverythingHoldsStill) {
  // 119 s is one second short of the limit; the next four frames reach 120 s, and the state must
  // change by the last of them.
  Run(kAfter - 1);
  EXPECT_EQ(rest.Current(), State::Awake);
  Run(1);
  EXPECT_EQ(rest.Current(), State::Settling);
  Run(engine::Rest::kSettleSeconds / 2);
  EXPECT_LT(music->Volume(), 0.8f) << "fading";
  EXPECT_GT(music->Volume(), 0.0f);
  Run(engine::Rest::kSettleSeconds / 2);
  EXPECT_TRUE(rest.Resting());
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_TRUE(device.resting) << "the device lets its output go";

  // Taken once the rest has begun, so any later change comes from a frame that should have been
  // held still.
  const int frames = counter->frames;
  const float x = mover->GetTransform().LocalPosition().x;
  Run(600);
  EXPECT_EQ(counter->frames, frames) << "no component is updated while it rests";
  EXPECT_EQ(mover->GetTransform().LocalPosition().x, x) << "no tween moves";
  EXPECT_TRUE(rest.Resting());
}

TEST_F(RestTest, TheFirstPressWakesItInItsOwnFrameAndReachesTheScreen) {
  // The 10 s beyond the limit must cover the whole fade, or the assertion below stops the test.
  Run(kAfter + 10);
  ASSERT_TRUE(rest.Resting());
  const int frames = counter->frames;
  engine.Input().Tap({360, 640});
  engine.RunFrame(kFrame);
  EXPECT_EQ(rest.Current(), State::Awake);
  EXPECT_EQ(clicks, 1) << "the waking press is a press";
  EXPECT_EQ(counter->frames, frames + 1) << "that frame runs whole";
  EXPECT_TRUE(music->IsPlaying()) << "the music comes back";
  EXPECT_FALSE(device.resting);
  EXPECT_FALSE(device.startedResting) << "the output is back before the music starts on it";
  EXPECT_FLOAT_EQ(music->Volume(), 0.8f);
  // The first start is the fixture's Play, the second comes from waking.
  EXPECT_EQ(Starts(*music), 2);
  EXPECT_FALSE(voice->IsPlaying()) << "a cut-off voice stays cut off";
  Run(kAfter - 1);
  EXPECT_EQ(rest.Current(), State::Awake) << "the time without a touch counts from the waking press";
}

TEST_F(RestTest, APressWhileTheSoundsFadeKeepsThemPlaying) {
  // 120.5 s is two frames into the fade, so the music is quieter but has not stopped.
  Run(kAfter + 0.5);
  ASSERT_EQ(rest.Current(), State::Settling);
  // A key is used here instead of a pointer: it counts as a touch just the same.
  engine.Input().Push(engine::KeyEvent{"A", true});
  engine.RunFrame(kFrame);
  EXPECT_EQ(rest.Current(), State::Awake);
  Run(engine::Rest::kSettleSeconds);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Volume(), 0.8f) << "its fade ended where it began";
  EXPECT_EQ(Starts(*music), 1) << "never stopped";
  EXPECT_FALSE(device.resting) << "the device rests only once the sounds have faded";
}

TEST_F(RestTest, TouchesKeepItAwakeAndOffNeverRests) {
  // Ten rounds of 115 s make 1150 s, far over the limit, but no gap between touches reaches 120 s.
  // Each press waits in the queue for the first frame of the next run.
  for (int minute = 0; minute < 10; ++minute) {
    Run(kAfter - 5);
    engine.Input().Push(engine::PointerEvent{engine::PointerPhase::Press, {-50, -50}, 0});
    engine.Input().Push(engine::PointerEvent{engine::PointerPhase::Release, {-50, -50}, 0});
  }
  EXPECT_EQ(rest.Current(), State::Awake) << "a press anywhere, even off the view, is a touch";
  // Zero turns the rest off; the hour that follows is thirty times the limit used before.
  rest.SetAfter(0);
  Run(3600);
  EXPECT_EQ(rest.Current(), State::Awake);
  EXPECT_TRUE(music->IsPlaying());
}

}  // namespace
