// The family's voice recorded through a real sound server: PulseAudio with
// a null sink whose monitor is the default source, a spoken word played
// into it while the program records the cat through the grown-up's gate;
// the program killed outright once the line is kept, and started again.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "e2e/recorded_cat.h"
#include "e2e/toyphone_run.h"
#include "support/shell.h"
#include "support/sound_server.h"
#include "support/spoken_word.h"
#include "support/temp_folder.h"

namespace {

using e2e::ToyphoneRun;
namespace fs = std::filesystem;

/// Reads the child's stderr until a line holds `text`; false at its end.
bool WaitFor(int from, const std::string& text, std::string& seen) {
  char buffer[512];
  while (seen.find(text) == std::string::npos) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen.append(buffer, static_cast<size_t>(got));
  }
  return true;
}

TEST(PulseAudio, ALineRecordedFromTheDefaultSourceSurvivesAKillAndPlays) {
  if (!test::Have("pulseaudio") || !test::Have("paplay"))
    GTEST_SKIP() << "no PulseAudio (scripts/bootstrap installs it)";
  test::SoundServer server;
  ASSERT_TRUE(server.Running()) << server.Log();
  test::TempFolder said("said");
  const test::SpokenWord word{.amplitude = 0.1, .lead = 3, .word = 1.2, .trail = 2};
  word.WriteWav(said.Path() / "cat.wav");
  ToyphoneRun run;
  {
    std::ofstream script(said.Path() / "script.txt");
    for (const std::string& line : e2e::RecordTheCat()) script << line << "\n";
  }
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const std::string script = (said.Path() / "script.txt").string(), prefs = run.PrefsFolder().string();
  pid_t game = fork();
  if (game == 0) {
    dup2(errors[1], 2);
    close(errors[0]);
    execl(TOYPHONE_BINARY, TOYPHONE_BINARY, "--headless", "--resources", TOYPHONE_RESOURCES, "--seconds", "600",
          "--script", script.c_str(), "--prefs-dir", prefs.c_str(), "--microphone", "system", nullptr);
    _exit(127);
  }
  close(errors[1]);
  std::string seen;
  // From the moment the phone listens, the room says the word after 3 s:
  // while the take runs (the mode opens by 10.5 s, records from 12.5 s).
  ASSERT_TRUE(WaitFor(errors[0], "microphone: listening", seen)) << seen;
  ASSERT_EQ(std::system(("paplay " + (said.Path() / "cat.wav").string()).c_str()), 0);
  const bool kept = WaitFor(errors[0], "recording: kept ENG/34", seen);
  kill(game, SIGKILL);
  waitpid(game, nullptr, 0);
  close(errors[0]);
  ASSERT_TRUE(kept) << seen;

  std::optional<e2e::StoredLine> stored = e2e::StoredCat(run);
  ASSERT_TRUE(stored);
  EXPECT_NEAR(stored->seconds, word.word, 0.1) << "trimmed to the word";
  EXPECT_NEAR(stored->loudness.integrated, -17, 1);
  EXPECT_LE(stored->loudness.truePeak, -1);
  e2e::ExpectTheRecordedCat(run, stored->seconds);
}

}  // namespace
