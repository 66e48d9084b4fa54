// Where clip files live: a resource path without extension ("Voices/ENG/05")
// names <resource root>/Voices/ENG/05.ogg, else the .wav beside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The file of the clip at `resourcePath`, trying .ogg before .wav, or
/// nullopt when neither exists.
std::optional<std::filesystem::path> FindClipFile(const std::string& resourcePath);

}  // namespace engine
