// Installs the build into a fresh prefix, as a family computer's packager
// would, and checks that everything lands where desktops look for it and
// that the installed program finds its resources from any working folder,
// also after the prefix has been moved.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = TOYPHONE_BUILD_DIR;
const std::string kAppId = TOYPHONE_APP_ID;

struct Ran {
  int status = -1;
  std::string output;  // stdout and stderr
};

Ran Shell(const std::string& command) {
  Ran ran;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return ran;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) ran.output.append(buffer, n);
  int status = pclose(pipe);
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

bool Have(const char* tool) { return Shell(std::string("command -v ") + tool).status == 0; }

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
  std::vector<fs::path> expected = {"bin/toyphone", "share/applications/" + kAppId + ".desktop",
                                    "share/metainfo/" + kAppId + ".metainfo.xml", "share/man/man6/toyphone.6"};
  if (fs::exists(kBuild / "resources/pictures/icon/app_512.png")) {
    expected.push_back("share/icons/hicolor/512x512/apps/toyphone.png");
    expected.push_back("share/icons/hicolor/128x128/apps/toyphone.png");
    expected.push_back("share/toyphone/pictures/icon/app_128.png");
  }
  for (const fs::path& file : expected) EXPECT_TRUE(fs::is_regular_file(prefix() / file)) << file;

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
    Ran valid = Shell("appstreamcli validate --no-net '" +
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
