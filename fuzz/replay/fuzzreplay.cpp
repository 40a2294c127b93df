// Runs fuzz targets without libFuzzer (the GCC test build): every file of
// the folders given goes once through the named target, in name order, so
// that a harness that stops compiling or a finding that comes back fails
// the test run under the sanitizers.
//
//   fuzz_replay <target> <folder or file> ...
//
// A folder that does not exist is skipped; no input at all is an error.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzzreplaytargets.h"

namespace {

bool ReadWhole(const std::string& path, std::vector<uint8_t>* out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  out->clear();
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + got);
  std::fclose(f);
  return true;
}

void ListInputs(const std::string& path, std::vector<std::string>* out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return;
  if (S_ISREG(st.st_mode)) {
    out->push_back(path);
    return;
  }
  if (!S_ISDIR(st.st_mode)) return;
  DIR* dir = ::opendir(path.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir))
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) ListInputs(path + "/" + name, out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <target> <folder or file> ...\n", argv[0]);
    return 2;
  }
  const FuzzReplayTarget* target = nullptr;
  for (const FuzzReplayTarget& t : kFuzzReplayTargets)
    if (std::strcmp(t.name, argv[1]) == 0) target = &t;
  if (target == nullptr) {
    std::fprintf(stderr, "fuzz_replay: no target \"%s\"\n", argv[1]);
    return 2;
  }
  std::vector<std::string> inputs;
  for (int i = 2; i < argc; ++i) ListInputs(argv[i], &inputs);
  if (inputs.empty()) {
    std::fprintf(stderr, "fuzz_replay: %s: no input in the folders given\n", target->name);
    return 1;
  }
  if (target->initialize != nullptr) target->initialize(&argc, &argv);
  std::vector<uint8_t> bytes;
  for (const std::string& path : inputs) {
    if (!ReadWhole(path, &bytes)) {
      std::fprintf(stderr, "fuzz_replay: cannot read %s\n", path.c_str());
      return 1;
    }
    // An empty vector's data may be null; the fuzzer hands a valid pointer.
    static const uint8_t kNothing = 0;
    target->run(bytes.empty() ? &kNothing : bytes.data(), bytes.size());
  }
  std::printf("%s: %zu inputs replayed\n", target->name, inputs.size());
  return 0;
}
