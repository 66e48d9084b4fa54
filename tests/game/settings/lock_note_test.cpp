// The toddler lock's note to grown-ups: the picture of the game's language,
// lying over none of the controls of either screen.
#include <gtest/gtest.h>

#include "engine/app/toddler_lock.h"
#include "engine/io/scene_file.h"
#include "engine/platform/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/base/languages.h"
#include "game/base/localization.h"
#include "game/settings/lock_note.h"
#include "support/case_name.h"
#include "support/headless_game.h"

namespace test {
namespace {

using game::Local;

using LockNote = HeadlessGame;

// Both pictures depend on the language set at the time of the call, so it is set anew for each
// case.
TEST_F(LockNote, IsThePictureOfTheGamesLanguage) {
  struct Case {
    Local local;
    const char* lock;
    const char* gate;
  };
  const Case cases[] = {{Local::ENG, "pictures/ui/lock_note_en", "pictures/ui/gate_note_en"},
                        {Local::RUS, "pictures/ui/lock_note_ru", "pictures/ui/gate_note_ru"},
                        // other languages count as Russian, as for the badges
                        {Local::GER, "pictures/ui/lock_note_ru", "pictures/ui/gate_note_ru"}};
  for (const auto& [local, lock, gate] : cases) {
    game::Localization::SetLocal(local);
    EXPECT_EQ(game::LockNotePicture(), lock);
    EXPECT_EQ(game::GateNotePicture(), gate);
  }
}

// Walks the game's own language table, so a new entry is tested without a change here. Only the
// resource names are compared; whether the pictures exist is not checked.
TEST_F(LockNote, EveryLanguageHasItsOwnNotes) {
  for (const game::Language& language : game::Languages()) {
    game::Localization::SetLocal(language.local);
    EXPECT_EQ(game::LockNotePicture(), "pictures/ui/lock_note_" + language.pictures);
    EXPECT_EQ(game::GateNotePicture(), "pictures/ui/gate_note_" + language.pictures);
  }
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 100 and one starting there give 100 < 100, which is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

class LockNoteOver : public HeadlessGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(LockNoteOver, NoControlOfTheScreen) {
  engine::SetResourceRoot({});
  // The scenes are built separately, so their absence skips the test instead of failing it.
  if (!engine::ResourcePath(std::string("scenes/") + GetParam(), {".json"})) GTEST_SKIP() << "no built scenes";
  // Must be set before LoadScene, which gets the scene's contents from it.
  engine.Scenes().SetSource(engine::SceneFileSource());
  ASSERT_TRUE(engine.Scenes().LoadScene(GetParam()));
  Run(2);  // the menu's panel has slid in, the game's cover has lifted
  const engine::Rect view{{0, 0}, {engine::kViewWidth, engine::kViewHeight}};
  int controls = 0;
  engine::Scene& scene = engine.Scenes().ActiveScene();
  for (size_t i = 0; i < scene.RootCount(); ++i) {
    for (engine::Selectable* control : scene.Root(i).GetComponentsInChildren<engine::Selectable>()) {
      const auto* rect = control->Object().GetComponent<engine::RectTransform>();
      // Leaves out controls that can't be pressed now: those switched off, without a rectangle, or
      // wholly outside the view. One that is partly in view still counts.
      if (!control->Interactable() || !rect || !Overlap(rect->ScreenRect(), view)) continue;
      ++controls;
      EXPECT_FALSE(Overlap(rect->ScreenRect(), engine::ToddlerLock::kNote)) << control->Object().Path();
    }
  }
  // Guards against an empty pass: if the loop found no controls, nothing would have been compared
  // with the note. Both screens must have at least two.
  EXPECT_GT(controls, 1);
}

// Each value is both the scene's file name and the test's suffix, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, LockNoteOver, ::testing::Values("First", "Scene"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace test
