#include "game/sound_families/voice_recordings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_decoder.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/prefs.h"
#include "game/sound_families/two_digit_path.h"

namespace game {
namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "voices";
constexpr int kLines = static_cast<int>(engine::kListedEnumNames<Voices>.size());

enum class Place { Absent, PlainFile, Other };

/// What stands at `file`, links not followed.
Place PlaceOf(const fs::path& file) {
  struct stat info {};
  if (lstat(file.c_str(), &info) != 0) return Place::Absent;
  return S_ISREG(info.st_mode) ? Place::PlainFile : Place::Other;
}

/// The voices play what is stored now from their next press on; an import
/// from the command line runs without a game to tell.
void RefreshVoices() {
  if (engine::Engine::HasCurrent()) VoicesController::ForgetClips();
}

}  // namespace

std::string RecordedLine::Name() const { return fmt::format("{}/{}", engine::EnumName(language), TwoDigitPath(key)); }

std::pair<std::optional<RecordedLine>, std::string> RecordedLine::FromFileName(const fs::path& relative) {
  const fs::path folder = relative.parent_path();
  if (folder.empty() || folder.has_parent_path()) return {std::nullopt, "is not in a language's folder (ENG/34.wav)"};
  std::optional<game::Local> language = engine::ParseEnum<game::Local>(folder.string());
  if (!language || *language == game::Local::none) {
    return {std::nullopt, "is in '" + folder.string() + "', which is no language of the game (ENG, RUS, ...)"};
  }
  const std::string stem = relative.stem().string();
  const bool digits =
      stem.size() == 2 && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
  const int number = digits ? std::stoi(stem) : 0;
  if (number < 1 || number > kLines) {
    return {std::nullopt, fmt::format("is not named by a line's number, 01 to {:02}", kLines)};
  }
  return {RecordedLine{*language, static_cast<Voices>(number - 1)}, ""};
}

fs::path VoiceRecordings::Folder() {
  const fs::path& settings = engine::Prefs::Instance().File();
  if (settings.empty()) return {};
  return settings.parent_path() / kFolderName;
}

fs::path VoiceRecordings::FileOf(const RecordedLine& line) {
  fs::path folder = Folder();
  return folder.empty() ? fs::path() : folder / (line.Name() + ".wav");
}

std::string VoiceRecordings::ClipName(const RecordedLine& line) { return std::string(kFolderName) + "/" + line.Name(); }

std::shared_ptr<engine::AudioClip> VoiceRecordings::Find(const RecordedLine& line) {
  const fs::path file = FileOf(line);
  if (file.empty()) return nullptr;
  const Place place = PlaceOf(file);
  if (place == Place::Absent) return nullptr;
  auto unplayable = [&](const std::string& why) -> std::shared_ptr<engine::AudioClip> {
    engine::Log::Warning("voices: the recorded line " + file.string() + " " + why + "; the built line plays");
    return nullptr;
  };
  if (place == Place::Other) return unplayable("is not a plain file");
  std::error_code error;
  if (fs::file_size(file, error) > kLargestFile) return unplayable("is too big to be a recording");
  engine::DecodedAudio decoded = engine::DecodeAudioFile(file);
  if (!decoded.Ok()) return unplayable("can't be played (" + decoded.error + ")");
  if (decoded.samples.empty()) return unplayable("is empty");
  return std::make_shared<engine::AudioClip>(ClipName(line), decoded.sampleRate, decoded.channels,
                                             std::move(decoded.samples));
}

std::shared_ptr<engine::AudioClip> VoiceRecordings::ClipOf(const engine::VoiceTake& take, std::string name) {
  std::vector<int16_t> samples;
  samples.reserve(take.samples.size());
  for (float s : take.samples) samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
  return std::make_shared<engine::AudioClip>(std::move(name), take.rate, 1, std::move(samples));
}

std::string VoiceRecordings::Keep(const RecordedLine& line, const engine::VoiceTake& take) {
  if (!take.Ok()) return "the take is not kept: " + take.Why();
  const fs::path file = FileOf(line);
  if (file.empty()) return "the settings have no folder here, so no recording can be kept";
  if (!engine::Prefs::Instance().HoldsFolder()) {
    return "another copy of the game is using " + Folder().parent_path().string() + "; the recording is not kept";
  }
  const Place place = PlaceOf(file);
  if (place == Place::Other || (place == Place::PlainFile && access(file.c_str(), R_OK | W_OK) != 0)) {
    return file.string() + " is not a plain file this game may replace; it is left as it is";
  }
  const std::string failure = engine::WriteFileDurably(file, engine::WavBytes(*ClipOf(take, ClipName(line))));
  if (!failure.empty()) return "the recording is not kept (" + failure + "); the line plays as before";
  RefreshVoices();
  return "";
}

void VoiceRecordings::Erase(const RecordedLine& line) {
  const fs::path file = FileOf(line);
  if (file.empty() || !engine::Prefs::Instance().HoldsFolder()) return;
  std::error_code error;
  if (PlaceOf(file) == Place::PlainFile) fs::remove(file, error);
  RefreshVoices();
}

void VoiceRecordings::EraseAll() {
  const fs::path folder = Folder();
  if (folder.empty() || !engine::Prefs::Instance().HoldsFolder()) return;
  std::error_code error;
  fs::remove_all(folder, error);
  RefreshVoices();
}

}  // namespace game
