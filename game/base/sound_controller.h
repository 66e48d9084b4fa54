// The generic sound controller: each key enumeration T is a sound family
// with its own hidden "SoundObject" (a Helper and one audio source), clip
// cache, path prefix, language flag, volume and play timer. Its members are
// static and its state is kept in the engine's game state; set-up runs on
// the first use of any member in an engine, followed by the family's own
// set-up (SoundFamily<T>::SetUp).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/core/scene_object.h"
#include "game/base/asset_bundle.h"
#include "game/base/game_state.h"
#include "game/base/helper.h"
#include "game/base/localization.h"
#include "game/base/sound_path_pair.h"

namespace game {

/// Where a family loads its clips from.
enum class StateSoundLoad : uint8_t { Resources = 0, AssetBundle = 1 };

/// A clip the packaged resources lack: its play fails before anything is heard.
class MissingClip : public std::runtime_error {
 public:
  explicit MissingClip(const std::string& path) : std::runtime_error("missing sound clip '" + path + "'") {}
};

/// The family's own set-up; each key enumeration specialises it.
template <class T>
struct SoundFamily;

template <class T>
class SoundController {
 public:
  /// One cached clip: none when loading found nothing; stale once the
  /// language of a localized family has changed.
  class AudioClipRelevance {
   public:
    std::shared_ptr<engine::AudioClip> clip;
    bool Relevance = true;
    std::string path;  // the full path it was loaded from, for messages

    /// The clip's length; fails for a clip the resources lack.
    float Length() const {
      if (!clip) throw MissingClip(path);
      return clip->Length();
    }
  };

  static void Stop() { Source().Stop(); }
  static float Volume() { return Source().Volume(); }
  /// The key whose clip the family's source started last, if any.
  static std::optional<T> LastPlayed() { return S().lastPlayed; }
  /// Clamped to 0..1.
  static void SetVolume(float value) { Source().SetVolume(engine::Clamp01(value)); }
  static engine::Vector3 Position() { return S().helper->GetTransform().Position(); }
  static void SetPosition(engine::Vector3 p) { S().helper->GetTransform().SetPosition(p); }
  static engine::Event<>& OnStartPlay() { return S().onStartPlay; }
  static engine::Event<>& OnStopPlay() { return S().onStopPlay; }

  /// Drops the clip cache and destroys the sound object; the family can't
  /// play again.
  void Dispose() {
    State& s = S();
    s.audioClips.clear();
    if (s.object) engine::Destroy(*s.object);
  }

 protected:
  /// Plays the key's clip under the path text that is its name.
  static float Play(T key) { return Play(key, std::string(engine::EnumName(key))); }

  /// Plays the key's clip, loading it from `path` on first use or when stale;
  /// returns its length in seconds.
  static float Play(T key, const std::string& path) {
    State& s = S();
    s._block = true;
    while (true) {
      auto it = s.audioClips.find(key);
      if (it != s.audioClips.end() && it->second.Relevance) {
        PlayClip(it->second.clip);
        s.lastPlayed = key;
        float length = it->second.Length();
        Timer(length);
        return length;
      }
      LoadAudioClip(key, MakePath(path));
    }
  }

  static void PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    S().onStartPlay.Raise();
    engine::AudioSource& source = Source();
    source.Stop();
    source.SetClip(clip);
    source.Play();
  }

  static std::shared_ptr<engine::AudioClip> GetAudioClip(T key) {
    return GetAudioClip(SoundPathPair<T>{key, std::string(engine::EnumName(key))});
  }
  static std::shared_ptr<engine::AudioClip> GetAudioClip(const SoundPathPair<T>& pair) {
    State& s = S();
    auto it = s.audioClips.find(pair.Sound);
    if (it == s.audioClips.end() || !it->second.Relevance) LoadAudioClip(pair.Sound, MakePath(pair.Path));
    return s.audioClips[pair.Sound].clip;
  }

  /// A random key of a non-empty list, played by its name.
  static float PlaySomeOf(const std::vector<T>& keys) {
    if (keys.empty()) throw std::invalid_argument("PlaySomeOf needs at least one sound");
    return Play(keys[Pick(keys.size())]);
  }
  static float PlaySomeOf(const std::vector<SoundPathPair<T>>& pairs) {
    if (pairs.empty()) throw std::invalid_argument("PlaySomeOf needs at least one sound");
    const SoundPathPair<T>& pair = pairs[Pick(pairs.size())];
    return Play(pair.Sound, pair.Path);
  }

  /// Plays the clips one after another; returns their total length. Every
  /// clip is loaded before anything plays; a single play of the family in
  /// between ends the sequence before its next clip.
  static float PlaySet(const std::vector<T>& keys) { return PlaySet(ByName(keys)); }
  static float PlaySet(const std::vector<SoundPathPair<T>>& pairs) {
    State& s = S();
    float total = 0;
    std::vector<T> keys;
    for (const SoundPathPair<T>& pair : pairs) {
      auto it = s.audioClips.find(pair.Sound);
      total += (it != s.audioClips.end() && it->second.Relevance) ? it->second.Length()
                                                                  : LoadAudioClip(pair.Sound, MakePath(pair.Path));
      keys.push_back(pair.Sound);
    }
    if (s.sequence) s.helper->StopRoutine(s.sequence);
    s.sequence = s.helper->StartRoutine(PlaySetRoutine(keys), "_PlaySet");
    Timer(total);
    return total;
  }

  /// Starts every clip at once as a one-shot at the family's position, at
  /// volume 1, beside whatever the family's source plays.
  static void PlaySetAtOneTime(const std::vector<T>& keys) { PlaySetAtOneTime(ByName(keys)); }
  static void PlaySetAtOneTime(const std::vector<SoundPathPair<T>>& pairs) {
    State& s = S();
    for (const SoundPathPair<T>& pair : pairs) {
      auto it = s.audioClips.find(pair.Sound);
      if (it == s.audioClips.end() || !it->second.Relevance) LoadAudioClip(pair.Sound, MakePath(pair.Path));
      const AudioClipRelevance& entry = s.audioClips[pair.Sound];
      if (!entry.clip) throw MissingClip(entry.path);
      engine::PlayClipAtPoint(entry.clip, Position(), 1);
    }
  }

  static engine::AudioSource& Source() { return *S().source; }

  static std::shared_ptr<AssetBundle> Asset() { return S()._asset; }
  /// An absent archive is ignored; any other switches the family to it.
  // Moved into the state, which clang-tidy can't follow through S():
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  static void SetAsset(std::shared_ptr<AssetBundle> asset) {
    if (!asset) return;
    S()._asset = std::move(asset);
    S()._stateSoundLoad = StateSoundLoad::AssetBundle;
  }

  /// The family's own set-up: prefix, language flag, and the volume channel
  /// it starts from and follows for the whole run.
  // Moved into the state, which clang-tidy can't follow through S():
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  static void SetUpFamily(std::string prefix, bool isLocalSound, float channelVolume,
                          engine::Event<float>& channelChange) {
    State& s = S();
    s.IsLocalSound = isLocalSound;
    s.Prefix = std::move(prefix);
    SetVolume(channelVolume);
    channelChange.Subscribe(&SoundController::SetVolume);
  }
  /// Where the family finds a key's clip before the resources: a clip, or
  /// nullptr for the resources' own (the family's recorded voices).
  using ClipOverride = std::function<std::shared_ptr<engine::AudioClip>(T key)>;
  static void SetClipOverride(ClipOverride find) { S().clipOverride = std::move(find); }
  /// Every cached clip is loaded again on its next play.
  static void ForgetClips() {
    for (auto& [key, entry] : S().audioClips) entry.Relevance = false;
  }
  static bool IsBlocked() { return S()._block; }
  static float RemainingTime() { return S()._time; }

 private:
  template <class U>
  friend struct SoundFamily;

  struct State {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<Helper> helper;
    std::map<T, AudioClipRelevance> audioClips;
    std::shared_ptr<AssetBundle> _asset;
    game::Local _local = game::Local::none;
    StateSoundLoad _stateSoundLoad = StateSoundLoad::Resources;
    float _time = 0;
    bool _block = false;
    std::string Prefix;
    bool IsLocalSound = true;
    engine::Event<> onStartPlay;
    engine::Event<> onStopPlay;
    engine::RoutineHandle sequence = 0;
    ClipOverride clipOverride;
    std::optional<T> lastPlayed;
    bool setUp = false;
  };

  static State& S() {
    State& state = GameState::Current().Get<State>();
    if (!state.setUp) {
      state.setUp = true;
      SetUp(state);
      SoundFamily<T>::SetUp();
    }
    return state;
  }

  static void SetUp(State& s) {
    s.IsLocalSound = true;
    engine::SceneObject& object = engine::CreateObject("SoundObject");
    engine::DontDestroyOnLoad(object);
    s.object = &object;
    s.helper = &object.AddComponent<Helper>();
    s.source = &object.AddComponent<engine::AudioSource>();
    s.audioClips.clear();
    s._local = Localization::Local();
    Localization::OnLocalizationChange.Subscribe(&SoundController::OnLanguage);
  }

  static void OnLanguage(game::Local local) {
    State& s = S();
    s._local = local;
    if (s.IsLocalSound) ForgetClips();
  }

  static std::string MakePath(const std::string& path) {
    const State& s = S();
    std::string language(engine::EnumName(s._local));
    if (s.Prefix.empty()) return s.IsLocalSound ? fmt::format("{0}/{1}", language, path) : path;
    return s.IsLocalSound ? fmt::format("{0}/{1}/{2}", s.Prefix, language, path)
                          : fmt::format("{0}/{1}", s.Prefix, path);
  }

  /// Caches what the full path holds (possibly nothing) and returns its length.
  static float LoadAudioClip(T key, const std::string& fullPath) {
    State& s = S();
    AudioClipRelevance entry;
    entry.path = fullPath;
    if (s.clipOverride) entry.clip = s.clipOverride(key);
    if (!entry.clip && s._stateSoundLoad == StateSoundLoad::Resources) entry.clip = engine::AudioClip::Load(fullPath);
    s.audioClips[key] = entry;
    return s.audioClips[key].Length();
  }

  /// Starts or restarts the countdown to OnStopPlay; lengths are not added.
  static void Timer(float time) {
    State& s = S();
    if (s._time > 0) {
      s._time = time;
      return;
    }
    s._time = time;
    s.helper->StartRoutine(TimerRoutine(), "_Timer");
  }

  static engine::Routine TimerRoutine() {
    while (S()._time > 0) {
      S()._time -= engine::FrameDuration();
      co_await engine::NextFrame{};
    }
    S().onStopPlay.Raise();
  }

  static engine::Routine PlaySetRoutine(std::vector<T> keys) {
    State& s = S();
    s._block = false;
    s.onStartPlay.Raise();
    for (T key : keys) {
      if (s._block) co_return;
      const AudioClipRelevance& entry = s.audioClips[key];
      PlayClip(entry.clip);
      co_await engine::WaitSeconds{entry.Length()};
    }
  }

  static std::vector<SoundPathPair<T>> ByName(const std::vector<T>& keys) {
    std::vector<SoundPathPair<T>> pairs;
    for (T key : keys) pairs.push_back({key, std::string(engine::EnumName(key))});
    return pairs;
  }

  static size_t Pick(size_t count) {
    return static_cast<size_t>(engine::GlobalRandom().Range(0, static_cast<int>(count)));
  }
};

}  // namespace game
