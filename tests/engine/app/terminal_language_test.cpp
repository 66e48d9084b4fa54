// The real program's terminal speaks the language the game picks for a
// first run: the desktop's (LANG and the like), or --lang's.
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/shell.h"

namespace {

struct Desktop {
  const char* environment;  // the language variables of the desktop
  const char* arguments;
  const char* shows;  // a piece of what the program prints
};
void PrintTo(const Desktop& d, std::ostream* out) { *out << d.environment << " " << d.arguments; }

class TerminalLanguage : public ::testing::TestWithParam<Desktop> {};

TEST_P(TerminalLanguage, SpeaksTheDesktopsLanguage) {
  test::Ran ran = test::Shell(std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES ") + GetParam().environment + " '" +
                              TOYPHONE_BINARY + "' " + GetParam().arguments);
  EXPECT_NE(ran.output.find(GetParam().shows), std::string::npos) << ran.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalLanguage,
    ::testing::Values(
        Desktop{"LANG=ru_RU.UTF-8", "--help", "Использование: toyphone [ПАРАМЕТР]...\n"},
        Desktop{"LANG=ru_RU.UTF-8", "--help", "  --mute                    начать с выключенным звуком\n"},
        Desktop{"LANG=uk_UA.UTF-8", "--help", "\nИгра:\n"},
        Desktop{"LANG=C.UTF-8", "--help", "Usage: toyphone [OPTION]...\n"},
        Desktop{"LANG=de_DE.UTF-8", "--help", "\nPlaying:\n"},
        Desktop{"LANG=C.UTF-8", "--lang ru --help", "\nПрочее:\n"},
        Desktop{"LANG=ru_RU.UTF-8", "--lang en --help", "\nOther:\n"},
        Desktop{"LANG=ru_RU.UTF-8", "--seconds soon", "toyphone: --seconds «soon»: нужно число секунд больше 0\n"},
        Desktop{"LANG=C.UTF-8", "--seconds soon", "toyphone: --seconds 'soon': wants a number of seconds above 0\n"}),
    [](const auto& info) {
      return test::CaseName(std::string(info.param.environment) + " " + info.param.arguments, info.index);
    });

}  // namespace
