/*
 * Drives the levels of the game screen by hand and checks what showing and hiding an item does to
 * its sprites, meshes, particles, clouds, animators and to the level's music. LevelTest builds the
 * screen without the scene switcher and runs the frame that hides the levels. A test then makes a
 * level current with SetCurent, shows an item through DefaultObject or Item, and lets Run pass the
 * time that fades and delayed particles need. Results are read from the objects in levelParts, not
 * from the level itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"

#include "engine/platform/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/screens/level.h"
#include "game/settings/game_settings.h"
#include "game/toys/clouds_animaton.h"
#include "game_screen.h"
#include "support/case_name.h"

namespace test {
namespace {

using Strings = std::vector<std::string>;

// No level is current when a test body begins, so the tests call SetCurent before they show an
// item. Level(i) and levelParts[i] must stand for the same level: the first is what a test drives,
// the second what it inspects.
class LevelTest : public ScreensTest {
 protected:
  void SetUp() override {
    BuildGameScreen(0, false);
    engine.RunFrame(0.1f);  // the levels' start routine hides everything at the end of this frame
  }
  game::Level& Level(int i) { return levels->Levels[static_cast<size_t>(i)]; }
  // Finds the part by its child name and dereferences it unchecked, as Clouds and Animator do, so
  // an item built without that child would crash the test instead of failing it.
  engine::ParticleSystem& Particles(int level, int item) {
    return *levelParts[level].items[item]->Find("Sparks")->GetComponent<engine::ParticleSystem>();
  }
  game::CloudsAnimaton& Clouds(int level, int item) {
    return *levelParts[level].items[item]->Find("Clouds")->GetComponent<game::CloudsAnimaton>();
  }
  engine::AudioSource& Music(int level) { return *levelParts[level].music; }
  engine::Animator& Animator(int level, int item, const char* name) {
    return *levelParts[level].items[item]->Find(name)->GetComponent<engine::Animator>();
  }
};

using FirstFrameTest = ScreensTest;

// Builds the screen in the body because LevelTest's SetUp would already have used up the first
// frame. The probe counts in the Update phase: it sees 5 levels times 3 items = 15 in frame one
// and 0 in frame two, so the hiding falls between the two updates.
TEST_F(FirstFrameTest, EndsWithEveryLevelHidden) {
  BuildGameScreen(0, false);
  std::vector<size_t> seen;
  controller->AddComponent<Probe>().onUpdate = [&] { seen.push_back(ShownItems().size()); };
  engine.RunFrame(0.1f);
  engine.RunFrame(0.1f);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], 15u) << "still shown while the first frame runs";
  EXPECT_EQ(seen[1], 0u);
  for (const LevelParts& level : levelParts) EXPECT_FALSE(level.root->ActiveSelf());
  EXPECT_EQ(levels->Curent(), nullptr);
}

// Both characters are built in green, so the change of outfit must come from the first frame,
// which also hides them. The pink dress is named "plate" and the others "platie"; these are
// attachment names and have to match the skin exactly.
TEST_F(FirstFrameTest, DressesTheCharactersOfLevelsOneAndThree) {
  BuildGameScreen(0, false);
  EXPECT_EQ(Wearing(*girl1), "green/tyfel green/tyfel green/bantik green/platie");
  engine.RunFrame(0.1f);
  EXPECT_EQ(Wearing(*girl1), "red/tyfel red/tyfel red/bantik red/platie");
  EXPECT_EQ(Wearing(*girl3), "pink/tyfel pink/tyfel pink/bantik pink/plate");
  EXPECT_FALSE(girl1->Object().ActiveSelf());
  EXPECT_FALSE(girl3->Object().ActiveSelf());
}

TEST_F(LevelTest, DefaultObjectShowsTheDefaultItemAndStartsTheMusic) {
  // Stored before the level starts its music; the last check expects 0.8 * 0.5 = 0.4 from it.
  engine::Prefs::Instance().SetFloat(game::GameSettings::SoundKey, 0.5f);
  levels->SetCurent(2);
  engine::SceneObject* shown = Level(2).DefaultObject();
  ASSERT_EQ(shown, levelParts[2].items[0]);
  EXPECT_EQ(ShownItems(), Strings{"Level2/0"});
  EXPECT_TRUE(Music(2).IsPlaying());
  EXPECT_TRUE(Music(2).Loop());
  EXPECT_TRUE(Clouds(2, 0).Enabled());
  EXPECT_FALSE(Particles(2, 0).IsPlaying()) << "particles start 0.1 s later";
  Run(0.1);
  EXPECT_TRUE(Particles(2, 0).IsPlaying());
  // Together with the 0.1 s above this gives the fade 0.7 s to reach full alpha.
  Run(0.6);
  EXPECT_FLOAT_EQ(Sprite(levelParts[2], 0).Color().a, 1);
  EXPECT_FLOAT_EQ(Sprite(levelParts[2], 0, true).Color().a, 0) << "objects tagged Ignore are left alone";
  EXPECT_NEAR(Music(2).Volume(), 0.8f * 0.5f, 1e-5);
}

/// What a show could switch on in an item's parts tagged "Ignore".
struct IgnoredLook {
  float spriteAlpha;
  bool meshEnabled;
  // Empty while the mesh has no colour override, so a show that merely sets one, even to white,
  // counts as a change.
  std::optional<engine::Color> meshColor;
  bool sparksPlaying, dancerEnabled;
  bool operator==(const IgnoredLook&) const = default;
};
// Lets a failed comparison print readable looks. The tint is printed only as present or absent,
// while the comparison uses the colour itself.
std::ostream& operator<<(std::ostream& out, const IgnoredLook& l) {
  return out << "sprite alpha " << l.spriteAlpha << ", mesh " << (l.meshEnabled ? "on" : "off") << " tinted "
             << (l.meshColor ? "yes" : "no") << ", sparks " << (l.sparksPlaying ? "on" : "off") << ", animator "
             << (l.dancerEnabled ? "on" : "off");
}

// The two ways an item comes into view: DefaultItem through DefaultObject with nothing shown
// before, AnotherItem through Item(1) while the default item is shown.
enum class Show { DefaultItem, AnotherItem };
void PrintTo(Show s, std::ostream* out) { *out << (s == Show::DefaultItem ? "DefaultObject" : "Item(1)"); }

class IgnoredParts : public LevelTest, public ::testing::WithParamInterface<Show> {
 protected:
  /// The item's tagged parts put away, as a scene holds a rainbow before it comes out.
  void PutAway(engine::SceneObject& item) {
    // Switches the components off, not their objects, because a show enables renderers and
    // animators one by one; were they left on, a wrong enable would go unnoticed.
    item.Find("IgnoredMesh")->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    item.Find("IgnoredDancer")->GetComponent<engine::Animator>()->SetEnabled(false);
  }
  // The values follow the field order of IgnoredLook, which is filled by position.
  IgnoredLook LookOf(engine::SceneObject& item) {
    auto* mesh = item.Find("IgnoredMesh")->GetComponent<engine::MeshRenderer>();
    return {item.Find("Ignored")->GetComponent<engine::SpriteRenderer>()->Color().a, mesh->Enabled(),
            mesh->ColorOverride("_Color"),
            item.Find("IgnoredSparks")->GetComponent<engine::ParticleSystem>()->IsPlaying(),
            item.Find("IgnoredDancer")->GetComponent<engine::Animator>()->Enabled()};
  }
};

TEST_P(IgnoredParts, StayAsTheyWereWhenTheItemIsShown) {
  levels->SetCurent(2);
  const int shown = GetParam() == Show::DefaultItem ? 0 : 1;
  // Item(1) is tested as a swap, so the default item is shown first and given a second to finish
  // its fade.
  if (GetParam() == Show::AnotherItem) {
    Level(2).DefaultObject();
    Run(1);
  }
  engine::SceneObject& item = *levelParts[2].items[static_cast<size_t>(shown)];
  PutAway(item);
  // Taken while the item is still hidden; the same look is expected one second after the show.
  const IgnoredLook before = LookOf(item);
  // The show itself happens inside this assertion, which evaluates its arguments once.
  ASSERT_EQ(GetParam() == Show::DefaultItem ? Level(2).DefaultObject() : Level(2).Item(1), &item);
  Run(1);
  // Without this check a show that did nothing would pass, since the tagged parts would be
  // unchanged then too.
  EXPECT_FLOAT_EQ(Sprite(levelParts[2], shown).Color().a, 1) << "the item's other parts are shown";
  EXPECT_EQ(LookOf(item), before);
}

INSTANTIATE_TEST_SUITE_P(Level, IgnoredParts, ::testing::Values(Show::DefaultItem, Show::AnotherItem),
                         [](const auto& info) {
                           // These become part of the test's name, where GoogleTest accepts only
                           // letters, digits and underscores, so the text of PrintTo with its
                           // brackets cannot serve here.
                           return std::string(info.param == Show::DefaultItem ? "DefaultItem" : "AnotherItem");
                         });

TEST_F(LevelTest, ShowingAnItemDrawsRandomSpeedsForItsRandomAnimators) {
  levels->SetCurent(2);
  Level(2).DefaultObject();
  std::vector<float> speeds;
  // Item(0) on the item already shown counts as a new show and draws again. Eight draws from 0.2
  // to 0.6 that all came out equal would mean the speed is drawn once and kept.
  for (int show = 0; show < 8; ++show) {
    Level(2).Item(0);
    speeds.push_back(Animator(2, 0, "Dancer").Speed());
    EXPECT_TRUE(Animator(2, 0, "Dancer").Enabled());
    EXPECT_GE(speeds.back(), 0.2f);
    EXPECT_LE(speeds.back(), 0.6f);
    EXPECT_FLOAT_EQ(Animator(2, 0, "Walker").Speed(), 1) << "untagged animators keep their speed";
  }
  EXPECT_NE(*std::min_element(speeds.begin(), speeds.end()), *std::max_element(speeds.begin(), speeds.end()));
  // Swapping items switches off both animators of the old one, whether or not their speed is
  // random.
  Level(2).Item(1);
  EXPECT_FALSE(Animator(2, 0, "Dancer").Enabled());
  EXPECT_FALSE(Animator(2, 0, "Walker").Enabled());
}

TEST_F(LevelTest, DefaultObjectOnTheShownDefaultChangesNothing) {
  levels->SetCurent(2);
  Level(2).DefaultObject();
  Run(1);
  // Half alpha is a marker: a new fade would bring it back to 1 within the half second that
  // follows.
  Sprite(levelParts[2], 0).SetColor({1, 1, 1, 0.5f});
  float played = Music(2).Time();
  Level(2).DefaultObject();
  Run(0.5);
  EXPECT_FLOAT_EQ(Sprite(levelParts[2], 0).Color().a, 0.5f) << "no fade";
  EXPECT_NEAR(Music(2).Time(), played + 0.5f, 1e-3) << "the music is not restarted";
}

TEST_F(LevelTest, ItemSwapsTheShownItemAndLeavesTheMusic) {
  levels->SetCurent(2);
  Level(2).DefaultObject();
  Run(1);
  float played = Music(2).Time();
  EXPECT_EQ(Level(2).Item(1), levelParts[2].items[1]);
  Run(0.5);
  EXPECT_EQ(ShownItems(), Strings{"Level2/1"});
  EXPECT_FLOAT_EQ(Sprite(levelParts[2], 0).Color().a, 0) << "the hidden item fades out";
  EXPECT_FALSE(Particles(2, 0).IsPlaying());
  EXPECT_FALSE(Clouds(2, 0).Enabled());
  EXPECT_FLOAT_EQ(Sprite(levelParts[2], 1).Color().a, 1);
  EXPECT_NEAR(Music(2).Time(), played + 0.5f, 1e-3);

  // The same index again shows it again without hiding it first.
  Sprite(levelParts[2], 1).SetColor({1, 1, 1, 0.3f});
  // The alpha of 0.3 set above can only return to 1 if this call starts the fade again.
  Level(2).Item(1);
  EXPECT_EQ(ShownItems(), Strings{"Level2/1"});
  Run(0.5);
  EXPECT_FLOAT_EQ(Sprite(levelParts[2], 1).Color().a, 1);
}

TEST_F(LevelTest, AShownItemsMeshesAreEnabledAndWhiteAndAHiddenOnesOffAndClear) {
  // A character drawn in an item (as the rainbow's cloud is) shows and hides with it.
  engine::SceneObject& mesh = engine.Scenes().ActiveScene().CreateObject("Figure", levelParts[2].items[1]);
  // Added after the levels' first frame, so the level has to pick up parts that were not there
  // when it started. No time passes before the checks below: meshes switch at once, while sprites
  // fade.
  auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
  levels->SetCurent(2);
  Level(2).DefaultObject();
  Level(2).Item(1);
  EXPECT_TRUE(renderer.Enabled());
  EXPECT_EQ(renderer.ColorOverride("_Color"), engine::Color(1, 1, 1, 1));
  Level(2).Item(0);
  EXPECT_FALSE(renderer.Enabled());
  EXPECT_EQ(renderer.ColorOverride("_Color"), engine::Color(0, 0, 0, 0));
}

TEST_F(LevelTest, DefaultObjectOnAnotherShownItemRestartsFromTheDefault) {
  levels->SetCurent(2);
  Level(2).DefaultObject();
  Level(2).Item(2);
  // Lets the music move on for a second, so that a time near 0 afterwards shows a restart. With
  // the default item already shown, the same call would leave the music running.
  Run(1);
  Level(2).DefaultObject();
  EXPECT_EQ(ShownItems(), Strings{"Level2/0"});
  EXPECT_NEAR(Music(2).Time(), 0, 1e-3) << "the music starts over";
}

TEST_F(LevelTest, ANewLevelDisablesTheOldOneAtOnce) {
  levels->SetCurent(2);
  Level(2).DefaultObject();
  Run(1);
  levels->DisableAllLvl();  // leaves the level enabled: its next Disable still stops the music
  levels->SetCurent(4);
  // No frame runs between this call and the checks, so the old level's music and item must be off
  // by the time it returns.
  Level(4).DefaultObject();
  EXPECT_FALSE(Music(2).IsPlaying());
  EXPECT_TRUE(Music(4).IsPlaying());
  EXPECT_FALSE(levelParts[2].items[0]->ActiveSelf());
  EXPECT_EQ(ShownItems(), Strings{"Level4/0"});
}

TEST_F(LevelTest, SetCurent) {
  EXPECT_EQ(levels->Curent(), nullptr);
  struct Step {
    int index;
    int curent;
    std::vector<bool> rootsActive;
  };
  // The steps run on the same levels, each starting from the state the last one left. The repeated
  // 1 and 3 check that choosing the current level again keeps it shown.
  const Step steps[] = {
      {1, 1, {false, true, false, false, false}},  // panel 1 first: current though it is the starting index
      {1, 1, {false, true, false, false, false}}, {3, 3, {false, false, false, true, false}},
      {3, 3, {false, false, false, true, false}}, {0, 0, {true, false, false, false, false}},
  };
  for (const Step& step : steps) {
    levels->SetCurent(step.index);
    EXPECT_EQ(levels->Curent(), &Level(step.curent)) << "SetCurent(" << step.index << ")";
    EXPECT_EQ(girl1->Object().ActiveSelf(), step.rootsActive[1]) << "the character follows its level";
    EXPECT_EQ(girl3->Object().ActiveSelf(), step.rootsActive[3]);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(levelParts[i].root->ActiveSelf(), step.rootsActive[i]) << "SetCurent(" << step.index << ") root " << i;
    }
  }
}

TEST_F(LevelTest, ItemsAreFoundByNameNotByOrder) {
  levels->SetCurent(0);
  Level(0).DefaultObject();
  // The items were created in reverse, so a lookup by position would return "2" for index 0. The
  // loop ends on 1, which is what must still be shown after the failed request for 7.
  for (int i : {2, 0, 1}) EXPECT_EQ(Level(0).Item(i)->Name(), std::to_string(i));
  EXPECT_EQ(Level(0).Item(7), nullptr);
  EXPECT_TRUE(engine::Log::Contains("no item named 7"));
  EXPECT_EQ(ShownItems(), Strings{"Level0/1"});
}

}  // namespace
}  // namespace test
