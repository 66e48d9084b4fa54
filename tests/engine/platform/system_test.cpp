/*
 * Checks the language code, the opening of web addresses and the quit request through the engine's
 * free functions. The environment, language override, switch for opening addresses and log are
 * shared by the whole process, so the tests set or clear what they depend on before they look at a
 * result.
 */
#include "engine/platform/system.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "support/case_name.h"

using engine::Log;
using engine::LogLevel;

namespace {

struct LanguageCase {
  const char* given;
  const char* reported;
};
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << "'" << c.given << "'"; }

class LanguageOverride : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageOverride, ReportsTheLanguagePart) {
  // German is no case's own language, so "de" can only come from the fallback. LANGUAGE is read
  // too and could change that fallback if inherited.
  setenv("LANG", "de_DE.UTF-8", 1);
  unsetenv("LANGUAGE");
  engine::SetSystemLanguageOverride(GetParam().given);
  EXPECT_EQ(engine::SystemLanguageCode(), GetParam().reported);
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageOverride,
                         ::testing::Values(LanguageCase{"uk", "uk"}, LanguageCase{"RU", "ru"},
                                           LanguageCase{"en-GB", "en"}, LanguageCase{"be_BY.UTF-8", "be"},
                                           LanguageCase{"", "de"}, LanguageCase{"!!", "de"}, LanguageCase{"x", "de"}),
                         [](const auto& info) { return test::CaseName(info.param.given, info.index); });

TEST(SystemLanguage, ComesFromTheDesktopLocale) {
  unsetenv("LANGUAGE");
  setenv("LANG", "uk_UA.UTF-8", 1);
  EXPECT_EQ(engine::SystemLanguageCode(), "uk");
  // Changing the environment between calls also shows that the code isn't remembered from the
  // first one.
  setenv("LANG", "C", 1);
  EXPECT_EQ(engine::SystemLanguageCode(), "") << "the C locale names no language";
  setenv("LANGUAGE", "ru", 1);
  EXPECT_EQ(engine::SystemLanguageCode(), "ru") << "the first locale that names a language";
}

TEST(OpenUrl, RefusesWhatIsNotAWebAddress) {
  engine::SetOpenUrlEnabled(false);
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "http://a b", "http://a\nb", "https://", "",
                              "ftp://example.org", " http://example.org", "http://a\x7f"}) {
    // Without this, the warning for an earlier address would satisfy the check for this one.
    Log::Clear();
    EXPECT_FALSE(engine::OpenUrl(address)) << address;
    EXPECT_TRUE(Log::Contains("open url: refused", LogLevel::Warning)) << address;
  }
}

TEST(OpenUrl, HeadlessOnlyLogsTheAddress) {
  engine::SetOpenUrlEnabled(false);
  Log::Clear();
  // The call succeeds though opening is off, and the query stays in the logged address.
  EXPECT_TRUE(engine::OpenUrl("https://example.org/toy?phone=1"));
  EXPECT_TRUE(Log::Contains("open url: https://example.org/toy?phone=1"));
}

TEST(System, QuitEndsTheRunAndScreenCallsNeedNoVideo) {
  engine::Engine engine;
  engine::KeepScreenAwake(true);
  engine::KeepScreenAwake(false);
  EXPECT_FALSE(engine.QuitRequested());
  // No engine is passed, yet the live one sees the request.
  engine::QuitApplication();
  EXPECT_TRUE(engine.QuitRequested());
}

}  // namespace
