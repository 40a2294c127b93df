// A fresh directory for one test, under $QEL_TEST_TMP (or the system's temp
// folder), removed with everything in it when the object goes away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class TestTempDir {
 public:
  TestTempDir();
  ~TestTempDir();
  TestTempDir(const TestTempDir&) = delete;
  TestTempDir& operator=(const TestTempDir&) = delete;

  // The directory's path, ending in "/".
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

  // Writes a file below the directory (creating sub-directories).
  bool WriteFile(const std::string& relative, const std::string& text) const;
  bool WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  std::string ReadFile(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace testsupport
