// Files written so that a crash at any moment leaves the old file or the
// new one, never a part of either: the settings and the recorded voices.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Makes `folder` and its parents; whether it is a folder now.
bool MakeFolder(const std::filesystem::path& folder);

/// Replaces `file` with `bytes`, durably and atomically, keeping the old
/// file's permissions. Returns "" on success, else what went wrong, the
/// old file left as it was.
std::string WriteFileDurably(const std::filesystem::path& file, const std::string& bytes);

}  // namespace engine
