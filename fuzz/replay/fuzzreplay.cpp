// Runs fuzz targets without libFuzzer (the GCC test build): every file of
// the folders given goes once through the named target, in name order, so
// that a harness that stops compiling or a finding that comes back fails
// the test run under the sanitizers.
//
//   fuzz_replay [--counts] <target> <folder or file> ...
//
// A folder that does not exist is skipped; no input at all is an error.
//
// With --counts the reader is also checked against counts beyond its file:
// each of the smallest inputs is fed again with a huge count (0x7f7f7f7f,
// the same in either byte order) written over each even offset of its
// first bytes, and no allocation made while the reader runs may exceed the
// input's size by more than a fixed margin (times a factor for the few
// readers whose rows grow as they are read). A count times a record size
// that does not fit in the bytes left has to be refused before anything is
// allocated for it. The check needs AddressSanitizer's allocation hooks;
// without them the sweep is skipped with a line.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzzreplaytargets.h"

#if defined(__SANITIZE_ADDRESS__)
#define QEL_REPLAY_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_REPLAY_ALLOCATION_HOOKS 1
#endif
#endif

#if defined(QEL_REPLAY_ALLOCATION_HOOKS)
#include <sanitizer/common_interface_defs.h>
// The sanitizers' allocation hooks (GCC ships no header for them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// What the count sweep watches: while armed, every allocation above the
// limit is counted, and the first of a sweep prints its stack.
std::atomic<bool> g_armed{false};
std::atomic<size_t> g_limit{0};
std::atomic<size_t> g_largest{0};
std::atomic<bool> g_stackPrinted{false};
thread_local bool t_inHook = false;

#if defined(QEL_REPLAY_ALLOCATION_HOOKS)
void OnAllocation(const volatile void*, size_t size) {
  if (!g_armed.load(std::memory_order_relaxed) || t_inHook) return;
  if (size <= g_limit.load(std::memory_order_relaxed)) return;
  t_inHook = true;
  size_t seen = g_largest.load();
  while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
  }
  if (!g_stackPrinted.exchange(true)) {
    std::fprintf(stderr, "fuzz_replay: an allocation of %zu bytes (limit %zu), made here:\n", size, g_limit.load());
    __sanitizer_print_stack_trace();
  }
  t_inHook = false;
}
void OnFree(const volatile void*) {}
#endif

// Inputs swept per target, the bytes of each swept, and what a reader may
// allocate beyond its input (fixed tables, a decoder's work buffers).
constexpr size_t kSweptInputs = 3;
constexpr size_t kSweptBytes = 1024;
constexpr size_t kAllocationMargin = size_t{1} << 20;
constexpr uint8_t kHugeCount[4] = {0x7f, 0x7f, 0x7f, 0x7f};

// Readers whose rows grow as they are read: the bytes a reader may
// allocate per byte of input.
struct Expansion {
  const char* target;
  size_t perInputByte;
};
constexpr Expansion kExpansions[] = {
    // Each 12-byte character-code row gets a 588-byte parameter row.
    {"duelplayerparam", 49},
};

size_t PerInputByte(const char* target) {
  for (const Expansion& e : kExpansions)
    if (std::strcmp(e.target, target) == 0) return e.perInputByte;
  return 1;
}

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

// Feeds the smallest inputs again with a huge count at every even offset
// of their first bytes; the number of offsets whose run allocated beyond
// the input's size and the margin.
int SweepCounts(const FuzzReplayTarget& target, const std::vector<std::string>& inputs) {
#if !defined(QEL_REPLAY_ALLOCATION_HOOKS)
  (void)inputs;
  std::printf("%s: counts not checked (no allocation hooks in this build)\n", target.name);
  return 0;
#else
  std::vector<std::pair<size_t, std::string> > bySize;
  for (const std::string& path : inputs) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && st.st_size >= 4) bySize.emplace_back(static_cast<size_t>(st.st_size), path);
  }
  std::sort(bySize.begin(), bySize.end());
  if (bySize.size() > kSweptInputs) bySize.resize(kSweptInputs);
  __sanitizer_install_malloc_and_free_hooks(&OnAllocation, &OnFree);
  int faults = 0;
  size_t runs = 0;
  std::vector<uint8_t> original;
  std::vector<uint8_t> bytes;
  for (const auto& [size, path] : bySize) {
    if (!ReadWhole(path, &original) || original.size() < 4) continue;
    const size_t end = std::min(original.size(), kSweptBytes) - 3;
    for (size_t offset = 0; offset < end; offset += 2) {
      bytes = original;
      std::memcpy(bytes.data() + offset, kHugeCount, sizeof kHugeCount);
      g_limit = bytes.size() * PerInputByte(target.name) + kAllocationMargin;
      g_largest = 0;
      g_armed = true;
      target.run(bytes.data(), bytes.size());
      g_armed = false;
      ++runs;
      if (g_largest.load() != 0) {
        std::fprintf(stderr,
                     "fuzz_replay: %s: %s with a count of 0x7f7f7f7f at offset %zu: an allocation of %zu bytes for %zu "
                     "bytes of input\n",
                     target.name, path.c_str(), offset, g_largest.load(), bytes.size());
        ++faults;
      }
    }
  }
  std::printf("%s: %zu huge counts swept, %d allocated beyond the input\n", target.name, runs, faults);
  return faults;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  bool counts = false;
  if (argc > 1 && std::strcmp(argv[1], "--counts") == 0) {
    counts = true;
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s [--counts] <target> <folder or file> ...\n", argv[0]);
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
  if (counts && SweepCounts(*target, inputs) != 0) return 1;
  return 0;
}
