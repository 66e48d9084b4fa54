// The grown-up's recording mode, over the top of the game screen: the
// phone's own buttons choose the line (the game says it, as it always
// does), and big pictures record it (press to start, press to stop), play
// it back, keep it, say it again or erase it; a red dot shows that the
// phone listens and a bar how loud it hears. It shows pictures and plays
// the game's own sounds, never words, so a parent who reads neither
// language can use it. The microphone is open exactly while it is.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/voice_take.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/sound_families/voice_recordings.h"

namespace engine {
class AudioSource;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class GameSettings;

class RecordingMode : public engine::Component {
 public:
  enum class State {
    Choosing,      // waiting for a line to be chosen and recorded
    Recording,     // listening into a take
    Heard,         // a finished take waits to be kept or said again
    NoMicrophone,  // nothing to listen with: a picture says so
  };

  /// Listening stops by itself after this many seconds of a take.
  static constexpr double kLongestTake = 20;
  /// A microphone that hands over nothing for this long is none: a browser
  /// whose permission was refused opens one that never hears.
  static constexpr double kDeafSeconds = 2;

  /// Shows the mode over the current screen and opens the microphone. The
  /// grown-up's gate must have been passed; while the mode is open, it is
  /// the mode that is returned.
  static RecordingMode& Open();
  /// The open mode, or nullptr.
  static RecordingMode* Current();

  /// Starts listening, or stops, finishes the take and plays it back; a take
  /// that is silence or clipping is refused with a picture and a sound.
  void Record();
  /// The finished take, else the line as the game says it now.
  void Hear();
  /// Stores the finished take as the line's recording.
  void Keep();
  /// Drops the finished take and listens again.
  void Redo();
  /// Erases the chosen line's recording: the built line plays again.
  void Erase();
  /// Erases every recording, behind the gate once more.
  void EraseAll();
  /// Leaves the mode, closing the microphone.
  void Close();

  State CurrentState() const { return _state; }
  /// The line a take is of: the last one the game said, in its language now.
  std::optional<RecordedLine> Line() const;
  /// The last take, kept or not; refused takes are empty.
  const engine::VoiceTake& Take() const { return _take; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void Show();
  void Refuse();
  void Say(const std::string& clip);

  State _state = State::Choosing;
  std::vector<float> _heard;
  engine::VoiceTake _take;
  std::optional<RecordedLine> _takeLine;  // what the finished take is of
  double _refusedUntil = 0;               // game time the refusal picture shows until
  double _lastHeard = 0;                  // game time the microphone last handed something over
  engine::Ref<engine::AudioSource> _speaker;
  engine::Ref<engine::Image> _dot;
  engine::Ref<engine::RectTransform> _meter;
  engine::Ref<engine::SceneObject> _record, _stop, _hear, _keep, _redo, _erase, _noMicrophone, _refused;
};

/// The mode's way in from the parent's corner, which stands behind the
/// grown-up's gate already: on the corner's object, it hands the corner its
/// entry when it wakes; the entry hides the settings panel under the corner
/// and opens the mode.
class RecordingEntry : public engine::Component {
 public:
  engine::Ref<GameSettings> Settings;  // set in the scene: the panel the corner was opened from

  void Awake() override;
  static void RegisterKinds();
};

}  // namespace game
