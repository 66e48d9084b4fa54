// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace test {

class TempFolder {
 public:
  /// `label` tells apart the folders of one test ("prefs", "resources").
  explicit TempFolder(const std::string& label = "") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    if (!label.empty()) name += "-" + label;
    _path = std::filesystem::temp_directory_path() / ("toyphone-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code error;
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(_path, error);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return _path; }

  /// Writes `bytes` to the file at `relative`, making its folders.
  std::filesystem::path Write(const std::filesystem::path& relative, const std::string& bytes) const {
    std::filesystem::path file = _path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path _path;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test
