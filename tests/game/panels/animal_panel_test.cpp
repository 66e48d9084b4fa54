/*
 * Plays the animal panel by button index and reads the results from the audio log, the skeleton
 * animations and the renderers. A press speaks the animal's name at once; when the name has ended,
 * the animal's own sound and its action start, and then it returns to idle. Several animals can
 * share one item of the level, so the tests watch both the item's active state and the single
 * animal's renderer. Presses are kept more than a second apart, because nearer ones are ignored.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeletal_animation.h"
#include "panels_fixture.h"

namespace test {
namespace {

using game::Voices;

class AnimalPanelTest : public PanelsTest {
 protected:
  AnimalPanelTest() {
    ShowPanel(kAnimalPanel);
    Run(1.5);
  }
  /// Whether the animal's renderer is on and opaque (true), off and
  /// transparent (false), or left as the level made it (nullopt).
  std::optional<bool> Shown(const std::string& animal) const {
    auto& renderer = *Animal(animal).Object().GetComponent<engine::MeshRenderer>();
    const auto tint = renderer.ColorOverride(engine::MeshRenderer::kColorProperty);
    if (!tint) return std::nullopt;
    if (renderer.Enabled() && tint->a == 1) return true;
    if (!renderer.Enabled() && tint->a == 0) return false;
    ADD_FAILURE() << animal << " is half shown";
    return std::nullopt;
  }
};

TEST_F(AnimalPanelTest, AnAnimalIsNamedThenMakesItsSoundAndActs) {
  struct Row {
    Voices voice;
    int item;
    const char* animal;
    const char* sound;
  };
  // Rows stand in button order, so the loop index is both the row and the button. Cow, Sheep, Dog
  // and Cat share item 0, and Elephant and Lion share item 2, which is why the item is not simply
  // the index.
  const Row rows[] = {
      {Voices::Cow, 0, "Cow", "Korova"},          {Voices::Sheep, 0, "Sheep", "Ovechka"},
      {Voices::Dog, 0, "Dog", "Sobaka"},          {Voices::Cat, 0, "Cat", "Kot"},
      {Voices::Octopus, 1, "Octopus", "Osminog"}, {Voices::Elephant, 2, "Elephant", "Slon"},
      {Voices::Penguin, 3, "Penguin", "Pingvin"}, {Voices::Lion, 2, "Lion", "Lev"},
      {Voices::Whale, 4, "Whale", "Kit"},         {Voices::Owl, 5, "Owl", "Sova"},
      {Voices::Parrot, 6, "Parrot", "Popygai"},   {Voices::Dragon, 7, "Dragon", "Drakon"},
  };
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const Row& row = rows[i];
    const double t = Now();
    Press(i);
    // The whole list of starts is compared, so a second start of the same voice would fail too.
    // This works because each voice occurs in just one row.
    EXPECT_EQ(Starts(VoicePath(row.voice)), std::vector<double>{t});
    EXPECT_TRUE(Item(kAnimalPanel, row.item).ActiveSelf());
    const double named = t + VoiceLength(row.voice);
    // Checked one frame before the name ends and again at its end, which pins the sound to the end
    // of the voice.
    RunUntil(named - kFrame);
    EXPECT_TRUE(ClipsSince(t, "AnimalSound/").empty());
    RunUntil(named);
    EXPECT_EQ(ClipsSince(t, "AnimalSound/"), std::vector<std::string>{std::string("AnimalSound/") + row.sound});
    EXPECT_EQ(Playing(Animal(row.animal)), "action");
    RunUntil(named + kMainAnimation + kFrame);
    EXPECT_EQ(Playing(Animal(row.animal)), "idle");
  }
}

TEST_F(AnimalPanelTest, OnlyThePressedAnimalOfASharedItemIsShown) {
  const double t = Now();
  Press(0);
  EXPECT_EQ(Shown("Cow"), true);
  for (const char* other : {"Sheep", "Dog", "Cat"}) EXPECT_EQ(Shown(other), false) << other;

  // Sheep before the cow's name has ended: the cow stays silent.
  RunUntil(t + 1.125);
  ASSERT_LT(Now(), t + VoiceLength(Voices::Cow));
  const double sheep = Now();
  Press(1);
  EXPECT_EQ(Shown("Cow"), false);
  EXPECT_EQ(Shown("Sheep"), true);
  RunUntil(sheep + VoiceLength(Voices::Sheep));
  // Counted from the cow's press, so a late cow sound would appear in the list next to the
  // sheep's.
  EXPECT_EQ(ClipsSince(t, "AnimalSound/"), std::vector<std::string>{"AnimalSound/Ovechka"});

  // Another item: the level hides item 0 with all its animals.
  Run(1);
  Press(4);
  EXPECT_FALSE(Item(kAnimalPanel, 0).ActiveSelf());
  EXPECT_TRUE(Item(kAnimalPanel, 1).ActiveSelf());
  EXPECT_EQ(Shown("Sheep"), false);

  Run(1.5);
  Press(5);
  Run(1.5);
  Press(7);
  // Elephant and Lion share item 2, which stays active, so only the renderer can tell them apart.
  EXPECT_EQ(Shown("Elephant"), false);
  EXPECT_EQ(Shown("Lion"), true);
}

TEST_F(AnimalPanelTest, TheWhalesSprayComesEvenAfterAReset) {
  const double t = Now();
  Press(8);
  const double acts = t + VoiceLength(Voices::Whale);
  // The reset falls between the start of the action and the spray 0.7 s after it. The spray must
  // still come, so its timer may not be among the things StopAll cancels.
  RunUntil(acts + 0.25);
  dispatcher->StopAll();
  RunUntil(acts + 0.7 - kFrame);
  EXPECT_FALSE(whaleSpray->IsPlaying());
  RunUntil(acts + 0.7 + kFrame);
  EXPECT_TRUE(whaleSpray->IsPlaying());
}

TEST_F(AnimalPanelTest, LeavingTheGameScreenDuringTheNameSilencesTheAnimal) {
  const double t = Now();
  Press(0);
  Run(0.5);
  // Destroyed half a second into the name. The run then goes one second past the name's end, the
  // moment at which the sound would have started.
  engine::Destroy(*controller);
  RunUntil(t + VoiceLength(Voices::Cow) + 1);
  EXPECT_TRUE(ClipsSince(t, "AnimalSound/").empty());
}

TEST_F(AnimalPanelTest, AnIndexBeyondTheAnimalsOnlyResets) {
  const double t = Now();
  Press(0);
  Run(1.125);
  const double reset = Now();
  // The twelve animals have indices 0 to 11, so 12 is the first one beyond them. The press still
  // passes the throttle and cuts the cow's voice, but it chooses no new item, so item 0 stays
  // active.
  Press(12);
  EXPECT_EQ(ClipsSince(reset, "Voices/", engine::AudioEvent::Stop), std::vector<std::string>{VoicePath(Voices::Cow)});
  Run(3);
  EXPECT_TRUE(ClipsSince(t, "AnimalSound/").empty());
  EXPECT_TRUE(Item(kAnimalPanel, 0).ActiveSelf());
}

}  // namespace
}  // namespace test
