// The whole program played by the monkey, in this process, on the built
// resources: long runs keep every invariant, under the toddler lock nothing
// a toddler does leaves the game or changes what is stored, one seed plays
// one run, and a broken invariant or an escaped error ends the run with
// status 4.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/monkey.h"
#include "engine/audio/microphone_system.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/checks/invariants.h"
#include "game/game_kinds.h"
#include "support/temp_folder.h"

namespace test {
namespace {

struct Outcome {
  int status;
  std::string out;     // the summary line
  std::string errors;  // what broke
};

class MonkeyRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::ResourcePath("scenes/First", {".json"}))
      GTEST_SKIP() << "no built scenes under " << engine::ResourceRoot();
  }

  /// The program, as toyphone runs it, with `check` for the game's
  /// invariants, in a child process: each run starts from fresh statics.
  Outcome Run(int actions, uint64_t seed, const std::filesystem::path& audioLog = {},
              std::function<std::string()> check = game::InvariantChecker(), bool lock = false) {
    engine::AppOptions options;
    options.headless = true;
    options.lock = lock;
    options.monkey = actions;
    options.seed = seed;
    options.prefsDir = PrefsFolder(++_runs);
    options.audioLog = audioLog;
    engine::GameDescription game = game::Description();
    game.checkInvariants = std::move(check);
    const std::filesystem::path out = folder.Path() / "out.txt", errors = folder.Path() / "errors.txt";
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
      if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(errors.c_str(), "w", stderr)) _exit(99);
      int status = engine::RunApplication(options, game);
      std::fflush(nullptr);
      _exit(status);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(errors)};
  }

  std::filesystem::path PrefsFolder(int run) const { return folder.Path() / ("prefs" + std::to_string(run)); }
  int Runs() const { return _runs; }

  TempFolder folder;

 private:
  int _runs = 0;
};

TEST_F(MonkeyRun, TwentyThousandActionsKeepEveryInvariant) {
  Outcome run = Run(20000, 2026);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("monkey: 20000 actions"), std::string::npos) << "never the quit button: " << run.out;
  std::cout << run.out;
}

// The toddler property: under the lock a toddler's holds (on the leaving
// buttons and the gear too), drags, resting fingers and palms on the
// keyboard never quit, never open an address, never open the microphone (the
// run fails if it is), never change what is stored.
TEST_F(MonkeyRun, UnderTheLockAToddlerNeverLeavesOpensAPageOrChangesWhatIsStored) {
  // The corner's limit and rest too; the day's play time is a record of
  // play, not a setting, and is stored as the toddler plays. The volumes
  // are floats the store writes back exactly.
  const std::string stored =
      "{\n\t\"PlayLimitMinutes\": 60.0,\n\t\"PlayerLocalization\": \"RUS\",\n"
      "\t\"RestAfterMinutes\": 30.0,\n\t\"SoundKey_uyhguygV&^\": 0.25,\n\t\"VoiceKey_uyhguygV&^\": 0.75\n}\n";
  folder.Write(PrefsFolder(Runs() + 1).filename() / "prefs.json", stored);
  Outcome run = Run(3000, 24, {}, game::InvariantChecker(), true);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("monkey: 3000 actions"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("dots shown 0 times"), std::string::npos)
      << "the toddler reached the second step: " << run.out;
  nlohmann::json after = nlohmann::json::parse(ReadFile(PrefsFolder(Runs()) / "prefs.json"));
  EXPECT_GT(after.value("PlayedSeconds", 0.0), 0) << "the toddler's play was counted";
  after.erase("PlayedSeconds");
  after.erase("PlayDay");
  EXPECT_EQ(after, nlohmann::json::parse(stored));
  std::cout << run.out;
}

TEST_F(MonkeyRun, OneSeedPlaysOneRun) {
  std::string logs[3];
  const uint64_t seeds[] = {7, 7, 8};
  for (int i = 0; i < 3; ++i) {
    std::filesystem::path log = folder.Path() / ("audio" + std::to_string(i) + ".tsv");
    Outcome run = Run(600, seeds[i], log);
    ASSERT_EQ(run.status, 0) << run.errors;
    logs[i] = ReadFile(log);
  }
  EXPECT_GT(logs[0].size(), 1000u) << "the monkey's presses are heard";
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_NE(logs[0], logs[2]);
}

TEST_F(MonkeyRun, AFewHundredBytesLeakedAnActionFailTheRun) {
  if (!engine::Monkey::ComparesMemory(10000)) GTEST_SKIP() << "memory isn't compared in this build";
  // A 16-byte block every fourth frame, kept for ever (a chunk of 32 bytes
  // and a pointer to it): at some 25 frames an action, about 250 bytes an
  // action, where clean runs grow by a few.
  Outcome run = Run(10000, 2026, {}, [check = game::InvariantChecker(), frames = 0]() mutable {
    static std::vector<std::unique_ptr<char[]>> leaked;
    if (++frames % 4 == 0) leaked.push_back(std::make_unique<char[]>(16));
    return check();
  });
  EXPECT_EQ(run.status, 4) << run.out;
  EXPECT_NE(run.errors.find("after 10000 actions: the heap beyond the decoded sound grew by "), std::string::npos)
      << run.errors;
}

TEST_F(MonkeyRun, ABrokenInvariantEndsTheRunWithOneLineAndStatusFour) {
  int frames = 0;
  Outcome broken = Run(100, 1, {}, [&] { return ++frames == 30 ? std::string("the sky fell") : std::string(); });
  EXPECT_EQ(broken.status, 4);
  EXPECT_EQ(std::count(broken.errors.begin(), broken.errors.end(), '\n'), 1) << broken.errors;
  EXPECT_NE(broken.errors.find("toyphone: monkey: at 0.483 s, after "), std::string::npos) << broken.errors;
  EXPECT_NE(broken.errors.find(" actions: the sky fell"), std::string::npos) << broken.errors;

  Outcome failed = Run(100, 1, {}, [] {
    engine::Log::Error("the game tripped");
    return std::string();
  });
  EXPECT_EQ(failed.status, 4);
  EXPECT_NE(failed.errors.find("an error reached the log: the game tripped"), std::string::npos) << failed.errors;

  // Only a grown-up opens the microphone, even where there is none to open.
  Outcome listened = Run(100, 1, {}, [&, opened = false]() mutable {
    if (!opened) opened = !engine::TheMicrophone().Open();
    return std::string();
  });
  EXPECT_EQ(listened.status, 4);
  EXPECT_NE(listened.errors.find("the microphone was opened"), std::string::npos) << listened.errors;
}

}  // namespace
}  // namespace test
