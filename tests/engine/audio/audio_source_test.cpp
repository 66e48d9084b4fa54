/*
 * Drives one source through play, stop, loop, volume and destruction, and compares three views of
 * it: its own state, the live voices of the fake device and the events in the journal. Game time
 * moves only through world.Run, in frames of 1/64 s, so ends of clips can be checked to the exact
 * frame. The journal tells what was started and stopped from outside, while the device tells what
 * still sounds.
 */
#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using engine::AudioEvent;
using engine::AudioSource;
using engine::Log;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the engine in world already exists when the
  // objects are created. The parent gives the source the path Level/Music that the journal
  // records.
  AudioSourceTest() {
    auto& level = engine::CreateObject("Level");
    auto& music = engine::CreateObject("Music");
    music.SetParent(&level);
    source = &music.AddComponent<AudioSource>();
  }

  std::vector<AudioEvent> Events() const {
    std::vector<AudioEvent> events;
    for (const auto& e : world.audio.Journal().Entries()) events.push_back(e.event);
    return events;
  }

  test::AudioWorld world;
  std::shared_ptr<engine::AudioClip> second = test::MakeClip("Voices/ENG/05", 22050);  // 1.0 s
  std::shared_ptr<engine::AudioClip> half = test::MakeClip("notu sound/01", 11025);    // 0.5 s
  AudioSource* source = nullptr;
};

// Play comes at 0.25 s, so the 1.0 s clip ends at 1.25 s. After 0.5 s and then 31 more frames the
// source stands at 63/64 s and still plays; the 32nd frame reaches 1.0 s and ends it, which also
// sets Time back to 0.
TEST_F(AudioSourceTest, PlaysFromGameTimeUntilTheClipHasRunOut) {
  source->SetClip(second);
  world.Run(0.25);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(world.device.live.size(), 1u);
  world.Run(0.5);
  EXPECT_EQ(source->Time(), 0.5f);
  world.Run(0.5 - test::AudioWorld::kFrame);
  EXPECT_TRUE(source->IsPlaying());
  world.Run(test::AudioWorld::kFrame);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0f);
  EXPECT_TRUE(world.device.live.empty()) << "the system ends the voice in the frame the clip runs out";
  EXPECT_EQ(Events(), (std::vector{AudioEvent::Start})) << "a clip that ends by itself writes no stop";
}

TEST_F(AudioSourceTest, StopIsJournalledOnlyWhenSomethingPlays) {
  source->SetClip(half);
  source->Stop();
  source->Play();
  world.Run(0.25);
  source->Stop();
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  // Starts at 0.25 s and runs out at 0.75 s, well inside the second that follows, so the last Stop
  // finds nothing playing and adds no entry.
  source->Play();
  world.Run(1.0);
  source->Stop();  // ran out already
  EXPECT_EQ(Events(), (std::vector{AudioEvent::Start, AudioEvent::Stop, AudioEvent::Start}));
  EXPECT_EQ(world.audio.Journal().Entries()[1].time, 0.25);
  EXPECT_TRUE(world.device.live.empty());
}

// The second Play comes at 0.75 s and is journalled as a stop and a new start. Another 0.75 s
// later the first pass would have ended, at 1.0 s, but the restarted one is only at 0.75 s.
TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
  source->SetClip(second);
  source->Play();
  world.Run(0.75);
  source->Play();
  EXPECT_EQ(source->Time(), 0.0f);
  world.Run(0.75);
  EXPECT_TRUE(source->IsPlaying()) << "the restart runs its own full length";
  EXPECT_EQ(Events(), (std::vector{AudioEvent::Start, AudioEvent::Stop, AudioEvent::Start}));
  EXPECT_EQ(world.device.live.size(), 1u);
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndTurningItOffFinishesThePass) {
  source->SetClip(half);
  source->SetLoop(true);
  source->Play();
  EXPECT_TRUE(world.device.live.begin()->second.loop);
  world.Run(1.25);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.25f);
  // After 1.25 s the 0.5 s clip has made two full passes and is 0.25 s into the third. With
  // looping off, that pass still has 16 frames to go: it plays through 15 and ends on the 16th.
  source->SetLoop(false);
  world.Run(0.25 - test::AudioWorld::kFrame);
  EXPECT_TRUE(source->IsPlaying());
  world.Run(test::AudioWorld::kFrame);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(world.device.live.empty());
}

// The fake device takes the loop flag only in Start, so a looping voice here means that a new
// voice replaced the first. The journal keeps its single Start, because the swap is not a stop or
// start of the source. Without the loop the clip would have ended at 0.5 s.
TEST_F(AudioSourceTest, LoopingTurnedOnWhilePlayingKeepsTheVoiceGoing) {
  source->SetClip(half);
  source->Play();
  world.Run(0.25);
  source->SetLoop(true);
  world.Run(1.0);
  EXPECT_TRUE(source->IsPlaying());
  ASSERT_EQ(world.device.live.size(), 1u);
  EXPECT_TRUE(world.device.live.begin()->second.loop);
  EXPECT_EQ(Events(), (std::vector{AudioEvent::Start}));
}

TEST_F(AudioSourceTest, ANewClipStopsWhatPlaysAndTheSameClipChangesNothing) {
  source->SetClip(second);
  source->Play();
  source->SetClip(second);
  EXPECT_TRUE(source->IsPlaying());
  source->SetClip(nullptr);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(Events(), (std::vector{AudioEvent::Start, AudioEvent::Stop}));
}

TEST_F(AudioSourceTest, VolumeIsKeptAsSetAndClampedAtTheDevice) {
  source->SetClip(second);
  source->SetVolume(1.5f);
  source->Play();
  EXPECT_EQ(source->Volume(), 1.5f);
  // A map keeps its elements in place, so this reference holds as long as the same voice stays
  // live. Changing the volume must therefore not restart the voice.
  auto& voice = world.device.live.begin()->second;
  EXPECT_EQ(voice.volume, 1.0f);
  EXPECT_EQ(world.audio.Journal().Entries()[0].volume, 1.0f);
  const std::pair<float, float> changes[] = {{0.25f, 0.25f}, {-0.5f, 0.0f}, {0.8f, 0.8f}};
  for (auto [set, heard] : changes) {
    source->SetVolume(set);
    // A volume change is looked for at the device only after a frame has run. Values outside 0 to
    // 1 are clamped there, as -0.5 to 0, while Volume() still returns what was set.
    world.Run(test::AudioWorld::kFrame);
    EXPECT_EQ(voice.volume, heard) << set;
  }
}

// The entry already exists after Play, yet its volume follows changes made before the next frame,
// so it reads 0 here. The later change to 0.5 reaches the device but leaves the entry as it was.
TEST_F(AudioSourceTest, AVolumeSetBeforeTheNextStepIsTheVolumeJournalled) {
  // As a scene's music starts on awake and its Start turns it down.
  source->SetClip(second);
  source->Play();
  source->SetVolume(0);
  world.Run(test::AudioWorld::kFrame);
  source->SetVolume(0.5f);
  world.Run(test::AudioWorld::kFrame);
  ASSERT_EQ(world.audio.Journal().Entries().size(), 1u);
  EXPECT_EQ(world.audio.Journal().Entries()[0].volume, 0.0f) << "silent from the start, and journalled so";
  EXPECT_EQ(world.device.live.begin()->second.volume, 0.5f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheSourceComesOn) {
  auto& speaker = engine::CreateObject("Speaker");
  // Switched off first, so that both sources get their clips and settings before they come on.
  // onAwake never sets the flag and so relies on its default being on.
  speaker.SetActive(false);
  auto& onAwake = speaker.AddComponent<AudioSource>();
  onAwake.SetClip(half);
  auto& quiet = speaker.AddComponent<AudioSource>();
  quiet.SetClip(second);
  quiet.SetPlayOnAwake(false);
  speaker.SetActive(true);
  EXPECT_TRUE(onAwake.IsPlaying());
  EXPECT_FALSE(quiet.IsPlaying());
  speaker.SetActive(false);
  EXPECT_FALSE(onAwake.IsPlaying());
  speaker.SetActive(true);
  EXPECT_TRUE(onAwake.IsPlaying());
  EXPECT_EQ(Events(), (std::vector{AudioEvent::Start, AudioEvent::Stop, AudioEvent::Start}));
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileOffLogsAndPlaysNothing) {
  Log::Clear();
  source->Play();
  EXPECT_TRUE(Log::Contains("Play without a clip", engine::LogLevel::Warning));
  source->SetClip(second);
  source->SetEnabled(false);
  source->Play();
  EXPECT_TRUE(Log::Contains("Play while disabled", engine::LogLevel::Warning));
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(world.audio.Journal().Entries().empty());
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceStopsItAtTheEndOfTheFrame) {
  source->SetClip(second);
  source->Play();
  world.Run(0.25);
  // Destruction waits for the end of the next frame. After that the source pointer dangles, so the
  // checks look only at the world.
  engine::Destroy(source->Object());
  world.Run(test::AudioWorld::kFrame);
  EXPECT_TRUE(world.device.live.empty());
  EXPECT_TRUE(world.audio.ActiveSources().empty());
  ASSERT_EQ(Events(), (std::vector{AudioEvent::Start, AudioEvent::Stop}));
  EXPECT_EQ(world.audio.Journal().Entries()[1].source, "Level/Music");
}

}  // namespace
