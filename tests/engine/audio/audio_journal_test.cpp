/*
 * Checks sounds that are played once at a point, beside those of an AudioSource, and the journal
 * that records both. AudioWorld brings the audio system and a device whose live list tells what is
 * sounding; Run moves the time on, which ends clips and sets the times in the journal.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using engine::AudioSource;

namespace {

TEST(OneShot, PlaysBesideTheSourcesAndEndsWithItsClip) {
  test::AudioWorld world;
  auto& family = engine::CreateObject("SoundObject").AddComponent<AudioSource>();
  family.SetClip(test::MakeClip("Voices/ENG/05", 3 * 22050));
  family.Play();
  engine::PlayClipAtPoint(test::MakeClip("notu sound/01", 11025), {1, -2, 0});
  engine::PlayClipAtPoint(test::MakeClip("notu sound/05", 22050), {1, -2, 0}, 3.0f);
  // The two shots last 0.5 s and 1 s and the family's clip 3 s, so each half second below ends one
  // shot while the source plays on.
  EXPECT_EQ(world.audio.OneShotsPlaying(), 2u);
  EXPECT_EQ(world.device.live.size(), 3u);
  world.Run(0.5);
  EXPECT_EQ(world.audio.OneShotsPlaying(), 1u);
  world.Run(0.5);
  EXPECT_EQ(world.audio.OneShotsPlaying(), 0u);
  EXPECT_TRUE(family.IsPlaying());
  ASSERT_EQ(world.device.live.size(), 1u);
  EXPECT_EQ(world.device.live.begin()->second.clip, "Voices/ENG/05");
  // Entry 0 is the family's start and entry 1 the first shot, so this is the shot asked to play at
  // volume 3.
  const auto& shot = world.audio.Journal().Entries()[2];
  EXPECT_EQ(shot.event, engine::AudioEvent::OneShot);
  EXPECT_EQ(shot.source, "@(1.00, -2.00, 0.00)");
  EXPECT_EQ(shot.volume, 1.0f) << "clamped at the device";
}

TEST(OneShot, WithoutAClipLogsAndPlaysNothing) {
  test::AudioWorld world;
  engine::Log::Clear();
  engine::PlayClipAtPoint(nullptr, {});
  EXPECT_TRUE(engine::Log::Contains("PlayClipAtPoint without a clip", engine::LogLevel::Warning));
  EXPECT_TRUE(world.audio.Journal().Entries().empty());
}

TEST(AudioJournal, WritesOneTabSeparatedLinePerEvent) {
  test::AudioWorld world;
  auto& panel = engine::CreateObject("Canvas");
  // The tab in the name comes out as a space below; kept as it is, it would add a column to the
  // line.
  auto& tuned = engine::CreateObject("Music\tBox");
  tuned.SetParent(&panel);
  auto& music = tuned.AddComponent<AudioSource>();
  music.SetClip(test::MakeClip("music/Level_1", 22050));
  music.SetVolume(0.8f);
  world.Run(0.25);
  music.Play();
  world.Run(0.5);
  music.Stop();
  // The negative zero must be written as 0.00, without a sign.
  engine::PlayClipAtPoint(test::MakeClip("music/PopBalloon", 2205), {-0.0f, 0.5f, 0});
  std::ostringstream tsv;
  world.audio.WriteJournalTsv(tsv);
  EXPECT_EQ(tsv.str(),
            "time\tevent\tsource\tclip\tvolume\n"
            "0.250\tstart\tCanvas/Music Box\tmusic/Level_1\t0.800\n"
            "0.750\tstop\tCanvas/Music Box\tmusic/Level_1\t0.800\n"
            "0.750\toneshot\t@(0.00, 0.50, 0.00)\tmusic/PopBalloon\t1.000\n");
}

}  // namespace
