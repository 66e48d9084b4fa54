/*
 * Opens the settings store on files that are missing, damaged, unreadable, linked, shared or half
 * written, and checks what it returns, what it logs and what is left on disk. Changes live in
 * memory until Flush or the end of the store, so many cases close a store in an inner block and
 * open another to see what was saved. Cases about permissions and limits do their work in a forked
 * child, which answers with its exit status because its checks can't reach the parent's test run.
 * The last case kills such children in the middle of writing, over and over, and looks for a torn
 * file.
 */
#include "engine/platform/prefs.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "support/case_name.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::Prefs;

namespace {

// Counts errors too, since it takes each level from Warning upwards.
int WarningCount() {
  int count = 0;
  for (const auto& entry : Log::Entries()) count += entry.level >= LogLevel::Warning;
  return count;
}

// Runs `body` in a child process that can't write where root could, and
// returns its exit status (0: every check in it held).
int InUnprivilegedChild(const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    // Only root has to change its user; anyone else is already bound by the permissions. A failed
    // change gives 90, apart from the small numbers the bodies return.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(90);
    // _exit skips the exit handlers and the flushing of buffers inherited from the test program.
    // Stores declared inside the body are still closed, as the body has returned by then.
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that a signal ended has no exit status, so 99 stands for it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST(Prefs, ValuesSurviveReopening) {
  test::TempFolder folder;
  Log::Clear();
  fs::path file = folder.Path() / "prefs.json";
  {
    // There is no Flush in this block: the store writes its changes when it goes out of scope.
    Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("VoiceKey_uyhguygV&^"));
    EXPECT_EQ(prefs.GetFloat("VoiceKey_uyhguygV&^", 1), 1);
    prefs.SetFloat("VoiceKey_uyhguygV&^", 0.3f);
    prefs.SetString("PlayerLocalization", "RUS");
    prefs.SetString("Gone", "soon");
    prefs.DeleteKey("Gone");
  }
  Prefs prefs(file);
  EXPECT_EQ(prefs.GetFloat("VoiceKey_uyhguygV&^"), 0.3f) << "a float reads back exactly";
  EXPECT_EQ(prefs.GetString("PlayerLocalization"), "RUS");
  EXPECT_FALSE(prefs.HasKey("Gone"));
  // A value of the other type gives the caller's default, as a missing key does.
  EXPECT_EQ(prefs.GetFloat("PlayerLocalization", 7), 7) << "a text read as a float is absent";
  EXPECT_EQ(prefs.GetString("VoiceKey_uyhguygV&^", "none"), "none");
  EXPECT_FALSE(fs::exists(folder.Path() / "prefs.json.tmp"));
  EXPECT_EQ(WarningCount(), 0);
}

TEST(Prefs, ANumberThatIsNotFiniteIsRefused) {
  test::TempFolder folder;
  Prefs prefs(folder.Path() / "prefs.json");
  prefs.SetFloat("volume", 0.5f);
  prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
  // The refused value leaves the earlier one in place and doesn't clear it.
  EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
  EXPECT_TRUE(Log::Contains("not a finite number", LogLevel::Warning));
}

struct BadFile {
  const char* what;
  std::string bytes;
  const char* logged;
  bool keptAside;  // a file that doesn't parse is; one whose values are only partly usable isn't
};
void PrintTo(const BadFile& f, std::ostream* out) { *out << f.what; }

class PrefsBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(PrefsBadFile, IsReportedOnceAndReadsAsAbsent) {
  test::TempFolder folder;
  fs::path file = folder.Write("prefs.json", GetParam().bytes);
  // The log is shared by the whole process and the store reports while it opens, so this has to
  // come before the next line.
  Log::Clear();
  Prefs prefs(file);
  // In each row "a" is missing, of an unusable type or beyond the range, or sits in a file that is
  // given up as a whole.
  EXPECT_FALSE(prefs.HasKey("a"));
  // Counted before the second store is opened below, because two stores on one folder bring a
  // warning of their own.
  EXPECT_EQ(WarningCount(), 1);
  EXPECT_TRUE(Log::Contains(GetParam().logged, LogLevel::Warning));
  prefs.SetFloat("new", 2);
  EXPECT_EQ(prefs.GetFloat("new"), 2);
  prefs.Flush();
  EXPECT_EQ(Prefs(file).GetFloat("new"), 2) << "the next write makes a new file";
  const fs::path aside = file.string() + ".damaged";
  EXPECT_EQ(fs::exists(aside), GetParam().keptAside);
  if (GetParam().keptAside) {
    EXPECT_EQ(test::ReadFile(aside), GetParam().bytes) << "the old bytes, as they were";
    EXPECT_TRUE(Log::Contains("it is kept as " + aside.string(), LogLevel::Warning));
  }
}

// A fixed seed gives the same 512 bytes on each run.
std::string Garbage() {
  std::string bytes;
  std::mt19937 random(3);
  for (int i = 0; i < 512; ++i) bytes += static_cast<char>(random());
  return bytes;
}

// A file that parses as an object loses only its bad values: four of five in "wrong types" and two
// of three among the big numbers, while "e" stays usable. Those files aren't set aside. The list
// is valid JSON but no object, so it is set aside like the ones that don't parse.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsBadFile,
    ::testing::Values(BadFile{"empty", "", "damaged", true},
                      BadFile{"truncated", "{\"a\": 1.5, \"b\": \"x", "damaged", true},
                      BadFile{"a trailing comma", "{\"a\": 1.5, \"PlayerLocalization\": \"RUS\",}", "damaged", true},
                      BadFile{"a comment", "{\"a\": 1.5 // the parent's\n}", "damaged", true},
                      BadFile{"NaN", "{\"a\": NaN}", "damaged", true},
                      BadFile{"not an object", "[1, 2]", "not a JSON object", true},
                      BadFile{"wrong types", R"({"a": true, "b": null, "c": [1], "d": {"x": 1}, "e": "kept"})",
                              "4 values that are neither numbers nor texts", false},
                      BadFile{"bad text bytes", "{\"a\": \"\xff\xfe\"}", "damaged", true},
                      BadFile{"a number too big for a float", R"({"a": 1.5e57, "b": 1e300, "e": "kept"})",
                              "2 numbers beyond a setting's range", false},
                      BadFile{"binary garbage", Garbage(), "damaged", true}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(Prefs, EachDamagedFileIsKeptUnderANameOfItsOwn) {
  test::TempFolder folder;
  const fs::path file = folder.Path() / "prefs.json";
  for (const char* damaged : {"{\"first\": 1,}", "{\"second\": 2,}"}) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the store reads them.
    std::ofstream(file) << damaged;
    // This store is a temporary too. It moves the damaged file away and writes a new one as it
    // closes, which the next round spoils again.
    Prefs(file).SetFloat("new", 1);
  }
  EXPECT_EQ(test::ReadFile(folder.Path() / "prefs.json.damaged"), "{\"first\": 1,}");
  // The plain name was taken by the first file, so the second gets a number and the first copy
  // survives.
  EXPECT_EQ(test::ReadFile(folder.Path() / "prefs.json.damaged.2"), "{\"second\": 2,}");
}

TEST(Prefs, ADamagedFileThatCantBeKeptAsideIsNeverWrittenOver) {
  test::TempFolder folder;
  const fs::path file = folder.Write("prefs.json", "{\"a\": 1,}");
  // Read-only to the child, which keeps root's group.
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  int status = InUnprivilegedChild([&] {
    Log::Clear();
    Prefs prefs(file);
    prefs.SetFloat("volume", 0.25f);
    prefs.Flush();
    // The store goes on working from memory. Each failed check has a number of its own, so the
    // status tells which one it was.
    if (prefs.GetFloat("volume") != 0.25f) return 1;
    if (!Log::Contains("can't be kept aside", LogLevel::Warning)) return 2;
    return WarningCount() == 1 ? 0 : 3;
  });
  EXPECT_EQ(status, 0);
  // The parent reads the file after the child is gone, so a write made while the store closed
  // would show as well.
  EXPECT_EQ(test::ReadFile(file), "{\"a\": 1,}");
}

TEST(Prefs, WrongTypesLeaveTheOtherValues) {
  test::TempFolder folder;
  Prefs prefs(folder.Write("prefs.json", R"({"a": true, "e": "kept", "f": 3})"));
  EXPECT_EQ(prefs.GetString("e"), "kept");
  EXPECT_EQ(prefs.GetFloat("f"), 3);
}

struct Unreadable {
  const char* what;
  // Puts the unusable thing at the path: a file or a folder.
  std::function<void(const fs::path& file)> make;
  const char* logged;
};
void PrintTo(const Unreadable& u, std::ostream* out) { *out << u.what; }

class PrefsUnreadableFile : public ::testing::TestWithParam<Unreadable> {};

// In a folder anyone may write, as another user than the file's owner: the
// file could be replaced, and must not be.
TEST_P(PrefsUnreadableFile, IsReportedOnceAndNeverWrittenOver) {
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.json";
  GetParam().make(file);
  // A folder has no bytes to compare, so a fixed word stands for it, and the check then says only
  // that it is still a folder.
  auto before = [&] { return fs::is_directory(file) ? std::string("a folder") : test::ReadFile(file); };
  const std::string was = before();
  // Opens the folder to writing by anyone, so that the file stays as it was by the store's own
  // choice and not because the child had no right to replace it.
  fs::permissions(folder.Path(), fs::perms::all);
  int status = InUnprivilegedChild([&] {
    Log::Clear();
    Prefs prefs(file);
    if (prefs.HasKey("PlayerLocalization")) return 1;
    prefs.SetFloat("volume", 0.25f);
    prefs.Flush();
    if (prefs.GetFloat("volume") != 0.25f) return 2;
    if (!Log::Contains(GetParam().logged, LogLevel::Warning)) return 3;
    return WarningCount() == 1 ? 0 : 4;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(before(), was);
}

// The padding alone is 1 << 20 bytes, a full MiB, so with the keys around it the file is over the
// limit. The folder holds another folder, so it isn't empty.
INSTANTIATE_TEST_SUITE_P(
    Table, PrefsUnreadableFile,
    ::testing::Values(Unreadable{"no permission",
                                 [](const fs::path& file) {
                                   std::ofstream(file) << R"({"PlayerLocalization": "RUS", "a": 0.5})";
                                   fs::permissions(file, fs::perms::none);
                                 },
                                 "can't be read"},
                      Unreadable{"over a MiB",
                                 [](const fs::path& file) {
                                   std::ofstream(file) << R"({"PlayerLocalization": "RUS", "pad": ")"
                                                       << std::string(1 << 20, 'x') << "\"}";
                                 },
                                 "is too big"},
                      Unreadable{"a folder", [](const fs::path& file) { fs::create_directories(file / "inside"); },
                                 "not a regular file"}),
    [](const auto& info) { return test::CaseName(info.param.what); });

TEST(Prefs, ALinkedFileIsWrittenThroughToItsTarget) {
  test::TempFolder folder;
  fs::path target = folder.Write("kept/settings.json", R"({"PlayerLocalization": "RUS"})");
  fs::path file = folder.Path() / "prefs" / "prefs.json";
  fs::create_directories(file.parent_path());
  // A relative link is read from the folder it lies in: from "prefs" one step up and into "kept",
  // whatever the working directory is.
  fs::create_symlink("../kept/settings.json", file);
  Log::Clear();
  {
    Prefs prefs(file);
    EXPECT_EQ(prefs.GetString("PlayerLocalization"), "RUS");
    prefs.SetFloat("volume", 0.5f);
  }
  EXPECT_TRUE(fs::is_symlink(file)) << "the link stays";
  // Opened by its real path, so the link plays no part in this check.
  EXPECT_EQ(Prefs(target).GetFloat("volume"), 0.5f) << "its target holds the new value";
  // Logged below the warning level, as the zero count after it shows.
  EXPECT_TRUE(Log::Contains("is a link; its target"));
  EXPECT_EQ(WarningCount(), 0);
}

TEST(Prefs, ASecondStoreOnTheFolderPlaysWithoutSaving) {
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.json";
  // Stays open to the end of the case. The store in the block is therefore the second one on the
  // folder, and this one can still write after it.
  Prefs first(file);
  first.SetString("lang", "RUS");
  first.Flush();
  Log::Clear();
  {
    Prefs second(file);  // as another copy of the game would
    EXPECT_EQ(second.GetString("lang"), "RUS") << "it reads the settings";
    second.SetString("lang", "ENG");
    EXPECT_EQ(second.GetString("lang"), "ENG") << "and plays with its own";
    // Its change will not be written, so it doesn't count as waiting to be saved.
    EXPECT_FALSE(second.Unsaved());
    EXPECT_TRUE(Log::Contains("another copy of the game", LogLevel::Warning));
    EXPECT_EQ(WarningCount(), 1);
  }
  first.SetFloat("volume", 0.5f);
  first.Flush();
  // Compares parsed documents, so the order of keys and the spacing don't matter. The "ENG" of the
  // second store must be absent.
  EXPECT_EQ(nlohmann::json::parse(test::ReadFile(file)), nlohmann::json::parse(R"({"lang": "RUS", "volume": 0.5})"))
      << "only the first one writes";
}

TEST(Prefs, InAFolderThatCantBeReadOnlyOneCopySaves) {
  test::TempFolder folder;
  const fs::path prefsFolder = folder.Path() / "prefs";
  fs::create_directories(prefsFolder);
  // Gives the folder to the user the child switches to, so the owner's permission bits below are
  // the ones that apply to it. Giving a folder away needs root, and without it the case stops
  // here.
  ASSERT_EQ(chown(prefsFolder.c_str(), 65534, 65534), 0);
  // Written and entered, not read: the folder itself can't be opened to lock it.
  fs::permissions(prefsFolder, fs::perms::owner_write | fs::perms::owner_exec);
  const fs::path file = prefsFolder / "prefs.json";
  int status = InUnprivilegedChild([&] {
    Prefs first(file);
    first.SetString("lang", "RUS");
    first.Flush();
    // Drops whatever the first store logged, so the message looked for below comes from the
    // second.
    Log::Clear();
    Prefs second(file);  // as another copy of the game would
    second.SetString("lang", "ENG");
    second.Flush();
    if (!Log::Contains("another copy of the game", LogLevel::Warning)) return 1;
    // Both stores were flushed, but the file still has the first one's value.
    return test::ReadFile(file).find("RUS") != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
}

TEST(Prefs, AChainOfLinksTooLongToFollowIsNeverHalfReplaced) {
  test::TempFolder folder;
  const fs::path target = folder.Write("target.json", R"({"lang": "RUS"})");
  fs::path next = target;
  // Runs backwards: link46 points at the file, link45 at link46, and so on down to link1. Opening
  // link1 therefore passes 46 links, more than the 40 the store follows.
  for (int i = 46; i >= 1; --i) {
    const fs::path link = folder.Path() / ("link" + std::to_string(i));
    fs::create_symlink(next, link);
    next = link;
  }
  Log::Clear();
  {
    Prefs prefs(next);
    prefs.SetString("lang", "ENG");
    prefs.Flush();
    EXPECT_TRUE(Log::Contains("more than 40 links", LogLevel::Warning));
  }
  // Neither a link in the middle nor the file at the end was replaced.
  for (int i = 1; i <= 46; ++i) EXPECT_TRUE(fs::is_symlink(folder.Path() / ("link" + std::to_string(i)))) << i;
  EXPECT_EQ(test::ReadFile(target), R"({"lang": "RUS"})");
}

TEST(Prefs, AnEmptyDataHomeCountsAsUnset) {
  test::TempFolder folder;
  const char* home = std::getenv("HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string was = home ? home : "";
  setenv("HOME", folder.Path().c_str(), 1);
  setenv("XDG_DATA_HOME", "", 1);
  Prefs::UseDefaultFolder();
  EXPECT_EQ(Prefs::Instance().File(), folder.Path() / ".local/share/ToyPhone/toyphone/prefs.json");
  if (home) setenv("HOME", was.c_str(), 1);
  // Opens the shared store again under the restored HOME, so it doesn't stay in a temporary folder
  // that is about to go.
  Prefs::UseDefaultFolder();
}

TEST(Prefs, ChangesWaitInMemoryUntilFlushedAndTheLastValueIsWritten) {
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.json";
  Prefs prefs(file);
  // Makes 4001 changes from 0 up to 4000 / 4000, so the one value written in the end is 1.
  for (int i = 0; i <= 4000; ++i) prefs.SetFloat("volume", static_cast<float>(i) / 4000);
  EXPECT_TRUE(prefs.Unsaved());
  EXPECT_FALSE(fs::exists(file)) << "nothing written while the slider moves";
  prefs.Flush();
  EXPECT_FALSE(prefs.Unsaved());
  EXPECT_EQ(nlohmann::json::parse(test::ReadFile(file)), nlohmann::json::parse(R"({"volume": 1.0})"));
}

TEST(Prefs, TemporaryFilesOfAKilledWriterAreRemovedAtOpen) {
  test::TempFolder folder;
  fs::path file = folder.Write("prefs.json", R"({"lang": "RUS"})");
  folder.Write("prefs.json.tmp.Ab12Cd", R"({"la)");
  // Has the same ending but not the name of the settings file in front, so the cleanup leaves it
  // alone.
  folder.Write("other.tmp.Ab12Cd", "not ours");
  Prefs prefs(file);
  prefs.SetString("lang", "ENG");
  prefs.Flush();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename());
  // A directory is listed in no particular order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.tmp.Ab12Cd", "prefs.json"}));
}

TEST(Prefs, AnUnwritableFolderKeepsTheOldFileAndTheNewValueInMemory) {
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.json";
  Prefs(file).SetFloat("volume", 0.5f);
  std::string before = test::ReadFile(file);
  // The child may read the folder and the file but can't create anything beside it, so a new file
  // can't be put in place.
  fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  int status = InUnprivilegedChild([&] {
    Log::Clear();
    Prefs prefs(file);
    if (prefs.GetFloat("volume") != 0.5f) return 1;
    prefs.SetFloat("volume", 0.25f);
    prefs.SetString("lang", "RUS");
    prefs.Flush();
    if (prefs.GetFloat("volume") != 0.25f || prefs.GetString("lang") != "RUS") return 2;
    // One flush that fails gives one warning, although two values were waiting for it.
    return WarningCount() == 1 ? 0 : 3;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::ReadFile(file), before);
}

TEST(Prefs, AFullDiskKeepsTheOldFileAndTheNewValueInMemory) {
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.json";
  Prefs(file).SetString("lang", "ENG");
  // In a child whose files may not grow past 1 KiB, writes fail as they do
  // on a full disk (EFBIG there, ENOSPC here), after some bytes went out.
  pid_t child = fork();
  if (child == 0) {
    // By default this signal ends the process. With it ignored, the write that goes past the limit
    // returns an error the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1024, 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
    Log::Clear();
    Prefs prefs(file);
    prefs.SetString("lang", "RUS");
    prefs.Flush();
    // The 4000 characters can't fit in 1024 bytes, while the short value flushed before them does.
    prefs.SetString("name", std::string(4000, 'x'));
    prefs.Flush();
    const bool kept = prefs.GetString("lang") == "RUS" && prefs.GetString("name").size() == 4000;
    // Leaves without closing the store, so no further write is tried on the way out. The status is
    // 1 for a lost value and 2 for a wrong number of warnings.
    _exit(!kept ? 1 : WarningCount() == 1 ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The write that fitted is stored, the one that didn't left it whole.
  Prefs after(file);
  EXPECT_EQ(after.GetString("lang"), "RUS");
  EXPECT_FALSE(after.HasKey("name"));
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename(), "prefs.json") << "no temporary file left behind";
  }
}

TEST(Prefs, WithoutAHomeTheStoreIsInATemporaryFolderOfTheUsersOwn) {
  test::TempFolder folder;
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  setenv("TMPDIR", folder.Path().c_str(), 1);
  Log::Clear();
  Prefs::UseDefaultFolder();  // whatever cases before this one chose
  Prefs& prefs = Prefs::Instance();
  // The user's id is part of the name, so users who share a temporary folder don't meet in the
  // same store.
  const fs::path own = folder.Path() / ("toyphone-" + std::to_string(geteuid()));
  EXPECT_EQ(prefs.File(), own / "prefs.json");
  EXPECT_TRUE(Log::Contains("HOME is not set", LogLevel::Warning));
  // Masks out the owner's bits: what is left for the group and for others has to be nothing.
  EXPECT_EQ(fs::status(own).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  prefs.SetString("lang", "RUS");
  prefs.Flush();
  EXPECT_EQ(Prefs(own / "prefs.json").GetString("lang"), "RUS");
}

TEST(Prefs, TheStoreOpensInTheChosenFolder) {
  test::TempFolder folder;
  Prefs::SetFolder(folder.Path() / "first");
  Prefs& prefs = Prefs::Instance();
  prefs.SetString("k", "one");
  EXPECT_EQ(prefs.File(), folder.Path() / "first" / "prefs.json");
  // Moves the shared store without a Flush. The last check finds the value in the first folder, so
  // leaving a folder saves what was waiting.
  Prefs::SetFolder(folder.Path() / "second");
  // The address stays the same, so a reference taken before the move is still good and now shows
  // the second folder's values.
  EXPECT_EQ(&Prefs::Instance(), &prefs) << "reopened in place";
  EXPECT_FALSE(prefs.HasKey("k"));
  EXPECT_EQ(Prefs(folder.Path() / "first" / "prefs.json").GetString("k"), "one");
}

// What a killed writer left: the counter and the text written after it.
struct Snapshot {
  bool parsed = false;
  int count = -1;
  std::string text;
};

Snapshot Read(const fs::path& file) {
  Snapshot s;
  // The last argument turns exceptions off, so text that doesn't parse comes back as a discarded
  // value and gives a snapshot with "parsed" false.
  auto document = nlohmann::json::parse(test::ReadFile(file), nullptr, false);
  if (document.is_discarded() || !document.is_object()) return s;
  s.parsed =
      document.value("count", nlohmann::json()).is_number() && document.value("text", nlohmann::json()).is_string();
  if (s.parsed) {
    s.count = static_cast<int>(document["count"].get<double>());
    s.text = document["text"].get<std::string>();
  }
  return s;
}

// Long enough that one write takes several system calls.
std::string TextFor(int count) {
  // The text tells which count it belongs to: for 27 it is 4000 times 'b', as 27 % 26 is 1,
  // followed by "27". A mix of two writes wouldn't match any count.
  return std::string(4000, static_cast<char>('a' + count % 26)) + std::to_string(count);
}

TEST(Prefs, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
  test::TempFolder folder;
  fs::path file = folder.Path() / "prefs.json";
  {
    Prefs prefs(file);
    prefs.SetFloat("count", 0);
    prefs.SetString("text", TextFor(0));
  }
  std::mt19937 random(11);
  for (int round = 0; round < 1000; ++round) {
    Snapshot before = Read(file);
    ASSERT_TRUE(before.parsed);
    // The child sends one byte through this pipe after each finished pair of writes, which tells
    // the parent how far it got.
    int ticks[2];
    ASSERT_EQ(pipe(ticks), 0);
    pid_t child = fork();
    if (child == 0) {
      close(ticks[0]);
      Prefs prefs(file);
      int count = static_cast<int>(prefs.GetFloat("count"));
      for (int i = 1; i < 100000; ++i) {
        // The count is flushed before its text, so at any moment the text on disk is as old as the
        // count or older.
        prefs.SetFloat("count", static_cast<float>(count + i));
        prefs.Flush();
        prefs.SetString("text", TextFor(count + i));
        prefs.Flush();
        char tick = 1;
        if (write(ticks[1], &tick, 1) != 1) break;
      }
      _exit(0);
    }
    // The parent has to give up its copy of the writing end. Otherwise a read would wait for ever
    // if the child died early, and not report the end of the pipe.
    close(ticks[1]);
    // Let the child finish a few writes, then kill it somewhere in the next.
    int finished = round % 4;
    for (int i = 0; i < finished; ++i) {
      char tick;
      ASSERT_EQ(read(ticks[0], &tick, 1), 1);
    }
    // Volatile keeps the compiler from dropping the empty loop. Its random length moves the kill
    // to a different point of the write each round.
    volatile unsigned spin = random() % 3000000;
    while (spin > 0) spin = spin - 1;
    kill(child, SIGKILL);
    // Waits until the child is really gone, so the file can't change any more while it is read.
    waitpid(child, nullptr, 0);
    close(ticks[0]);

    Snapshot after = Read(file);
    ASSERT_TRUE(after.parsed) << "round " << round << ": " << test::ReadFile(file).substr(0, 80);
    // Each tick was sent after both flushes of its step, so a finished step has to be on disk.
    ASSERT_GE(after.count, before.count + finished) << "round " << round;
    // The text is whole and no newer than the count; a kill between the two
    // writes of an earlier round may leave it up to two writes behind.
    int textCount = std::atoi(after.text.c_str() + std::min<size_t>(after.text.size(), 4000));
    ASSERT_EQ(after.text, TextFor(textCount)) << "round " << round << ": a torn text";
    ASSERT_LE(textCount, after.count) << "round " << round;
    // A kill between the writes can leave count 8 with text 7. If the next round finishes no pair
    // and dies after its count, that is 9 with 7. It goes no further, because only one round in
    // four waits for no pair, and the round after it finishes at least one, which brings the two
    // level again.
    ASSERT_GE(textCount, after.count - 2) << "round " << round;
  }
}

}  // namespace
