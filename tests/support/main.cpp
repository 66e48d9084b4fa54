#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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
    if (const char* resources = std::getenv(kResources)) _resources = resources;
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    if (_resources) {
      setenv(kResources, _resources->c_str(), 1);
    } else {
      unsetenv(kResources);
    }
    engine::SetResourceRoot({});
    engine::SetSystemLanguageOverride("");
    engine::Log::Clear();
  }

 private:
  static constexpr const char* kResources = "TOYPHONE_RESOURCES";
  std::optional<std::string> _resources;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetEcho(false);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessSettings);
  return RUN_ALL_TESTS();
}
