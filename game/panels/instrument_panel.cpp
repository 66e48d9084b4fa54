/*
 * Runs two kinds of reaction: an instrument in stages and a dance in which everything starts
 * together. The instrument's stages are chained: the voice's length delays the follow-up, the
 * follow-up turns the lights on, and the finished lights start the tune. StopAll can cancel the
 * follow-up while it waits, but once the lights are coming on only _lockCallback can hold the tune
 * back. Both kinds use track 0 of the character, so each new animation set there replaces the
 * last.
 */
#include "game/panels/instrument_panel.h"

#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeletal_animation.h"
#include "game/base/touch_throttle.h"
#include "game/panels/panel_steps.h"
#include "game/panels/rock_studio.h"
#include "game/sound_families/additive_notes_sound_controller.h"
#include "game/sound_families/instrument_sound_controller.h"
#include "game/sound_families/voices_controller.h"

namespace game {
namespace {

/// Button i names instrument i and plays its tune.
struct InstrumentRow {
  Voices voice;
  Instrument tune;
  const char* main;  // played along with the tune
  const char* idle;  // held while the voice speaks, looped after playing
  int plays;         // how many times the main animation runs with the tune
};

const InstrumentRow kInstruments[] = {
    {Voices::Drum, Instrument::Baraban, "drum", "idle_drum", 1},
    {Voices::ElectricGuitar, Instrument::Gitara, "guitar", "idle_guitar", 1},
    {Voices::Keytar, Instrument::Sintezator, "synth", "idle_synth", 1},
    {Voices::Dishes, Instrument::Sumbalu, "cymbals", "idle_cymb", 1},
    {Voices::Violin, Instrument::Skripka, "violin", "idle_violin", 1},
    {Voices::Contrabass, Instrument::Kontrabas, "contrabas", "idle_contrabas", 2},
    {Voices::Saxophone, Instrument::Saksafon, "saxophone", "idle_saxophone", 1},
    {Voices::Trumpet, Instrument::Tryba, "trumpet", "idle_trumpet", 1},
    {Voices::Tambourine, Instrument::Buben, "buben", "idle_buben", 1},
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

// Nine instruments take buttons 0 to 8 and three dances 9 to 11. The dance range starts where this
// count ends, so another instrument row moves every dance button up by one.
constexpr int kInstrumentCount = static_cast<int>(std::size(kInstruments));
constexpr int kDanceCount = static_cast<int>(std::size(kDances));
constexpr const char* kDanceIdle = "idle";

}  // namespace

void InstrumentPanelHandler::Press(int index) {
  if (!TouchThrottle::Current().IsTouchable()) return;
  _context.StopAll();
  // Reset has already set this by way of StopAll. In Press only the instrument's follow-up clears
  // it.
  _lockCallback = true;
  engine::Ref<engine::SkeletalAnimation> character = &CharacterOf(_context.ShownLevel());
  // The callbacks below run after Press has returned, so they hold refs to the handler and the
  // character instead of relying on locals.
  engine::Ref<InstrumentPanelHandler> self = this;

  if (index >= 0 && index < kInstrumentCount) {
    // The callbacks capture this row by reference, which works because the table is static and
    // outlives them.
    const InstrumentRow& row = kInstruments[index];
    const float length = VoicesController::Play(row.voice);
    _studio.LightOff();
    // A dance that was cut short lost its follow-up, and with it the StopAnim that would have
    // ended the stage show, so the show is stopped here.
    _studio.StopAnim();
    character->AnimationState().SetAnimation(0, row.idle, true);
    _context.PostponePrompt(length);
    // Lights on once the voice has ended; the tune once they are fully on,
    // unless a reset or a newer press came in meanwhile.
    _context.FollowUp(length, [self, character, &row] {
      // Opened only now that the voice is over. A reset while the lights come on closes it again,
      // and the check in the callback then drops the tune.
      self->_lockCallback = false;
      self->_studio.LightOn([self, character, &row] {
        if (self->_lockCallback) return;
        // Replaces the due time set for the voice, now counting from the start of the tune.
        self->_context.PostponePrompt(InstrumentSoundController::Play(row.tune));
        engine::AnimationState& tracks = character->AnimationState();
        // Must end up at the final play, since its end turns the lights off. The contrabass has
        // plays 2: this call starts the first, the loop queues one more and moves the pointer to
        // it. With plays 1 the loop does not run.
        engine::TrackEntry* last = &tracks.SetAnimation(0, row.main, false);
        for (int play = 1; play < row.plays; ++play) last = &tracks.AddAnimation(0, row.main, false, 0);
        last->End.Subscribe(nullptr, [self](engine::TrackEntry&) { self->_studio.LightOff(); });
        tracks.AddAnimation(0, row.idle, true, 0);
      });
    });
  } else if (index >= kInstrumentCount && index < kInstrumentCount + kDanceCount) {
    // Button 11 gives kDances[11 - 9], the ska row, whose speaker boxes use "animation2".
    const DanceRow& row = kDances[index - kInstrumentCount];
    _studio.PlayAnim();
    const float length = AdditiveNotesSoundController::Play(row.tune);
    // Looped, so the dance need not be as long as the tune; the follow-up ends it when the tune's
    // length is up.
    character->AnimationState().SetAnimation(0, row.dance, true);
    for (const auto& box : _soundBoxes) box->AnimationState().SetAnimation(0, row.boxes, true);
    _context.PostponePrompt(length);
    _context.FollowUp(length, [self, character] {
      character->AnimationState().SetAnimation(0, kDanceIdle, true);
      self->StillSoundBoxes();
      self->_studio.StopAnim();
    });
  }
}

// Runs for an admitted press on any panel, so it must also work when nothing here is playing.
void InstrumentPanelHandler::Reset() {
  _lockCallback = true;
  AdditiveNotesSoundController::Stop();
  InstrumentSoundController::Stop();
  StillSoundBoxes();
}

void InstrumentPanelHandler::StillSoundBoxes() {
  for (const auto& box : _soundBoxes) {
    // Guarded box by box because this runs inside StopAll, where an escaping error would skip the
    // remaining handlers' resets and the press itself.
    engine::Guard([&] { box->AnimationState().ClearTracks(); },
                  [this] { return _context.Describe() + ": a speaker box"; });
  }
}

}  // namespace game
