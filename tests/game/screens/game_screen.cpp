#include "game_screen.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/io/kind_builder.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_router.h"
#include "game/screens/screen_kinds.h"
#include "game/toys/clouds_animaton.h"
#include "support/wav_writer.h"

namespace test {
namespace {

engine::RectTransform& AddRect(engine::SceneObject& object, engine::Vector2 at, engine::Vector2 size) {
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  return rect;
}

}  // namespace

ScreensTest::ScreensTest() {
  engine::Prefs::SetFolder(prefs.Path());
  engine::SetResourceRoot(resources.Path());
  engine::SetSystemLanguageOverride("en");
  engine::Log::Clear();
  engine::InstallAudio(engine, device);
  engine::InstallTweens(engine);
  engine::InstallRender(engine, nullptr);
  engine::InstallInput(engine);
  game::RegisterScreenAndToyKinds();
  engine::KindBuilder<DispatcherStandIn>("DispatcherStandIn")
      .Operation("StopAll", &DispatcherStandIn::StopAll)
      .Operation("PlayByttonClick", &DispatcherStandIn::PlayByttonClick)
      .Register();
}

void ScreensTest::Clip(const std::string& path, double seconds) {
  WriteWav(resources.Path() / (path + ".wav"), seconds);
}

void ScreensTest::Run(double seconds, float dt) {
  int frames = static_cast<int>(std::lround(seconds / dt));
  for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
}

ScreensTest::LevelParts ScreensTest::MakeLevel(const std::string& name, int items) {
  engine::Scene& scene = engine.Scenes().ActiveScene();
  LevelParts level{&scene.CreateObject(name), std::vector<engine::SceneObject*>(static_cast<size_t>(items)), nullptr};
  for (int i = items - 1; i >= 0; --i) {
    engine::SceneObject& item = scene.CreateObject(std::to_string(i), level.root);
    scene.CreateObject("Sprite", &item).AddComponent<engine::SpriteRenderer>().SetColor({1, 1, 1, 0});
    engine::SceneObject& ignored = scene.CreateObject("Ignored", &item);
    ignored.SetTag("Ignore");
    ignored.AddComponent<engine::SpriteRenderer>().SetColor({1, 1, 1, 0});
    auto& particles = scene.CreateObject("Sparks", &item).AddComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    scene.CreateObject("Clouds", &item).AddComponent<game::CloudsAnimaton>();
    level.items[static_cast<size_t>(i)] = &item;
  }
  Clip("music/" + name, 20);
  level.music = &scene.CreateObject(name + "Music").AddComponent<engine::AudioSource>();
  level.music->SetPlayOnAwake(false);
  return level;
}

void ScreensTest::BuildGameScreen(int startPanel, bool withSwitcher) {
  engine::Scene& scene = engine.Scenes().ActiveScene();
  engine.HoldLifecycle();
  for (int i = 0; i < 5; ++i) levelParts.push_back(MakeLevel("Level" + std::to_string(i), 3));

  canvas = &scene.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  game = &scene.CreateObject("Game", canvas);
  AddRect(*game, {0, 0}, {720, 1280});
  game->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  container = &scene.CreateObject("GamePanels", game);
  AddRect(*container, {0, 0}, {720, 700});
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& panel = scene.CreateObject(kPanelNames[i], container);
    panel.SetTag("Panel");
    AddRect(panel, {800.0f * i, 0}, {700, 700});
    panel.AddComponent<engine::Image>().SetColor({0.5f, 0.5f, 0.5f, 1});
    panels.push_back(&panel);
  }
  backButton = &scene.CreateObject("Back", canvas);
  AddRect(*backButton, {-260, 540}, {150, 150});
  backButton->AddComponent<engine::Image>();
  backButton->AddComponent<engine::Button>().OnClick().Subscribe(this, [this] {
    if (switcher) switcher->OnSwitchButtonClick(0);
  });
  engine::SceneObject& coverObject = scene.CreateObject("Cover", canvas);
  auto& coverRect = AddRect(coverObject, {0, 0}, {0, 0});
  coverRect.SetAnchorMin({0, 0});
  coverRect.SetAnchorMax({1, 1});
  cover = &coverObject.AddComponent<engine::Image>();
  cover->SetColor(engine::Color::Black());

  controller = &scene.CreateObject("GameController");
  Clip("music/Intro", 20);
  auto& intro = controller->AddComponent<engine::AudioSource>();
  intro.SetClip(engine::AudioClip::Load("music/Intro"));
  intro.SetLoop(true);
  levels = &controller->AddComponent<game::LevelsSettings>();
  for (int i = 0; i < 5; ++i) {
    game::Level level;
    level.LevelObject = &levelParts[static_cast<size_t>(i)].root->GetTransform();
    level.AudioSource = levelParts[static_cast<size_t>(i)].music;
    level.BackAudioClip = engine::AudioClip::Load("music/Level" + std::to_string(i));
    levels->Levels.push_back(level);
  }
  carousel = &controller->AddComponent<game::SwipeScript>();
  carousel->GamePanels = container;
  carousel->CurrentPanel = panels[static_cast<size_t>(startPanel)]->GetComponent<engine::RectTransform>();
  if (withSwitcher) {
    switcher = &controller->AddComponent<game::SceneSwitcher>();
    switcher->Game = game;
    for (engine::SceneObject* panel : panels) switcher->GamePanels.emplace_back(panel->GetComponent<engine::RectTransform>());
    switcher->FadeImage = cover;
  }
  dispatcher = &controller->AddComponent<DispatcherStandIn>();
  engine.ReleaseLifecycle();
}

engine::SpriteRenderer& ScreensTest::Sprite(const LevelParts& level, int item, bool ignored) const {
  return *level.items[static_cast<size_t>(item)]->Find(ignored ? "Ignored" : "Sprite")->GetComponent<engine::SpriteRenderer>();
}

std::vector<std::string> ScreensTest::ShownItems() const {
  std::vector<std::string> shown;
  for (const LevelParts& level : levelParts) {
    for (engine::SceneObject* item : level.items) {
      if (item->ActiveInHierarchy()) shown.push_back(level.root->Name() + "/" + item->Name());
    }
  }
  return shown;
}

float ScreensTest::PanelX(int panel) const { return panels[static_cast<size_t>(panel)]->GetTransform().LocalPosition().x; }

float ScreensTest::ContainerX() const { return container->GetComponent<engine::RectTransform>()->AnchoredPosition().x; }

}  // namespace test
