// The instrument panel: nine instruments, each named by a voice before the
// lights come on and its tune plays, and three full dances with the stage show.
#include <iterator>

#include "engine/core/engine.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/panels/game_buttons_controller.h"
#include "game/panels/panel_steps.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/instrument_sound_controller.h"
#include "game/sound_families/voices_controller.h"

namespace game {
namespace {

/// Button i names instrument i; its tune is key i of the instrument family.
struct InstrumentRow {
  Voices voice;
  const char* main;  // played along with the tune
  const char* idle;  // held while the voice speaks, looped after playing
  int plays;         // how many times the main animation runs with the tune
};

const InstrumentRow kInstruments[] = {
    {Voices::Drum, "drum", "idle_drum", 1},
    {Voices::ElectricGuitar, "guitar", "idle_guitar", 1},
    {Voices::Keytar, "synth", "idle_synth", 1},
    {Voices::Dishes, "cymbals", "idle_cymb", 1},
    {Voices::Violin, "violin", "idle_violin", 1},
    {Voices::Contrabass, "contrabas", "idle_contrabas", 2},
    {Voices::Saxophone, "saxophone", "idle_saxophone", 1},
    {Voices::Trumpet, "trumpet", "idle_trumpet", 1},
    {Voices::Tambourine, "buben", "idle_buben", 1},
};

struct DanceRow {
  AdditiveNotes tune;
  const char* dance;  // the character's
  const char* boxes;  // the speaker boxes'
};

const DanceRow kDances[] = {
    {AdditiveNotes::Nota1_instrument_folk, "full_dance_folk", "animation"},
    {AdditiveNotes::Nota2_instrument_pop, "full_dance_pop", "animation"},
    {AdditiveNotes::Nota3_instrument_ska, "full_dance_ska", "animation2"},
};

constexpr int kInstrumentCount = static_cast<int>(std::size(kInstruments));
constexpr int kDanceCount = static_cast<int>(std::size(kDances));
constexpr const char* kDanceIdle = "idle";

}  // namespace

void GameButtonsController::InstrumentPanel(int index) {
  if (!IsTouchable()) return;
  StopAll();
  _lockCallback = true;
  engine::Ref<engine::SkeletalAnimation> character = &CharacterOf(ShownLevel());
  engine::Ref<GameButtonsController> self = this;

  if (index >= 0 && index < kInstrumentCount) {
    const InstrumentRow& row = kInstruments[index];
    const float length = VoicesController::Play(row.voice);
    Studio.LightOff();
    Studio.StopAnim();
    character->AnimationState().SetAnimation(0, row.idle, true);
    PostponePrompt(length);
    // Lights on once the voice has ended; the tune once they are fully on,
    // unless a reset or a newer press came in meanwhile.
    FollowUp(length, [self, character, index, &row] {
      self->_lockCallback = false;
      self->Studio.LightOn([self, character, index, &row] {
        if (self->_lockCallback) return;
        self->PostponePrompt(InstrumentSoundController::Play(static_cast<Instrument>(index)));
        engine::AnimationState& tracks = character->AnimationState();
        engine::TrackEntry* last = &tracks.SetAnimation(0, row.main, false);
        for (int play = 1; play < row.plays; ++play) last = &tracks.AddAnimation(0, row.main, false, 0);
        last->End.Subscribe(nullptr, [self](engine::TrackEntry&) { self->Studio.LightOff(); });
        tracks.AddAnimation(0, row.idle, true, 0);
      });
    });
  } else if (index >= kInstrumentCount && index < kInstrumentCount + kDanceCount) {
    const DanceRow& row = kDances[index - kInstrumentCount];
    Studio.PlayAnim();
    const float length = AdditiveNotesSoundController::Play(row.tune);
    character->AnimationState().SetAnimation(0, row.dance, true);
    for (const auto& box : SoundBoxes) box->AnimationState().SetAnimation(0, row.boxes, true);
    PostponePrompt(length);
    FollowUp(length, [self, character] {
      character->AnimationState().SetAnimation(0, kDanceIdle, true);
      self->StillSoundBoxes();
      self->Studio.StopAnim();
    });
  }
}

}  // namespace game
