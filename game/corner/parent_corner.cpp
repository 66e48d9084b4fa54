/*
 * Each step reads the setting in force from CornerSettings, moves it along the offered list,
 * stores it, and lets Show() read it back, so the page shows what was stored and the corner keeps
 * no copy of its own. The way into recording lives in GameState rather than in the component, so
 * it can be handed over before a corner exists. Open() does nothing beyond its click sound until
 * the gate is passed.
 */
#include "game/corner/parent_corner.h"

#include <algorithm>
#include <iterator>

#include "engine/app/grown_up_gate.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/kind_builder.h"
#include "engine/render/picture_loader.h"
#include "engine/ui/image.h"
#include "game/base/game_state.h"
#include "game/corner/corner_settings.h"
#include "game/corner/wind_down.h"
#include "game/sound_families/button_sound_controller.h"

namespace game {
namespace {

// Empty until SetRecordingEntry() fills it; OpenRecording() and Show() both test for that.
struct RecordingEntry {
  std::function<void()> enter;
};

RecordingEntry& Recording() { return GameState::Current().Get<RecordingEntry>(); }

/// The choice `step` places from `now` in `choices`, kept within them; a
/// value the corner doesn't offer (a run's command line) steps from off.
template <size_t N>
int Stepped(const std::array<int, N>& choices, int now, int step) {
  const auto* at = std::find(choices.begin(), choices.end(), now);
  const int index = at == choices.end() ? 0 : static_cast<int>(std::distance(choices.begin(), at));
  // In kLimits 15 has index 2, so a step of 1 gives 20; 60 has the last index, 6, and stays 60. A
  // run's 7 counts as index 0, so a step up gives 10 and a step down 0.
  return choices[static_cast<size_t>(std::clamp(index + step, 0, static_cast<int>(N) - 1))];
}

/// Shows the picture of `minutes` among `choices` and the unit beside it unless it is off.
template <size_t N>
void ShowMinutes(const std::array<int, N>& choices, int minutes,
                 const std::vector<std::shared_ptr<engine::Sprite>>& pictures, const engine::Ref<engine::Image>& value,
                 const engine::Ref<engine::Image>& unit) {
  // A value that isn't offered gives index N, past the end of one picture per choice: the log gets
  // a warning and the earlier picture stays.
  const auto* at = std::find(choices.begin(), choices.end(), minutes);
  const auto index = static_cast<size_t>(std::distance(choices.begin(), at));
  if (value) {
    if (index < pictures.size()) {
      value->SetSprite(pictures[index]);
    } else {
      engine::Log::Warning("the parent's corner has no picture for " + std::to_string(minutes) + " minutes");
    }
  }
  if (unit) unit->Object().SetActive(minutes > 0);
}

}  // namespace

void ParentCorner::SetRecordingEntry(std::function<void()> entry) { Recording().enter = std::move(entry); }

void ParentCorner::Open() {
  ButtonSoundController::Play(ButtonSounds::Knopki_menu);
  if (!engine::PassedGate(engine::Gated::Always)) return;
  // Wake() also starts the day's time again, so it is kept for a phone that winds down or sleeps;
  // opening the corner during play leaves the count alone.
  if (Phone && Phone->Sleeps()) Phone->Wake();
  Show();
  if (Page) Page->SetActive(true);
}

void ParentCorner::Close() {
  ButtonSoundController::Play(ButtonSounds::Knopki_menu);
  if (Page) Page->SetActive(false);
}

bool ParentCorner::IsOpen() const { return Page && Page->ActiveSelf(); }

void ParentCorner::OpenRecording() {
  if (!Recording().enter) return;
  Close();
  Recording().enter();
}

void ParentCorner::StepLimit(int step) {
  ButtonSoundController::Play(ButtonSounds::Knopki_menu);
  // The value read may be the run's own; storing drops that one, so Show() then reads the stored
  // limit.
  CornerSettings::SetLimitMinutes(Stepped(CornerSettings::kLimits, CornerSettings::LimitMinutes(), step));
  Show();
}

void ParentCorner::StepRest(int step) {
  ButtonSoundController::Play(ButtonSounds::Knopki_menu);
  CornerSettings::SetRestMinutes(Stepped(CornerSettings::kRests, CornerSettings::RestMinutes(), step));
  Show();
}

void ParentCorner::Show() {
  ShowMinutes(CornerSettings::kLimits, CornerSettings::LimitMinutes(), LimitPictures, LimitValue, LimitUnit);
  ShowMinutes(CornerSettings::kRests, CornerSettings::RestMinutes(), RestPictures, RestValue, RestUnit);
  // The row is refreshed only here, so an entry handed over while the page is open appears at the
  // next step or opening.
  if (RecordingRow) RecordingRow->SetActive(static_cast<bool>(Recording().enter));
}

void ParentCorner::RegisterKind() {
  engine::KindBuilder<ParentCorner>("ParentCorner")
      .Field("Page", &ParentCorner::Page)
      .Field("LimitValue", &ParentCorner::LimitValue)
      .Field("LimitUnit", &ParentCorner::LimitUnit)
      .Field("RestValue", &ParentCorner::RestValue)
      .Field("RestUnit", &ParentCorner::RestUnit)
      .Field("RecordingRow", &ParentCorner::RecordingRow)
      .Field("Phone", &ParentCorner::Phone)
      .Field("LimitPictures", &ParentCorner::LimitPictures)
      .Field("RestPictures", &ParentCorner::RestPictures)
      .Operation("Open", &ParentCorner::Open)
      .Operation("Close", &ParentCorner::Close)
      .Operation("LimitLess", &ParentCorner::LimitLess)
      .Operation("LimitMore", &ParentCorner::LimitMore)
      .Operation("RestLess", &ParentCorner::RestLess)
      .Operation("RestMore", &ParentCorner::RestMore)
      .Operation("OpenRecording", &ParentCorner::OpenRecording)
      .Register();
}

}  // namespace game
