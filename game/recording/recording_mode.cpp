/*
 * Runs the recording screen as a small state machine. Button presses change `_state`, and Show
 * turns that state into the buttons and pictures that are visible, so a change of state has to be
 * followed by Show. Update runs the meter and the dot, gathers the microphone's samples into
 * `_heard` while recording, and ends a take that grows too long. FinishVoiceTake turns those
 * samples into `_take`, which Hear plays and Keep stores under `_takeLine`. A single speaker plays
 * both the takes and the answering sounds, so its volume and clip are set before each use.
 */
#include "game/recording/recording_mode.h"

#include <cmath>

#include "engine/app/grown_up_gate.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/microphone_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/kind_builder.h"
#include "engine/render/picture_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/base/game_state.h"
#include "game/base/localization.h"
#include "game/corner/parent_corner.h"
#include "game/settings/game_settings.h"
#include "game/sound_families/voices_controller.h"

namespace game {
namespace {

// The mode lies over the top of the screen, above the settings panel,
// leaving the phone's buttons below it to choose the line with.
constexpr int kSortingOrder = 6;
constexpr engine::Vector2 kPanelAt{0, 330}, kPanelSize{720, 620};
// The bar's width at full level; Update scales it by MeterShare.
constexpr float kMeterWidth = 420;
constexpr double kRefusalSeconds = 2;
// The game's own sounds for what the mode answers: a chime for a line
// kept, a boing for a take refused.
constexpr const char* kKeptSound = "knopki/Play";
constexpr const char* kRefusedSound = "cheer/Jump1";

// Kept in the game state, so Current can find the mode from anywhere. Nothing clears the reference
// on closing: it tests false once the mode is destroyed.
struct ModeState {
  engine::Ref<RecordingMode> open;
};

// An empty `picture` leaves the image without a sprite, as for the panel's plain tinted backing.
engine::SceneObject& Piece(engine::SceneObject& parent, const std::string& name, const std::string& picture,
                           engine::Vector2 at, engine::Vector2 size) {
  engine::SceneObject& object = engine::CreateObject(name);
  object.SetParent(&parent, false);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  auto& image = object.AddComponent<engine::Image>();
  if (!picture.empty()) image.SetSprite(engine::AssetLoader<engine::Sprite>::Load("pictures/ui/recording/" + picture));
  return object;
}

// `name` is both the object's name and its picture's file name, so renaming a button needs its
// picture renamed too.
engine::SceneObject& Press(engine::SceneObject& parent, const std::string& name, engine::Vector2 at, float size,
                           RecordingMode* mode, void (RecordingMode::*act)()) {
  engine::SceneObject& object = Piece(parent, name, name, at, {size, size});
  object.AddComponent<engine::Button>().OnClick().Subscribe(mode, act);
  return object;
}

/// The meter's share for a level: -60 dBFS and below is empty, full scale full.
float MeterShare(float level) {
  // The logarithm of a negative level is not a number, which the clamp below would let through.
  if (level <= 0) return 0;
  // A level of 0.1 is -20 dBFS, so the share is (-20 + 60) / 60, about 0.67, and the meter is 280
  // wide.
  return std::clamp((20 * std::log10(level) + 60) / 60, 0.0f, 1.0f);
}

}  // namespace

RecordingMode& RecordingMode::Open() {
  if (RecordingMode* open = Current()) return *open;
  engine::SceneObject& object = engine::CreateObject("RecordingMode");
  object.AddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder);
  RecordingMode& mode = object.AddComponent<RecordingMode>();
  GameState::Current().Get<ModeState>().open = &mode;
  engine::Log::Info("recording: the mode is open");
  return mode;
}

RecordingMode* RecordingMode::Current() {
  engine::Ref<RecordingMode>& open = GameState::Current().Get<ModeState>().open;
  return open ? open.Get() : nullptr;
}

void RecordingMode::Awake() {
  // The pieces must exist before Show, which uses them unchecked.
  Build();
  VoicesController::Stop();
  if (!engine::TheMicrophone().Open()) _state = State::NoMicrophone;
  // Gives the microphone the whole of kDeafSeconds from now; left at 0, Update could call it deaf
  // on its first frame.
  _lastHeard = engine::GameTime();
  Show();
}

void RecordingMode::Build() {
  engine::SceneObject& panel = Piece(Object(), "Panel", "", kPanelAt, kPanelSize);
  panel.GetComponent<engine::Image>()->SetColor({0.16f, 0.1f, 0.27f, 0.92f});
  _dot = Piece(panel, "Listening", "listening", {-300, 250}, {60, 60}).GetComponent<engine::Image>();
  _meter = Piece(panel, "Meter", "meter", {-250, 250}, {kMeterWidth, 44}).GetComponent<engine::RectTransform>();
  // With the pivot at the left end, the bar grows to the right from a fixed edge as Update changes
  // its width.
  _meter->SetPivot({0, 0.5f});
  Press(panel, "close", {290, 250}, 120, this, &RecordingMode::Close);
  _record = &Press(panel, "record", {0, 70}, 150, this, &RecordingMode::Record);
  // Shares its place and its handler with "record": Record starts or stops by the state, and Show
  // never has both active.
  _stop = &Press(panel, "stop", {0, 70}, 150, this, &RecordingMode::Record);
  _noMicrophone = &Piece(panel, "no_microphone", "no_microphone", {0, 70}, {200, 200});
  _refused = &Piece(panel, "refused", "refused", {0, 70}, {200, 200});
  _hear = &Press(panel, "hear", {-240, -150}, 120, this, &RecordingMode::Hear);
  _keep = &Press(panel, "keep", {-80, -150}, 120, this, &RecordingMode::Keep);
  _redo = &Press(panel, "redo", {80, -150}, 120, this, &RecordingMode::Redo);
  _erase = &Press(panel, "erase", {240, -150}, 120, this, &RecordingMode::Erase);
  Press(panel, "erase_all", {290, 70}, 100, this, &RecordingMode::EraseAll);
  _speaker = &Object().AddComponent<engine::AudioSource>();
  _speaker->SetPlayOnAwake(false);
}

void RecordingMode::Show() {
  const bool refusing = engine::GameTime() < _refusedUntil;
  _record->SetActive(_state == State::Choosing || _state == State::Heard);
  _stop->SetActive(_state == State::Recording);
  _noMicrophone->SetActive(_state == State::NoMicrophone);
  _refused->SetActive(refusing);
  // The refusal picture stands where the record button does, so the button gives way until Update
  // calls Show after the time is up.
  if (refusing) _record->SetActive(false);
  _keep->SetActive(_state == State::Heard);
  _redo->SetActive(_state == State::Heard);
  _hear->SetActive(_state != State::Recording);
  _erase->SetActive(_state == State::Choosing);
}

std::optional<RecordedLine> RecordingMode::Line() const {
  std::optional<Voices> key = VoicesController::LastPlayed();
  if (!key) return std::nullopt;
  return RecordedLine{Localization::Local(), *key};
}

void RecordingMode::Record() {
  if (_state == State::NoMicrophone) return;
  if (_state != State::Recording) {
    // Fixed when the take starts, so a line the game says later doesn't change whose recording
    // this becomes.
    _takeLine = Line();
    if (!_takeLine) return Refuse();  // no line chosen yet: press a button of the phone first
    // The game's voice and the playback stop first, so neither goes on sounding into the new take.
    VoicesController::Stop();
    _speaker->Stop();
    _heard.clear();
    _state = State::Recording;
    return Show();
  }
  _take = engine::FinishVoiceTake(std::move(_heard), engine::TheMicrophone().SampleRate());
  // A moved-from vector may hold anything; clearing it makes it surely empty.
  _heard.clear();
  if (!_take.Ok()) {
    engine::Log::Info("recording: the take of " + _takeLine->Name() + " is refused: " + _take.Why());
    // Set before Refuse, whose Show draws the buttons for the state it finds.
    _state = State::Choosing;
    return Refuse();
  }
  _state = State::Heard;
  // Hear plays the take rather than the game's line only because the state is already Heard.
  Hear();
  Show();
}

void RecordingMode::Hear() {
  if (_state == State::Recording) return;
  if (_state == State::Heard) {
    // Set every time, because Say leaves this speaker at the sound volume.
    _speaker->SetVolume(VoicesController::Volume());
    _speaker->SetClip(VoiceRecordings::ClipOf(_take, "take/" + _takeLine->Name()));
    _speaker->Play();
    return;
  }
  if (std::optional<Voices> key = VoicesController::LastPlayed()) VoicesController::Play(*key);
}

void RecordingMode::Keep() {
  if (_state != State::Heard) return;
  // An empty answer means the take was stored; otherwise it is the reason it wasn't.
  const std::string why = VoiceRecordings::Keep(*_takeLine, _take);
  // Done for both outcomes: a take that couldn't be stored isn't offered for keeping again.
  _state = State::Choosing;
  if (!why.empty()) {
    engine::Log::Warning("recording: " + why);
    return Refuse();
  }
  engine::Log::Info("recording: kept " + _takeLine->Name());
  Say(kKeptSound);
  Show();
}

void RecordingMode::Redo() {
  if (_state != State::Heard) return;
  // Record can refuse to start when there is no line; the old take is then already off offer.
  _state = State::Choosing;
  Record();
}

void RecordingMode::Erase() {
  if (_state != State::Choosing) return;
  if (std::optional<RecordedLine> line = Line()) {
    VoiceRecordings::Erase(*line);
    engine::Log::Info("recording: erased " + line->Name());
    Say(kKeptSound);
  }
}

void RecordingMode::EraseAll() {
  if (_state == State::Recording) return;
  // The action captures nothing of the mode, so it can run whether or not the mode is still open.
  engine::BehindGate("erase every recorded line", engine::Gated::Always, [] {
    VoiceRecordings::EraseAll();
    engine::Log::Info("recording: erased every recorded line");
  });
}

// The microphone is closed in OnDestroy, so that happens however the object comes to be destroyed.
void RecordingMode::Close() { engine::Destroy(Object()); }

void RecordingMode::Refuse() {
  // Must come before Show, which compares it with the clock: a refusal at game time 10 shows its
  // picture until 12.
  _refusedUntil = engine::GameTime() + kRefusalSeconds;
  Say(kRefusedSound);
  Show();
}

void RecordingMode::Say(const std::string& clip) {
  // A clip that can't be loaded is passed over in silence, and the speaker keeps what it had.
  if (std::shared_ptr<engine::AudioClip> sound = engine::AudioClip::Load(clip)) {
    _speaker->SetVolume(GameSettings::SoundVolumeListener());
    _speaker->SetClip(sound);
    _speaker->Play();
  }
}

void RecordingMode::Update() {
  engine::MicrophoneSystem& microphone = engine::TheMicrophone();
  const float level = microphone.IsOpen() ? microphone.Level() : 0;
  _meter->SetSizeDelta({kMeterWidth * MeterShare(level), 44});
  // The dot glows steadily while the phone listens, and beats while it records.
  const bool listening = microphone.IsOpen();
  // Swings between 0.2 and 1.0, about once a second (a period of 2π / 6 s).
  const float beat = 0.6f + 0.4f * static_cast<float>(std::cos(engine::GameTime() * 6));
  _dot->SetColor({1, 1, 1, listening ? (_state == State::Recording ? beat : 1.0f) : 0.0f});
  // Samples of pure silence count as heard; only a microphone that delivers no samples runs into
  // the time limit.
  if (!microphone.Heard().empty()) {
    _lastHeard = engine::GameTime();
  } else if (_state != State::NoMicrophone && engine::GameTime() - _lastHeard > kDeafSeconds) {
    engine::Log::Warning("recording: the microphone hears nothing (refused, or taken away); it is closed");
    microphone.Close();
    _heard.clear();
    // Nothing leaves this state: the mode must be closed and opened again to try the microphone
    // anew. A take in progress is dropped.
    _state = State::NoMicrophone;
    return Show();
  }
  if (_state == State::Recording) {
    const std::vector<float>& heard = microphone.Heard();
    _heard.insert(_heard.end(), heard.begin(), heard.end());
    // Counted in samples, not by the clock: at 48000 a second the limit is 960000. Record then
    // finishes the take just as a press on stop would.
    if (static_cast<double>(_heard.size()) >= kLongestTake * microphone.SampleRate()) Record();
  }
  // Calls Show once when the refusal runs out, not on every frame.
  if (_refused->ActiveSelf() && engine::GameTime() >= _refusedUntil) Show();
}

void RecordingMode::OnDestroy() {
  // The engine or its microphone system may already be gone at shutdown, so both are asked for
  // before use.
  if (engine::Engine::HasCurrent()) {
    if (engine::MicrophoneSystem* microphone = engine::Engine::Current().FindSystem<engine::MicrophoneSystem>()) {
      microphone->Close();
    }
  }
  engine::Log::Info("recording: the mode is closed");
}

void RecordingEntry::Awake() {
  // Captures a copy of the reference and not `this`, so the entry doesn't depend on this
  // component, and the test covers a settings panel that is gone.
  ParentCorner::SetRecordingEntry([settings = Settings] {
    if (settings) settings->HideSettings();
    RecordingMode::Open();
  });
}

void RecordingEntry::RegisterKinds() {
  engine::KindBuilder<RecordingEntry>("RecordingEntry").Field("Settings", &RecordingEntry::Settings).Register();
}

}  // namespace game
