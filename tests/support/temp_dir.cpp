/*
 * Ties a uniquely named temporary folder to an object's lifetime.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "toyphone-test-XXXXXX").string();
  // Fills in the X's inside pattern's buffer; on failure _path stays empty and nothing is removed.
  if (char* made = mkdtemp(pattern.data())) _path = made;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

}  // namespace test
