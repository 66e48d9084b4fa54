// Installs the build into a fresh prefix, as a family computer's packager
// would, and checks that everything lands where desktops look for it and
// that the installed program finds its resources from any working folder,
// also after the prefix has been moved.
#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/shell.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using test::Have;
using test::Ran;
using test::Shell;

const fs::path kBuild = TOYPHONE_BUILD_DIR;
const std::string kAppId = TOYPHONE_APP_ID;

/// A PNG file's width and height, from its header; (0, 0) when it isn't one.
std::pair<int, int> PngSize(const fs::path& file) {
  std::string header = test::ReadFile(file).substr(0, 24);
  if (header.size() < 24 || header.substr(1, 3) != "PNG") return {0, 0};
  auto number = [&](size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(header[i]);
    return value;
  };
  return {number(16), number(20)};
}

class DesktopInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    Ran install = Shell(std::string("'") + TOYPHONE_CMAKE_COMMAND + "' --install '" + kBuild.string() + "' --prefix '" +
                        prefix().string() + "'");
    ASSERT_EQ(install.status, 0) << install.output;
  }
  fs::path prefix() const { return folder.Path() / "prefix"; }

  /// Runs the installed program headless for a second from a folder of its own.
  Ran RunInstalled(const fs::path& installedPrefix) const {
    fs::path elsewhere = folder.Path() / "elsewhere";
    fs::create_directories(elsewhere);
    return Shell("cd '" + elsewhere.string() + "' && env -u TOYPHONE_RESOURCES '" +
                 (installedPrefix / "bin" / "toyphone").string() + "' --headless --seconds 1 --prefs-dir prefs");
  }

  test::TempFolder folder;
};

TEST_F(DesktopInstall, PutsEachFileWhereDesktopsLookForIt) {
  std::vector<fs::path> expected = {"bin/toyphone",
                                    "share/applications/" + kAppId + ".desktop",
                                    "share/metainfo/" + kAppId + ".metainfo.xml",
                                    "share/man/man6/toyphone.6",
                                    "share/man/ru/man6/toyphone.6",
                                    "share/icons/hicolor/scalable/apps/toyphone.svg"};
  for (const fs::path& file : expected) EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;
  for (int size : {TOYPHONE_ICON_SIZES}) {
    std::string square = std::to_string(size) + "x" + std::to_string(size);
    fs::path icon = prefix() / ("share/icons/hicolor/" + square + "/apps/toyphone.png");
    EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
  }

  const std::string entry = test::ReadFile(prefix() / "share/applications" / (kAppId + ".desktop"));
  // One main category, so that no menu lists the game twice; the window's class ties it to the entry.
  for (const char* line : {"Exec=toyphone --fullscreen\n", "Icon=toyphone\n", "Categories=Game;KidsGame;\n",
                           "StartupWMClass=toyphone\n"}) {
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  }
  // scripts/bootstrap installs the validator (desktop-file-utils); its hints count as faults too.
  Ran valid =
      Shell("desktop-file-validate '" + (prefix() / "share/applications" / (kAppId + ".desktop")).string() + "'");
  EXPECT_EQ(valid.status, 0) << valid.output;
  EXPECT_EQ(valid.output, "");
  if (Have("appstreamcli")) {
    Ran valid = Shell("appstreamcli validate --strict --no-net '" +
                      (prefix() / "share/metainfo" / (kAppId + ".metainfo.xml")).string() + "'");
    EXPECT_EQ(valid.status, 0) << valid.output;
  }
}

TEST_F(DesktopInstall, TheInstalledProgramFindsItsResourcesWhereverThePrefixIs) {
  if (!fs::is_directory(kBuild / "resources")) GTEST_SKIP() << "no resources were built (TOYPHONE_CONTENT=OFF)";
  const bool haveScenes = fs::exists(kBuild / "resources/scenes/First.json");
  fs::path moved = folder.Path() / "moved";
  for (const fs::path& at : {prefix(), moved}) {
    if (at == moved) fs::rename(prefix(), moved);
    Ran run = RunInstalled(at);
    if (haveScenes) {
      EXPECT_EQ(run.status, 0) << run.output;
    } else {
      // The game's scenes are not built yet: the program must still look in the right place.
      EXPECT_NE(run.output.find("resources: " + (at / "share/toyphone").string() + "\n"), std::string::npos)
          << run.output;
    }
  }
}

}  // namespace
