// The build's languages check (tools/check_languages.cmake) on a copy of the
// files it reads: it passes on the tree as it is and fails, naming the copy,
// when one copy of a language's facts disagrees with the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "support/shell.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = TOYPHONE_SOURCE_DIR;

// One edit to the copied tree and what the check must then say. The first row's empty strings make
// it the control: no edit, and a pass expected.
struct Disagreement {
  const char* what;
  const char* file;  // under the copy; "" changes nothing
  const char* from;  // replaced once
  const char* to;
  const char* message;  // in the check's output; "" for a pass
};
void PrintTo(const Disagreement& c, std::ostream* out) { *out << c.what; }

class LanguagesCheck : public ::testing::TestWithParam<Disagreement> {};

// Builds a small tree at the same relative paths, makes at most one replacement in it, then runs
// the real CMake script on it and judges exit status and output.
TEST_P(LanguagesCheck, FailsOnACopyThatDisagrees) {
  const Disagreement& c = GetParam();
  test::TempFolder copy;
  for (const char* file : {"content/languages.json", "content/voices.tsv", "game/base/local.h"}) {
    copy.Write(file, test::ReadFile(kSource / file));
  }
  // Only files lying directly in these folders are copied; subfolders are skipped.
  for (const char* folder : {"content/scenes", "content/art/ui"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kSource / folder)) {
      if (entry.is_regular_file()) copy.Write(fs::path(folder) / entry.path().filename(), test::ReadFile(entry));
    }
  }
  if (*c.file) {
    std::string text = test::ReadFile(copy.Path() / c.file);
    size_t at = text.find(c.from);
    // Stops a row whose text is no longer in the file: replacing at npos would throw instead of
    // saying which text is missing.
    ASSERT_NE(at, std::string::npos) << c.from << " in " << c.file;
    // Only the first occurrence changes, so a row's text has to be long enough to hit the intended
    // place first.
    copy.Write(c.file, text.replace(at, std::string(c.from).size(), c.to));
  }

  // The script comes from the source tree but reads the copy through SOURCE_DIR, which has to be
  // defined before -P for the script to see it. The single quotes keep paths with spaces whole.
  test::Ran ran = test::Shell(std::string("'") + TOYPHONE_CMAKE + "' -DSOURCE_DIR='" + copy.Path().string() + "' -P '" +
                              (kSource / "tools/check_languages.cmake").string() + "'");
  if (!*c.message) {
    EXPECT_EQ(ran.status, 0) << ran.output;
    return;
  }
  EXPECT_NE(ran.status, 0);
  // CMake wraps its messages' lines.
  std::string said = std::regex_replace(ran.output, std::regex("\\s+"), " ");
  // Runs of whitespace in the output are now single spaces, so the table's messages must be
  // written with single spaces too. A failure prints the output unaltered.
  EXPECT_NE(said.find(c.message), std::string::npos) << ran.output;
}

// Each row after the first breaks one fact, and its message shows that the check failed for that
// reason and no other. For example, renaming the picture 11_h to 11_b in the scene must bring up
// note button 11, with 'b' found against RUS 'h'.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguagesCheck,
    ::testing::Values(
        Disagreement{"the tree as it is", "", "", "", ""},
        Disagreement{"a row no Local names", "content/languages.json", "\"local\": \"RUS\"", "\"local\": \"KLI\"",
                     "'KLI' is no Local"},
        Disagreement{"a voice column of another language", "content/voices.tsv", "\tRussian", "\tGerman",
                     "content/voices.tsv: the heading"},
        Disagreement{"a row whose pictures are missing", "content/languages.json", "\"pictures\": \"ru\"",
                     "\"pictures\": \"de\"", "badge_de.svg: no such picture"},
        Disagreement{"a scene's badge of another name", "content/scenes/Scene.json", "\"name\": \"RussianBadge\"",
                     "\"name\": \"RuBadge\"", "does not show pictures/ui/badge_ru"},
        Disagreement{"the settings' badge field pointing elsewhere", "content/scenes/Scene.json",
                     "LangSwitch/EnglishBadge", "LangSwitch/RussianBadge", "EndImage is not the badge EnglishBadge"},
        Disagreement{"a note button named otherwise", "content/scenes/Scene.json", "\"pictures/buttons/notes/11_h\"",
                     "\"pictures/buttons/notes/11_b\"", "names note button 11 'b', RUS 'h'"},
        Disagreement{"a localized picture missing for a language", "content/scenes/Scene.json",
                     "\"pictures/ui/corner/unit_en\", \"pictures/ui/corner/unit_ru\"", "\"pictures/ui/corner/unit_en\"",
                     "is not one picture a language"},
        Disagreement{"a system language in two rows", "content/languages.json", "[\"be\", \"ru\", \"uk\"]",
                     "[\"be\", \"en\", \"uk\"]", "'en' is in two rows"},
        Disagreement{"a stand-in without a row", "content/languages.json", "\"otherLanguages\": \"RUS\"",
                     "\"otherLanguages\": \"GER\"", "otherLanguages 'GER' has no row"}));

}  // namespace
