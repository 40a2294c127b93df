#include "faketextureservices.h"

#include <gtest/gtest.h>

#include <cstring>

#include "renderbridge/zokxzotformat.h"

namespace testsupport {
namespace {
FakeTextureServices* g_fake = nullptr;
thread_local int32_t t_group = -1;

uint32_t ContainerSize(const void* container) {
  // Walk the native records to find the container's end.
  const auto* c = static_cast<const uint8_t*>(container);
  uint16_t count;
  std::memcpy(&count, c + 6, 2);
  uint32_t at = kZotHeaderSize;
  for (uint16_t i = 0; i < count; ++i) {
    uint32_t total;
    std::memcpy(&total, c + at, 4);
    at += total;
  }
  return at;
}
}  // namespace

FakeTextureServices::FakeTextureServices() {
  g_fake = this;
  services_.createTextures = [](const void* container, uint32_t size, uint32_t baseId, uint32_t flags, int32_t fourth,
                                uint64_t sizes[3]) -> int32_t {
    FakeTextureServices& f = *g_fake;
    std::lock_guard<std::mutex> lock(f.mutex_);
    EXPECT_EQ(size, ContainerSize(container)) << "the size handed on is the container's";
    const auto* c = static_cast<const uint8_t*>(container);
    f.creations.push_back({std::vector<uint8_t>(c, c + size), baseId, flags, fourth, t_group});
    for (int i = 0; i < 3; ++i) sizes[i] = f.createSizes[i];
    return f.createResult ? f.createResult : zokxZotRecordCount(container, size);
  };
  services_.setTextureAlias = [](uint32_t, uint32_t base, uint32_t shown) {
    std::lock_guard<std::mutex> lock(g_fake->mutex_);
    g_fake->aliases.emplace_back(base, shown);
    return g_fake->aliasResult;
  };
  services_.lockTexture = [](uint32_t id, void** out) {
    std::lock_guard<std::mutex> lock(g_fake->mutex_);
    auto it = g_fake->pixels.find(id);
    if (it == g_fake->pixels.end()) return false;
    ++g_fake->lockCount;
    *out = it->second.data();
    return true;
  };
  services_.unlockTexture = [](uint32_t id) {
    std::lock_guard<std::mutex> lock(g_fake->mutex_);
    ++g_fake->unlockCount;
    return g_fake->pixels.count(id) != 0;
  };
  services_.releaseTexture = [](uint32_t id) {
    std::lock_guard<std::mutex> lock(g_fake->mutex_);
    g_fake->released.push_back(id);
  };
  services_.setThreadTextureGroup = [](int32_t group) { t_group = group; };
  services_.releaseTextureGroup = [](int32_t group) {
    std::lock_guard<std::mutex> lock(g_fake->mutex_);
    g_fake->releasedGroups.push_back(group);
  };
  zokxSetTextureServices(&services_);
}

FakeTextureServices::~FakeTextureServices() {
  zokxSetTextureServices(nullptr);
  g_fake = nullptr;
}

}  // namespace testsupport
