/*
 * Feeds made-up spoken words to FinishVoiceTake, which cuts a recording down to its speech, brings
 * it to a set loudness and refuses what it cannot use. Accepted takes are checked for loudness and
 * length, and the overlong one for a clean fade at its cut. Refused takes must come back with the
 * expected refusal, a reason in words and no samples. Both groups are tables, so a new input is a
 * new entry in a list.
 */
#include "engine/audio/voice_take.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "support/spoken_word.h"

namespace {

using test::SpokenWord;

constexpr int kRate = SpokenWord::kRate;

struct Levelled {
  // Becomes part of the test's name, so GoogleTest wants it unique in its list and made of
  // letters, digits and underscores.
  const char* what;
  SpokenWord word;
};

class LevelledTake : public ::testing::TestWithParam<Levelled> {};

// Whatever the voice's level, the line comes out at the voices' loudness
// under their ceiling, and as long as the word.
TEST_P(LevelledTake, ComesOutAtTheVoicesLoudnessAndTheWordsLength) {
  const SpokenWord& word = GetParam().word;
  engine::VoiceTake take = engine::FinishVoiceTake(word.Samples(), kRate);
  ASSERT_TRUE(take.Ok()) << take.Why();
  EXPECT_NEAR(take.loudness.integrated, -17, 0.5);
  EXPECT_LE(take.loudness.truePeak, -1.0);
  // The word and its 30 ms margins; the syllables' silent ends may be cut.
  EXPECT_LE(take.Seconds(), word.word + 0.07);
  EXPECT_GE(take.Seconds(), word.word - 0.1);
  // Measuring the returned samples again has to give the same figure, which shows that the
  // reported loudness belongs to the finished samples and not to an earlier stage.
  const engine::Loudness measured = engine::MeasureLoudness(take.samples, kRate);
  EXPECT_DOUBLE_EQ(measured.integrated, take.loudness.integrated);
  EXPECT_LE(*std::max_element(take.samples.begin(), take.samples.end()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(VoiceTake, LevelledTake,
                         ::testing::Values(Levelled{"Whisper", {.amplitude = 0.02}},
                                           Levelled{"Speech", {.amplitude = 0.2}},
                                           Levelled{"ClippedShout", {.amplitude = 1.3}},
                                           Levelled{"SpeechOverRumble", {.amplitude = 0.2, .rumble = 0.03}},
                                           Levelled{"NoPauseAround", {.amplitude = 0.2, .lead = 0, .trail = 0}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(VoiceTake, ALongTakeIsCutToTheLongestLineFromItsFirstSound) {
  SpokenWord word{.word = 10};
  engine::VoiceTake take = engine::FinishVoiceTake(word.Samples(), kRate);
  ASSERT_TRUE(take.Ok()) << take.Why();
  // The limit is read from the default rules, so this follows a change to them, provided the
  // ten-second word stays longer.
  EXPECT_NEAR(take.Seconds(), engine::VoiceTakeRules{}.longestSeconds, 0.001);
  EXPECT_NEAR(take.loudness.integrated, -17, 0.5);
  // Cut clean: the last samples fade to nothing.
  EXPECT_LT(std::fabs(take.samples.back()), 0.001f);
}

struct Refused {
  const char* what;
  std::vector<float> samples;
  engine::TakeRefusal refusal;
};

class RefusedTake : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedTake, IsRefusedWithAReason) {
  engine::VoiceTake take = engine::FinishVoiceTake(GetParam().samples, kRate);
  EXPECT_EQ(take.refusal, GetParam().refusal);
  EXPECT_TRUE(take.samples.empty());
  EXPECT_FALSE(take.Why().empty());
}

std::vector<float> Square(double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  // The sign flips every 50 samples and each sample sits at full scale, with nothing in between.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 1.0f : -1.0f;
  return samples;
}

// A held note eight times louder than the microphone takes.
std::vector<float> Overdriven(double seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    // Eight times a sine is past full scale except within about 7 degrees of its zero crossings,
    // so roughly 92% of the samples are clamped flat.
    samples[i] = static_cast<float>(std::clamp(8 * std::sin(2 * std::numbers::pi * 220 * i / kRate), -1.0, 1.0));
  }
  return samples;
}

// Together with the accepted list this brackets the limits: a word at amplitude 0.02 passes and
// one at 0.002 counts as silence, while a word at 1.3 passes and a tone at 8 is refused as
// clipping.
INSTANTIATE_TEST_SUITE_P(
    VoiceTake, RefusedTake,
    ::testing::Values(Refused{"DigitalSilence", std::vector<float>(2 * static_cast<size_t>(kRate), 0.0f),
                              engine::TakeRefusal::Silence},
                      Refused{"Nothing", {}, engine::TakeRefusal::Silence},
                      Refused{"RoomHissOnly", SpokenWord{.amplitude = 0}.Samples(), engine::TakeRefusal::Silence},
                      Refused{"FarBelowTheQuietest", SpokenWord{.amplitude = 0.002}.Samples(),
                              engine::TakeRefusal::Silence},
                      Refused{"FullScaleSquare", Square(1.5), engine::TakeRefusal::Clipping},
                      Refused{"ToneFarPastFullScale", Overdriven(1.5), engine::TakeRefusal::Clipping}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
