// Clips held to what a clip can be: what a header claims (a rate, a
// length) is checked against what the file holds before it is decoded, and
// each refusal is one log line.
#include <fstream>

#include <gtest/gtest.h>

#include "audio_world.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "support/ogg_forge.h"
#include "support/ogg_writer.h"
#include "support/temp_folder.h"
#include "support/wav_writer.h"

using engine::AudioClip;
using engine::Log;

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// The one log line of a refused clip, or "" when there isn't exactly one.
std::string OnlyLine() { return Log::Entries().size() == 1 ? Log::Entries()[0].text : ""; }

TEST(ClipBounds, AWavCutShortByAFewBytesIsRefusedWithOneLine) {
  const fs::path folder = test::ClipFolder();
  test::WriteWav(folder / "whole.wav", 0.1);
  const std::string whole = test::ReadFile(folder / "whole.wav");
  // Each cut lands in the last sample or in the 8 bytes a chunk's header
  // takes, where a bound without the header would let it pass.
  for (size_t cut = 1; cut <= 8; ++cut) {
    Put(folder / "cut.wav", whole.substr(0, whole.size() - cut));
    Log::Clear();
    EXPECT_EQ(AudioClip::Decode(folder / "cut.wav", "cut"), nullptr) << cut << " bytes cut";
    EXPECT_NE(OnlyLine().find("runs past the end"), std::string::npos) << cut << " bytes cut: " << OnlyLine();
  }
}

TEST(ClipBounds, AWavRateNoClipHasIsRefusedWithOneLine) {
  const fs::path folder = test::ClipFolder();
  const struct {
    uint32_t rate;
    double seconds;
    bool kept;
  } cases[] = {
      {1, 10000, false},  // 20 KB that would last 10,000 s
      {100, 20, false},  {7999, 0.5, false}, {8000, 0.5, true}, {192000, 0.1, true}, {192001, 0.1, false},
  };
  for (const auto& c : cases) {
    test::WriteWav(folder / "rate.wav", c.seconds, c.rate);
    Log::Clear();
    std::shared_ptr<AudioClip> clip = AudioClip::Decode(folder / "rate.wav", "rate");
    EXPECT_EQ(clip != nullptr, c.kept) << c.rate << " Hz";
    if (c.kept) {
      ASSERT_TRUE(clip);
      EXPECT_NEAR(clip->Length(), c.seconds, 1e-3) << c.rate << " Hz";
      EXPECT_TRUE(Log::Entries().empty()) << c.rate << " Hz";
    } else {
      EXPECT_NE(OnlyLine().find("Hz"), std::string::npos) << c.rate << " Hz: " << OnlyLine();
    }
  }
}

TEST(ClipBounds, AnOggWhoseLastPageClaimsHoursIsRefusedWithOneLine) {
  const fs::path folder = test::ClipFolder();
  // Pages of their own for the first and the last sound: a lone page's
  // granule is its start as well as its end, and claims nothing.
  const std::string tone = test::EncodeOgg(3);
  const struct {
    uint64_t granule;
    bool kept;
  } cases[] = {
      {uint64_t{1} << 40, false},  // 2^40 samples: reserving them up front failed the scene
      {22050ull * 601, false},     // just over ten minutes
      {22050ull * 599, true},      // under: decoded, by what its pages hold
  };
  for (const auto& c : cases) {
    Put(folder / "forged.ogg", test::WithLastGranule(tone, c.granule));
    Log::Clear();
    std::shared_ptr<AudioClip> clip = AudioClip::Decode(folder / "forged.ogg", "forged");
    EXPECT_EQ(clip != nullptr, c.kept) << c.granule;
    if (clip) {
      EXPECT_NEAR(clip->Length(), 3.0, 0.05) << "the samples there are, not the claim";
    } else {
      EXPECT_NE(OnlyLine().find("longer than a clip may last"), std::string::npos) << OnlyLine();
    }
  }
}

TEST(ClipBounds, ZerosAfterAnOggsLastPageAreLeftOutWithOneLine) {
  const fs::path folder = test::ClipFolder();
  const std::string tone = test::EncodeOgg(3);
  Put(folder / "clean.ogg", tone);
  Put(folder / "padded.ogg", tone + std::string(8u << 20, '\0'));
  Log::Clear();
  std::shared_ptr<AudioClip> clip = AudioClip::Decode(folder / "padded.ogg", "padded");
  ASSERT_TRUE(clip);
  std::shared_ptr<AudioClip> clean = AudioClip::Decode(folder / "clean.ogg", "clean");
  ASSERT_TRUE(clean);
  EXPECT_EQ(clip->Samples(), clean->Samples());
  ASSERT_EQ(Log::Entries().size(), 1u);
  EXPECT_EQ(Log::Entries()[0].level, engine::LogLevel::Warning);
  EXPECT_NE(OnlyLine().find(std::to_string(8u << 20) + " zero bytes"), std::string::npos) << OnlyLine();
}

TEST(ClipBounds, AFileBiggerThanAnyClipIsRefusedBeforeItIsRead) {
  const fs::path folder = test::ClipFolder();
  for (const char* name : {"huge.ogg", "huge.wav"}) {
    Put(folder / name, "");
    // Sparse: the 1 GiB cost no disk, and reading it would cost 1 GiB of memory.
    fs::resize_file(folder / name, uintmax_t{1} << 30);
    Log::Clear();
    EXPECT_EQ(AudioClip::Decode(folder / name, name), nullptr) << name;
    EXPECT_NE(OnlyLine().find("is too big"), std::string::npos) << name << ": " << OnlyLine();
  }
}

}  // namespace
