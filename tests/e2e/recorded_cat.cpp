/*
 * Scripts a recording session, measures the file it leaves and checks how a later run plays it.
 * The steps belong in that order and share one preferences folder, which carries the recording
 * into the restarted game. The length measured from the file then sets when the animal's call is
 * due.
 */
#include "e2e/recorded_cat.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_decoder.h"

namespace e2e {

std::vector<std::string> RecordTheCat() {
  return {At(1.5, "tap PlayButton"),
          At(4.5, "tap SettingsButton"),
          At(6, "hold CornerButton 3.5"),  // the gate's hold, then its dots, then the corner's row
          At(10, "dots"),
          At(10.5, "tap RecordingRow"),
          At(11, "tap ArrowLeft"),
          At(12.5, "tap AnimalPanel/Button3"),  // the game says the cat: the line to record
          At(13, "tap RecordingMode/Panel/record"),
          At(17, "tap RecordingMode/Panel/stop"),
          At(19, "tap RecordingMode/Panel/keep")};
}

std::optional<StoredLine> StoredCat(const ToyphoneRun& run) {
  engine::DecodedAudio decoded = engine::DecodeAudioFile(run.PrefsFolder() / "voices" / "ENG" / "34.wav");
  if (!decoded.Ok()) {
    ADD_FAILURE() << "the stored cat: " << decoded.error;
    return std::nullopt;
  }
  // The cast keeps the fraction of a second that integer division would drop.
  return StoredLine{static_cast<double>(decoded.samples.size()) / decoded.sampleRate,
                    engine::MeasureLoudness(decoded.Mono(), decoded.sampleRate)};
}

void ExpectTheRecordedCat(ToyphoneRun& run, double seconds) {
  std::vector<std::string> script;
  const double at = GoToPanel(4, script);
  script.push_back(At(at, "tap AnimalPanel/Button3"));
  // Five seconds leave time for the cat's line and call before the cow speaks.
  script.push_back(At(at + 5, "tap AnimalPanel/Button0"));
  ASSERT_EQ(run.Run(script, at + 8), 0) << run.Errors();
  std::optional<double> cat = run.FirstStart("voices/ENG/34", at - kFrame);
  ASSERT_TRUE(cat) << "the recorded cat";
  EXPECT_NEAR(*cat, at, kFrame);
  // Only the capital tells the built clip's path from the recording's.
  EXPECT_FALSE(run.FirstStart("Voices/ENG/34")) << "never the built cat";
  std::optional<AudioEvent> call = run.FirstStartUnder("AnimalSound/", at);
  ASSERT_TRUE(call);
  // With a 1.2 s recording pressed at 10 s, the call is due at 11.2 s.
  EXPECT_NEAR(call->time, at + seconds, 2 * kFrame) << "the call follows the recorded line's end";
  EXPECT_TRUE(run.FirstStart("Voices/ENG/31", at + 5 - kFrame)) << "the cow's built line";
}

}  // namespace e2e
