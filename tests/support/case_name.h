// Names for the cases of a table test (INSTANTIATE_TEST_SUITE_P's last
// argument), so that ctest and gtest show "Table/PrefsBadFile.X/a_comment"
// rather than a case's number or the bytes of its value.
#pragma once

#include <string>
#include <string_view>

namespace test {

/// `text` as a case's name: letters and digits kept, every run of anything
/// else one '_', none at either end, at most 32 characters (cut at a '_'
/// where there is one); "none" when nothing is left.
std::string CaseName(std::string_view text);
/// CaseName(text) and the case's index after a '_', for tables whose texts
/// could meet ("Keypad +" and "Keypad -", "-1" and "1").
std::string CaseName(std::string_view text, size_t index);

}  // namespace test
