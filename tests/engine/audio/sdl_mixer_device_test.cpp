/*
 * Plays clips through the SDL_mixer device on SDL's dummy driver and asks the device what its
 * voices are doing. The tests follow a voice from start to stop, a stale handle on a reused
 * channel, resting and waking, and running out of voices. The last one turns to OpenBestDevice and
 * the silent device it gives when headless or when no driver opens.
 */
#include <cstdlib>

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/sdl_mixer_device.h"
#include "engine/core/log.h"

using engine::SdlMixerDevice;

namespace {

// SDL's dummy driver mixes without a sound card, so the real device runs here.
std::unique_ptr<SdlMixerDevice> OpenDummy() {
  // Has to come before Open, because SDL reads the variable when its audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto device = SdlMixerDevice::Open(error);
  EXPECT_TRUE(device) << error;
  return device;
}

TEST(SdlMixerDevice, PlaysStopsAndSetsTheVolumeOfItsVoices) {
  auto device = OpenDummy();
  ASSERT_TRUE(device);
  EXPECT_NE(device->Describe().find("22050 Hz"), std::string::npos) << device->Describe();
  auto clip = test::MakeClip("Voices/ENG/05", 22050);
  engine::Voice voice = device->Start(*clip, 0.5f, false);
  ASSERT_TRUE(voice);
  EXPECT_TRUE(device->IsSounding(voice));
  // Compared without a tolerance: 0.5 and 0.25 are exact in binary and are whole steps, 64 and 32,
  // on SDL_mixer's scale of 0 to 128.
  EXPECT_EQ(device->VolumeOf(voice), 0.5f);
  device->SetVolume(voice, 0.25f);
  EXPECT_EQ(device->VolumeOf(voice), 0.25f);
  device->Stop(voice);
  EXPECT_FALSE(device->IsSounding(voice));
}

TEST(SdlMixerDevice, AStaleVoiceLeavesTheNextClipOnItsChannelAlone) {
  auto device = OpenDummy();
  ASSERT_TRUE(device);
  auto clip = test::MakeClip("knopki/Play", 22050, 2);
  engine::Voice old = device->Start(*clip, 1, false);
  device->Stop(old);
  engine::Voice next = device->Start(*clip, 1, true);
  // The test proves nothing unless the channel is reused. With the channel equal, only the rest of
  // the handle can tell the old voice from the new one.
  ASSERT_EQ(next.channel, old.channel);
  device->Stop(old);
  device->SetVolume(old, 0);
  EXPECT_TRUE(device->IsSounding(next));
  EXPECT_EQ(device->VolumeOf(next), 1.0f);
}

TEST(SdlMixerDevice, RestingClosesTheOutputAndWakingOpensItAgainForTheSameClips) {
  auto device = OpenDummy();
  ASSERT_TRUE(device);
  auto clip = test::MakeClip("music/Level_color", 22050, 2);
  engine::Voice before = device->Start(*clip, 1, true);
  ASSERT_TRUE(before);
  device->SetResting(true);
  int frequency = 0;
  // Mix_QuerySpec returns how many times the output has been opened, so 0 means closed.
  EXPECT_EQ(Mix_QuerySpec(&frequency, nullptr, nullptr), 0) << "the output is closed";
  EXPECT_FALSE(device->Start(*clip, 1, true)) << "nothing starts while it rests";
  device->SetResting(false);
  // The clip is started anew after waking, and the handle from before the rest is not used again.
  engine::Voice after = device->Start(*clip, 0.5f, true);
  ASSERT_TRUE(after) << "the clip's copy for the device serves again";
  EXPECT_TRUE(device->IsSounding(after));
  EXPECT_EQ(device->VolumeOf(after), 0.5f);
  EXPECT_NE(device->Describe().find("22050 Hz"), std::string::npos);
}

TEST(SdlMixerDevice, WhenEveryVoiceIsBusyTheClipIsNotHeard) {
  auto device = OpenDummy();
  ASSERT_TRUE(device);
  auto clip = test::MakeClip("music/Menu", 22050);
  // Looped, so that no one-second clip can end and free its voice before the last Start below.
  for (int i = 0; i < SdlMixerDevice::kVoices; ++i) ASSERT_TRUE(device->Start(*clip, 1, true));
  engine::Log::Clear();
  EXPECT_FALSE(device->Start(*clip, 1, false));
  EXPECT_TRUE(engine::Log::Contains("voices are busy", engine::LogLevel::Warning));
}

TEST(OpenBestDevice, FallsBackToSilenceAndTheGameGoesOn) {
  EXPECT_TRUE(engine::OpenBestDevice(true)->HasOutput()) << "headless, silence stands in for the output";
  // With a driver named that is not PulseAudio, a running sound server is passed over too, so this
  // ends in silence on any machine.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::Log::Clear();
  std::unique_ptr<engine::AudioDevice> none = engine::OpenBestDevice(false);
  EXPECT_EQ(none->Describe(), "silent (no sound output)");
  EXPECT_FALSE(none->HasOutput());
  EXPECT_EQ(engine::Log::Entries().size(), 1u);
  EXPECT_TRUE(engine::Log::Contains("no sound output", engine::LogLevel::Warning));
}

}  // namespace
