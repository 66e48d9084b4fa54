/*
 * Carries recorded lines between a folder of the parent's choosing and the game's own recordings,
 * laid out both times as one folder per language with the sound files inside. Import decodes each
 * file and puts it through the same FinishVoiceTake and Keep as a take made in the recording mode,
 * so the same rules refuse it. Export copies the stored files unchanged. Both report file by file
 * and return a status: 0 for success, 2 for a folder that can't be used or written, and, from
 * import only, 1 when something was refused.
 */
#include "game/recording/voice_sharing.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/app/terminal_text.h"
#include "engine/audio/audio_decoder.h"
#include "engine/audio/voice_take.h"
#include "engine/core/log.h"
#include "engine/platform/durable_file.h"
#include "game/sound_families/voice_recordings.h"

namespace game {
namespace fs = std::filesystem;

namespace {

// A parent runs the import and the export, so what they report follows the
// terminal's language as the log's lines do.
void Say(const std::string& line) {
  std::printf("%s: %s\n", engine::Log::ProgramName().c_str(), engine::ForTerminal(line).c_str());
}

/// The entries of a folder by name, links not followed; empty when it can't be read.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) entries.push_back(entry);
  // A directory is listed in no particular order; sorting makes the reports come out alike on
  // every run.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
  return entries;
}

bool IsFolder(const fs::path& path) {
  struct stat info {};
  // lstat looks at the link itself, so a link to a folder is no folder here and import refuses it
  // as a link.
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

/// Why the file at `relative` under the imported folder isn't taken, or ""
/// once it is kept.
std::string ImportOne(const fs::directory_entry& entry, const fs::path& relative) {
  std::error_code error;
  // Asked first, because is_regular_file follows links and would accept a link to a plain file.
  if (entry.is_symlink(error)) return "is a symbolic link; only plain files are taken";
  if (!entry.is_regular_file(error)) return "is not a plain file";
  auto [line, misnamed] = RecordedLine::FromFileName(relative);
  if (!line) return misnamed;
  const std::string extension = relative.extension().string();
  // The comparison minds case: ".WAV" is not taken.
  if (extension != ".wav" && extension != ".ogg") return "is not a WAV or Ogg file (.wav, .ogg)";
  // Checked before decoding, so an oversized file is never read; exactly kLargestImport bytes
  // still passes.
  const std::uintmax_t size = entry.file_size(error);
  if (error || size > kLargestImport) {
    return fmt::format("is too big ({} bytes; a line is at most {} bytes)", size, kLargestImport);
  }
  engine::DecodedAudio decoded = engine::DecodeAudioFile(entry.path());
  if (!decoded.Ok()) return "can't be read as sound (" + decoded.error + ")";
  if (decoded.sampleRate < engine::kLowestTakeRate || decoded.sampleRate > engine::kHighestTakeRate) {
    return fmt::format("has {} samples a second; a voice is recorded at {} to {}", decoded.sampleRate,
                       engine::kLowestTakeRate, engine::kHighestTakeRate);
  }
  engine::VoiceTake take = engine::FinishVoiceTake(decoded.Mono(), decoded.sampleRate);
  if (!take.Ok()) return take.Why();
  // Keep's own answer is the result: empty when stored, else its reason.
  return VoiceRecordings::Keep(*line, take);
}

}  // namespace

int ImportVoices(const fs::path& folder) {
  if (!IsFolder(folder)) {
    std::fprintf(stderr, "%s: %s\n", engine::Log::ProgramName().c_str(),
                 engine::ForTerminal("--import-voices '" + folder.string() + "': is not a folder").c_str());
    return 2;
  }
  int taken = 0, refused = 0;
  auto judge = [&](const fs::directory_entry& entry, const fs::path& relative) {
    const std::string why = ImportOne(entry, relative);
    if (why.empty()) {
      ++taken;
      Say("took " + relative.string());
    } else {
      ++refused;
      Say("refused " + relative.string() + ": " + why);
    }
  };
  for (const fs::directory_entry& language : Entries(folder)) {
    const fs::path name = language.path().filename();
    if (!IsFolder(language.path())) {
      // A file lying beside the language folders is judged by its bare name, so it still gets a
      // report and a place in the count.
      judge(language, name);
      continue;
    }
    for (const fs::directory_entry& file : Entries(language.path())) {
      if (IsFolder(file.path())) {
        // Import goes just one level deep; a deeper folder counts as one refusal, whatever it
        // holds.
        ++refused;
        Say("refused " + (name / file.path().filename()).string() + ": is a folder inside a language's folder");
        continue;
      }
      judge(file, name / file.path().filename());
    }
  }
  Say(fmt::format("imported {} recorded lines, refused {}", taken, refused));
  // An empty folder is a success: nothing taken, nothing refused.
  return refused == 0 ? 0 : 1;
}

int ExportVoices(const fs::path& folder) {
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", engine::Log::ProgramName().c_str(),
                 engine::ForTerminal("--export-voices '" + folder.string() + "': " + why).c_str());
    return 2;
  };
  std::error_code error;
  // symlink_status also sees a link that leads nowhere, which is refused like any other link. A
  // missing folder is fine. If is_empty fails it returns false, so a folder that can't be read is
  // refused too.
  if (fs::exists(fs::symlink_status(folder, error)) && (!IsFolder(folder) || !fs::is_empty(folder, error))) {
    return fail("is not a new or empty folder; nothing is written there");
  }
  int copied = 0;
  const fs::path recordings = VoiceRecordings::Folder();
  for (const fs::directory_entry& language : Entries(recordings)) {
    if (!IsFolder(language.path())) continue;
    for (const fs::directory_entry& file : Entries(language.path())) {
      const fs::path relative = language.path().filename() / file.path().filename();
      auto [line, misnamed] = RecordedLine::FromFileName(relative);
      // Anything in the recordings that isn't a properly named plain .wav file is left out without
      // a report.
      if (!line || relative.extension() != ".wav" || file.symlink_status(error).type() != fs::file_type::regular) {
        continue;
      }
      const fs::path to = folder / relative;
      // Folders are made only when a file needs them, so an export with no recordings creates
      // none. A failure ends the export at once, and files already copied stay.
      if (!engine::MakeFolder(to.parent_path())) return fail("can't make the folder " + to.parent_path().string());
      // Without options copy_file fails on an existing target, so nothing is overwritten.
      if (!fs::copy_file(file.path(), to, error)) return fail("can't write " + to.string() + ": " + error.message());
      ++copied;
      Say("exported " + relative.string());
    }
  }
  Say(fmt::format("exported {} recorded lines", copied));
  return 0;
}

}  // namespace game
