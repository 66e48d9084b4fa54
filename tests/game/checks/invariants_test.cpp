// The game's invariant checker on the real game screen: quiet while the
// game plays, and one line naming what broke when a state is broken by hand.
#include <functional>
#include <ostream>

#include "engine/audio/audio_source.h"
#include "engine/ui/rect_transform.h"
#include "game/panels/game_buttons_controller.h"
#include "game/screens/levels_settings.h"
#include "game/screens/scene_switcher.h"
#include "game/screens/swipe_script.h"
#include "game_screen_run.h"

namespace test {
namespace {

class Invariants : public GameScreenRun {
 protected:
  /// The index of a level that is not the current one.
  size_t OtherLevel() {
    auto& levels = Find<game::LevelsSettings>();
    // Levels are compared by address: when level 0 is current the answer is 1, otherwise 0. At
    // least two levels must exist.
    return &levels.Levels[0] == levels.Curent() ? 1 : 0;
  }
};

TEST_F(Invariants, HoldWhilePanelsArePressedAndSlid) {
  for (const char* name : {"Button0", "ArrowRight", "Button3", "ArrowLeft", "ArrowLeft", "Button4"}) {
    // The arrow changes the panel, so the same button name can mean another button later in the
    // list; Tap looks the name up on the panel shown at that moment.
    Tap(name);
    ASSERT_EQ(Play(1.1), "") << "after " << name;
  }
  // Thirty seconds without a press is well beyond the 13 s of quiet after which the idle prompt
  // comes.
  ASSERT_EQ(Play(30), "") << "with the idle prompt";
}

// Declared ahead because the two types need each other: a Breakage takes the fixture as an
// argument, and the fixture takes Breakage as its test parameter.
class InvariantBroken;

TEST_F(Invariants, HoldWhenAnEarlierTunesRestoreCutsANewTuneAtOnce) {
  GoTo("NumberPanel");
  Tap("Button11");
  // One frame delivers the queued tap, so the game time read next is the moment the tune started.
  ASSERT_EQ(Play(kFrame), "");
  const double start = engine::GameTime();
  auto& player = *Find<game::LevelsSettings>().Curent()->AudioSource;
  const double end = start + player.Clip()->Length();
  ASSERT_EQ(Play(1.1), "");
  // The other tune, pressed so that it starts in the frame in which the
  // first tune's restore stops the music player.
  while (engine::GameTime() + kFrame < end) ASSERT_EQ(Play(kFrame), "");
  Tap("Button10");
  ASSERT_EQ(Play(kFrame), "");
  // The clip shows that the second press was accepted; the next line shows that the earlier tune's
  // restore then stopped it. The checker has to accept this silent state, also over the 20 s that
  // follow.
  ASSERT_EQ(player.Clip()->Name(), "music/Nota1_suvru");
  EXPECT_FALSE(player.IsPlaying()) << "cut off in its first frame";
  EXPECT_EQ(Play(20), "");
}

struct Breakage {
  const char* what;
  std::function<void(InvariantBroken&)> apply;
  const char* line;  // a fragment of the checker's line
};

// Found by GoogleTest through its name, so a failure prints the breakage's name and not the bytes
// of the struct.
void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.what; }

class InvariantBroken : public Invariants, public ::testing::WithParamInterface<Breakage> {
 public:
  // The fixture's helpers, for the table's breakages.
  using Invariants::Find;
  using Invariants::OtherLevel;
};

// Each breakage is applied to a freshly loaded screen, then one frame runs before the checker is
// asked. Only a fragment is searched for, so the measured numbers in the checker's line may vary.
TEST_P(InvariantBroken, IsNamed) {
  GetParam().apply(*this);
  engine.RunFrame(kFrame);
  EXPECT_NE(invariants.Check().find(GetParam().line), std::string::npos) << invariants.Check();
}

// With `shown` true this gives the current panel, with false the first panel that is not current.
// The tag test is needed because the search also returns the rect transforms nested inside the
// panels.
engine::Transform& Panel(InvariantBroken& test, bool shown) {
  auto& carousel = test.Find<game::SwipeScript>();
  for (engine::RectTransform* panel : carousel.GamePanels->GetComponentsInChildren<engine::RectTransform>()) {
    if (panel->Object().CompareTag("Panel") && (panel == carousel.CurrentPanel.Get()) == shown)
      return panel->GetTransform();
  }
  throw std::runtime_error("no such panel");
}

void Nudge(engine::Transform& transform, float dx) {
  engine::Vector3 at = transform.LocalPosition();
  transform.SetLocalPosition({at.x + dx, at.y, at.z});
}

// The first field also becomes the test's name, so it must be unique and hold only letters, digits
// and underscores.
const Breakage kBreakages[] = {
    {"TwoItemsShown",
     [](InvariantBroken& t) {
       engine::SceneObject& root = t.Find<game::LevelsSettings>().Levels[1].LevelObject->Object();
       root.Child(0).SetActive(true);
       root.Child(1).SetActive(true);
     },
     "level 1 shows 2 items at once"},
    {"AnotherLevelEnabled", [](InvariantBroken& t) { t.Find<game::LevelsSettings>().Levels[t.OtherLevel()].Enable(); },
     "is enabled but another is current"},
    {"AnotherLevelCurrent",
     [](InvariantBroken& t) {
       auto& levels = t.Find<game::LevelsSettings>();
       // The reverse case: the current level changes while the carousel is left where it is, so
       // the panel shown and the level no longer belong together.
       levels.SetCurent(static_cast<int>(t.OtherLevel()));
       levels.Curent()->DefaultObject();
     },
     "its level is not the current one"},
    {"PanelOutOfStep", [](InvariantBroken& t) { Nudge(Panel(t, false), 5); }, "the panels are not 800 apart"},
    {"StripOffThePanel",
     [](InvariantBroken& t) {
       // Shifts the strip that holds the panels, so their spacing stays right and only the resting
       // place is 3 off.
       auto& strip = *t.Find<game::SwipeScript>().GamePanels->GetComponent<engine::RectTransform>();
       strip.SetAnchoredPosition(strip.AnchoredPosition() + engine::Vector2{3, 0});
     },
     "the strip stopped at"},
    {"PanelDrawnElsewhere", [](InvariantBroken& t) { Nudge(t.Find<game::SceneSwitcher>().Game->GetTransform(), 2); },
     "is drawn at"},
    {"DispatcherStopped", [](InvariantBroken& t) { t.Find<game::GameButtonsController>().SetEnabled(false); },
     "the idle prompt never comes"},
};

INSTANTIATE_TEST_SUITE_P(Table, InvariantBroken, ::testing::ValuesIn(kBreakages),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace test
