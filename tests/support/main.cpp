#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/terminal_text.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/system.h"

namespace {

/// Puts the process-wide settings a case may change (what the command line
/// sets in the program) back as the program found them, so every case of a
/// test program starts alike, run whole, shuffled or alone.
class FreshProcessSettings : public ::testing::EmptyTestEventListener {
 public:
  FreshProcessSettings() {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      _environment.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    for (const auto& [name, value] : _environment) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    engine::SetResourceRoot({});
    engine::SetSystemLanguageOverride("");
    engine::SetTerminalLanguage({});
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }

 private:
  // The environment cases change: where resources, settings and temporary
  // files go, the desktop's language, SDL's drivers.
  static constexpr const char* kVariables[] = {
      "TOYPHONE_RESOURCES", "HOME",           "XDG_DATA_HOME", "TMPDIR", "LANG", "LANGUAGE",
      "SDL_AUDIODRIVER",    "SDL_VIDEODRIVER"};
  std::vector<std::pair<const char*, std::optional<std::string>>> _environment;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessSettings);
  return RUN_ALL_TESTS();
}
