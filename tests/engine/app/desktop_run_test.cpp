// The whole program on a small game screen of its own, headless: scripted
// keys press the number panel's buttons through the real input path, and
// with the toddler lock, typing "quit" and touching the gate's dots ends the
// run there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "support/temp_folder.h"
#include "support/wav_writer.h"

namespace {

using nlohmann::json;

/// Each of the number panel's twelve buttons plays its own source, so the
/// audio log tells which button a key pressed.
json GameScreen() {
  json sounds = json::array(), buttons = json::array();
  const float column[] = {138, 286, 434, 582}, row[] = {691, 839, 987};
  for (int i = 0; i < 12; ++i) {
    const std::string index = std::to_string(i);
    sounds.push_back(
        {{"name", "S" + index},
         {"components", {{{"kind", "AudioSource"}, {"fields", {{"clip", "clips/tone"}, {"playOnAwake", false}}}}}}});
    json click = {{"target", "Sounds/S" + index}, {"kind", "AudioSource"}, {"operation", "Play"}};
    buttons.push_back(
        {{"name", "Button" + index},
         {"rect", {{"anchoredPosition", {column[i % 4] - 360, 640 - row[i / 4]}}, {"sizeDelta", {124, 124}}}},
         {"components", {{{"kind", "Image"}}, {{"kind", "Button"}, {"fields", {{"onClick", {click}}}}}}}});
  }
  json panel = {
      {"name", "NumberPanel"}, {"tag", "Panel"}, {"rect", {{"sizeDelta", {720, 1280}}}}, {"children", buttons}};
  return {{"objects",
           {{{"name", "Sounds"}, {"children", sounds}},
            {{"name", "Canvas"}, {"components", {{{"kind", "Canvas"}}}}, {"children", {panel}}}}}};
}

struct Started {
  double time;
  std::string source;
};

std::vector<Started> Starts(const std::string& audioLog) {
  std::vector<Started> starts;
  std::istringstream lines(audioLog);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string time, event, source;
    std::getline(fields, time, '\t');
    std::getline(fields, event, '\t');
    std::getline(fields, source, '\t');
    if (event == "start") starts.push_back({std::stod(time), source});
  }
  return starts;
}

class DesktopRun : public ::testing::TestWithParam<bool> {};

TEST_P(DesktopRun, KeysPressThePanelAndTheWordQuitLeavesTheLock) {
  const bool lock = GetParam();
  test::TempFolder folder;
  test::WriteWav(folder.Path() / "resources/clips/tone.wav", 0.1);
  folder.Write("resources/scenes/Desk.json", GameScreen().dump());
  folder.Write("keys.txt",
               "1 key 3\n"    // Button2
               "1.5 key x\n"  // Button8
               "2 key q\n2.1 key u\n2.2 key i\n2.3 key t\n"
               "3 dots\n"     // the grown-up's gate, when the word opened it
               "4 key 5\n");  // Button4, when nothing ended the run before

  engine::AppOptions options;
  options.headless = true;
  options.lock = lock;
  options.resources = folder.Path() / "resources";
  options.prefsDir = folder.Path() / "prefs";
  options.script = folder.Path() / "keys.txt";
  options.audioLog = folder.Path() / "audio.tsv";
  engine::GameDescription game;
  game.firstScene = "Desk";
  game.keys.keys = {{"3", {"Button2"}}, {"X", {"Button8"}}, {"Q", {"Button0"}}, {"U", {"Button2"}},
                    {"I", {"Button2"}}, {"T", {"Button1"}}, {"5", {"Button4"}}};
  ASSERT_EQ(engine::RunApplication(options, game), 0);

  std::vector<Started> starts = Starts(test::ReadFile(options.audioLog));
  // q u i t press Button0, Button2, Button2, Button1; with the lock, the t
  // opens the gate, whose dots take its tap, the dots end the run, and the 5
  // never comes.
  std::vector<std::string> expected = {"Sounds/S2", "Sounds/S8", "Sounds/S0", "Sounds/S2", "Sounds/S2"};
  if (!lock) expected.insert(expected.end(), {"Sounds/S1", "Sounds/S4"});
  std::vector<std::string> sources;
  for (const Started& s : starts) sources.push_back(s.source);
  EXPECT_EQ(sources, expected);
  ASSERT_FALSE(starts.empty());
  EXPECT_NEAR(starts[0].time, 1 + 1.0 / 60, 1e-3) << "the tap goes in the frame after the key";
}

INSTANTIATE_TEST_SUITE_P(LockedOrNot, DesktopRun, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Locked" : "Unlocked"; });

}  // namespace
