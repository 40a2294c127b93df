#include "testtempdir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TestTempDir::TestTempDir() {
  namespace fs = std::filesystem;
  const char* base = std::getenv("QEL_TEST_TMP");
  fs::path root = (base && *base) ? fs::path(base) : fs::temp_directory_path();
  std::error_code ec;
  fs::create_directories(root, ec);
  std::string templ = (root / "qel-XXXXXX").string();
  if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed under " + root.string());
  path_ = templ + "/";
}

TestTempDir::~TestTempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool TestTempDir::WriteFile(const std::string& relative, const std::string& text) const {
  return WriteFile(relative, std::vector<uint8_t>(text.begin(), text.end()));
}

bool TestTempDir::WriteFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  std::filesystem::path p(path_ + relative);
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string TestTempDir::ReadFile(const std::string& relative) const {
  std::ifstream in(path_ + relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testsupport
