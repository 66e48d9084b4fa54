#include "game_screen.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_file.h"
#include "engine/skeleton/skeleton_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_router.h"
#include "game/screens/screen_kinds.h"
#include "game/toys/clouds_animaton.h"
#include "support/wav_writer.h"

namespace test {
namespace {

// Returns the new rect so that a caller can go on to set its anchors, as the cover does.
engine::RectTransform& AddRect(engine::SceneObject& object, engine::Vector2 at, engine::Vector2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

// A small skeleton whose clothes differ only by attachment name, which is all that Wearing reads.
// It starts dressed in green. Keys must be matched exactly: the pink dress is "pink/plate", while
// the green and red ones end in "platie".
constexpr const char* kGirl = R"({
  "bones": [{"name": "root"}],
  "slots": [
    {"name": "boot1", "bone": "root", "attachment": "green/tyfel"},
    {"name": "boot2", "bone": "root", "attachment": "green/tyfel"},
    {"name": "head_bow", "bone": "root", "attachment": "green/bantik"},
    {"name": "dress", "bone": "root", "attachment": "green/platie"},
    {"name": "rot2", "bone": "root", "attachment": "rot"}],
  "skins": {"default": {
    "boot1": {"green/tyfel": {"type": "circle", "radius": 0.1}, "red/tyfel": {"type": "circle", "radius": 0.1},
              "pink/tyfel": {"type": "circle", "radius": 0.1}},
    "boot2": {"green/tyfel": {"type": "circle", "radius": 0.1}, "red/tyfel": {"type": "circle", "radius": 0.1},
              "pink/tyfel": {"type": "circle", "radius": 0.1}},
    "head_bow": {"green/bantik": {"type": "circle", "radius": 0.1}, "red/bantik": {"type": "circle", "radius": 0.1},
                 "pink/bantik": {"type": "circle", "radius": 0.1}},
    "dress": {"green/platie": {"type": "circle", "radius": 0.1}, "red/platie": {"type": "circle", "radius": 0.1},
              "pink/plate": {"type": "circle", "radius": 0.1}},
    "rot2": {"rot": {"type": "circle", "radius": 0.1}}}},
  "animations": [{"name": "idle", "duration": 1, "timelines": []}]
})";

}  // namespace

// Both girls are read from the same JSON, so they start in the same clothes.
engine::SkeletalAnimation& ScreensTest::MakeCharacter(const std::string& name) {
  return engine::CreateObject(name).AddComponent<engine::SkeletalAnimation>(
      engine::ReadSkeletonData(kGirl, "girl.json"));
}

// Gives four words in a fixed slot order, at first "green/tyfel green/tyfel green/bantik
// green/platie". An empty slot gives "-", so the later words keep their places. The character must
// have all four slots, as the result of FindSlot is used unchecked.
std::string ScreensTest::Wearing(engine::SkeletalAnimation& character) {
  std::string wearing;
  for (const char* slot : {"boot1", "boot2", "head_bow", "dress"}) {
    const engine::Attachment* attachment = character.Skeleton().FindSlot(slot)->GetAttachment();
    wearing += (wearing.empty() ? "" : " ") + (attachment ? attachment->name : std::string("-"));
  }
  return wearing;
}

const std::vector<uint8_t> kRedPicture = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb9, 0xea, 0xde, 0x81, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x30, 0x18, 0x00, 0xa1, 0x79, 0x0b,
    0xf5, 0x4d, 0xc4, 0x9a, 0x07, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

ScreensTest::ScreensTest() {
  engine::KindBuilder<DispatcherStandIn>("DispatcherStandIn")
      .Operation("StopAll", &DispatcherStandIn::StopAll)
      .Operation("PlayByttonClick", &DispatcherStandIn::PlayByttonClick)
      .Register();
}

// Makes a level with `items` numbered items, each holding parts of the kinds a show steers, some
// tagged "Ignore" and some not, so a test can tell which were touched.
ScreensTest::LevelParts ScreensTest::MakeLevel(const std::string& name, int items) {
  engine::Scene& scene = engine.Scenes().ActiveScene();
  LevelParts level{&scene.CreateObject(name), std::vector<engine::SceneObject*>(static_cast<size_t>(items)), nullptr};
  // Counts down, so the order of creation is the reverse of the names: three items are made as 2,
  // 1, 0. Code that picks an item by child position instead of by name gets a different one, while
  // level.items stays in the order of the names.
  for (int i = items - 1; i >= 0; --i) {
    engine::SceneObject& item = scene.CreateObject(std::to_string(i), level.root);
    // Starts fully transparent, so a later alpha above 0 shows that something faded it in.
    scene.CreateObject("Sprite", &item).AddComponent<engine::SpriteRenderer>().SetColor({1, 1, 1, 0});
    engine::SceneObject& ignored = scene.CreateObject("Ignored", &item);
    ignored.SetTag("Ignore");
    ignored.AddComponent<engine::SpriteRenderer>().SetColor({1, 1, 1, 0});
    // The other kinds a show steers, tagged too: the parts a panel switches itself (the rainbow, the animals).
    for (const char* part : {"IgnoredMesh", "IgnoredSparks", "IgnoredDancer"}) {
      scene.CreateObject(part, &item).SetTag("Ignore");
    }
    // Each of the three tagged objects gets a different component, so they are found again by name
    // here.
    item.Find("IgnoredMesh")->AddComponent<engine::MeshRenderer>();
    item.Find("IgnoredSparks")->AddComponent<engine::ParticleSystem>().playOnAwake = false;
    item.Find("IgnoredDancer")->AddComponent<engine::Animator>();
    auto& particles = scene.CreateObject("Sparks", &item).AddComponent<engine::ParticleSystem>();
    // With no start of its own, a system found playing must have been started by other code.
    particles.playOnAwake = false;
    scene.CreateObject("Clouds", &item).AddComponent<game::CloudsAnimaton>();
    engine::SceneObject& dancer = scene.CreateObject("Dancer", &item);
    // The tag is what sets Dancer apart from Walker, which has an Animator too but no tag.
    dancer.SetTag("RandomAnim");
    dancer.AddComponent<engine::Animator>();
    scene.CreateObject("Walker", &item).AddComponent<engine::Animator>();
    level.items[static_cast<size_t>(i)] = &item;
  }
  // Written here because BuildGameScreen later loads "music/" plus the level's name and needs the
  // clip to exist.
  Clip("music/" + name, 20);
  level.music = &scene.CreateObject(name + "Music").AddComponent<engine::AudioSource>();
  level.music->SetPlayOnAwake(false);
  return level;
}

// `startPanel` is an index into the panel table and isn't checked. Without the switcher, the rest
// of the screen is built just the same.
void ScreensTest::BuildGameScreen(int startPanel, bool withSwitcher) {
  engine::Scene& scene = engine.Scenes().ActiveScene();
  // AddComponent comes before the fields are filled in, so start-up waits for ReleaseLifecycle at
  // the end. Otherwise the carousel could start without its panels or current panel.
  engine.HoldLifecycle();
  for (size_t i = 0; i < game::kPanels.size(); ++i) levelParts.push_back(MakeLevel("Level" + std::to_string(i), 3));

  canvas = &scene.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  game = &scene.CreateObject("Game", canvas);
  AddRect(*game, {0, 0}, {720, 1280});
  // At half scale the 720 by 1280 game covers 360 by 640 canvas units, and a 700 wide panel covers
  // 350.
  game->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  container = &scene.CreateObject("GamePanels", game);
  AddRect(*container, {0, 0}, {720, 700});
  for (size_t i = 0; i < game::kPanels.size(); ++i) {
    engine::SceneObject& panel = scene.CreateObject(PanelName(i), container);
    panel.SetTag("Panel");
    // Panels are 700 wide and 800 apart, which leaves gaps of 100: panel 2 sits at x = 1600.
    AddRect(panel, {800.0f * i, 0}, {700, 700});
    panel.AddComponent<engine::Image>().SetColor({0.5f, 0.5f, 0.5f, 1});
    panels.push_back(&panel);
  }
  backButton = &scene.CreateObject("Back", canvas);
  AddRect(*backButton, {-260, 540}, {150, 150});
  backButton->AddComponent<engine::Image>();
  backButton->AddComponent<engine::Button>().OnClick().Subscribe(this, [this] {
    // Tested at the click, since the switcher is made further down, and only on request.
    if (switcher) switcher->OnSwitchButtonClick(0);
  });
  engine::SceneObject& coverObject = scene.CreateObject("Cover", canvas);
  auto& coverRect = AddRect(coverObject, {0, 0}, {0, 0});
  // Anchors in opposite corners stretch the cover over its parent, so the size of 0 by 0 given
  // above means no margin, not an empty picture.
  coverRect.SetAnchorMin({0, 0});
  coverRect.SetAnchorMax({1, 1});
  cover = &coverObject.AddComponent<engine::Image>();
  cover->SetColor(engine::Color::Black());

  girl1 = &MakeCharacter("Girl1");
  girl3 = &MakeCharacter("Girl3");

  controller = &scene.CreateObject("GameController");
  Clip("music/Intro", 20);
  auto& intro = controller->AddComponent<engine::AudioSource>();
  intro.SetClip(engine::AudioClip::Load("music/Intro"));
  intro.SetLoop(true);
  levels = &controller->AddComponent<game::LevelsSettings>();
  // Uses the first five entries of levelParts, so the panel table must have at least five rows.
  // Levels 1 and 3 get the girls as their characters.
  for (int i = 0; i < 5; ++i) {
    game::Level level;
    level.LevelObject = &levelParts[static_cast<size_t>(i)].root->GetTransform();
    level.AudioSource = levelParts[static_cast<size_t>(i)].music;
    level.BackAudioClip = engine::AudioClip::Load("music/Level" + std::to_string(i));
    if (i == 1) level.Animation = girl1;
    if (i == 3) level.Animation = girl3;
    levels->Levels.push_back(level);
  }
  carousel = &controller->AddComponent<game::SwipeScript>();
  carousel->GamePanels = container;
  // GetComponent finds the rect that AddRect put on the panel above; the carousel starts from this
  // one.
  carousel->CurrentPanel = panels[static_cast<size_t>(startPanel)]->GetComponent<engine::RectTransform>();
  if (withSwitcher) {
    switcher = &controller->AddComponent<game::SceneSwitcher>();
    switcher->Game = game;
    for (engine::SceneObject* panel : panels)
      switcher->GamePanels.emplace_back(panel->GetComponent<engine::RectTransform>());
    switcher->FadeImage = cover;
  }
  dispatcher = &controller->AddComponent<DispatcherStandIn>();
  dispatcher->notes = &heard;
  // From here on components may start, so all the wiring has to be done above this line.
  engine.ReleaseLifecycle();
}

// `ignored` chooses the sprite tagged "Ignore" instead of the plain one. Both exist in items made
// by MakeLevel.
engine::SpriteRenderer& ScreensTest::Sprite(const LevelParts& level, int item, bool ignored) const {
  return *level.items[static_cast<size_t>(item)]
              ->Find(ignored ? "Ignored" : "Sprite")
              ->GetComponent<engine::SpriteRenderer>();
}

// Lists items as "Level0/2", by level and then by item number. An item counts only if its parents
// are active too, so a hidden level adds nothing.
std::vector<std::string> ScreensTest::ShownItems() const {
  std::vector<std::string> shown;
  for (const LevelParts& level : levelParts) {
    for (engine::SceneObject* item : level.items) {
      if (item->ActiveInHierarchy()) shown.push_back(level.root->Name() + "/" + item->Name());
    }
  }
  return shown;
}

// Measured inside the container, so moving the container leaves it unchanged; ContainerX shows
// that movement.
float ScreensTest::PanelX(int panel) const {
  return panels[static_cast<size_t>(panel)]->GetTransform().LocalPosition().x;
}

float ScreensTest::ContainerX() const { return container->GetComponent<engine::RectTransform>()->AnchoredPosition().x; }

}  // namespace test
