// Records the texture services' calls (creation, alias, lock, release,
// groups) and answers them from plain fields; installs itself for its
// lifetime.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

#include "texture/zokxtextureservices.h"

namespace testsupport {

class FakeTextureServices {
 public:
  struct Creation {
    std::vector<uint8_t> container;  // copied at the call (native order)
    uint32_t baseId;
    uint32_t flags;
    int32_t fourth;
    int32_t group;  // the calling thread's group at the call
  };
  FakeTextureServices();
  ~FakeTextureServices();
  FakeTextureServices(const FakeTextureServices&) = delete;
  FakeTextureServices& operator=(const FakeTextureServices&) = delete;

  // What createTextures answers (-1 for a failure); 0 means "one per
  // record".
  int32_t createResult = 0;
  uint64_t createSizes[3] = {100, 0, 0};
  bool aliasResult = true;

  std::vector<Creation> creations;
  std::vector<std::pair<uint32_t, uint32_t>> aliases;  // (base, shown)
  std::vector<uint32_t> released;
  std::vector<int32_t> releasedGroups;
  // Pixels of locked textures: a buffer per id, sized by the caller.
  std::map<uint32_t, std::vector<uint8_t>> pixels;
  int lockCount = 0, unlockCount = 0;

 private:
  zokxTextureServices services_;
  std::mutex mutex_;
};

}  // namespace testsupport
