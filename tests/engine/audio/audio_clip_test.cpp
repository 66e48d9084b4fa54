/*
 * Writes small sound files into a clip folder and checks how they load: length, format, which file
 * type wins, sharing, and what happens to broken files. A second group switches loading to decode
 * a clip only when it is first asked something. That switch holds for all clips, so a guard object
 * sets it back at the end of its scope.
 */
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"

using engine::AudioClip;
using engine::Log;

namespace {

// Steps by 37 through the whole 16-bit range and wraps round: -32768, -32731 and so on, until
// sample 1772 starts again near the bottom at -32740. Neighbours always differ, so a shifted or
// swapped sample shows.
std::vector<int16_t> Ramp(size_t count) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(static_cast<int>((i * 37) % 65536) - 32768);
  return samples;
}

// A frame holds one sample for each channel, so frames times channels samples are written. A
// failed assertion in here leaves only this helper, not the test that called it.
void WriteFixture(const std::filesystem::path& folder, const std::string& path, int rate, int channels, size_t frames) {
  std::filesystem::create_directories((folder / path).parent_path());
  AudioClip clip(path, rate, channels, Ramp(frames * channels));
  ASSERT_TRUE(engine::SaveWav(clip, folder / (path + ".wav")));
}

struct LengthCase {
  const char* path;
  int rate;
  int channels;
  size_t frames;
  float seconds;
};

TEST(AudioClip, LengthComesFromTheFramesOfTheFile) {
  auto folder = test::ClipFolder();
  const LengthCase cases[] = {
      {"Voices/ENG/05", 22050, 1, 22050, 1.0f},
      {"notu sound/12", 22050, 2, 11025, 0.5f},
      {"knopki/Play", 44100, 1, 11025, 0.25f},
  };
  // Stereo is the telling case: 11025 frames are 22050 samples, yet at 22050 Hz they last 0.5 s,
  // not 1 s. The lengths are exact in binary, so they can be compared for equality.
  for (const auto& c : cases) {
    WriteFixture(folder, c.path, c.rate, c.channels, c.frames);
    auto clip = AudioClip::Load(c.path);
    ASSERT_TRUE(clip) << c.path;
    EXPECT_EQ(clip->Name(), c.path);
    EXPECT_EQ(clip->Frames(), c.frames) << c.path;
    EXPECT_EQ(clip->Channels(), c.channels) << c.path;
    EXPECT_EQ(clip->SampleRate(), c.rate) << c.path;
    EXPECT_EQ(clip->Length(), c.seconds) << c.path;
  }
}

TEST(AudioClip, WavSamplesComeBackAsWritten) {
  auto folder = test::ClipFolder();
  AudioClip written("stereo", 22050, 2, Ramp(2 * 1000));
  ASSERT_TRUE(engine::SaveWav(written, folder / "stereo.wav"));
  auto read = AudioClip::Decode(folder / "stereo.wav", "stereo");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Samples(), written.Samples());
}

TEST(AudioClip, OggIsDecodedAndPreferredToWav) {
  auto folder = test::ClipFolder();
  std::filesystem::create_directories(folder / "music");
  std::filesystem::copy_file(test::ToneOgg(), folder / "music/Menu.ogg");
  // A decoy at the same path: had the WAV been chosen, the clip would have 100 frames instead of
  // 44100.
  WriteFixture(folder, "music/Menu", 22050, 1, 100);
  auto clip = AudioClip::Load("music/Menu");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Frames(), 44100u);
  EXPECT_EQ(clip->Length(), 2.0f);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 22050);
}

TEST(AudioClip, OnePathIsDecodedOnceWhileHeld) {
  auto folder = test::ClipFolder();
  WriteFixture(folder, "AnimalSound/Korova", 22050, 1, 2205);
  auto first = AudioClip::Load("AnimalSound/Korova");
  // Compares pointers, so a second decoding with equal samples would fail. `first` keeps the clip
  // alive between the calls.
  EXPECT_EQ(AudioClip::Load("AnimalSound/Korova"), first);
  EXPECT_EQ(engine::AssetLoader<AudioClip>::Load("AnimalSound/Korova"), first);
}

TEST(AudioClip, MissingOrBrokenClipGivesNullAndOneLogLine) {
  auto folder = test::ClipFolder();
  std::ofstream(folder / "broken.ogg") << "not a sound";
  std::ofstream(folder / "garbled.wav") << "RIFF....WAVEjunk";
  // A data chunk claiming 4 GB, which SDL would allocate before reading.
  std::ofstream(folder / "claims.wav", std::ios::binary) << std::string(
      "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\xf0\xff\xff\xff", 44);
  for (const char* path : {"Voices/ENG/99", "broken", "garbled", "claims"}) {
    // Emptied for each path, so that exactly one line can be asked for.
    Log::Clear();
    EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
    ASSERT_EQ(Log::Entries().size(), 1u) << path;
    EXPECT_NE(Log::Entries()[0].text.find(path), std::string::npos) << Log::Entries()[0].text;
  }
}

/// Loads in the mode that decodes when needed, and sets it back however the test ends.
struct DecodedWhenNeeded {
  DecodedWhenNeeded() { AudioClip::DecodeWhenNeeded(true); }
  // Setting it back also decodes every clip still held, so a guard that ends while clips are alive
  // does real work.
  ~DecodedWhenNeeded() { AudioClip::DecodeWhenNeeded(false); }
};

TEST(AudioClip, LoadedToDecodeWhenNeededItDecodesAtTheFirstQuestionAsLoadWould) {
  auto folder = test::ClipFolder();
  std::filesystem::create_directories(folder / "music");
  std::filesystem::copy_file(test::ToneOgg(), folder / "music/Menu.ogg");
  // Decoded at once, as the measure for the clips below.
  const auto eager = AudioClip::Decode(folder / "music/Menu.ogg", "music/Menu");
  ASSERT_TRUE(eager);
  // Each question a player or the game asks first.
  const std::pair<const char*, std::function<void(const AudioClip&)>> questions[] = {
      {"samples", [&](const AudioClip& c) { EXPECT_EQ(c.Samples(), eager->Samples()); }},
      {"frames", [&](const AudioClip& c) { EXPECT_EQ(c.Frames(), eager->Frames()); }},
      {"length", [&](const AudioClip& c) { EXPECT_EQ(c.Length(), eager->Length()); }},
      {"rate", [&](const AudioClip& c) { EXPECT_EQ(c.SampleRate(), eager->SampleRate()); }},
      {"channels", [&](const AudioClip& c) { EXPECT_EQ(c.Channels(), eager->Channels()); }},
  };
  for (const auto& [what, ask] : questions) {
    // Declared before `clip`, so it is destroyed after it: each round lets its clip go
    // undisturbed, and the next Load starts from an undecoded one.
    DecodedWhenNeeded later;
    const size_t before = AudioClip::BytesHeld();
    auto clip = AudioClip::Load("music/Menu");
    ASSERT_TRUE(clip) << what;
    EXPECT_FALSE(clip->Decoded()) << what;
    EXPECT_EQ(AudioClip::BytesHeld(), before) << what;
    ask(*clip);
    EXPECT_TRUE(clip->Decoded()) << what;
    // Measured from `before`, so other clips in memory don't matter: 44100 samples of two bytes
    // add 88200.
    EXPECT_EQ(AudioClip::BytesHeld(), before + eager->Samples().size() * sizeof(int16_t)) << what;
    EXPECT_EQ(clip->Samples(), eager->Samples()) << what;
  }
}

TEST(AudioClip, LoadedToDecodeWhenNeededAStereoClipAskedItsFramesFirstCountsThemByItsOwnChannels) {
  auto folder = test::ClipFolder();
  WriteFixture(folder, "music/Level_animals", 44100, 2, 4410);
  DecodedWhenNeeded later;
  auto clip = AudioClip::Load("music/Level_animals");
  ASSERT_TRUE(clip);
  // The first question is the frame count, which needs the channels as well. The file has 8820
  // samples, so the clip must be decoded before it divides by its two channels.
  EXPECT_EQ(clip->Frames(), 4410u);
  EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
}

TEST(AudioClip, SetBackItDecodesEveryClipStillHeld) {
  auto folder = test::ClipFolder();
  WriteFixture(folder, "knopki/Play", 44100, 1, 11025);
  std::ofstream(folder / "broken.ogg") << "not a sound";
  // Declared outside the block so that the clips outlive the guard, whose end is what decodes
  // them.
  std::shared_ptr<AudioClip> play, broken;
  {
    DecodedWhenNeeded later;
    play = AudioClip::Load("knopki/Play");
    broken = AudioClip::Load("broken");
    // The broken file gives a clip too: in this mode its content isn't decoded yet, so the fault
    // can't show here.
    ASSERT_TRUE(play && broken);
    // Cleared just before the guard ends, so the single line expected below must come from that
    // decoding.
    Log::Clear();
  }
  EXPECT_TRUE(play->Decoded());
  EXPECT_EQ(play->Frames(), 11025u);
  // What can't be decoded is silent, and told once.
  EXPECT_TRUE(broken->Decoded());
  EXPECT_EQ(broken->Frames(), 0u);
  ASSERT_EQ(Log::Entries().size(), 1u);
  EXPECT_NE(Log::Entries()[0].text.find("broken"), std::string::npos) << Log::Entries()[0].text;
  // Set back, Load decodes at once again.
  WriteFixture(folder, "AnimalSound/Korova", 22050, 1, 2205);
  EXPECT_TRUE(AudioClip::Load("AnimalSound/Korova")->Decoded());
}

}  // namespace

TEST(AudioClip, AnOggCutShortAnywhereIsAShorterClipOrNullWithOneLogLine) {
  auto folder = test::ClipFolder();
  std::ifstream in(test::ToneOgg(), std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), {});
  int refused = 0;
  // Starts with an empty file and grows by 61 bytes a round, so cuts fall inside the headers as
  // well as in the sound.
  for (size_t cut = 0; cut < whole.size(); cut += 61) {
    std::ofstream(folder / "cut.ogg", std::ios::binary) << whole.substr(0, cut);
    Log::Clear();
    auto clip = AudioClip::Decode(folder / "cut.ogg", "cut");
    // Either result is allowed, but a clip must have some frames and fewer than the full 44100,
    // and a refusal must log one line.
    if (clip) {
      EXPECT_LT(clip->Frames(), 44100u) << cut << " bytes";
      EXPECT_GT(clip->Frames(), 0u) << cut << " bytes";
    } else {
      ++refused;
      EXPECT_EQ(Log::Entries().size(), 1u) << cut << " bytes";
    }
  }
  // Makes sure the refusing branch was reached at all; otherwise its check could pass without ever
  // running.
  EXPECT_GT(refused, 0) << "the cuts inside the headers";
}
