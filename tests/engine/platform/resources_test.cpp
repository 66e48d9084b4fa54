/*
 * Checks how the resource root is chosen and how a path below it is turned into an existing file
 * or refused. The root is set through a free function and outlives a test, so the three tests set
 * it themselves before looking anything up. Files are written into a temporary folder, and
 * refusals are told from plain misses by the warning in the log.
 */
#include "engine/platform/resources.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/temp_folder.h"

using engine::Log;
using engine::LogLevel;

namespace {

TEST(Resources, TheRootComesFromTheEnvironmentUnlessSet) {
  test::TempFolder folder;
  setenv("TOYPHONE_RESOURCES", (folder.Path() / "env").c_str(), 1);
  // An empty root means none is set, which brings the environment variable back into force.
  engine::SetResourceRoot("");
  EXPECT_EQ(engine::ResourceRoot(), folder.Path() / "env");
  engine::SetResourceRoot(folder.Path() / "set");
  EXPECT_EQ(engine::ResourceRoot(), folder.Path() / "set");
}

TEST(Resources, APathTakesTheFirstExtensionThatExists) {
  test::TempFolder folder;
  engine::SetResourceRoot(folder.Path());
  folder.Write("Voices/ENG/05.wav", "wav");
  folder.Write("Voices/ENG/05.ogg", "ogg");
  EXPECT_EQ(engine::ResourcePath("Voices/ENG/05", {".ogg", ".wav"}), folder.Path() / "Voices/ENG/05.ogg");
  // The order of the list decides, not the files: .mp3 is missing here, so the search moves on to
  // .wav.
  EXPECT_EQ(engine::ResourcePath("Voices/ENG/05", {".mp3", ".wav"}), folder.Path() / "Voices/ENG/05.wav");
  EXPECT_EQ(engine::ResourcePath("Voices/ENG/06", {".ogg", ".wav"}), std::nullopt);
  EXPECT_EQ(engine::ResourcePath("Voices/ENG", {""}), std::nullopt) << "a folder is no resource";
  EXPECT_EQ(engine::ReadResourceBytes("Voices/ENG/05.ogg"), (std::vector<uint8_t>{'o', 'g', 'g'}));
  // Reading tries no extensions, so the bare name finds nothing.
  EXPECT_EQ(engine::ReadResourceBytes("Voices/ENG/05"), std::nullopt);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST(Resources, PathsLeavingTheRootAreRefused) {
  test::TempFolder folder;
  engine::SetResourceRoot(folder.Path() / "root");
  // This file really exists outside the root, so a null result for it cannot come from a missing
  // file.
  folder.Write("secret.txt", "no");
  folder.Write("root/a/b.txt", "yes");
  for (const char* path : {"../secret.txt", "a/../../secret.txt", "/etc/passwd", "a//b.txt", "", "a/b.txt/",
                           "..\\secret.txt", "a/\nb.txt"}) {
    Log::Clear();
    EXPECT_EQ(engine::ResourcePath(path, {""}), std::nullopt) << path;
    EXPECT_TRUE(Log::Contains("refused", LogLevel::Warning)) << path;
  }
  // A single dot segment stays inside the root and is accepted.
  EXPECT_TRUE(engine::ResourcePath("a/./b.txt", {""}));
}

}  // namespace
