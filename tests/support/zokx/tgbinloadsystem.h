// The load system for tests: a temporary folder mounted as "sim:", the
// middleware file system, the chunk-type registry, one ring per channel and
// the document manager's channels. Torn down in reverse order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testtempdir.h"

namespace testsupport {

class TgbinLoadSystem {
 public:
  // The rings and read threads go to heap `ringHeapId` (0: the C runtime).
  // A ring block holds the largest file a channel loads (by default the
  // generated data's largest the tests load, an eastern common font).
  explicit TgbinLoadSystem(int channels = 2, uint32_t ringBlockSize = 24u << 20, int32_t ringHeapId = 0);
  ~TgbinLoadSystem();

  const TestTempDir& Dir() const { return dir_; }
  // Writes a file below the mounted folder.
  bool Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  // Polls until the path's load has ended (state 2, 3, 4 or 5) or two
  // minutes pass (returns 99 then; generous, for loaded sanitizer runs).
  static uint32_t WaitDone(const char* path);
  // Polls until no load is queued or running; false after two minutes.
  static bool WaitIdle();
  // Waits for the loads and releases every document still loaded. A fixture
  // calls it before it destroys what documents hold (texture ids, font
  // parameters): a loader thread that ends a cancelled document afterwards
  // would release into a manager already gone.
  static void ReleaseDocuments();

 private:
  TestTempDir dir_;
};

}  // namespace testsupport
