#include "texture/zokxtextureservices.h"

#include <atomic>

#include "renderbridge/zorxtexturemanager.h"

namespace {

zokxTextureServices BridgeServices() {
  zokxTextureServices s;
  s.createTextures = [](const void* container, uint32_t size, uint32_t baseId, uint32_t flags, int32_t,
                        uint64_t*) -> int32_t { return zorxLoadTextures(container, size, baseId, flags); };
  // Draws of the base id find the shown id's texture.
  s.setTextureAlias = [](uint32_t flags, uint32_t baseId, uint32_t shownId) {
    return zorxSetTextureAlias(static_cast<uint8_t>(flags), shownId, baseId) != 0;
  };
  s.lockTexture = [](uint32_t id, void** pixels) { return zorxLockTexture(id, pixels) != 0; };
  s.unlockTexture = [](uint32_t id) { return zorxUnlockTexture(id) != 0; };
  s.releaseTexture = [](uint32_t id) { zorxReleaseTexture(id); };
  s.setThreadTextureGroup = [](int32_t group) { zorxSetTextureGroup(group); };
  s.releaseTextureGroup = [](int32_t group) { zorxReleaseTextureGroup(group); };
  return s;
}

const zokxTextureServices kBridge = BridgeServices();
std::atomic<const zokxTextureServices*> g_services{&kBridge};

}  // namespace

void zokxSetTextureServices(const zokxTextureServices* services) { g_services.store(services ? services : &kBridge); }

const zokxTextureServices& zokxGetTextureServices() { return *g_services.load(); }

int32_t zokxCreateTexturesFromContainer(const void* container, uint32_t size, uint32_t baseId, uint32_t flags,
                                        int32_t fourth, uint64_t sizes[3]) {
  sizes[0] = sizes[1] = sizes[2] = 0;
  const zokxTextureServices& s = zokxGetTextureServices();
  return s.createTextures ? s.createTextures(container, size, baseId, flags, fourth, sizes) : -1;
}

bool zokxSetTextureAlias(uint32_t flags, uint32_t baseId, uint32_t shownId) {
  const zokxTextureServices& s = zokxGetTextureServices();
  return s.setTextureAlias ? s.setTextureAlias(flags, baseId, shownId) : false;
}

bool zokxLockTexture(uint32_t id, void** pixels) {
  *pixels = nullptr;
  const zokxTextureServices& s = zokxGetTextureServices();
  return s.lockTexture ? s.lockTexture(id, pixels) : false;
}

bool zokxUnlockTexture(uint32_t id) {
  const zokxTextureServices& s = zokxGetTextureServices();
  return s.unlockTexture ? s.unlockTexture(id) : false;
}

void zokxReleaseTexture(uint32_t id) {
  const zokxTextureServices& s = zokxGetTextureServices();
  if (s.releaseTexture) s.releaseTexture(id);
}

void zokxSetThreadTextureGroup(int32_t groupId) {
  const zokxTextureServices& s = zokxGetTextureServices();
  if (s.setThreadTextureGroup) s.setThreadTextureGroup(groupId);
}

void zokxReleaseTextureGroup(int32_t groupId) {
  const zokxTextureServices& s = zokxGetTextureServices();
  if (s.releaseTextureGroup) s.releaseTextureGroup(groupId);
}
