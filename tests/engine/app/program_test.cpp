// The toyphone program run for real, headless, on a small scene of the
// test's own: a button whose press plays a clip, under a red square.
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "support/wav_writer.h"

namespace {

namespace fs = std::filesystem;

// The places matter to the tests. On the picture of 720 x 1280, PlayButton's middle is at 360
// across and 640 + 400 = 1040 down, where one script taps by position. ClosedButton is 800 above
// the middle, at 640 - 800 = -160, so all of it lies beyond the top edge and a tap on it fails.
// Speaker doesn't play on awake, which leaves the taps as the only starts in the audio log.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Camera", "tag": "MainCamera",
     "components": [{"kind": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1]}}]},
    {"name": "Square", "transform": {"scale": [2, 2]},
     "components": [{"kind": "SpriteRenderer", "fields": {"sprite": "pictures/red", "color": [1, 0, 0, 1]}}]},
    {"name": "Speaker", "components": [{"kind": "AudioSource", "fields": {"clip": "sounds/beep", "playOnAwake": false}}]},
    {"name": "Canvas", "components": [{"kind": "Canvas"}], "children": [
      {"name": "PlayButton", "rect": {"anchoredPosition": [0, -400], "sizeDelta": [200, 200]},
       "components": [{"kind": "Image"},
                      {"kind": "Button", "fields": {"onClick": [
                        {"target": "Speaker", "kind": "AudioSource", "operation": "Play"}]}}]},
      {"name": "ClosedButton", "rect": {"anchoredPosition": [0, 800], "sizeDelta": [200, 200]},
       "components": [{"kind": "Image"},
                      {"kind": "Button", "fields": {"onClick": [
                        {"target": "Speaker", "kind": "AudioSource", "operation": "Play"}]}}]}
    ]}
  ]
})";

// The status stays -1 for a run that didn't exit normally, which matches none of the statuses the
// tests expect.
struct Result {
  int status = -1;
  std::string errors;
};

class Program : public ::testing::Test {
 protected:
  Program() : resources("resources"), work("work") {
    // The folder comes first because a file stream doesn't create one. The stream below is a
    // temporary, so the scene is written out and closed by the end of its statement, before a run
    // can read it.
    fs::create_directories(resources.Path() / "scenes");
    std::ofstream(resources.Path() / "scenes" / "First.json") << kScene;
    test::WriteWav(resources.Path() / "sounds" / "beep.wav", 0.5);
    WritePicture(resources.Path() / "pictures" / "red.png");
  }

  // A 100 x 100 white picture: one world unit at 100 pixels per unit.
  static void WritePicture(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // White lets the sprite's own colour decide what is drawn: white times [1, 0, 0, 1] is pure
    // red.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xffffffff);
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
  }

  // Takes a string with its length, so a zero byte in the text reaches the file.
  fs::path Write(const std::string& name, const std::string& text) {
    fs::path file = work.Path() / name;
    std::ofstream(file) << text;
    return file;
  }

  /// Runs toyphone headless with the scene's resources and `arguments`;
  /// with `window` set, in a window of SDL's dummy video and sound drivers;
  /// after the shell commands `before` (limits, the environment).
  Result Run(const std::string& arguments, bool window = false, const std::string& before = "") {
    fs::path errors = work.Path() / "stderr.txt";
    // It is one shell line, so limits set in `before` are inherited by the program, while the
    // driver variables apply to that command alone. Paths are in single quotes, and callers quote
    // those in `arguments` themselves. Runs within a test share one prefs folder, and each
    // overwrites the error file of the run before.
    std::string command = before +
                          (window ? std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TOYPHONE_BINARY
                                  : std::string(TOYPHONE_BINARY) + " --headless") +
                          " --resources '" + resources.Path().string() + "' --prefs-dir '" +
                          (work.Path() / "prefs").string() + "' " + arguments + " 2>'" + errors.string() + "'";
    // The call waits for the run to end and returns a wait status, not an exit code, so the code
    // has to be taken out with the macros.
    int raw = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
  }

  // A file that can't be opened reads as an empty text, which then fails the caller's comparison.
  std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test::TempFolder resources;
  test::TempFolder work;  // scripts, logs and pictures of the runs
};

TEST_F(Program, AScriptedTapPlaysItsSoundInTheFrameOfItsTime) {
  fs::path script = Write("taps.txt", "# the play button, once\n0.5 tap PlayButton\n");
  fs::path log = work.Path() / "audio.tsv";
  Result run = Run("--seconds 1 --script '" + script.string() + "' --audio-log '" + log.string() + "'");
  ASSERT_EQ(run.status, 0) << run.errors;
  // The whole log is compared, so a second start, or one logged at a later time, fails the test.
  EXPECT_EQ(Read(log), "time\tevent\tsource\tclip\tvolume\n0.500\tstart\tSpeaker\tsounds/beep\t1.000\n");
}

TEST_F(Program, AWindowedRunWritesItsAudioLogToo) {
  fs::path log = work.Path() / "audio.tsv";
  Result run = Run("--seconds 0.5 --audio-log '" + log.string() + "'", true);
  ASSERT_EQ(run.status, 0) << run.errors;
  // With no script there are no taps, so only the heading line is expected for certain.
  EXPECT_EQ(Read(log).rfind("time\tevent\tsource\tclip\tvolume\n", 0), 0u) << Read(log);
  EXPECT_EQ(Run("--seconds 0.5 --audio-log /no/such/folder/audio.tsv", true).status, 2);
}

TEST_F(Program, TheSameRunGivesTheSameAudioLog) {
  fs::path script = Write("taps.txt", "0.2 tap PlayButton\n0.4 tap 360 1040\n0.9 tap PlayButton\n");
  std::string logs[2];
  for (int i = 0; i < 2; ++i) {
    fs::path log = work.Path() / ("audio" + std::to_string(i) + ".tsv");
    ASSERT_EQ(Run("--seconds 2 --seed 7 --script '" + script.string() + "' --audio-log '" + log.string() + "'").status,
              0);
    logs[i] = Read(log);
  }
  EXPECT_EQ(logs[0], logs[1]);
  // Two empty logs would be equal too; finding the last tap's start shows that the runs played
  // something.
  EXPECT_NE(logs[0].find("0.900\tstart"), std::string::npos);
}

TEST_F(Program, AScreenshotShowsTheFrame) {
  fs::path shot = work.Path() / "frame.png";
  ASSERT_EQ(Run("--seconds 0.5 --screenshot 0.25=" + shot.string()).status, 0);
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr);
  // The loaded picture may have another pixel layout. In this one the bytes are red, green, blue
  // and alpha in that order on any machine, as the reader below expects.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  auto pixel = [&](int x, int y) {
    // Rows are stepped by the pitch, because a surface may pad them beyond width times 4 bytes.
    const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return std::tuple<int, int, int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgba->w, 720);
  EXPECT_EQ(rgba->h, 1280);
  EXPECT_EQ(pixel(360, 640), std::make_tuple(255, 0, 0)) << "the red square in the middle";
  EXPECT_EQ(pixel(20, 20), std::make_tuple(0, 0, 255)) << "the camera's blue around it";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
}

TEST_F(Program, BadInputEndsTheRunWithAStatusAndOneLine) {
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  fs::path bad = Write("bad.txt", "0.5 tap PlayButton\nsoon tap PlayButton\n");
  fs::path missing = Write("missing.txt", "0.5 tap NoSuchButton\n");
  fs::path closed = Write("closed.txt", "0.5 tap ClosedButton\n");
  fs::path far = Write("far.txt", "1e15 tap PlayButton\n");
  const std::string late = (work.Path() / "late.png").string();
  // The length is given because a plain C string would end at the zero byte. It counts the 19
  // bytes of the line and the literal's own closing zero. The error message shows the zero byte
  // inside the action as a question mark.
  fs::path nul = Write("nul.txt", std::string("0.5 t\0p PlayButton\n", 20));
  // No file may grow past 1 KiB, as on a full disk (and the signal for it ignored, so writes fail instead).
  const std::string fullDisk = "trap '' XFSZ; ulimit -f 1; ";
  // Outputs that would block the run for ever on opening them, had nobody a FIFO's other end.
  const std::string fifoLog = (work.Path() / "audio.fifo").string();
  const std::string fifoShot = (work.Path() / "shot-fifo.png").string();
  // Both cases that use this make both pipes. By the second they exist already and mkfifo fails,
  // but the semicolon lets the program run all the same.
  const std::string fifos = "mkfifo '" + fifoLog + "' '" + fifoShot + "'; ";
  // Status 2 is for options, scripts and outputs that can't be used; 3 is for a tap whose button
  // is missing or out of reach when its time comes. Writes to /dev/full always fail as on a full
  // disk, so that case tests the writing of the log and not its opening.
  const struct {
    std::string arguments;
    std::string before;
    int status;
    std::string message;
  } cases[] = {
      {"--bogus", "", 2, "--bogus"},
      {"--seconds many", "", 2, "--seconds"},
      {"--script '" + bad.string() + "'", "", 2, "bad.txt:2"},
      {"--script /no/such/file.txt", "", 2, "file.txt"},
      {"--seconds 1 --script '" + missing.string() + "'", "", 3, "NoSuchButton"},
      {"--seconds 1 --script '" + closed.string() + "'", "", 3, "ClosedButton"},
      {"--seconds 1e30", "", 2, "longest run"},
      {"--script '" + far.string() + "'", "", 2, "far.txt:1"},
      {"--monkey 10 --script '" + missing.string() + "'", "", 2, "--monkey and --script"},
      {"--seconds 2 --screenshot '10=" + late + "'", "", 2, "after the run's end at 2 s"},
      {"--seconds 0.5 --audio-log /dev/full", "", 2, "can't write the audio log '/dev/full'"},
      {"--seconds 0.5 --screenshot '0.25=" + late + "'", fullDisk, 2, "could not save the screenshot"},
      {"--lang " + std::string(10000, 'x'), "", 2, "xxx...': wants a language code"},
      {"--seconds 0.5 --audio-log '" + fifoLog + "'", fifos, 2, "audio.fifo': not a regular file"},
      {"--seconds 0.5 --screenshot '0.25=" + fifoShot + "'", fifos, 2, "shot-fifo.png: not a regular file"},
      {"--script /proc/self/mem", "", 2, "mem: the script can't be read"},
      {"--script '" + work.Path().string() + "'", "", 2, "the script is not a regular file"},
      {"--script '" + nul.string() + "'", "", 2, "unknown action 't?p'"},
      {"--script /" + std::string(5000, 'p'), "", 2, "ppp...: no such script file"},
  };
  for (const auto& c : cases) {
    Result run = Run(c.arguments, false, c.before);
    // Some arguments run to thousands of characters; the start is enough to tell which case
    // failed.
    const std::string shown = c.arguments.substr(0, 80);
    EXPECT_EQ(run.status, c.status) << shown << "\n" << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << shown << "\n" << run.errors;
    // This holds for the argument of 10,000 characters too, so messages have to shorten what they
    // quote.
    EXPECT_LT(run.errors.size(), 400u) << shown << ": short lines";
  }
}

TEST_F(Program, AScriptMayStartWithAByteOrderMark) {
  // The three bytes are the UTF-8 byte order mark. The literal is split after them because a hex
  // escape reads on through any hex digit and would swallow the 0 of 0.5.
  fs::path script = Write("bom.txt",
                          "\xef\xbb\xbf"
                          "0.5 tap PlayButton\n");
  fs::path log = work.Path() / "audio.tsv";
  Result run = Run("--seconds 1 --script '" + script.string() + "' --audio-log '" + log.string() + "'");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(Read(log).find("0.500\tstart\tSpeaker"), std::string::npos);
}

}  // namespace
