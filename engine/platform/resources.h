// Where the game's built resources live (voices, music, pictures, scenes)
// and how a resource path from game code or a scene file becomes a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Replaces the resource root (the --resources option); an empty path goes
/// back to the usual search below.
void SetResourceRoot(std::filesystem::path root);
/// The resource root: the one set, else $TOYPHONE_RESOURCES, else the folder
/// "resources" next to the executable, else "../share/toyphone" from the
/// executable's folder (an installed program), else the data folder of the
/// configured install prefix, else the build tree's resources.
const std::filesystem::path& ResourceRoot();

/// The file of a resource path without extension ("Voices/ENG/05") with the
/// first of `extensions` that exists (".ogg", ".wav"; "" takes the path as
/// it is), or nullopt. Absolute paths, empty segments and ".." are refused
/// with a log line: resource paths come from scene files.
std::optional<std::filesystem::path> ResourcePath(const std::string& pathWithoutExtension,
                                                  std::initializer_list<const char*> extensions);

/// The bytes of a resource by its path with extension ("pictures/ui/phone.png"),
/// or nullopt (with a log line when it exists but can't be read).
std::optional<std::vector<uint8_t>> ReadResourceBytes(const std::string& pathWithExtension);

}  // namespace engine
