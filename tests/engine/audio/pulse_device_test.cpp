/*
 * Runs the PulseAudio device with no server to reach and with one started for the test, and checks
 * which device OpenBestDevice picks. The choice hangs on PULSE_SERVER and SDL_AUDIODRIVER, which
 * are set for the whole process, so a value stays in force for later code until it is changed. The
 * tests that need a real server skip themselves where pulseaudio is not installed.
 */
#include "engine/audio/pulse_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "audio_world.h"
#include "engine/core/log.h"
#include "support/shell.h"
#include "support/sound_server.h"

using engine::PulseDevice;

namespace {

TEST(PulseDevice, WithoutAServerTheGameFallsBackOnSdlMixerWithOneLine) {
  test::TempFolder nowhere("nowhere");
  // A socket path in a fresh folder has nothing listening on it, so the connection fails even on a
  // machine with a sound server of its own.
  setenv("PULSE_SERVER", ("unix:" + (nowhere.Path() / "native").string()).c_str(), 1);
  // A driver named here, such as dummy, would send OpenBestDevice past the server, and the line
  // about the missing server would not be logged.
  unsetenv("SDL_AUDIODRIVER");
  std::string error;
  EXPECT_FALSE(PulseDevice::Open(error));
  EXPECT_FALSE(error.empty());
  engine::Log::Clear();
  // SDL finds no server either: a sound card's driver, or silence.
  EXPECT_TRUE(engine::OpenBestDevice(false));
  EXPECT_TRUE(engine::Log::Contains("audio: no sound server (", engine::LogLevel::Info));
  unsetenv("PULSE_SERVER");
}

TEST(PulseDevice, PlaysStopsTurnsAndRestsOnARealServer) {
  if (!test::Have("pulseaudio")) GTEST_SKIP() << "no PulseAudio (scripts/bootstrap installs it)";
  test::SoundServer server;
  ASSERT_TRUE(server.Running()) << server.Log();
  std::string error;
  auto device = PulseDevice::Open(error);
  ASSERT_TRUE(device) << error;
  EXPECT_EQ(device->Describe(), "PulseAudio 22050 Hz, 2 channels, 32 voices, 250 ms buffer");
  auto clip = test::MakeClip("Voices/ENG/05", 22050);
  auto music = test::MakeClip("music/Menu", 44100, 2);
  const engine::Voice loop = device->Start(*music, 0.5f, true);
  const engine::Voice voice = device->Start(*clip, 1, false);
  ASSERT_TRUE(loop);
  ASSERT_TRUE(voice);
  EXPECT_NE(loop, voice);
  device->SetVolume(loop, 0.25f);
  device->Stop(voice);
  device->Stop(voice);  // already stopped: nothing
  device->SetResting(true);
  EXPECT_FALSE(device->Start(*clip, 1, false)) << "resting, nothing plays";
  device->SetResting(false);
  EXPECT_TRUE(device->Start(*clip, 1, false));
  EXPECT_TRUE(device->HasOutput());
}

TEST(PulseDevice, TheServerIsTheOutputUnlessSdlIsToldOfAnotherDriver) {
  if (!test::Have("pulseaudio")) GTEST_SKIP() << "no PulseAudio (scripts/bootstrap installs it)";
  test::SoundServer server;
  ASSERT_TRUE(server.Running()) << server.Log();
  struct Case {
    // No value means the variable is unset, which is not the same as set to an empty string.
    std::optional<const char*> driver;
    const char* describedAs;
  };
  // The server is running in all of these cases, so only the named driver can turn the choice to
  // SDL_mixer.
  const Case cases[] = {{std::nullopt, "PulseAudio"}, {"pulseaudio", "PulseAudio"}, {"dummy", "SDL_mixer"}};
  for (const Case& c : cases) {
    if (c.driver) {
      setenv("SDL_AUDIODRIVER", *c.driver, 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
    const std::string described = engine::OpenBestDevice(false)->Describe();
    EXPECT_TRUE(described.starts_with(c.describedAs)) << c.driver.value_or("(none)") << ": " << described;
  }
}

}  // namespace
