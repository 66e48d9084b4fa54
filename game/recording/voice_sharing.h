// Sharing a voice between devices: the recordings as one folder of plain
// audio files in their own layout (ENG/34.wav), exported on one device and
// imported on another with the checks and levelling of a recording made in
// the game. Both report on stdout, a line a file.
#pragma once

#include <cstdint>
#include <filesystem>

namespace game {

/// An imported file bigger than this is refused before it is read.
constexpr std::uintmax_t kLargestImport = 16 << 20;

/// Takes in every LANG/NN.wav or .ogg of `folder`, and refuses by name
/// whatever else is there (wrong names, other formats, files too big,
/// symbolic links, silence, clipping), changing nothing for those. Exit
/// status 0 when everything was taken, 1 when something was refused, 2
/// when `folder` is no folder.
int ImportVoices(const std::filesystem::path& folder);

/// Copies every recording to `folder`, which must not exist yet or be
/// empty. Exit status 0, or 2 when it can't be written.
int ExportVoices(const std::filesystem::path& folder);

}  // namespace game
