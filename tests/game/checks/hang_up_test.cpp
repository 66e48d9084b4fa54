// A hang-up (the terminal or the desktop session closing) in the middle of a
// drag on a volume slider: the windowed program, on the dummy video driver,
// ends as it does on SIGTERM, and prefs.json holds the value the drag had
// reached, not one a second older.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/ui/input_router.h"
#include "game/game_kinds.h"
#include "game/settings/game_settings.h"
#include "support/temp_folder.h"

namespace test {
namespace {

constexpr int kDragFinger = 3;
constexpr double kPanelComesIn = 1.2;  // seconds the settings panel takes to open

/// A grown-up's hand, through the input queue as a finger's: plays, opens
/// the settings, presses the voice slider and from then on moves it to
/// another value every frame, never letting go. Once a move has reached the
/// stored settings it writes "dragging" to `told`; `kept` is the voice volume
/// in memory after each frame's input.
class DragWithoutEnd : public engine::System {
 public:
  DragWithoutEnd(int told, float& kept) : _told(told), _kept(kept) {}

  void Step() override {
    engine::Engine& engine = engine::Engine::Current();
    engine::InputRouter* router = engine::CurrentInputRouter();
    if (!router) return;
    _kept = engine::Prefs::Instance().GetFloat(game::GameSettings::VoiceKey, -1);
    const double now = engine.GetClock().time;
    if (!_pressed) {
      std::optional<engine::Vector2> slider = router->FindSlidePoint("VoiceSlider", 0.5f);
      if (slider && !_panelSince) _panelSince = now;
      if (slider && now >= *_panelSince + kPanelComesIn) {
        engine.Input().Push({engine::PointerPhase::Press, *slider, kDragFinger});
        _pressed = true;
        _start = _kept;
      } else if (!slider && now >= _nextTap) {
        // From the menu to the game screen, and there the gear; each screen
        // takes touches once it has come in.
        std::optional<engine::Vector2> gear = router->FindTapPoint("SettingsButton");
        if (!gear) gear = router->FindTapPoint("PlayButton");
        if (gear) engine.Input().Tap(*gear);
        _nextTap = now + 1;
      }
      return;
    }
    // Values that differ from frame to frame, so what the file holds a
    // second after a change is never what the drag holds now.
    ++_moves;
    const float value = 0.1f + 0.8f * static_cast<float>(_moves * 37 % 100) / 100;
    if (std::optional<engine::Vector2> to = router->FindSlidePoint("VoiceSlider", value)) {
      engine.Input().Push({engine::PointerPhase::Move, *to, kDragFinger});
    }
    if (!_said && _moves > 2 && _kept != _start) {
      _said = write(_told, "dragging\n", 9) == 9;
    }
  }

 private:
  int _told;
  float& _kept;
  bool _pressed = false;
  bool _said = false;
  float _start = 0;
  double _nextTap = 0;
  std::optional<double> _panelSince;  // when the slider was first found
  int _moves = 0;
};

/// What comes through `fd` until `end` has come, or until the writer closes
/// it when `end` is empty or never comes.
std::string ReadUntil(int fd, const std::string& end) {
  std::string said;
  char c;
  while ((end.empty() || !said.ends_with(end)) && read(fd, &c, 1) == 1) said += c;
  return said;
}

TEST(HangUp, MidDragEndsTheProgramWithTheValueStored) {
  if (!engine::ResourcePath("scenes/First", {".json"})) GTEST_SKIP() << "no built scenes";
  TempFolder folder;
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  std::fflush(nullptr);
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (!std::freopen((folder.Path() / "out.txt").c_str(), "w", stdout) ||
        !std::freopen((folder.Path() / "errors.txt").c_str(), "w", stderr)) {
      _exit(99);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::AppOptions options;
    options.seconds = 60;  // ends on its own should the drag never start
    options.prefsDir = folder.Path() / "prefs";
    float kept = -1;
    engine::GameDescription game = game::Description();
    game.takeOptions = [told = pipeEnds[1], &kept, take = game.takeOptions](const engine::AppOptions& given) {
      if (take) take(given);
      engine::Engine::Current().AddSystem(engine::Phase::Input, std::make_unique<DragWithoutEnd>(told, kept));
    };
    const int status = engine::RunApplication(options, game);
    const std::string last = "kept " + std::to_string(kept) + "\n";
    if (write(pipeEnds[1], last.data(), last.size()) < 0) _exit(98);
    std::fflush(nullptr);
    _exit(status);
  }
  close(pipeEnds[1]);
  std::string said = ReadUntil(pipeEnds[0], "dragging\n");
  if (said.ends_with("dragging\n")) kill(child, SIGHUP);
  said += ReadUntil(pipeEnds[0], "");
  int raw = 0;
  waitpid(child, &raw, 0);
  close(pipeEnds[0]);
  ASSERT_NE(said.find("dragging\n"), std::string::npos)
      << "the drag never started: " << ReadFile(folder.Path() / "errors.txt");
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
  EXPECT_EQ(WEXITSTATUS(raw), 0) << ReadFile(folder.Path() / "errors.txt");
  const size_t at = said.find("kept ");
  ASSERT_NE(at, std::string::npos) << said;
  const float kept = std::stof(said.substr(at + 5));
  nlohmann::json stored = nlohmann::json::parse(ReadFile(folder.Path() / "prefs" / "prefs.json"));
  EXPECT_NEAR(stored.value(game::GameSettings::VoiceKey, -1.0f), kept, 1e-5);
}

}  // namespace
}  // namespace test
