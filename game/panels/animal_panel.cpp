#include "game/panels/animal_panel.h"

#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/base/timed_actions.h"
#include "game/base/touch_throttle.h"
#include "game/panels/panel_steps.h"
#include "game/screens/level.h"
#include "game/sound_families/animal_sound_controller.h"
#include "game/sound_families/voices_controller.h"

namespace game {
namespace {

struct AnimalRow {
  Voices voice;
  int item;            // the level's item that holds the animal
  const char* filter;  // in a shared item, the animal's renderer object; nullptr otherwise
  const char* animal;  // the object of the animal's skeletal animation
  AnimalSound sound;
  bool puffs;  // its item's particle effect follows the action
};

const AnimalRow kAnimals[] = {
    {Voices::Cow, 0, "Cow", "Cow", AnimalSound::Korova, false},
    {Voices::Sheep, 0, "Sheep", "Sheep", AnimalSound::Ovechka, false},
    {Voices::Dog, 0, "Dog", "Dog", AnimalSound::Sobaka, false},
    {Voices::Cat, 0, "Cat", "Cat", AnimalSound::Kot, false},
    {Voices::Octopus, 1, nullptr, "Octopus", AnimalSound::Osminog, false},
    {Voices::Elephant, 2, "Elephant", "Elephant", AnimalSound::Slon, false},
    {Voices::Penguin, 3, nullptr, "Penguin", AnimalSound::Pingvin, false},
    {Voices::Lion, 2, "Lion", "Lion", AnimalSound::Lev, false},
    {Voices::Whale, 4, nullptr, "Whale", AnimalSound::Kit, true},
    {Voices::Owl, 5, nullptr, "Owl", AnimalSound::Sova, false},
    {Voices::Parrot, 6, nullptr, "Parrot", AnimalSound::Popygai, false},
    {Voices::Dragon, 7, nullptr, "Dragon", AnimalSound::Drakon, false},
};

constexpr int kAnimalCount = static_cast<int>(std::size(kAnimals));
constexpr float kPuffDelay = 0.7f;
constexpr const char* kSharedTag = "Ignore";
const engine::Color kShown{1, 1, 1, 1};
const engine::Color kHidden{0, 0, 0, 0};

/// In a shared item, only the animal named `filter` is visible.
void ShowOnly(const engine::SceneObject& item, const std::string& filter) {
  for (engine::MeshRenderer* renderer : item.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!renderer->Object().CompareTag(kSharedTag)) continue;
    if (renderer->Object().Name() == filter) {
      renderer->SetEnabled(true);
      renderer->SetColorOverride(engine::MeshRenderer::kColorProperty, kShown);
    } else {
      renderer->SetColorOverride(engine::MeshRenderer::kColorProperty, kHidden);
      renderer->SetEnabled(false);
    }
  }
}

/// When the animal's name has been spoken: its sound, its action, and for
/// the whale a particle effect that nothing cancels.
void Act(const engine::Ref<engine::SceneObject>& item, const AnimalRow& row) {
  AnimalSoundController::Play(row.sound);
  for (engine::SkeletalAnimation* animal : item->GetComponentsInChildren<engine::SkeletalAnimation>()) {
    if (animal->Object().Name() == row.animal) PlayThenLoop(*animal, "action", "idle");
  }
  if (!row.puffs) return;
  TimedActions::Invoke(kPuffDelay, [item] {
    // The screen left, or another animal shown meanwhile: nothing to puff.
    if (!item || !item->ActiveInHierarchy()) return;
    if (auto* particles = item->GetComponentInChildren<engine::ParticleSystem>()) {
      particles->Play();
    } else {
      engine::Log::Error("'" + item->Path() + "' has no particle effect to play");
    }
  });
}

}  // namespace

void AnimalPanelHandler::Reset() { AnimalSoundController::Stop(); }

void AnimalPanelHandler::Press(int index) {
  if (!TouchThrottle::Current().IsTouchable()) return;
  _context.StopAll();
  if (index < 0 || index >= kAnimalCount) return;
  const AnimalRow& row = kAnimals[index];
  const float length = VoicesController::Play(row.voice);
  engine::Ref<engine::SceneObject> item = _context.ShownLevel().Item(row.item);
  if (!item) return;
  _context.PostponePrompt(length);
  _context.FollowUp(length, [item, &row] { Act(item, row); });
  if (row.filter) ShowOnly(*item, row.filter);
}

}  // namespace game
