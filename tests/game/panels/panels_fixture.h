// A headless game screen for the panel handlers: silent audio, tweens,
// skeletons, animators, physics and rendering; a sound folder of clips of
// known lengths; a level for each panel of the game's table with the
// characters, items and music the panels expect; and the game controller object with the levels, the
// carousel and the button dispatcher with its stage, notes, speaker boxes,
// arrows, cheer sounds and ball pool. Frames are 1/16 s, so game time is exact.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_journal.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/panels/game_buttons_controller.h"
#include "game/screens/levels_settings.h"
#include "game/screens/panel_registry.h"
#include "game/screens/swipe_script.h"
#include "game/sound_families/voices_controller.h"
#include "support/headless_game.h"

namespace engine {
class Animator;
class Collider2D;
class ParticleSystem;
class SkeletalAnimation;
class SpriteRenderer;
}  // namespace engine

namespace game {
class BallPool;
}

namespace test {

// A panel is its row of the game's panel table.
using Panel = game::PanelRow;
using game::kAnimalPanel;
using game::kColorPanel;
using game::kInstrumentPanel;
using game::kMusicPanel;
using game::kNumberPanel;

constexpr float kFrame = 1.0f / 16;

// Clip lengths of the sound folder, in seconds (whole frames at 22,050 Hz).
/// Voices last 1.5, 2 or 2.5 s by their value, so a wrong key shows in the timing.
double VoiceLength(game::Voices voice);
constexpr double kInstrumentTune = 2.5;
constexpr double kDanceTunes[] = {4, 4.5, 5};  // folk, pop, ska
constexpr double kColorTunes[] = {3, 3.5};     // Nota1_color, Nota2_color
constexpr double kCheerTunes[] = {6, 7};       // Nota1_suvru, Nota2_suvru
constexpr double kNoteLength = 0.5;
constexpr double kAnimalSound = 1;
/// The music of the level of `panel` lasts 20 + its carousel index seconds.
constexpr double LevelMusicLength(const Panel& panel) { return 20 + game::IndexOf(panel); }

// Animation lengths of the characters.
constexpr float kMainAnimation = 1;  // an instrument's main animation, "happy", "action"
constexpr float kPose = 0.5f;        // each cheer pose and "nomer"

/// The clip path of a voice in English, "Voices/ENG/05".
std::string VoicePath(game::Voices voice);

class PanelsTest : public HeadlessGame {
 protected:
  PanelsTest();
  void TearDown() override;

  /// Makes `panel` the carousel's current panel and its level current, as
  /// the game's start does, and lets the game run.
  void ShowPanel(const Panel& panel);
  void Press(int index) { dispatcher->OnGameButtonClick(index); }
  /// Shows `panel`, lets the throttle's second pass and presses button
  /// `index`; returns the game time of the press.
  double ShowThenPress(const Panel& panel, int index) {
    ShowPanel(panel);
    Run(1.5);
    Press(index);
    return Now();
  }

  /// Runs frames until game time reaches `time`.
  void RunUntil(double time);
  void Run(double seconds) { RunUntil(Now() + seconds); }
  static double Now() { return engine::GameTime(); }

  /// When the clip (a resource path) was started on any source, in order.
  std::vector<double> Starts(const std::string& clip) const;
  /// The clips whose path begins with `prefix` that were started (or
  /// stopped) since `since`, in order.
  std::vector<std::string> ClipsSince(double since, const std::string& prefix,
                                      engine::AudioEvent event = engine::AudioEvent::Start) const;
  /// When the idle prompt spoke since `since`.
  std::vector<double> PromptsSince(double since) const;

  /// The animation on the track now, "" for none.
  static std::string Playing(engine::SkeletalAnimation& skeleton, int track = 0);
  /// The attachment the slot shows, "" for none.
  static std::string Wearing(engine::SkeletalAnimation& skeleton, const std::string& slot);
  static float Alpha(const engine::SpriteRenderer& sprite);

  game::Level& LevelAt(const Panel& panel) { return levels->Levels[static_cast<size_t>(game::IndexOf(panel))]; }
  engine::SceneObject& Item(const Panel& panel, int index) const;
  engine::SkeletalAnimation& Character(const Panel& panel) { return *LevelAt(panel).Animation; }
  engine::AudioSource& MusicPlayer(const Panel& panel) { return *LevelAt(panel).AudioSource; }
  /// The root of the level of `panel`.
  engine::SceneObject& LevelRoot(const Panel& panel) const {
    return *levelRoots[static_cast<size_t>(game::IndexOf(panel))];
  }
  /// An animal's skeleton in the animal level, by its object name.
  engine::SkeletalAnimation& Animal(const std::string& name) const;
  size_t BallsInPlay() const;

  engine::SceneObject* controller = nullptr;
  game::LevelsSettings* levels = nullptr;
  game::SwipeScript* carousel = nullptr;
  game::GameButtonsController* dispatcher = nullptr;
  game::BallPool* pool = nullptr;
  std::vector<engine::SceneObject*> levelRoots;
  std::vector<engine::SceneObject*> panels;

  // The instrument stage: the show's backdrop light and another of its sprites.
  engine::SpriteRenderer* keptLight = nullptr;
  engine::SpriteRenderer* showBeam = nullptr;
  engine::ParticleSystem* sparkles = nullptr;
  engine::ParticleSystem* floorSparks = nullptr;
  std::vector<engine::SceneObject*> speakers;    // the music panel's speaker bodies
  std::vector<engine::ParticleSystem*> puffs;    // one per speaker
  std::vector<engine::AudioSource*> itemSounds;  // on the number level's default item
  std::vector<engine::AudioSource*> cheerSources;

  // The rainbow item's parts.
  engine::Animator* rainbowAnimator = nullptr;
  engine::ParticleSystem* rainbowSparkles = nullptr;
  engine::SpriteRenderer* rainbowArc = nullptr;    // tagged "Ignore"
  engine::SpriteRenderer* rainbowCloud = nullptr;  // untagged
  engine::Collider2D* rainbowCollider = nullptr;
  engine::ParticleSystem* whaleSpray = nullptr;

 private:
  /// The journal's entries of `event` since `since` whose clip passes `clip`.
  std::vector<engine::AudioJournalEntry> Heard(engine::AudioEvent event, double since,
                                               const std::function<bool(const std::string&)>& clip) const;
  std::vector<game::Level> BuildLevels();
  void BuildController(std::vector<game::Level> levelList);
};

}  // namespace test
